// The developer scenes: "3 Examples", the home of the examples with the services test console,
// and "4 Examples Game", an example game scene. The game itself never loads them; a developer
// opens them with --scene, and each brings the application root when none runs yet.
//
// Both see the whole screen and keep a 16:9 safe frame, as home does: their content scales with
// the frame, their canvas follows it.
#include "devscenes/examples/examples.h"
#include "devscenes/examples/log_console.h"
#include "engine/json_guard.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/safe_frame_fit.h"
#include "game/scene_names.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/safe_frame/safe_frame.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

#include <string>

namespace Scenes {
using namespace engine;

namespace {
// The local gateway's test account, kept as a setting beside the scenes (the script that starts
// the gateway seeds the same one from it).
constexpr const char* kTestAccount = "config/test_account.json";

struct TestAccount {
    std::string user;
    std::string pass;
};

TestAccount ReadTestAccount() {
    auto text = Resources::LoadText(kTestAccount);
    if (!text) {
        Debug::LogError(std::string("The test account cannot be read: no ") + kTestAccount);
        return {};
    }
    std::string why;
    auto json = ParseJson(*text, &why);
    if (!json || !json->is_object() || !json->contains("user") || !(*json)["user"].is_string() ||
        !json->contains("pass") || !(*json)["pass"].is_string()) {
        Debug::LogError(std::string("The test account cannot be read: ") + kTestAccount +
                        " must be an object with the texts \"user\" and \"pass\"");
        return {};
    }
    return {(*json)["user"].get<std::string>(), (*json)["pass"].get<std::string>()};
}

const Color kButtonBlue = Color::FromHex(0x2E4A62);
const Color kPanelDark = Color(0.04f, 0.07f, 0.09f, 0.88f);

struct TextButtonOptions {
    std::string name{};
    std::string text{};
    Vector2 offset{0, 0};  // of its centre from the canvas's middle
    Vector2 size{196, 46};
};
// A plain button with its words on it: developer scenes need no drawn art.
Button& MakeTextButton(Into parent, const TextButtonOptions& options) {
    GameObject& object = MakeObject(parent, {.name = options.name});
    object.Add<RectTransform>([&](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, options.size, options.offset); });
    Image& face = object.Add<Image>([](Image& i) { i.color = kButtonBlue; });
    Button& button = object.Add<Button>([&](Button& b) { b.targetGraphic = &face; });
    MakeLabel(object, {.name = options.name + "_Label", .text = options.text, .size = options.size, .fontSize = 20});
    return button;
}

// The screen both scenes share: camera, safe frame, the content object carrying the scene's
// component over the cloth, and the canvas that follows the frame.
struct ExampleScreen {
    GameObject* content = nullptr;
    Canvas* canvas = nullptr;
};
ExampleScreen MakeExampleScreen(Scene& scene, const StartOptions& options, const std::string& contentName) {
    if (!Halvorn::Core::Pomvik::Instance()) MakeApplicationRoot(scene, options);
    MakeMainCamera(scene, {.cropToSixteenByNine = false});
    Halvorn::SafeFrame::SafeFrame& frame = MakeSafeFrame(scene);
    GameObject& content = MakeObject(scene, {.name = contentName});
    MakeTableCloth(content);
    Canvas& canvas = MakeOverlayCanvas(scene, {.name = "Canvas_" + contentName, .sortingOrder = 10});
    canvas.GetGameObject().Add<SafeFrameCanvas>([&](SafeFrameCanvas& c) { c.safeFrame = &frame; });
    return {&content, &canvas};
}

// Everything on the canvases is placed from the middle: the canvas is scaled to the safe frame,
// whose middle is the screen's, while its edges are the screen's.
constexpr float kTitleY = 330;
constexpr float kRowY = 277;

// Back and forth through the scene list, at the two ends of the top row.
void MakeSceneSteps(Canvas& canvas, float rowY, float outerX) {
    GameObject& steps = MakeObject(canvas, {.name = "TestButton"});
    auto& test = steps.Add<Game::TestButton>();
    MakeTextButton(canvas, {.name = "BackButton_Test", .text = "« Předchozí scéna", .offset = {-outerX, rowY}})
        .onClick.AddListener(&test, &Game::TestButton::ButtonBackHandler_Inspector);
    MakeTextButton(canvas, {.name = "NextButton_Test", .text = "Další scéna »", .offset = {outerX, rowY}})
        .onClick.AddListener(&test, &Game::TestButton::ButtonNextHandler_Inspector);
}
}  // namespace

void BuildExamples(Scene& scene, const StartOptions& options) {
    ExampleScreen screen = MakeExampleScreen(scene, options, "Examples");
    const TestAccount account = ReadTestAccount();
    auto& examples = screen.content->Add<Game::Examples>([&](Game::Examples& e) {
        e.user = account.user;
        e.pass = account.pass;
    });

    Canvas& canvas = *screen.canvas;
    MakeLabel(canvas, {.name = "Title",
                       .text = "Příklady: konzole služeb",
                       .offset = {0, kTitleY},
                       .size = {1200, 44},
                       .fontSize = 30});
    constexpr float kRow = kRowY;
    MakeSceneSteps(canvas, kRow, 525);
    MakeTextButton(canvas, {.name = "ContestFormButton", .text = "Formulář soutěže", .offset = {-315, kRow}})
        .onClick.AddListener(&examples, &Game::Examples::ShowContestForm);
    MakeTextButton(canvas, {.name = "NextSceneButton", .text = "Dál s přechodem", .offset = {-105, kRow}})
        .onClick.AddListener(&examples, &Game::Examples::GoToNextScene);

    // The console: every line of the log while the scene lives, newest at the bottom.
    GameObject& panel = MakeObject(canvas, {.name = "Console"});
    panel.Add<RectTransform>([](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, {1256, 590}, {0, -53}); });
    panel.Add<Image>([](Image& i) {
        i.color = kPanelDark;
        i.raycastTarget = false;
    });
    GameObject& lines = MakeObject(panel, {.name = "ConsoleLines"});
    lines.Add<RectTransform>([](RectTransform& r) {
        r.SetStretched();
        r.sizeDelta = {-28, -24};
    });
    Text& text = lines.Add<Text>([](Text& t) {
        t.fontSize = 15;
        t.alignment = TextAnchor::LowerLeft;
        t.wrapping = true;
        t.richText = true;
        t.color = Color::FromHex(0xE8ECEF);
        t.raycastTarget = false;
    });
    auto& console = panel.Add<Game::LogConsole>([&](Game::LogConsole& c) { c.label = &text; });
    MakeTextButton(canvas, {.name = "OlderLinesButton", .text = "Starší řádky", .offset = {105, kRow}})
        .onClick.AddListener(&console, &Game::LogConsole::ScrollOlder);
    MakeTextButton(canvas, {.name = "NewerLinesButton", .text = "Novější řádky", .offset = {315, kRow}})
        .onClick.AddListener(&console, &Game::LogConsole::ScrollNewer);

    MakeSceneCover(scene, {.liftOnStart = false});
}

void BuildExamplesGame(Scene& scene, const StartOptions& options) {
    ExampleScreen screen = MakeExampleScreen(scene, options, "Game");
    screen.content->Add<Game::Game>();
    MakeSprite(
        *screen.content,
        {.name = "Title", .picture = "art/title", .position = {0, 1.2f, 5}, .size = {10.5f, 3.0f}, .sortingOrder = 10});
    Canvas& canvas = *screen.canvas;
    MakeLabel(canvas, {.name = "Hint",
                       .text = "Příklad herní scény: zvedne svůj závoj a drží obsah v bezpečném rámu.",
                       .offset = {0, -150},
                       .size = {1100, 60},
                       .fontSize = 28});
    MakeSceneSteps(canvas, kRowY, 525);
    MakeSceneCover(scene, {.liftOnStart = false});
}

}  // namespace Scenes
