// The harness plays as a player would: it aims at world points through the camera and drags
// world objects with the mouse or a finger, in a real scene with its own UI over the table.
#include "scenes/harness.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/app_texts.h"
#include "halvorn/tools/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::GameApp;

namespace {

// Follows the pointer while dragged, as a card does, and notes what it heard.
class Follower : public engine::Component {
public:
    // Note adds an entry when the kind of event changes, so a press, twelve drag steps and a
    // release leave three entries: down, drag, up.
    std::vector<std::string> heard;
    // Unlike heard, this gets an entry for each event, so its size counts the frames of a gesture.
    // The mouse shows as -1 and a finger as its own id.
    std::vector<int> pointerIds;
    void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
    void OnDrag(const engine::PointerEventData& e) override {
        Note("drag", e);
        // The pointer has no depth of its own, so x and y come from the camera and the card's z is
        // written back as it was. The card's centre jumps to the pointer, with no grip offset, and
        // so a drag ends with the card exactly on the target.
        const engine::Vector3 w = engine::Camera::Main()->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        GetTransform().SetPosition({w.x, w.y, GetTransform().Position().z});
    }
    void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }

private:
    // Comparing with the last entry only, rather than searching the list, keeps a second press
    // after a release visible as a new "down".
    void Note(const char* what, const engine::PointerEventData& e) {
        if (heard.empty() || heard.back() != what) heard.emplace_back(what);  // drags once, however many
        pointerIds.push_back(e.pointerId);
    }
};

// A 2 x 3 card on the table: a collider, the follower, and a face drawn by a world canvas.
Follower& MakeCard(GameApp& app, engine::Vector3 position) {
    engine::BuildScope scope(app.Engine());
    engine::GameObject& card = app.Engine().CreateObject("TestCard");
    card.GetTransform().SetPosition(position);
    card.AddComponent<engine::BoxCollider2D>().size = {2, 3};
    auto& follower = card.AddComponent<Follower>();
    engine::GameObject& face = app.Engine().CreateObject("TestCardFace", &card.GetTransform());
    face.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    // 200 x 300 canvas units at the scale of 0.01 set below make 2 x 3 world units, the size of
    // the collider. Change one and the other two must follow, or the picture and the area that
    // takes presses drift apart.
    face.AddComponent<engine::RectTransform>().sizeDelta = {200, 300};
    face.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    face.AddComponent<engine::Image>();
    return follower;
}

class HarnessPlay : public ::testing::Test {
protected:
    void SetUp() override {
        app.Start();
        app.Step(3.5);  // past the intro
        ASSERT_EQ(app.ActiveScene(), "1 Home");
    }
    GameApp app;
};

}  // namespace

TEST_F(HarnessPlay, AimsAtWorldPointsThroughTheMainCamera) {
    // The home camera shows 10 world units of height on a 720-pixel screen, centred on (0, 0).
    const engine::Vector2 centre = app.ScreenPointOf(engine::Vector3(0, 0, 0));
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    // 720 pixels over 10 units give 72 pixels a unit, so (-2, 1) lands on (496, 432). The z of 7
    // leaves the result alone, which shows that depth does not shift a point under this camera.
    const engine::Vector2 aside = app.ScreenPointOf(engine::Vector3(-2, 1, 7));
    EXPECT_NEAR(aside.x, 640 - 2 * 72, 1e-3);
    EXPECT_NEAR(aside.y, 360 + 72, 1e-3);

    Follower& card = MakeCard(app, {-4, 1, 0});
    app.Frames(1);
    // The same projection feeds the ray, so this checks the round trip: world point to pixel, and
    // pixel back to the object whose collider lies there.
    EXPECT_EQ(app.Engine().Physics().RaycastPointer(app.ScreenPointOf(card.GetGameObject())), &card.GetGameObject());
    app.ClickAt(app.ScreenPointOf(card.GetGameObject()));
    // Press and release fall on the same point, so no "drag" comes between them.
    EXPECT_EQ(card.heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(HarnessPlay, DragsACardWithAWorldFaceByMouseAndByFinger) {
    Follower& card = MakeCard(app, {-4, 1, 0});
    app.Frames(1);
    const engine::Transform& t = card.GetTransform();

    // Twelve frames of movement plus one for the press and one for the release make the 14 ids
    // counted below.
    app.DragTo(card.GetGameObject(), {3, -1, 0}, 12);
    EXPECT_EQ(card.heard, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_NEAR(t.Position().x, 3, 1e-3);
    EXPECT_NEAR(t.Position().y, -1, 1e-3);
    EXPECT_EQ(card.pointerIds.size(), 14u);  // the press, twelve steps, the release
    EXPECT_EQ(card.pointerIds.front(), -1);  // the mouse

    card.heard.clear();
    card.pointerIds.clear();
    // The finger starts from where the mouse left the card, at (3, -1), since DragTo reads the
    // object's position when it is called.
    app.DragTo(card.GetGameObject(), {-2, 2, 0}, 5, GameApp::Via::Finger(3));
    EXPECT_EQ(card.heard, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_NEAR(t.Position().x, -2, 1e-3);
    EXPECT_NEAR(t.Position().y, 2, 1e-3);
    // The count and value constructor: seven copies of 3, for the press, five steps and the
    // release.
    EXPECT_EQ(card.pointerIds, std::vector<int>(7, 3));
    EXPECT_EQ(app.Engine().Input().TouchCount(), 0);  // the finger is lifted
}

TEST_F(HarnessPlay, PressMoveAndReleaseAreSeparateFrames) {
    Follower& card = MakeCard(app, {-4, 1, 0});
    app.Frames(1);
    const engine::Vector2 start = app.ScreenPointOf(card.GetGameObject());

    app.PointerDown(start);
    EXPECT_EQ(card.heard, std::vector<std::string>{"down"});
    // The card's face is an Image on a world canvas right under the pointer, yet it must not count
    // as a control, or the interface would keep the press from the card.
    EXPECT_FALSE(engine::UiSystem::IsPointerOverControl());
    app.PointerMove(app.ScreenPointOf(engine::Vector3(0, 1, 0)));
    EXPECT_EQ(card.heard, (std::vector<std::string>{"down", "drag"}));
    // Each pointer call runs its own frame, so the card has already moved when the call returns
    // and no extra Frames is needed.
    EXPECT_NEAR(card.GetTransform().Position().x, 0, 1e-3);
    EXPECT_TRUE(app.Engine().Input().GetMouseButton(0));
    app.PointerUp(app.ScreenPointOf(engine::Vector3(0, 1, 0)));
    EXPECT_EQ(card.heard, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_FALSE(app.Engine().Input().GetMouseButton(0));

    // A cancelled touch lets go of the press too.
    card.heard.clear();
    // The mouse part left the card at (0, 1), so the finger takes its point from the card again
    // instead of reusing start.
    app.TouchDown(2, app.ScreenPointOf(card.GetGameObject()));
    app.TouchMove(2, app.ScreenPointOf(engine::Vector3(1, 1, 0)));
    app.TouchCancel(2);
    EXPECT_EQ(card.heard, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(app.Engine().Input().TouchCount(), 0);
}

TEST(HarnessRun, ASeedFixesTheDealAndTheDeviceDateIsWhatTheGameReads) {
    // Each call builds its own app and seeds it before the first draw, so nothing but the seed can
    // make two results differ.
    auto deal = [](uint32_t seed) {
        GameApp app;
        app.Seed(seed);
        std::vector<int> cards;
        for (int i = 0; i < 6; ++i) cards.push_back(app.Engine().Rng().Range(0, 170));
        return cards;
    };
    EXPECT_EQ(deal(7), deal(7));
    // Six draws are compared as a whole, because a single card could come out the same for two
    // seeds by chance.
    EXPECT_NE(deal(7), deal(8));

    GameApp app;
    app.SetDeviceDate({2030, 6, 1});
    // Today is read through the static clock, as game code does, though the date was set on this
    // app's engine.
    EXPECT_EQ(engine::Time::Today(), (engine::CalendarDate{2030, 6, 1}));
}

TEST(HarnessRun, ResetRunStateForgetsTheDeckAndTheTraceVerbosity) {
    {
        // The inner scope ends the app before the reset, so what is checked afterwards is static
        // state that outlives an app.
        GameApp app;
        app.Start("2 Game");
        ASSERT_TRUE(AppTexts::isLoaded);
    }
    // Turned on first, so that the last expectation sees a real change and not a flag that was off
    // all along.
    Halvorn::Tools::Trace::SetVerbose(true);
    GameApp::ResetRunState();
    EXPECT_FALSE(AppTexts::isLoaded);
    EXPECT_TRUE(AppTexts::cardNames.empty());
    EXPECT_FALSE(Halvorn::Tools::Trace::Verbose());
}
