#include "halvorn/core/pomvik.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/json_guard.h"
#include "engine/log.h"
#include "engine/run_state.h"
#include "halvorn/animations/jingle.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/options/comfort.h"
#include "halvorn/options/sound.h"
#include "halvorn/tools/boolean_text.h"
#include "halvorn/tools/secret_mask.h"
#include "halvorn/tools/trace.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Halvorn::Core {
using Tools::Trace;

namespace {
engine::Ref<Pomvik>& TheInstance() {
    static engine::Ref<Pomvik> instance;
    return instance;
}
std::function<void(const std::string&)>& ErrorScreen() {
    static std::function<void(const std::string&)> show;
    return show;
}
// The start scene sets the error screen each time it is built; a new run starts without one.
const bool kRunStateRegistered = engine::RegisterRunState("Pomvik.ErrorScreen", [] { ErrorScreen() = nullptr; });
}  // namespace

Pomvik::Pomvik() {
    RegisterMessage("ApplicationStart", [this](const std::string& a) { ApplicationStart(a); });
    RegisterMessage("SoundMute", [this](const std::string& a) { SoundMute(a); });
    RegisterMessage("ReducedMotion", [this](const std::string& a) { ReducedMotion(a); });
    RegisterMessage("ContestFormClosed", [this](const std::string& a) { ContestFormClosed(a); });
}

Pomvik::~Pomvik() = default;

Pomvik* Pomvik::Instance() { return TheInstance().Get(); }

const ApplicationConfig& Pomvik::Config() {
    Pomvik* root = Instance();
    if (!root || !root->applicationConfig) throw std::logic_error("Pomvik.Config read before the start scene has run");
    return *root->applicationConfig;
}

void Pomvik::SetErrorScreen(std::function<void(const std::string&)> show) { ErrorScreen() = std::move(show); }

void Pomvik::Awake() {
    Pomvik* current = Instance();
    if (!current) {
        GetEngine().DontDestroyOnLoad(GetGameObject());
        TheInstance().Reset(this);
    } else if (current != this) {
        GetEngine().Destroy(GetGameObject());
        Trace::Log("Pomvik instance already exists");
        return;
    }
    // The player's volumes from the last run hold from the first sound on, the jingle included.
    Options::SoundSettings::Apply(Options::SoundSettings::Load());
    Options::ComfortSettings::SetCurrent(Options::ComfortSettings::Load());

    if (!applicationConfig) {
        Trace::LogError("Application config is missing!", true);
        if (ErrorScreen()) ErrorScreen()("Chybí nastavení aplikace, hra se nemůže spustit.");
        return;
    }
    Trace::SetVerbose(applicationConfig->verbose);
    Trace::Log("Pomvik instance init");

    if (!startup) startup = std::make_unique<Startup>();
    if (!container) container = std::make_unique<IntegrativeContainer>();
    if (!restApi && applicationConfig->networkServises == Network::RestAPI::NetworkServices::Enabled &&
        !AppPlatform::WebGLPlatform())
        restApi = std::make_unique<Network::RestAPI>(applicationConfig->UUID, applicationConfig->switchTokenKey,
                                                     applicationConfig->serverMobileAndEditor);

    if (!AppPlatform::WebGLPlatform()) JingleDecision();
}

void Pomvik::OnDestroy() {
    if (TheInstance().Get() == this) TheInstance().Reset();
}

void Pomvik::JingleDecision() {
    engine::Engine& e = GetEngine();
    const engine::Scene* active = e.ActiveScene();
    if (!active || active->BuildIndex() != 0) return;
    auto* jingle = e.FindObjectOfType<Animations::Jingle>();
    const bool playbackOn = applicationConfig->playback == Animations::Jingle::JinglePlayback::Enabled;
    const bool editorAllows = !e.IsEditor() || applicationConfig->playInEditor;
    if (playbackOn && editorAllows && jingle) {
        jingle->Play();
    } else {
        LoadNextScene();
    }
}

void Pomvik::LoadNextScene() {
    engine::Engine& e = GetEngine();
    const engine::Scene* active = e.ActiveScene();
    e.LoadScene(active ? active->BuildIndex() + 1 : 0);
}

void Pomvik::ShowContestForm(int score) {
    Pomvik* root = Instance();
    if (!root || !root->container) {
        // A scene started without the start scene before it, or a root that could not start.
        engine::Debug::LogError("The contest form cannot be asked for: the application root is not running");
        return;
    }
    root->container->ShowContestForm(score);
}

std::string Pomvik::MaskSecrets(const std::string& configJson) {
    // The page configuration carries its token and session ticket inside "flashvars", and
    // nothing stops a page from nesting them elsewhere.
    try {
        return Tools::MaskSecretsInJson(configJson);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(std::string("the page configuration: ") + e.what());
    }
}

void Pomvik::ApplicationStart(const std::string& config) {
    // A configuration the gateway cannot read throws out of the web form: nothing is stored or
    // logged, and the jingle waits, so the page can send a good one.
    auto gateway =
        std::make_unique<Network::RestAPI>(applicationConfig ? applicationConfig->UUID : std::string(),
                                           applicationConfig ? applicationConfig->switchTokenKey : 0, config);
    const std::string masked = MaskSecrets(config);
    restApi = std::move(gateway);
    Trace::Log("ApplicationStart( " + masked + " )");
    if (applicationConfig) JingleDecision();
}

void Pomvik::SoundMute(const std::string& value) {
    const auto mute = Tools::ParseBoolean(value);
    if (!mute)
        throw Tools::FormatError("String '" + engine::Excerpt(value) + "' was not recognized as a valid Boolean.");
    const float volume = *mute ? 0.0f : 1.0f;
    engine::AudioListener::SetVolume(volume);
    Trace::Log("SoundMute( " + std::string(*mute ? "0" : "1") + " )");
}

void Pomvik::ReducedMotion(const std::string& value) {
    const auto asked = Tools::ParseBoolean(value);
    if (!asked)
        throw Tools::FormatError("String '" + engine::Excerpt(value) + "' was not recognized as a valid Boolean.");
    // The page's wish is the default; a choice the player made in the comfort panel stands.
    Options::ComfortSettings::SetCurrent(Options::ComfortSettings::Load(*asked));
    Trace::Log("ReducedMotion( " + std::string(*asked ? "1" : "0") + " )");
}

void Pomvik::ContestFormClosed(const std::string& value) {
    if (!container) {
        engine::Debug::LogError("ContestFormClosed: the application root did not start, so the answer is dropped");
        return;
    }
    container->ContestFormClosed(value);
}

}  // namespace Halvorn::Core
