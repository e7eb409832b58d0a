#include "scenes/harness.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/run_state.h"
#include "engine/ui/rect_transform.h"
#include "platform/sdl/video.h"

#include <gtest/gtest.h>

namespace testing_support {

GameApp::GameApp(Scenes::StartOptions options, Picture picture, int width, int height) {
    if (picture == Picture::Software) {
        std::string error;
        video_ = platform::Video::CreateHeadless(width, height, &error);
        if (!video_) ADD_FAILURE() << "no headless picture: " << error;
    }
    engine_.SetScreenSize(width, height);
    if (video_) {
        engine_.Render().SetDevice(&video_->Device());
        // As in a headless run of the program: frames are rasterised only when a test saves one.
        engine_.Render().SetDeviceDrawing(engine::DeviceDrawing::OnRequest);
    }
    engine_.SetSceneList(Scenes::SceneList(options));
}

GameApp::~GameApp() { engine_.Render().SetDevice(nullptr); }

void GameApp::Start(const std::string& scene) {
    if (scene.empty()) {
        engine_.LoadScene(0);
    } else {
        ASSERT_TRUE(engine_.LoadScene(scene)) << "no scene " << scene;
    }
    engine_.Step(0);
}

void GameApp::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.Step(1.0 / 60.0);
        if (video_) video_->Present();
    }
}

void GameApp::Step(double seconds) { Frames(int(seconds * 60.0 + 0.5)); }

void GameApp::ClickAt(engine::Vector2 screen) {
    engine_.Input().MouseMove(screen);
    Frames(1);
    engine_.Input().MouseButton(0, true);
    Frames(1);
    engine_.Input().MouseButton(0, false);
    Frames(1);
}

engine::Vector2 GameApp::ScreenCentreOf(const std::string& objectName) {
    engine::GameObject* object = engine_.FindObject(objectName);
    if (!object) {
        ADD_FAILURE() << "no object " << objectName;
        return {0, 0};
    }
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) {
        ADD_FAILURE() << objectName << " is not a control";
        return {0, 0};
    }
    // Overlay controls live in screen pixels.
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void GameApp::Click(const std::string& objectName) { ClickAt(ScreenCentreOf(objectName)); }

void GameApp::PointerDown(engine::Vector2 screen) {
    engine_.Input().MouseMove(screen);
    engine_.Input().MouseButton(0, true);
    Frames(1);
}

void GameApp::PointerMove(engine::Vector2 screen) {
    engine_.Input().MouseMove(screen);
    Frames(1);
}

void GameApp::PointerUp(engine::Vector2 screen) {
    engine_.Input().MouseMove(screen);
    engine_.Input().MouseButton(0, false);
    Frames(1);
}

void GameApp::TouchDown(int fingerId, engine::Vector2 screen) {
    engine_.Input().TouchEvent(fingerId, engine::TouchPhase::Began, screen);
    Frames(1);
}

void GameApp::TouchMove(int fingerId, engine::Vector2 screen) {
    engine_.Input().TouchEvent(fingerId, engine::TouchPhase::Moved, screen);
    Frames(1);
}

void GameApp::TouchUp(int fingerId, engine::Vector2 screen) {
    engine_.Input().TouchEvent(fingerId, engine::TouchPhase::Ended, screen);
    Frames(1);
}

void GameApp::TouchCancel(int fingerId) {
    const std::optional<engine::Touch> touch = engine_.Input().FindTouch(fingerId);
    if (!touch) {
        ADD_FAILURE() << "no touch with finger id " << fingerId;
        return;
    }
    engine_.Input().TouchEvent(fingerId, engine::TouchPhase::Canceled, touch->position);
    Frames(1);
}

engine::Vector2 GameApp::ScreenPointOf(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        ADD_FAILURE() << "no main camera to aim through";
        return {0, 0};
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

engine::Vector2 GameApp::ScreenPointOf(const engine::GameObject& object) {
    return ScreenPointOf(object.GetTransform().Position());
}

void GameApp::Drag(engine::Vector3 from, engine::Vector3 to, int frames, Via via) {
    if (frames < 1) {
        ADD_FAILURE() << "a drag takes at least one frame of movement";
        frames = 1;
    }
    const bool touch = via.kind == Via::Kind::Touch;
    const engine::Vector2 start = ScreenPointOf(from);
    const engine::Vector2 end = ScreenPointOf(to);
    if (touch)
        TouchDown(via.fingerId, start);
    else
        PointerDown(start);
    for (int i = 1; i <= frames; ++i) {
        const engine::Vector2 at = i == frames ? end : start + (end - start) * (float(i) / float(frames));
        if (touch)
            TouchMove(via.fingerId, at);
        else
            PointerMove(at);
    }
    if (touch)
        TouchUp(via.fingerId, end);
    else
        PointerUp(end);
}

void GameApp::DragTo(const engine::GameObject& object, engine::Vector3 to, int frames, Via via) {
    Drag(object.GetTransform().Position(), to, frames, via);
}

void GameApp::ResetRunState() { engine::RunState::ResetAll(); }

std::string GameApp::ActiveScene() const {
    const engine::Scene* scene = engine_.ActiveScene();
    return scene ? scene->Name() : std::string();
}

bool GameApp::SaveScreenshot(const std::string& png, std::string* error) {
    if (!video_) {
        if (error) *error = "this app draws no picture";
        return false;
    }
    engine_.Render().DrawLastFrame();
    return video_->SaveScreenshot(png, error);
}

}  // namespace testing_support
