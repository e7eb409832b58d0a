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

TEST_F(CardPointer, OtherFingersPressOnlyWhileMultiTouchIsOnEachWithItsOwnPressDragsAndRelease) {
    GameObject& a = MakeCard("A", {-3, 0, 0}, false);
    GameObject& b = MakeCard("B", {3, 0, 0}, false);
    Frame();
    auto finger = [&](int id, TouchPhase phase, Vector2 world) {
        engine.Input().TouchEvent(id, phase, ScreenOf(world));
        Frame();
    };
    // Off, as the game plays: a second finger resting on another card picks nothing up.
    EXPECT_FALSE(engine.Pointer().MultiTouch());
    finger(0, TouchPhase::Began, {-3, 0});
    finger(1, TouchPhase::Began, {3, 0});
    finger(1, TouchPhase::Moved, {3, 1});
    finger(1, TouchPhase::Ended, {3, 1});
    finger(0, TouchPhase::Ended, {-3, 0});
    EXPECT_EQ(Take(), (Strings{"A down", "A up"}));

    // On: the second finger presses, drags and releases what is under it, with its own id, while
    // the first keeps the pointer.
    engine.Pointer().SetMultiTouch(true);
    finger(0, TouchPhase::Began, {-3, 0});
    finger(1, TouchPhase::Began, {3, 0});
    finger(1, TouchPhase::Moved, {3, 1});
    finger(0, TouchPhase::Moved, {-3, -1});
    finger(0, TouchPhase::Ended, {-3, -1});
    // With the first finger gone the second is first in the list; it still drags its own card.
    finger(1, TouchPhase::Moved, {2, 1});
    finger(1, TouchPhase::Ended, {2, 1});
    EXPECT_EQ(Take(), (Strings{"A down", "B down", "B drag", "A drag", "A up", "B drag", "B up"}));
    EXPECT_EQ(b.GetComponent<CardHandle>()->pointerIds, (std::vector<int>{1, 1}));
    EXPECT_EQ(a.GetComponent<CardHandle>()->pointerIds, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_NEAR(b.GetTransform().Position().x, 2, 1e-4);

    // A finger still down when multi-touch goes off hears its release then, and nothing after.
    finger(0, TouchPhase::Began, {-3, -1});
    finger(1, TouchPhase::Began, {2, 1});
    engine.Pointer().SetMultiTouch(false);
    finger(1, TouchPhase::Moved, {1, 1});
    finger(1, TouchPhase::Ended, {1, 1});
    finger(0, TouchPhase::Ended, {-3, -1});
    EXPECT_EQ(Take(), (Strings{"A down", "B down", "B up", "A up"}));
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

// ---- what the pointer picks where things overlap ---------------------------------------------

namespace {

// Items are told apart by the red channel of their colour: object k draws with red k / 255.
int IdOf(const DrawItem& item) { return int(item.vertices.at(0).color.r * 255.0f + 0.5f); }

// Overlapping 1 x 1 squares at the world origin, each a sprite with a collider and a pointer hook,
// seen by an 800x600 camera from z = -10.
class PickOrder : public ::testing::Test {
protected:
    PickOrder() {
        engine.SetScreenSize(800, 600);
        camera = &MakeCamera("Main Camera", 0, {0, 0, -10});
        camera->GetGameObject().SetTag("MainCamera");
    }
    Camera& MakeCamera(const std::string& name, float depth, Vector3 position) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(position);
        Camera& c = o.AddComponent<Camera>();
        c.orthographicSize = 3;
        c.depth = depth;
        return c;
    }
    // The sprite sits on the object itself, or on a child (as a card's faces do).
    GameObject& Square(int id, int sortingOrder, Vector3 position, bool spriteOnChild = false) {
        GameObject& o = engine.CreateObject("Square" + std::to_string(id));
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider2D>().size = {1, 1};
        o.AddComponent<CardHandle>(log);
        GameObject& drawn = spriteOnChild ? engine.CreateObject("Picture", &o.GetTransform()) : o;
        auto& sprite = drawn.AddComponent<SpriteRenderer>();
        sprite.sprite = Sprite{};
        sprite.size = Vector2(1, 1);
        sprite.color = Color(float(id) / 255.0f, 0, 0, 1);
        sprite.sortingOrder = sortingOrder;
        return o;
    }
    // The id the renderer drew last at the origin, through `camera`.
    int DrawnOnTop(const Camera& through) {
        const auto& items = engine.Render().LastFrameItems(through);
        return items.empty() ? 0 : IdOf(items.back());
    }

    Engine engine;
    Camera* camera = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// Whatever the renderer drew on top is what a press there reaches.
TEST_F(PickOrder, APressReachesWhatWasDrawnOnTop) {
    struct Placed {
        int sortingOrder;
        float z;
        bool spriteOnChild;
    };
    struct Case {
        const char* what;
        std::vector<Placed> squares;  // ids 1, 2, ... in the order made
    };
    const Case cases[] = {
        {"a higher sorting order beats a nearer square", {{2, 1, false}, {0, -1, false}}},
        {"also when the higher one is made first and far", {{0, -3, false}, {3, 5, false}}},
        {"same order: the nearer", {{1, -2, false}, {1, 2, false}}},
        {"same order and depth: the later made", {{1, 0, false}, {1, 0, false}}},
        {"a sprite on a child counts for its object", {{0, -1, false}, {4, 1, true}}},
        {"three of them", {{1, -1, false}, {5, 2, true}, {5, 1, false}}},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> made;
        for (size_t i = 0; i < c.squares.size(); ++i) {
            const Placed& s = c.squares[i];
            made.push_back(&Square(int(i) + 1, s.sortingOrder, {0, 0, s.z}, s.spriteOnChild));
        }
        engine.Step(1 / 60.0);
        const int top = DrawnOnTop(*camera);
        ASSERT_GE(top, 1) << c.what;
        EXPECT_EQ(engine.Physics().RaycastPointer({400, 300}), made[size_t(top) - 1]) << c.what;

        engine.Input().MouseMove({400, 300});
        engine.Input().MouseButton(0, true);
        engine.Step(1 / 60.0);
        engine.Input().MouseButton(0, false);
        engine.Step(1 / 60.0);
        const std::string name = "Square" + std::to_string(top);
        EXPECT_EQ(log, (Strings{name + " down", name + " up"})) << c.what;
        log.clear();
        for (GameObject* o : made) engine.Destroy(*o);
        engine.Step(1 / 60.0);
    }
}

// A second camera drawn over the main one shows its own part of the world: a press where its
// picture is reaches what it shows; a camera that clears with a colour hides what is below it.
TEST_F(PickOrder, CamerasDrawnLaterAreOnTop) {
    // (600, 300) is world (2, 0) through the main camera, and the middle of the second camera's
    // viewport, the right half of the screen, which shows world (20, 0) there.
    GameObject& underMain = Square(1, 0, {2, 0, 0});
    GameObject& underSecond = Square(2, 0, {20, 0, 0});
    Camera& second = MakeCamera("Second", 1, {20, 0, -10});
    second.clearFlags = Camera::ClearFlags::DepthOnly;
    second.rect = {0.5f, 0, 0.5f, 1};
    engine.Step(1 / 60.0);
    EXPECT_EQ(engine.Physics().RaycastPointer({600, 300}), &underSecond);
    // The left half is the main camera's alone: (100, 300) is world (-3, 0) through it.
    underMain.GetTransform().SetPosition({-3, 0, 0});
    EXPECT_EQ(engine.Physics().RaycastPointer({100, 300}), &underMain);

    // Where the second camera shows nothing, what the main camera shows there shows through ...
    underMain.GetTransform().SetPosition({2, 0, 0});
    underSecond.GetTransform().SetPosition({25, 0, 0});
    EXPECT_EQ(engine.Physics().RaycastPointer({600, 300}), &underMain);
    // ... unless the second camera paints its viewport over it.
    second.clearFlags = Camera::ClearFlags::SolidColor;
    EXPECT_EQ(engine.Physics().RaycastPointer({600, 300}), nullptr);
    second.SetEnabled(false);
    EXPECT_EQ(engine.Physics().RaycastPointer({600, 300}), &underMain);
}

// The same rule for controls on world canvases: by sorting order before depth, and through the
// camera drawn on top.
TEST_F(PickOrder, WorldCanvasesAreHitInTheOrderTheyAreDrawn) {
    auto makeCanvas = [&](const std::string& name, int sortingOrder, Vector3 position) -> Image& {
        GameObject& o = engine.CreateObject(name);
        auto& canvas = o.AddComponent<Canvas>();
        canvas.renderMode = RenderMode::WorldSpace;
        canvas.raycaster = Canvas::Raycaster::On;
        canvas.sortingOrder = sortingOrder;
        o.AddComponent<RectTransform>().sizeDelta = {100, 100};
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        return o.AddComponent<Image>();
    };
    Image& nearLow = makeCanvas("NearLow", 0, {0, 0, -2});
    Image& farHigh = makeCanvas("FarHigh", 3, {0, 0, 2});
    engine.Step(1 / 60.0);
    EXPECT_EQ(engine.Ui().RaycastGraphic({400, 300}), &farHigh);
    farHigh.GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(engine.Ui().RaycastGraphic({400, 300}), &nearLow);

    Image& seenBySecond = makeCanvas("SeenBySecond", 0, {20, 0, 0});
    Camera& second = MakeCamera("Second", 1, {20, 0, -10});
    second.clearFlags = Camera::ClearFlags::Nothing;
    engine.Step(1 / 60.0);
    EXPECT_EQ(engine.Ui().RaycastGraphic({400, 300}), &seenBySecond);
    EXPECT_EQ(engine.Ui().RaycastAll({400, 300}).size(), 3u);  // the main camera's two below it
    second.depth = -1;                                         // now drawn first, under the main camera
    EXPECT_EQ(engine.Ui().RaycastGraphic({400, 300}), &nearLow);
}

// ---- which components take pointer events ----------------------------------------------------

namespace {

class NoHooks : public Component {};
class OnlyUp : public Component {
public:
    int ups = 0;
    void OnPointerUp(const PointerEventData& /*event*/) override { ++ups; }
};
class PrivateDrag : public Component {
public:
    int drags = 0;

private:
    void OnDrag(const PointerEventData& /*event*/) override { ++drags; }
};
class InheritsUp : public OnlyUp {};

}  // namespace

TEST(PointerHooks, AComponentWithAnyPointerHookTakesPointerEvents) {
    Engine engine;
    GameObject& o = engine.CreateObject("O");
    EXPECT_FALSE(o.AddComponent<NoHooks>().HandlesPointer());
    EXPECT_FALSE(o.AddComponent<BoxCollider2D>().HandlesPointer());
    EXPECT_TRUE(o.AddComponent<OnlyUp>().HandlesPointer());
    EXPECT_TRUE(o.AddComponent<PrivateDrag>().HandlesPointer());
    EXPECT_TRUE(o.AddComponent<InheritsUp>().HandlesPointer());
    EXPECT_TRUE(o.AddComponent<Button>().HandlesPointer());
}

TEST(PointerHooks, AWorldObjectWithOnlyAReleaseOrADragHookTakesThePress) {
    Engine engine;
    engine.SetScreenSize(800, 600);
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 3;
    GameObject& back = engine.CreateObject("Back");
    back.AddComponent<BoxCollider2D>().size = {4, 4};
    auto& dragged = back.AddComponent<PrivateDrag>();
    GameObject& front = engine.CreateObject("Front");
    front.GetTransform().SetPosition({0, 0, -1});
    front.AddComponent<BoxCollider2D>().size = {2, 2};
    auto& released = front.AddComponent<OnlyUp>();
    GameObject& cover = engine.CreateObject("Cover");  // nearest, but nothing on it listens
    cover.GetTransform().SetPosition({0, 0, -2});
    cover.AddComponent<BoxCollider2D>().size = {8, 8};
    cover.AddComponent<NoHooks>();
    engine.Step(1 / 60.0);

    auto press = [&](Vector2 at, Vector2 to) {
        engine.Input().MouseMove(at);
        engine.Input().MouseButton(0, true);
        engine.Step(1 / 60.0);
        engine.Input().MouseMove(to);
        engine.Step(1 / 60.0);
        engine.Input().MouseButton(0, false);
        engine.Step(1 / 60.0);
    };
    press({400, 300}, {420, 300});  // world (0, 0): Front, over Back
    EXPECT_EQ(released.ups, 1);
    EXPECT_EQ(dragged.drags, 0);
    press({550, 300}, {600, 300});  // world (1.5, 0): Back only
    EXPECT_EQ(released.ups, 1);
    EXPECT_EQ(dragged.drags, 1);
    EXPECT_EQ(engine.Pointer().PressTarget(), nullptr);  // released
}

TEST(CameraPoints, WorldToScreenUndoesScreenToWorld) {
    Engine engine;
    engine.SetScreenSize(1000, 500);
    GameObject& o = engine.CreateObject("Camera");
    o.GetTransform().SetPosition({3, -2, -10});
    o.GetTransform().SetLocalEulerAngles({0, 0, 30});
    Camera& camera = o.AddComponent<Camera>();
    camera.orthographicSize = 4;
    camera.rect = {0.2f, 0.1f, 0.6f, 0.8f};
    // The camera's position is the middle of its viewport, 10 units in front of it.
    const Vector3 centre = camera.WorldToScreenPoint({3, -2, 0});
    EXPECT_NEAR(centre.x, 500, 1e-3);
    EXPECT_NEAR(centre.y, 250, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    for (const Vector3 screen : {Vector3(0, 0, 5), Vector3(210, 460, 10), Vector3(999, 37, 1)}) {
        const Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
        EXPECT_NEAR(glm::length(back - screen), 0, 1e-3) << screen.x << "," << screen.y;
    }
    // Up the screen is up the camera: turned 30 degrees, its up points up and to the left.
    const Vector3 up = camera.WorldToScreenPoint(Vector3(3, -2, 0) + Vector3(-0.5f, std::sqrt(3.0f) / 2, 0));
    EXPECT_NEAR(up.x, 500, 1e-2);
    EXPECT_GT(up.y, 250);
}
