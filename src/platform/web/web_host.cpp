#include "platform/web/web_host.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "platform/web/web_asset_stream.h"
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform::web {
namespace {

// What the page was last told of the game's text input.
struct PageTyping {
    bool editing = false;
    bool masked = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PageTyping&) const = default;
};

// Everything the page's lifetime keeps: the browser calls back into it, never into a stack frame.
struct Host {
    std::unique_ptr<DesktopApp> app;
    HostOptions options;
    std::unique_ptr<PageLogSink> log;
    std::unique_ptr<WebAssetStream> stream;
    std::string scene;  // the active scene the page was last told of
    bool readySent = false;
    bool packAsked = false;
    double packAskedAt = 0;  // emscripten_get_now() when it was asked for
    bool packPatienceOver = false;
    bool ended = false;
    PageTyping typing;
};

Host& TheHost() {
    static Host host;
    return host;
}

// The page's text input follows the field that edits: it is told when editing starts or stops and
// whenever the caret moves.
void TellTextInput(Host& host, engine::Engine& engine) {
    const engine::InputState& input = engine.Input();
    PageTyping now;
    now.editing = input.TextInputActive();
    now.masked = input.TextInputMasked();
    if (now.editing)
        if (const std::optional<engine::Rect> area = input.TextInputArea()) {
            // Screen pixels from the bottom-left to canvas pixels from the top-left.
            now.x = int(std::floor(area->x));
            now.y = int(std::floor(float(engine.ScreenHeight()) - (area->y + area->height)));
            now.width = std::max(1, int(std::ceil(area->width)));
            now.height = std::max(1, int(std::ceil(area->height)));
        }
    if (now == host.typing) return;
    host.typing = now;
    PageTextInput(now.editing, now.masked, now.x, now.y, now.width, now.height);
}

// The engine while the game runs; none before it opens and after it ended.
engine::Engine* RunningEngine() {
    Host& host = TheHost();
    return host.app && !host.ended ? host.app->GetEngine() : nullptr;
}

void Frame() {
    Host& host = TheHost();
    if (host.ended) return;
    const double started = emscripten_get_now();
    const bool goOn = host.app->RunFrame();
    const double spent = emscripten_get_now() - started;
    engine::Engine* engine = host.app->GetEngine();
    if (!goOn || !engine) {
        // The program asked to end (a timed run): the page keeps the last picture.
        engine::Debug::Log("The game has ended; the page keeps its last picture.");
        host.ended = true;
        emscripten_cancel_main_loop();
        host.app->Close();
        return;
    }
    if (const engine::Scene* active = engine->ActiveScene(); active && active->Name() != host.scene) {
        host.scene = active->Name();
        PageScene(host.scene);
        if (host.stream && host.scene == host.options.streamAfterScene) host.stream->Begin();
    }
    if (!host.readySent && host.options.rootListens && host.options.rootListens(*engine)) {
        host.readySent = true;
        PageReady();
    }
    TellTextInput(host, *engine);
    PageFrame(spent);
    // The start scene's first frame is out; now the home scene's part of the first download.
    if (host.stream && !host.packAsked) {
        host.packAsked = true;
        host.packAskedAt = emscripten_get_now();
        host.stream->FetchPack(host.options.packUrl);
    }
}

}  // namespace

int RunInBrowser(std::unique_ptr<DesktopApp> app, std::vector<engine::SceneEntry> scenes, HostOptions options) {
    Host& host = TheHost();
    host.log = std::make_unique<PageLogSink>();
    host.options = std::move(options);
    if (auto list = engine::Resources::ReadBytes(host.options.streamList))
        host.stream = std::make_unique<WebAssetStream>(
            engine::Resources::Root(), host.options.streamUrl,
            std::string_view(reinterpret_cast<const char*>(list->data()), list->size()));
    else
        engine::Debug::LogWarning("No list of streamed assets (" + host.options.streamList +
                                  "); only the first download's files are there");
    host.app = std::move(app);
    if (std::optional<int> failed = host.app->Open(std::move(scenes))) {
        engine::Debug::LogError("The game cannot start (exit code " + std::to_string(*failed) + ")");
        return *failed;
    }
    if (host.stream) {
        // Arrivals are told in the frame's input step, before anything of the frame looks at them.
        WebAssetStream* stream = host.stream.get();
        host.app->GetEngine()->AddFrameStep(engine::Phase::Input, "streamed assets",
                                            [stream] { stream->DeliverArrivals(); });
        // A scene drawn before its pictures are there would show empty: it waits for them, for a
        // while.
        host.app->GetEngine()->SetSceneGate([&host, stream](std::string_view scene) {
            if (scene == host.options.packFreeScene || !stream->PackPending() || host.packPatienceOver) return true;
            if (!host.packAsked || emscripten_get_now() - host.packAskedAt < 1000.0 * host.options.packPatienceSeconds)
                return false;
            host.packPatienceOver = true;
            engine::Debug::LogWarning(
                "The home scene's pack has not come yet; the game goes on and its pictures "
                "fill in when it comes");
            return true;
        });
    }
    // Every animation frame of the browser, which paces it to the display.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

}  // namespace platform::web

// The page's messages for an object by name ("Pomvik", "ApplicationStart", the configuration).
// They are delivered between frames, at the frame's input step.
extern "C" EMSCRIPTEN_KEEPALIVE void dejiny_send_message(const char* objectName, const char* method,
                                                         const char* argument) {
    platform::web::Host& host = platform::web::TheHost();
    engine::Engine* engine = host.app ? host.app->GetEngine() : nullptr;
    if (!engine || host.ended) {
        engine::Debug::LogError(std::string("A page message came while the game does not run: ") +
                                (method ? method : "(none)"));
        return;
    }
    engine->QueueMessage(objectName ? objectName : "", method ? method : "", argument ? argument : "");
}

// What the page's text input took while a field of the game edits: text typed or inserted (a
// phone's keyboard sends no key events for it), what the IME composes, and the editing keys, by
// the names the browser gives them. Like SDL's events, they come between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void dejiny_type_text(const char* utf8) {
    engine::Engine* engine = platform::web::RunningEngine();
    // Text that comes after the field stopped editing is nobody's.
    if (!engine || !utf8 || !engine->Input().TextInputActive()) return;
    engine->Input().TextInput(utf8);
}

extern "C" EMSCRIPTEN_KEEPALIVE void dejiny_type_composition(const char* utf8, int cursor) {
    engine::Engine* engine = platform::web::RunningEngine();
    if (!engine || !utf8 || !engine->Input().TextInputActive()) return;
    engine->Input().TextComposition(utf8, cursor);
}

extern "C" EMSCRIPTEN_KEEPALIVE void dejiny_type_key(const char* name, int down, int repeat) {
    using engine::Key;
    static constexpr std::pair<const char*, Key> kKeys[] = {
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Enter", Key::Return},
        {"Tab", Key::Tab},
        {"Escape", Key::Escape},
        {"ArrowLeft", Key::LeftArrow},
        {"ArrowRight", Key::RightArrow},
        {"ArrowUp", Key::UpArrow},
        {"ArrowDown", Key::DownArrow},
        {"Home", Key::Home},
        {"End", Key::End},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
    };
    engine::Engine* engine = platform::web::RunningEngine();
    if (!engine || !name) return;
    const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [name](const auto& entry) { return std::strcmp(entry.first, name) == 0; });
    if (found == std::end(kKeys)) return;
    // A held key repeats for the field only, as SDL's repeats do on the desktop.
    if (down && repeat)
        engine->Input().KeyRepeat(found->second);
    else
        engine->Input().Key(found->second, down != 0);
}
