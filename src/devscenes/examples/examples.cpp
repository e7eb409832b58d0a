#include "devscenes/examples/examples.h"

#include "devscenes/examples/examples_rest_api.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/data/credentials.h"
#include "halvorn/safe_frame/safe_frame.h"
#include "halvorn/transition/transition.h"

#include <memory>

namespace Game {
using Halvorn::Core::Pomvik;
using Halvorn::Transition::FadeCover;
using TestService = ExamplesRestAPI::TestService;

void ScaleToSafeFrame(engine::Transform& content, const Halvorn::SafeFrame::SafeFrame* frame) {
    if (!frame) return;
    const float s = frame->Scale();
    content.SetLocalScale({s, s, 1});
}

// ---- Examples

void Examples::Awake() {
    transition = GetEngine().FindObjectOfType<FadeCover>();
    safeFrame = GetEngine().FindObjectOfType<Halvorn::SafeFrame::SafeFrame>();
}

bool Examples::ServicesReady() {
    const Pomvik* root = Pomvik::Instance();
    if (!root || !root->applicationConfig) return false;
    const auto& config = *root->applicationConfig;
    return config.networkServises == Halvorn::Network::RestAPI::NetworkServices::Enabled && !config.UUID.empty();
}

void Examples::RunTests() {
    using Account = Halvorn::Network::Data::Credentials;
    // Each run is its own console object; the hubs keep it while it waits for a result.
    ExamplesRestAPI::Make()->Test(TestService::Token, std::make_shared<Account>(user, pass));
    ExamplesRestAPI::Make()->Test(TestService::AppState, std::make_shared<Account>(user, pass));
    ExamplesRestAPI::Make()->Test(TestService::Ranking, std::make_shared<Account>(user, pass));
    ExamplesRestAPI::Make()->Test(TestService::AppConfig, nullptr);
    ExamplesRestAPI::Make()->Test(TestService::ServerStatus, nullptr);
    ExamplesRestAPI::Make()->Test(TestService::Metric, nullptr);
}

void Examples::Start() {
    if (ServicesReady()) RunTests();
    if (FadeCover* cover = transition.Get())
        cover->Fade(FadeCover::Type::Out, [] { engine::Debug::Log("Transition Fade Out Home Complete"); });
}

void Examples::Update() { ScaleToSafeFrame(GetTransform(), safeFrame.Get()); }

void Examples::ShowContestForm() { Pomvik::ShowContestForm(0); }

void Examples::GoToNextScene() {
    auto next = [] {
        if (Pomvik* root = Pomvik::Instance()) {
            root->LoadNextScene();
        } else {
            engine::Debug::LogError("The next scene cannot be asked for: the application root is not running");
        }
    };
    FadeCover* cover = transition.Get();
    if (!cover) {
        next();
        return;
    }
    cover->Fade(FadeCover::Type::In, [next] {
        engine::Debug::Log("Transition Fade In Home Complete");
        next();
    });
}

// ---- Game

void Game::Awake() {
    transition = GetEngine().FindObjectOfType<FadeCover>();
    safeFrame = GetEngine().FindObjectOfType<Halvorn::SafeFrame::SafeFrame>();
}

void Game::Start() {
    if (FadeCover* cover = transition.Get())
        cover->Fade(FadeCover::Type::Out, [] { engine::Debug::Log("Transition Fade Out Scene Game Complete"); });
}

void Game::Update() { ScaleToSafeFrame(GetTransform(), safeFrame.Get()); }

// ---- TestButton

void TestButton::ButtonNextHandler_Inspector() {
    engine::Engine& e = GetEngine();
    const engine::Scene* active = e.ActiveScene();
    if (!active) return;
    const int next = active->BuildIndex() + 1;
    if (next < e.SceneCount()) e.LoadScene(next);
}

void TestButton::ButtonBackHandler_Inspector() {
    engine::Engine& e = GetEngine();
    const engine::Scene* active = e.ActiveScene();
    if (!active) return;
    const int back = active->BuildIndex() - 1;
    if (back >= 0) e.LoadScene(back);
}

}  // namespace Game
