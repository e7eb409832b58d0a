/*
 * Checks how mouse and touch input reaches a UI button, and which graphic or object a raycast
 * finds at a screen point. The fixture feeds positions and button changes into the engine's input
 * and then steps a frame, and the tests read the results from the click counter, the tint, the
 * selection state or the UI system's raycasts. Tests that rearrange objects step the engine before
 * asking about them. The world-canvas test builds its own engine, because there the hit depends on
 * a camera as well as on the layout.
 */
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// An 800x600 screen with an overlay canvas (one unit per pixel) and a 200x100 button in its
// middle, driven through the engine's input as the platform would.
class UiButton : public ::testing::Test {
protected:
    UiButton() {
        engine.SetScreenSize(800, 600);
        GameObject& root = engine.CreateObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        // Anchored at the middle of 800x600, the button covers x 300 to 500 and y 250 to 350,
        // which the test points below rely on.
        buttonObject = &Panel(root.GetTransform(), "Button", {0.5f, 0.5f}, {200, 100});
        image = buttonObject->GetComponent<Image>();
        button = &buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // One frame passes before a test starts, so each begins with the new objects already
        // processed once.
        engine.Step(1 / 60.0);
    }

    // The anchor is a fraction of the parent's rectangle, so {0.5, 0.5} is its middle. The Image
    // gives the panel something to hit; without a Button added it is a plain graphic.
    GameObject& Panel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 size) {
        GameObject& o = engine.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().SetFixed(anchor, size);
        o.AddComponent<Image>();
        return o;
    }

    // Leaves the mouse button held, so a test can look at the pressed state; Release ends it. The
    // move comes first so that the button goes down at the new position.
    void Press(Vector2 at) {
        engine.Input().MouseMove(at);
        engine.Input().MouseButton(0, true);
        engine.Step(1 / 60.0);
    }
    void MoveTo(Vector2 at) {
        engine.Input().MouseMove(at);
        engine.Step(1 / 60.0);
    }
    // Moves and releases within one frame, so the release counts at this position even if the
    // pointer was elsewhere until then.
    void Release(Vector2 at) {
        engine.Input().MouseMove(at);
        engine.Input().MouseButton(0, false);
        engine.Step(1 / 60.0);
    }

    static constexpr Vector2 kInside{400, 300};
    // Ten units in from the button's left edge (300) and from its y edge at 250, so still over it.
    static constexpr Vector2 kAlsoInside{310, 260};
    static constexpr Vector2 kOutside{100, 100};

    Engine engine;
    Canvas* canvas = nullptr;
    GameObject* buttonObject = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(UiButton, ClicksOnlyWhenPressAndReleaseAreBothOverIt) {
    struct Case {
        const char* what;
        // The pointer passes through via in a frame of its own, between press and release; a trip
        // outside does not cancel the click if the release is back inside.
        Vector2 press, via, release;
        int clicks;
    };
    const Case cases[] = {
        {"press and release inside", kInside, kInside, kInside, 1},
        {"released elsewhere inside", kInside, kAlsoInside, kAlsoInside, 1},
        {"dragged out and back", kInside, kOutside, kInside, 1},
        {"released outside", kInside, kInside, kOutside, 0},
        {"pressed outside", kOutside, kInside, kInside, 0},
    };
    for (const Case& c : cases) {
        // All cases share one button, so the count starts again for each.
        clicks = 0;
        Press(c.press);
        MoveTo(c.via);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(UiButton, ANonInteractableButtonTakesThePressButDoesNotClick) {
    button->interactable = false;
    // The disabled tint is checked after a frame, before any pointer input has touched the button.
    engine.Step(1 / 60.0);
    EXPECT_EQ(image->Tint(), button->colors.disabledColor);
    Press(kInside);
    Release(kInside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine.Ui().RaycastControl(kInside), buttonObject);  // and nothing behind it gets it

    button->interactable = true;
    Press(kInside);
    Release(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, PressedTintLastsWhileHeld) {
    Press(kInside);
    EXPECT_EQ(image->Tint(), button->colors.pressedColor);
    EXPECT_TRUE(button->IsPressed());
    Release(kOutside);
    EXPECT_EQ(image->Tint(), button->colors.normalColor);
    // The press ended outside, so coming back only highlights the button rather than pressing it
    // again.
    MoveTo(kInside);
    EXPECT_EQ(button->CurrentState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(image->Tint(), button->colors.highlightedColor);
}

TEST_F(UiButton, LabelsLetPressesThroughAndChildImagesPassThemToTheButton) {
    GameObject& labelObject = engine.CreateObject("Label", &buttonObject->GetTransform());
    // Stretched over the whole button, the label also covers kInside, so the raycast below has to
    // pass through it to reach the button's image.
    labelObject.AddComponent<RectTransform>().SetStretched();
    labelObject.AddComponent<Text>().text = "Hrát";
    // Anchored to the button's left edge at x = 300, so the point {310, 300} lies on both the icon
    // and the button.
    GameObject& icon = Panel(buttonObject->GetTransform(), "Icon", {0, 0.5f}, {40, 40});
    engine.Step(1 / 60.0);
    EXPECT_EQ(engine.Ui().RaycastGraphic(kInside), image);  // the label is no raycast target
    const Vector2 onIcon{310, 300};
    EXPECT_EQ(engine.Ui().RaycastGraphic(onIcon), icon.GetComponent<Image>());
    // The graphic hit is the icon, but the control is looked up through its parents, which leads
    // to the button.
    EXPECT_EQ(engine.Ui().RaycastControl(onIcon), buttonObject);
    Press(onIcon);
    Release(onIcon);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, ListenersRunInOrderAndCanBeRemoved) {
    std::vector<std::string> calls;
    // Drops the fixture's counting listener, so only the listeners added here run.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { calls.push_back("first"); });
    button->onClick.AddListener([&] {
        calls.push_back("second");
        // Added during the call, this listener has to wait for a later click, so the first click
        // records just two entries.
        button->onClick.AddListener([&] { calls.push_back("added while running"); });
    });
    Press(kInside);
    Release(kInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    button->onClick.RemoveAllListeners();
    Press(kInside);
    Release(kInside);
    // Had the listeners stayed, the second click would have added three more entries, making five.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UiButton, ACoveringCanvasAboveTakesThePress) {
    GameObject& cover = engine.CreateObject("Cover");
    auto& coverCanvas = cover.AddComponent<Canvas>();
    coverCanvas.sortingOrder = 5;
    GameObject& blocker = Panel(cover.GetTransform(), "Blocker", {0.5f, 0.5f}, {800, 600});
    engine.Step(1 / 60.0);
    // The blocker has no Button, yet it is returned itself: a graphic with no control above it
    // still takes the hit.
    EXPECT_EQ(engine.Ui().RaycastControl(kInside), &blocker);
    Press(kInside);
    Release(kInside);
    EXPECT_EQ(clicks, 0);

    // Below the button's canvas it covers nothing; switched off it covers nothing either.
    coverCanvas.sortingOrder = -1;
    // No frame is stepped after the change, so the raycast must use the current sorting order.
    EXPECT_EQ(engine.Ui().RaycastControl(kInside), buttonObject);
    // Back on top, so that only the raycastTarget switch can explain the next result.
    coverCanvas.sortingOrder = 5;
    blocker.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(engine.Ui().RaycastControl(kInside), buttonObject);
}

TEST_F(UiButton, PointerOverControlFollowsTheMouseAndTheHierarchy) {
    MoveTo(kInside);
    EXPECT_TRUE(UiSystem::IsPointerOverControl());
    MoveTo(kOutside);
    EXPECT_FALSE(UiSystem::IsPointerOverControl());
    MoveTo(kInside);
    // The mouse stays at kInside from here on, so the changes in the answer come from the
    // hierarchy alone.
    buttonObject->SetActive(false);
    engine.Step(1 / 60.0);
    EXPECT_FALSE(UiSystem::IsPointerOverControl());
    // The button is on again before its canvas goes off, so the canvas alone accounts for the next
    // result.
    buttonObject->SetActive(true);
    canvas->SetEnabled(false);
    engine.Step(1 / 60.0);
    EXPECT_FALSE(UiSystem::IsPointerOverControl());
    canvas->SetEnabled(true);
    engine.Step(1 / 60.0);
    EXPECT_TRUE(UiSystem::IsPointerOverControl());

    engine.Input().TouchEvent(3, TouchPhase::Began, kInside);
    engine.Step(1 / 60.0);
    EXPECT_TRUE(UiSystem::IsTouchOverControl(3));
    // Touches are told apart by id: 3 began over the button, 4 never began.
    EXPECT_FALSE(UiSystem::IsTouchOverControl(4));
}

TEST_F(UiButton, HitsFollowTheDrawingOrderWithinACanvas) {
    GameObject& under = Panel(canvas->GetTransform(), "Under", {0.5f, 0.5f}, {50, 50});
    // Created after the button, it would otherwise be drawn over it; as first sibling it is drawn
    // first and lies at the bottom.
    under.GetTransform().SetAsFirstSibling();
    GameObject& over = Panel(canvas->GetTransform(), "Over", {0.5f, 0.5f}, {50, 50});
    engine.Step(1 / 60.0);
    // Hits come topmost first, the reverse of the canvas's own list, which is in drawing order.
    const std::vector<Graphic*> hits = engine.Ui().RaycastAll(kInside);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], over.GetComponent<Image>());
    EXPECT_EQ(hits[1], image);
    EXPECT_EQ(hits[2], under.GetComponent<Image>());
    const std::vector<Ref<Graphic>>& drawn = canvas->Graphics();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].Get(), under.GetComponent<Image>());
    EXPECT_EQ(drawn[2].Get(), over.GetComponent<Image>());
}

// World-space canvases with their raycaster on are hit through the camera that draws them, and
// only from the side they are drawn.
TEST(UiWorldRaycast, HitsWorldCanvasesThroughTheCamera) {
    Engine engine;
    engine.SetScreenSize(1280, 720);
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    // The size is half the view's height, so 720 pixels show 10 units.
    camera.orthographicSize = 5;  // 72 pixels a unit
    cam.GetTransform().SetPosition({0, 0, -10});

    GameObject& side = engine.CreateObject("Front");
    auto& canvas = side.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.raycaster = Canvas::Raycaster::On;
    canvas.cullBackFace = true;
    // 200 units scaled by 0.01 make a square 2 world units wide, reaching 72 pixels each way from
    // the screen's centre: 70 pixels off still hits, 75 misses.
    side.AddComponent<RectTransform>().sizeDelta = {200, 200};
    side.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject& face = engine.CreateObject("Face", &side.GetTransform());
    face.AddComponent<RectTransform>().SetStretched();
    auto& image = face.AddComponent<Image>();
    engine.Step(1 / 60.0);

    EXPECT_EQ(engine.Ui().RaycastGraphic({640, 360}), &image);
    EXPECT_EQ(engine.Ui().RaycastGraphic({640 + 70, 360 - 70}), &image);
    EXPECT_EQ(engine.Ui().RaycastGraphic({640 + 75, 360}), nullptr);

    // Three units are 216 pixels, so the square now spans x 784 to 928 and the old centre at 640
    // misses.
    side.GetTransform().SetPosition({3, 0, 0});
    engine.Step(1 / 60.0);
    EXPECT_EQ(engine.Ui().RaycastGraphic({640, 360}), nullptr);
    EXPECT_EQ(engine.Ui().RaycastGraphic({640 + 3 * 72, 360}), &image);

    // Turned away from the camera it is not drawn, so it is not hit.
    side.GetTransform().SetLocalEulerAngles({0, 180, 0});
    engine.Step(1 / 60.0);
    EXPECT_EQ(engine.Ui().RaycastGraphic({640 + 3 * 72, 360}), nullptr);

    // Without a camera drawing it nothing in the world is hit.
    side.GetTransform().SetLocalEulerAngles({0, 0, 0});
    engine.Step(1 / 60.0);
    // Confirms the hit is back before the camera goes off, so the miss that follows is due to the
    // camera.
    EXPECT_EQ(engine.Ui().RaycastGraphic({640 + 3 * 72, 360}), &image);
    cam.SetActive(false);
    engine.Step(1 / 60.0);
    EXPECT_EQ(engine.Ui().RaycastGraphic({640 + 3 * 72, 360}), nullptr);
}

TEST_F(UiButton, AButtonLinkedForTheKeyboardIsSelectedByAPressAndShowsIt) {
    // A plain button keeps its look after a click: it is not selected by a press.
    Press(kInside);
    Release(kInside);
    EXPECT_EQ(engine.Ui().Selected(), nullptr);
    EXPECT_EQ(image->Tint(), button->colors.highlightedColor);

    // Explicit mode alone makes a press select the button; no neighbours are linked here.
    button->navigation.mode = Navigation::Mode::Explicit;
    Press(kInside);
    Release(kInside);
    EXPECT_EQ(engine.Ui().Selected(), button);
    // The pointer is still over the button, so being selected takes precedence over being
    // highlighted.
    EXPECT_EQ(button->CurrentState(), Selectable::SelectionState::Selected);
    // Moving away rules out the hover tint, leaving the selection as the only reason for the
    // colour.
    MoveTo(kOutside);
    EXPECT_EQ(image->Tint(), button->colors.selectedColor);
    // Without this difference the tint checks could not tell a selected button from a plain one.
    EXPECT_NE(button->colors.selectedColor, button->colors.normalColor);

    // Selected by code it shows the same, until a press lands elsewhere.
    engine.Ui().SetSelected(nullptr);
    EXPECT_EQ(image->Tint(), button->colors.normalColor);
    button->Select();
    // Selecting and deselecting by code change the tint at once, with no frame in between.
    EXPECT_EQ(image->Tint(), button->colors.selectedColor);
    Press(kOutside);
    Release(kOutside);
    EXPECT_EQ(engine.Ui().Selected(), nullptr);
    EXPECT_EQ(image->Tint(), button->colors.normalColor);
}
