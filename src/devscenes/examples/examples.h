#pragma once
// The developer scenes' components: what a game built on the framework does on its home and
// game scenes, kept small so a developer can read them as an example, and the buttons that step
// through the scene list.
#include "engine/object.h"

#include <string>

namespace Halvorn::SafeFrame {
class SafeFrame;
}
namespace Halvorn::Transition {
class FadeCover;
}

namespace Game {

// The examples' home scene: lifts its cover, keeps its content to the safe frame and, when the
// network services are on and the application has its identifier, runs the services test
// console (ExamplesRestAPI) once for each service.
class Examples : public engine::Component {
public:
    // The test account of the runs that sign in; the scene sets them from its settings.
    std::string user;
    std::string pass;

    // Buttons.
    void ShowContestForm();
    void GoToNextScene();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Whether the settings record lets the console talk to the gateway.
    static bool ServicesReady();
    void RunTests();

    engine::Ref<Halvorn::Transition::FadeCover> transition;
    engine::Ref<Halvorn::SafeFrame::SafeFrame> safeFrame;
};

// The examples' game scene: lifts its cover and keeps its content to the safe frame.
class Game : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<Halvorn::Transition::FadeCover> transition;
    engine::Ref<Halvorn::SafeFrame::SafeFrame> safeFrame;
};

// Steps through the scene list by build order; at either end of the list it stays where it is.
class TestButton : public engine::Component {
public:
    void ButtonNextHandler_Inspector();
    void ButtonBackHandler_Inspector();
};

// The scale both scenes keep their content at: the frame's Scale in x and y, depth left at 1 so
// the content's world matrix stays invertible for picks.
void ScaleToSafeFrame(engine::Transform& content, const Halvorn::SafeFrame::SafeFrame* frame);

}  // namespace Game
