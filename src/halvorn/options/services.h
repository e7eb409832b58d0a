#pragma once
// The sign-in behind the options menu. It chains the token and configuration operations into one
// of three scenarios, chosen once per run, and tells the menu how each attempt ended:
//
//   Web         a web build: the page made the gateway token; the form's pair is checked by a login.
//   MobileAuto  elsewhere, with a switch-user token kept on the device: at construction the token
//               is validated and applied, signing the same user in again without the password.
//   MobileForm  elsewhere, with none kept: the form signs in, then a switch-user token is made and
//               kept, so that the next start runs MobileAuto.
//
// Every step writes its line, registers its handler on the operation's hub and starts the
// operation; every handler writes its line, takes itself off the hub and decides the next step.
// Tokens, the switch-token key and the password only ever reach the log masked.
#include "halvorn/network/data/credentials.h"
#include "halvorn/network/events/app_config_events.h"
#include "halvorn/network/events/token_events.h"
#include "halvorn/network/token.h"
#include "halvorn/options/sign_in_receiver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Halvorn::Options {

class Services {
public:
    enum class Scenario { Web = 0, MobileAuto = 1, MobileForm = 2 };

    // The name the switch-user token is kept under, in the secure store (and, by older versions,
    // in the preferences).
    static constexpr const char* keyUserSwitchToken = "UserSwitchToken";

    // The receiver is always told last in a handler, so it may destroy this object in its call.
    //
    // Chooses the scenario and starts it: Ready() at once for Web and MobileForm; MobileAuto
    // signs in on its own and ends in Ready() or UserSigned(). Never throws for want of services
    // or a store that fails: the chain then stops, or runs without the kept token.
    explicit Services(SignInReceiver& receiver);
    // Takes the pending handler off its hub, so that a late result never reaches a freed object.
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The login button. During MobileAuto it runs as MobileForm does and ends in UserSigned().
    // While a submission's chain is still running, a further one is refused with a warning.
    void SignInUser(Network::Data::Credentials credentials);

    // Steps of the chains; public, but only the chains call them.
    void CreateSwitchUserToken(std::int32_t secret, std::optional<std::string> token);
    void UpdateSwitchUserTokens(std::int32_t clientIdHash, Network::Texts switchUserTokens,
                                std::optional<std::string> token);
    void ApplySwitchUserToken(std::int32_t clientIdHash, std::optional<std::string> switchUserToken,
                              std::optional<std::string> token);
    void GetAppConfig(std::optional<std::string> token);

    Scenario CurrentScenario() const { return scenario; }
    // Whether a step has started an operation whose result has not come yet.
    bool Busy() const { return pending != Step::None; }
    // Whether the last sign-in ended because the gateway refused the name and password, not
    // because it could not be reached or a later step failed: only then is the form's pair wrong.
    bool LoginRefused() const { return loginRefused; }

    // A status name in the log's colour tags: Ok, Error, NetworkError and HttpError each have
    // their colour; any other text is bold blue.
    static std::string ColorIt(std::string_view text);

private:
    using CreateTokenResponse = Network::Events::Token_CreateTokenEvent::Response;
    using LoginResponse = Network::Events::Token_LoginEvent::Response;
    using CreateSwitchUserTokenResponse = Network::Events::Token_CreateSwitchUserTokenEvent::Response;
    using UpdateSwitchUserTokensResponse = Network::Events::Token_UpdateSwitchUserTokensEvent::Response;
    using ApplySwitchUserTokenResponse = Network::Events::Token_ApplySwitchUserTokenEvent::Response;
    using GetAppConfigResponse = Network::Events::AppConfig_GetAppConfigEvent::Response;

    // The step whose handler is on its hub; at most one at a time.
    enum class Step {
        None,
        CreateToken,
        Login,
        CreateSwitchUserToken,
        UpdateSwitchUserTokens,
        ApplySwitchUserToken,
        GetAppConfig
    };

    void DetectUserSwitchToken();
    void CreateToken();
    void CreateTokenHandler(const CreateTokenResponse& response);
    void Login(std::shared_ptr<Network::Data::Credentials> signingIn, std::optional<std::string> token);
    void LoginHandler(const LoginResponse& response);
    void CreateSwitchUserTokenHandler(const CreateSwitchUserTokenResponse& response);
    void UpdateSwitchUserTokensHandler(const UpdateSwitchUserTokensResponse& response);
    void ApplySwitchUserTokenHandler(const ApplySwitchUserTokenResponse& response);
    void GetAppConfigHandler(const GetAppConfigResponse& response);
    void DeleteLocalSwitchUserToken();

    // A MobileAuto failure that says nothing about the kept token (no network, a gateway in
    // trouble, an answer that could not be read) keeps it for the next start.
    void FailedAutomaticSignIn(bool gatewaySaysInvalid);
    void KeepSwitchUserToken();
    void Pending(Step step) { pending = step; }
    void Settled() { pending = Step::None; }
    // Takes the handler of the pending step off its hub; the result, when it comes, is dropped.
    void Abandon();
    // Whether the step could start at all; when it could not, its handler goes off the hub again,
    // as the chain stops there.
    template <class Service>
    Service* Started(Service* service);

    SignInReceiver& receiver;
    Scenario scenario = Scenario::MobileAuto;
    bool loginRefused = false;
    // The pair last submitted, for the login that follows a token creation.
    std::shared_ptr<Network::Data::Credentials> credentials;
    Step pending = Step::None;
};

}  // namespace Halvorn::Options
