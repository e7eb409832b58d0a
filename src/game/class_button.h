#pragma once
// The "Třída" button of "1 Home", beside play: each press gives the next round to one more team,
// from one player to two, three and four teams and round to one player again
// (game/class_teams.h, kept in the preferences at once). Its word says the choice: "Třída" for
// one player, "Třída: 3 týmy" for a class game.
#include "engine/object.h"

#include <string>

namespace engine {
class Text;
}

class ClassButton : public engine::Component {
public:
    static constexpr const char* kName = "ClassButton";
    static constexpr const char* kLabelName = "ClassButtonLabel";

    engine::Ref<engine::Text> label;  // authored: the word under the button

    // The next choice, as a press makes it.
    void Next();
    void Start() override;

    // The word for `teams`.
    static std::string Word(int teams);

private:
    void Show();
};
