// Real pixels of the UI: labels with Czech diacritics, rich text, a button and a world-space
// canvas, drawn by SDL's software renderer into a headless picture.
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "platform/sdl/video.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The button's face (0.35, 0.62, 0.36) on screen, and tinted by the button's default pressed
// (0.78) and highlighted (0.96) greys: 255 × face × grey.
constexpr Rgb kFace{89, 158, 92};
constexpr Rgb kPressedFace{70, 123, 72};
constexpr Rgb kHighlightedFace{86, 152, 88};

class UiRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 800, kHeight = 450;

    void SetUp() override {
        std::string error;
        video = platform::Video::CreateHeadless(kWidth, kHeight, &error);
        ASSERT_TRUE(video) << error;
        engine.Render().SetDevice(&video->Device());
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = cam.AddComponent<Camera>();
        camera.orthographicSize = 5;  // 45 pixels a unit
        camera.backgroundColor = Color(0.16f, 0.24f, 0.36f, 1);

        GameObject& root = engine.CreateObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.referenceResolution = {1600, 900};  // half size: everything at half its units
        scaler.matchWidthOrHeight = 0.5f;
    }
    void TearDown() override {
        if (video) engine.Render().SetDevice(nullptr);
    }

    GameObject& Box(Transform& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 at) {
        GameObject& o = engine.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().SetFixed(anchor, size, at);
        return o;
    }
    Text& Label(Transform& parent, const std::string& text, int size, Color color, TextAnchor alignment) {
        GameObject& o = engine.CreateObject("Label", &parent);
        o.AddComponent<RectTransform>().SetStretched();
        Text& t = o.AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = alignment;
        return t;
    }
    void Frame() {
        engine.Step(1.0 / 60);
        video->Present();
        ASSERT_TRUE(video->Device().ReadPixels({0, 0, kWidth, kHeight}, pixels));
    }
    // Device pixels: x from the left, y from the top.
    Rgb At(int x, int y) const {
        const size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels in a device rectangle for which `test` holds.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }

    testing_support::TempDir folder;
    // The first and last device columns in a rectangle where `test` holds for some pixel.
    template <class Test>
    std::pair<int, int> InkColumns(int x0, int y0, int x1, int y1, Test test) const {
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            if (Count(x, y0, x + 1, y1, test) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }

    Engine engine;
    std::unique_ptr<platform::Video> video;
    Canvas* canvas = nullptr;
    std::vector<uint8_t> pixels;
};

bool Whitish(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Reddish(Rgb c) { return c.r > 180 && c.g < 90 && c.b < 90; }

}  // namespace

TEST_F(UiRender, CzechLabelsRichTextAndAButtonReachTheScreen) {
    Transform& root = canvas->GetTransform();
    // A dark panel across the top with the pangram in white, centred.
    GameObject& panel = Box(root, "Panel", {0.5f, 1}, {1500, 140}, {0, -100});
    panel.AddComponent<Image>().color = Color(0.05f, 0.05f, 0.1f, 1);
    Label(panel.GetTransform(), "Příliš žluťoučký kůň úpěl ďábelské ódy", 56, Color::White(), TextAnchor::MiddleCenter);

    // Rich text: a bold word and a red word, wrapped into a narrower box.
    GameObject& note = Box(root, "Note", {0, 0.5f}, {700, 300}, {400, -20});
    note.AddComponent<Image>().color = Color(0.93f, 0.9f, 0.8f, 1);
    Label(note.GetTransform(),
          "<b>ĚŠČŘŽÝÁÍÉŮÚŇŤĎÓ</b>\nHra <color=#E34444>Dějiny v kartách</color>: seřaď události podle roku, "
          "ve kterém se staly.",
          40, Color(0.1f, 0.1f, 0.1f, 1), TextAnchor::UpperLeft);

    // A button with its label.
    GameObject& buttonObject = Box(root, "PlayButton", {1, 0}, {420, 160}, {-60, 60});
    Image& face = buttonObject.AddComponent<Image>();
    face.color = Color(0.35f, 0.62f, 0.36f, 1);
    Button& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Label(buttonObject.GetTransform(), "Hrát", 64, Color::White(), TextAnchor::MiddleCenter).bold = true;

    Frame();
    ASSERT_TRUE(video->SaveScreenshot(folder.File("czech_labels.png"), nullptr));

    // The pangram's white ink inside the panel (device rows 25..95), none above or below it.
    EXPECT_GT(Count(60, 25, 740, 95, Whitish), 1500);
    // Centred: the line's ink is symmetric about the panel's centre, device x 400.
    const auto [inkLeft, inkRight] = InkColumns(0, 25, 800, 95, Whitish);
    EXPECT_NEAR((inkLeft + inkRight) / 2.0, 400, 3) << inkLeft << ".." << inkRight;
    EXPECT_GT(inkRight - inkLeft, 300);
    // Upper-left: the note's dark lettering starts at its left edge, device x 200, and keeps
    // inside its right edge, x 550.
    const auto [noteLeft, noteRight] = InkColumns(0, 160, 800, 310, [](Rgb c) { return c.r < 60 && c.g < 60; });
    EXPECT_GE(noteLeft, 200);
    EXPECT_LE(noteLeft, 204);
    EXPECT_LT(noteRight, 550);
    EXPECT_EQ(Count(0, 0, 800, 20, Whitish), 0);
    // The red words are red, inside the note only.
    const int red = Count(0, 0, 800, 450, Reddish);
    EXPECT_GT(red, 300);
    EXPECT_EQ(red, Count(200, 160, 550, 310, Reddish));
    // The button: green face (device x 560..770, y 340..420) with white lettering in its middle.
    EXPECT_TRUE(Near(At(570, 350), kFace)) << At(570, 350);
    EXPECT_GT(Count(610, 355, 720, 405, Whitish), 200);

    // Pressed, the face darkens; released over it, it clicks.
    const Vector2 onButton{665, 450 - 380};
    engine.Input().MouseMove(onButton);
    engine.Input().MouseButton(0, true);
    Frame();
    ASSERT_TRUE(video->SaveScreenshot(folder.File("button_pressed.png"), nullptr));
    EXPECT_TRUE(Near(At(570, 350), kPressedFace)) << At(570, 350);
    engine.Input().MouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Near(At(570, 350), kHighlightedFace)) << At(570, 350);  // still under the pointer
}

TEST_F(UiRender, WorldCanvasLabelsAreDrawnByTheCamera) {
    GameObject& card = engine.CreateObject("Card");
    auto& side = card.AddComponent<Canvas>();
    side.renderMode = RenderMode::WorldSpace;
    side.cullBackFace = true;
    card.AddComponent<RectTransform>().sizeDelta = {300, 400};
    card.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});  // a 3x4 unit card
    GameObject& body = engine.CreateObject("Body", &card.GetTransform());
    body.AddComponent<RectTransform>().SetStretched();
    body.AddComponent<Image>().color = Color(0.96f, 0.93f, 0.85f, 1);
    GameObject& title = engine.CreateObject("Title", &card.GetTransform());
    title.AddComponent<RectTransform>().SetFixed({0.5f, 1}, {280, 150}, {0, -90});
    Text& name = title.AddComponent<Text>();
    name.text = "Bitva u Lipan";
    name.alignment = TextAnchor::MiddleCenter;
    name.bestFit = true;
    name.minFontSize = 10;
    name.maxFontSize = 80;
    name.color = Color(0.7f, 0.1f, 0.1f, 1);
    Frame();
    ASSERT_TRUE(video->SaveScreenshot(folder.File("world_card.png"), nullptr));
    // The card spans device x 333..467, y 135..315; the title's red ink sits in its upper part.
    EXPECT_GT(Count(333, 135, 467, 225, Reddish), 100);
    EXPECT_EQ(Count(0, 0, 333, 450, Reddish), 0);
    EXPECT_EQ(Count(333, 230, 467, 315, Reddish), 0);

    // Turned away, the culled side is gone with its label.
    card.GetTransform().SetLocalEulerAngles({0, 180, 0});
    Frame();
    EXPECT_EQ(Count(0, 0, 800, 450, Reddish), 0);
}
