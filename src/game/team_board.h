#pragma once
// The teams of a class game on the score canvas: a banner at the top with the name, colour and
// mark of the team on turn (over the score, which is that team's), and a board of every team's
// score in the corner, where a single player's best score and record stand (they are not shown
// in a class game). With one team nothing of it shows, and the canvas is the single player's.
#include "engine/object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
class VectorImage;
}  // namespace engine
class ScoreSystem;

class TeamBoard : public engine::Component {
public:
    // A team's colour, mark and words: the banner and each place on the board.
    struct Chip {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> back;  // tinted with the team's colour
        engine::Ref<engine::VectorImage> mark;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> score;  // none on the banner
    };

    engine::Ref<ScoreSystem> scoreSystem;                               // authored
    Chip banner;                                                        // authored
    std::vector<Chip> board;                                            // authored, one a team
    std::vector<engine::Ref<engine::GameObject>> singlePlayerDisplays;  // authored: hidden in a class game
    float onTurnScale = 1.12f;  // the team on turn stands out on the board by its size too

    static constexpr const char* kOnTurn = "NA ŘADĚ: ";

    // The round is over: the banner and the score under it go, the board stays.
    void ShowRoundOver();
    void Start() override;
    void Update() override;

private:
    // Shows what the score canvas holds now, when it differs from what shows.
    void Refresh();
    void Paint(const Chip& chip, int team, const std::string& name);
    bool roundOver_ = false;
    std::string shown_;  // what was last shown, to repaint only on a change
};
