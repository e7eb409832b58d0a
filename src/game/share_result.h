#pragma once
// "Zkopírovat výsledek" on the play-again screen: the round's result as one plain line on the
// clipboard, for a child to paste into a message or a teacher into the class's notes:
// "Dějiny v kartách – Od roku 1900 po dnešek: 150 bodů, 5 karet správně, nejdelší série 5".
// The button's word says for a moment whether it worked.
#include "engine/object.h"
#include "game/round/round.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

class CardGenerator;
class ScoreSystem;

// What the line counts: the player's own right cards (not those the game dealt into the row) and
// the longest run of right cards in a row.
struct RoundTally {
    int rightCards = 0;
    int longestStreak = 0;
    friend bool operator==(const RoundTally&, const RoundTally&) = default;
};

class ShareResult : public engine::Component {
public:
    engine::Ref<engine::Button> copyButton;  // authored
    engine::Ref<engine::Text> copyLabel;     // authored: the button's word
    engine::Ref<CardGenerator> dealer;       // the round's dealer, found in the scene when not authored
    engine::Ref<ScoreSystem> score;          // the score canvas's, found when not authored
    float feedbackSeconds = 2.5f;            // how long the word says what happened

    static constexpr const char* kCopy = "Zkopírovat výsledek";
    static constexpr const char* kCopied = "Zkopírováno!";
    static constexpr const char* kNotCopied = "Nejde zkopírovat";

    static RoundTally Tally(const std::vector<RoundModel::Placement>& history);
    // "5 karet", "1 bod": a count with its Czech word.
    static std::string Count(int n, const char* one, const char* few, const char* many);
    static std::string Line(const std::string& deckName, int score, const RoundTally& tally);
    // A class game's line: every team's score and who won, "Dějiny v kartách – Od roku 1900 po
    // dnešek: Červení 40 bodů, Modří 25 bodů. Vyhráli Červení!".
    static std::string TeamsLine(const std::string& deckName, const std::vector<int>& scores);
    // Its part after the deck: "Červení 40 bodů, Modří 25 bodů. Vyhráli Červení!".
    static std::string TeamsResult(const std::vector<int>& scores);
    // The line for the round that has just ended, with the deck it was dealt from.
    std::string CurrentLine() const;

    void Start() override;
    void Update() override;

private:
    void OnCopy();
    float feedbackLeft_ = 0;
};
