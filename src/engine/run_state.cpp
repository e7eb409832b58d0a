#include "engine/run_state.h"

#include "engine/audio.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void RunState::OnReset(std::string name, std::function<void()> reset) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it != entries.end())
        it->reset = std::move(reset);
    else
        entries.push_back({std::move(name), std::move(reset)});
}

void RunState::ResetAll() {
    // The engine's own caches first, fonts before textures: a font's glyph atlases name texture ids.
    Fonts::Reset();
    Textures::Reset();
    AudioClips::Reset();
    // A copy: a reset may register something of its own.
    const std::vector<Entry> entries = Entries();
    for (const Entry& e : entries)
        if (e.reset) e.reset();
}

std::vector<std::string> RunState::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

}  // namespace engine
