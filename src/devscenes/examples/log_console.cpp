#include "devscenes/examples/log_console.h"

#include "engine/json_guard.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace Game {

LogConsole::~LogConsole() {
    // A sink must never outlive its registration, whichever way the component goes.
    if (listening) engine::Debug::RemoveSink(this);
}

void LogConsole::Awake() {
    if (!listening) engine::Debug::AddSink(this);
    listening = true;
}

void LogConsole::OnDestroy() {
    if (listening) engine::Debug::RemoveSink(this);
    listening = false;
}

void LogConsole::Write(engine::LogLevel level, std::string_view text) {
    std::string line;
    if (level == engine::LogLevel::Warning) line = "<color=#FFD166>warning:</color> ";
    if (level == engine::LogLevel::Error) line = "<color=#FF6B6B>error:</color> ";
    line += text;
    lines.push_back(std::move(line));
    while (lines.size() > std::max<std::size_t>(keep, 1)) lines.pop_front();
    // A reader scrolled back keeps looking at the same lines while new ones arrive below.
    if (scrolledBack > 0) scrolledBack = std::min(scrolledBack + 1, int(lines.size()) - 1);
    changed = true;
}

void LogConsole::ScrollOlder() {
    scrolledBack = std::clamp(scrolledBack + scrollStep, 0, std::max(0, int(lines.size()) - 1));
    changed = true;
}

void LogConsole::ScrollNewer() {
    scrolledBack = std::max(0, scrolledBack - scrollStep);
    changed = true;
}

void LogConsole::Update() {
    // The label's room changes with the screen, and the lines that fit with it.
    const engine::Text* text = label.Get();
    if (!text) return;
    const engine::Rect room = text->GetRect();
    if (changed || room.width != shownFor.x || room.height != shownFor.y) Show();
}

void LogConsole::Show() {
    engine::Text* text = label.Get();
    if (!text) return;
    changed = false;
    shownFor = {text->GetRect().width, text->GetRect().height};
    const int end = int(lines.size()) - scrolledBack;
    if (end <= 0) {
        text->text.clear();
        return;
    }
    auto showLast = [&](int count) {
        std::string joined;
        for (int i = end - count; i < end; ++i) {
            if (!joined.empty()) joined += '\n';
            joined += lines[size_t(i)];
        }
        text->text = std::move(joined);
        return text->CurrentLayout().fits;
    };
    if (showLast(end)) return;
    // The most of the newest lines that fit; fitting only shrinks as lines are added above.
    int fitting = 0, tooMany = end;
    while (tooMany - fitting > 1) {
        const int middle = (fitting + tooMany) / 2;
        if (showLast(middle)) {
            fitting = middle;
        } else {
            tooMany = middle;
        }
    }
    if (fitting > 0) {
        showLast(fitting);
    } else {
        // One line longer than the whole panel: its beginning, without its colours.
        text->text = engine::Excerpt(engine::StripRichText(lines[size_t(end - 1)]), 900);
    }
}

}  // namespace Game
