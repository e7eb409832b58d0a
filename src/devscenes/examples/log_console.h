#pragma once
// The console a developer reads on screen: every log line written while the scene lives, with its
// rich-text colours, newest at the bottom, in a label that shows as many of the latest lines as it
// has room for. Older lines can be scrolled back to.
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace Game {

class LogConsole : public engine::Component, public engine::LogSink {
public:
    LogConsole() = default;
    ~LogConsole() override;
    LogConsole(const LogConsole&) = delete;
    LogConsole& operator=(const LogConsole&) = delete;

    // The label the lines are shown in; its rect is the panel's room.
    engine::Ref<engine::Text> label;
    // How many of the newest lines are kept; older ones are forgotten.
    std::size_t keep = 500;
    // How many lines a press of a scroll button moves by.
    int scrollStep = 5;

    // Buttons: towards older lines and back towards the newest.
    void ScrollOlder();
    void ScrollNewer();

    // The lines kept so far, oldest first, as they are shown (warnings and errors marked).
    const std::deque<std::string>& Lines() const { return lines; }
    // How many of the newest lines are hidden below the shown ones.
    int ScrolledBack() const { return scrolledBack; }

    void Write(engine::LogLevel level, std::string_view text) override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Show();

    std::deque<std::string> lines;
    int scrolledBack = 0;
    bool changed = true;
    engine::Vector2 shownFor{-1, -1};
    bool listening = false;
};

}  // namespace Game
