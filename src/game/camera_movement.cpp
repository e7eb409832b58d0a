#include "game/camera_movement.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "game/game_over.h"
#include "game/motion.h"
#include "game/scene_names.h"
#include "game/score_system.h"

void CameraMovement::MoveCameraToEndingScene(float y, float zoom) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Debug::LogError("CameraMovement: no main camera to move");
        return;
    }
    endingParam = 0;
    initPosition = camera->GetTransform().Position();
    initZoom = camera->orthographicSize;
    goalPosition = {initPosition.x, y, initPosition.z};
    goalZoom = zoom;
    isMoving = true;
}

void CameraMovement::Update() {
    if (!isMoving) return;
    engine::Camera* camera = engine::Camera::Main();
    if (camera) {
        camera->orthographicSize = initZoom + (goalZoom - initZoom) * endingParam;
        camera->GetTransform().SetPosition(engine::Lerp(initPosition, goalPosition, endingParam));
    }
    // With reduced motion the camera cuts to the row and the pause before the play-again screen
    // is shorter.
    if (motion::Reduced() && camera) {
        camera->orthographicSize = goalZoom;
        camera->GetTransform().SetPosition(goalPosition);
    }
    endingParam += engine::Time::DeltaTime() * motion::GlidePace();
    if (endingParam < 1) return;

    isMoving = false;
    engine::Engine& engine = GetEngine();
    if (engine::GameObject* screens = engine.FindObject(names::GameOverCanvas))
        if (auto* gameOver = screens->GetComponent<GameOver>()) gameOver->ShowPlayAgainScreen();
    engine::Debug::Log("Hura! Konec kola!");
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (engine::GameObject* score = engine.FindObject(names::ScoreCanvas))
        if (auto* system = score->GetComponent<ScoreSystem>()) system->ShowContestForm();
}
