// Presses, drags and releases on cards: world objects with a collider, drawn by world-space
// canvases, with controls on some of those canvases; and which object the pointer picks when
// several are under it.
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/pointer_dispatch.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes what the pointer did to its object, and follows the pointer while dragged, as a card does.
class CardHandle : public Component {
public:
    explicit CardHandle(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEventData& e) override {
        log_.push_back(GetGameObject().Name() + " down");
        pointerIds.push_back(e.pointerId);
        overControlAtPress = UiSystem::IsPointerOverControl();
    }
    void OnDrag(const PointerEventData& e) override {
        log_.push_back(GetGameObject().Name() + " drag");
        const Vector3 world = Camera::Main()->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        GetTransform().SetPosition({world.x, world.y, GetTransform().Position().z});
    }
    void OnPointerUp(const PointerEventData& e) override {
        log_.push_back(GetGameObject().Name() + " up");
        pointerIds.push_back(e.pointerId);
    }
    std::vector<int> pointerIds;
    bool overControlAtPress = true;

private:
    std::vector<std::string>& log_;
};

// A 1280x720 screen and a main camera at z = -10 showing 10 world units of height: 72 pixels a
// unit, world (0, 0) at the screen's centre.
class CardPointer : public ::testing::Test {
protected:
    CardPointer() {
        engine.SetScreenSize(1280, 720);
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 5;
    }

    static Vector2 ScreenOf(Vector2 world) { return {640 + 72 * world.x, 360 + 72 * world.y}; }

    // A 2 x 3 card: its collider on the card object, its face on a world canvas child (raycaster
    // left as it is by default), and, when asked, an info button in its top right corner on a
    // world canvas of its own whose raycaster is on.
    GameObject& MakeCard(const std::string& name, Vector3 position, bool withInfo) {
        BuildScope scope(engine);
        GameObject& card = engine.CreateObject(name);
        card.GetTransform().SetPosition(position);
        card.AddComponent<BoxCollider2D>().size = {2, 3};
        card.AddComponent<CardHandle>(log);

        GameObject& face = engine.CreateObject(name + "Face", &card.GetTransform());
        auto& faceCanvas = face.AddComponent<Canvas>();
        faceCanvas.renderMode = RenderMode::WorldSpace;
        face.AddComponent<RectTransform>().sizeDelta = {200, 300};
        face.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        GameObject& picture = engine.CreateObject(name + "Picture", &face.GetTransform());
        picture.AddComponent<RectTransform>().SetStretched();
        picture.AddComponent<Image>();

        if (withInfo) {
            GameObject& info = engine.CreateObject(name + "Info", &card.GetTransform());
            auto& infoCanvas = info.AddComponent<Canvas>();
            infoCanvas.renderMode = RenderMode::WorldSpace;
            infoCanvas.raycaster = Canvas::Raycaster::On;
            info.AddComponent<RectTransform>().sizeDelta = {50, 50};
            info.GetTransform().SetLocalPosition({0.7f, 1.2f, -0.01f});
            info.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
            GameObject& button = engine.CreateObject(name + "InfoButton", &info.GetTransform());
            button.AddComponent<RectTransform>().SetStretched();
            button.AddComponent<Image>();
            button.AddComponent<Button>().onClick.AddListener([this] { ++infoClicks; });
        }
        return card;
    }

    void Frame() { engine.Step(1 / 60.0); }
    void Press(Vector2 screen) {
        engine.Input().MouseMove(screen);
        engine.Input().MouseButton(0, true);
        Frame();
    }
    void MoveTo(Vector2 screen) {
        engine.Input().MouseMove(screen);
        Frame();
    }
    void Release(Vector2 screen) {
        engine.Input().MouseMove(screen);
        engine.Input().MouseButton(0, false);
        Frame();
    }
    std::vector<std::string> Take() {
        auto out = std::move(log);
        log.clear();
        return out;
    }

    Engine engine;
    Camera* camera = nullptr;
    std::vector<std::string> log;
    int infoClicks = 0;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(CardPointer, APressOnTheFaceReachesTheCardAndIsNotOverAControl) {
    GameObject& card = MakeCard("Card", {0, 0, 0}, false);
    Frame();
    const Vector2 onFace = ScreenOf({-0.5f, -0.5f});
    // The face is drawn there and is a raycast target; only its canvas's raycaster lets it through.
    auto* picture = engine.FindObject("CardPicture")->GetComponent<Image>();
    ASSERT_TRUE(picture->raycastTarget);
    EXPECT_FALSE(engine.FindObject("CardFace")->GetComponent<Canvas>()->RaycasterEnabled());
    EXPECT_EQ(engine.Ui().RaycastGraphic(onFace), nullptr);

    Press(onFace);
    Release(onFace);
    EXPECT_EQ(Take(), (Strings{"Card down", "Card up"}));
    EXPECT_FALSE(card.GetComponent<CardHandle>()->overControlAtPress);

    // Turned on, the same face takes the press: it is a control then, and the card hears nothing.
    engine.FindObject("CardFace")->GetComponent<Canvas>()->raycaster = Canvas::Raycaster::On;
    Frame();
    EXPECT_EQ(engine.Ui().RaycastGraphic(onFace), picture);
    Press(onFace);
    EXPECT_TRUE(UiSystem::IsPointerOverControl());
    Release(onFace);
    EXPECT_EQ(Take(), Strings{});
}

TEST_F(CardPointer, TheInfoButtonTakesItsPressAndTheCardBodyDoesNot) {
    MakeCard("Card", {1, 0, 0}, true);
    Frame();
    const Vector2 onInfo = ScreenOf({1.7f, 1.2f});
    const Vector2 onFace = ScreenOf({0.5f, -1});

    MoveTo(onInfo);
    EXPECT_TRUE(UiSystem::IsPointerOverControl());
    MoveTo(onFace);
    EXPECT_FALSE(UiSystem::IsPointerOverControl());

    Press(onInfo);
    Release(onInfo);
    EXPECT_EQ(infoClicks, 1);
    EXPECT_EQ(Take(), Strings{});  // the card's collider lies under the button too

    Press(onFace);
    Release(onFace);
    EXPECT_EQ(infoClicks, 1);
    EXPECT_EQ(Take(), (Strings{"Card down", "Card up"}));

    // With the info canvas's raycaster off the button is only a picture on the card.
    engine.FindObject("CardInfo")->GetComponent<Canvas>()->raycaster = Canvas::Raycaster::Off;
    Frame();
    Press(onInfo);
    Release(onInfo);
    EXPECT_EQ(infoClicks, 1);
    EXPECT_EQ(Take(), (Strings{"Card down", "Card up"}));
}

TEST_F(CardPointer, TouchesOverTheInfoButtonAreOverAControlAndOverTheFaceAreNot) {
    GameObject& card = MakeCard("Card", {0, 0, 0}, true);
    Frame();
    engine.Input().SetSimulateMouseWithTouches(false);  // the mouse stays away; only the fingers ask
    engine.Input().TouchEvent(4, TouchPhase::Began, ScreenOf({0.7f, 1.2f}));
    engine.Input().TouchEvent(9, TouchPhase::Began, ScreenOf({-0.5f, 0}));
    Frame();
    EXPECT_TRUE(UiSystem::IsTouchOverControl(4));
    EXPECT_FALSE(UiSystem::IsTouchOverControl(9));
    EXPECT_FALSE(UiSystem::IsPointerOverControl());
    EXPECT_EQ(Take(), Strings{});  // no pointer without the simulated mouse
    engine.Input().TouchEvent(4, TouchPhase::Ended, ScreenOf({0.7f, 1.2f}));
    engine.Input().TouchEvent(9, TouchPhase::Ended, ScreenOf({-0.5f, 0}));
    Frame();

    // A finger driving the pointer: the card hears the press and the release with its id.
    engine.Input().SetSimulateMouseWithTouches(true);
    engine.Input().TouchEvent(7, TouchPhase::Began, ScreenOf({-0.5f, 0}));
    Frame();
    engine.Input().TouchEvent(7, TouchPhase::Ended, ScreenOf({-0.5f, 0}));
    Frame();
    EXPECT_EQ(Take(), (Strings{"Card down", "Card up"}));
    EXPECT_EQ(card.GetComponent<CardHandle>()->pointerIds, (std::vector<int>{7, 7}));
}

// Which canvases count for "over a control", by render mode and switch.
TEST_F(CardPointer, OverAControlMeansOverATargetOfACanvasWhoseRaycasterIsOn) {
    struct Case {
        const char* what;
        RenderMode mode;
        Canvas::Raycaster raycaster;
        bool nested;  // the image sits on a canvas nested in this one, left at Default
        bool over;
    };
    const Case cases[] = {
        {"overlay by default", RenderMode::ScreenSpaceOverlay, Canvas::Raycaster::Default, false, true},
        {"overlay switched off", RenderMode::ScreenSpaceOverlay, Canvas::Raycaster::Off, false, false},
        {"world by default", RenderMode::WorldSpace, Canvas::Raycaster::Default, false, false},
        {"world switched on", RenderMode::WorldSpace, Canvas::Raycaster::On, false, true},
        {"nested in an overlay switched off", RenderMode::ScreenSpaceOverlay, Canvas::Raycaster::Off, true, false},
        {"nested in a world canvas switched on", RenderMode::WorldSpace, Canvas::Raycaster::On, true, true},
        {"nested in a world canvas by default", RenderMode::WorldSpace, Canvas::Raycaster::Default, true, false},
    };
    for (const Case& c : cases) {
        GameObject& root = engine.CreateObject(std::string("Root ") + c.what);
        auto& canvas = root.AddComponent<Canvas>();
        canvas.renderMode = c.mode;
        canvas.raycaster = c.raycaster;
        root.AddComponent<RectTransform>().sizeDelta = {200, 200};
        root.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        GameObject& holder = engine.CreateObject("Holder", &root.GetTransform());
        holder.AddComponent<RectTransform>().SetStretched();
        if (c.nested) holder.AddComponent<Canvas>();
        GameObject& picture = engine.CreateObject("Picture", &holder.GetTransform());
        picture.AddComponent<RectTransform>().SetStretched();
        picture.AddComponent<Image>();
        MoveTo({640, 360});  // inside the picture whether it covers the screen or a world square
        EXPECT_EQ(UiSystem::IsPointerOverControl(), c.over) << c.what;
        EXPECT_EQ(engine.Ui().RaycastControl({640, 360}) != nullptr, c.over) << c.what;
        engine.Destroy(root);
        Frame();
    }
}

TEST_F(CardPointer, ACardWithItsFaceIsDraggedByPressMoveAndRelease) {
    GameObject& card = MakeCard("Card", {-2, -1, 0}, true);
    GameObject& other = MakeCard("Other", {4, 2, 0}, false);
    Frame();
    const Vector3 faceOffset =
        engine.FindObject("CardFace")->GetTransform().Position() - card.GetTransform().Position();

    Press(ScreenOf({-2, -1}));
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps;
        MoveTo(ScreenOf({-2 + 5 * t, -1 + 3 * t}));  // ends over the other card
    }
    Release(ScreenOf({3, 2}));

    Strings expected{"Card down"};
    for (int i = 0; i < steps; ++i) expected.push_back("Card drag");
    expected.push_back("Card up");
    EXPECT_EQ(Take(), expected);  // the other card, under the pointer at the end, hears nothing
    const Vector3 at = card.GetTransform().Position();
    EXPECT_NEAR(at.x, 3, 1e-4);
    EXPECT_NEAR(at.y, 2, 1e-4);
    const Vector3 face = engine.FindObject("CardFace")->GetTransform().Position();
    EXPECT_NEAR(glm::length(face - at - faceOffset), 0, 1e-4);                // the face went with it
    EXPECT_EQ(engine.Physics().RaycastPointer(ScreenOf({-2, -1})), nullptr);  // nothing left where it was
    EXPECT_EQ(engine.Physics().RaycastPointer(ScreenOf({2.5f, 2})), &card);
    EXPECT_EQ(engine.Physics().RaycastPointer(ScreenOf({4.5f, 2})), &other);
}
