// The hosting page's messages, sent by name to the root object as the page sends them. The
// first byte picks the message, the rest is its argument.
#include "engine/engine.h"
#include "engine/log.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/tools/trace.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {
struct Root {
    engine::Engine engine;
    engine::GameObject* object = nullptr;
    Root() {
        engine::BuildScope scope(engine);
        object = &engine.CreateObject("Pomvik");
        auto& root = object->AddComponent<Halvorn::Core::Pomvik>();
        root.applicationConfig.emplace();
        root.applicationConfig->verbose = true;  // every line is written, as in a developer run
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Root* root = new Root();  // one root for the whole run, as in the game
    if (size == 0) return 0;
    static const char* const kMessages[] = {"ApplicationStart", "SoundMute", "ContestFormClosed"};
    const char* message = kMessages[data[0] % 3];
    root->object->SendMessage(message, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
