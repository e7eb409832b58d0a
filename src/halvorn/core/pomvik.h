#pragma once
#include "engine/object.h"
#include "halvorn/core/application_config.h"
#include "halvorn/core/integrative_container.h"
#include "halvorn/core/startup.h"
#include "halvorn/network/rest_api.h"

#include <memory>
#include <optional>
#include <string>

namespace Halvorn::Core {

// The application root: the one object that lasts from the first frame to the end of the run.
// It applies the settings record, starts the framework's services, decides about the intro
// jingle and answers the hosting page's messages (ApplicationStart, SoundMute,
// ContestFormClosed), which reach it by its object's name.
class Pomvik : public engine::Component {
public:
    static inline const std::string version = "5.3.0";

    Pomvik();
    ~Pomvik() override;

    static Pomvik* Instance();
    // The live root's settings record; only valid once the start scene has run.
    static const ApplicationConfig& Config();
    // Asks the hosting page for the contest form; the answer arrives on IntegrativeContainerEvent.
    static void ShowContestForm(int score);

    void LoadNextScene();

    // Page messages, also reachable by name through SendMessage.
    void ApplicationStart(const std::string& config);
    void SoundMute(const std::string& value);
    // "true" when the browser asks for reduced motion (prefers-reduced-motion).
    void ReducedMotion(const std::string& value);
    void ContestFormClosed(const std::string& value);

    std::optional<ApplicationConfig> applicationConfig;  // authored on the root object
    std::unique_ptr<Network::RestAPI> restApi;
    std::unique_ptr<Startup> startup;
    std::unique_ptr<IntegrativeContainer> container;

    void Awake() override;
    void OnDestroy() override;

    // Shows a plain full-screen message when the program cannot go on; the platform layer
    // installs the drawing of it (the framework itself draws nothing).
    static void SetErrorScreen(std::function<void(const std::string&)> show);

private:
    void JingleDecision();
    static std::string MaskSecrets(const std::string& configJson);
};

}  // namespace Halvorn::Core
