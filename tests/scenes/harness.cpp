#include "scenes/harness.h"

#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "platform/video.h"

#include <gtest/gtest.h>

namespace testing_support {

GameApp::GameApp(Scenes::StartOptions options, Picture picture, int width, int height) {
    if (picture == Picture::Software) {
        std::string error;
        video_ = platform::Video::CreateHeadless(width, height, &error);
        if (!video_) ADD_FAILURE() << "no headless picture: " << error;
    }
    engine_.SetScreenSize(width, height);
    if (video_) engine_.Render().SetDevice(&video_->Device());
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

std::string GameApp::ActiveScene() const {
    const engine::Scene* scene = engine_.ActiveScene();
    return scene ? scene->Name() : std::string();
}

bool GameApp::SaveScreenshot(const std::string& png, std::string* error) {
    if (!video_) {
        if (error) *error = "this app draws no picture";
        return false;
    }
    return video_->SaveScreenshot(png, error);
}

}  // namespace testing_support
