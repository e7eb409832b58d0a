#include "halvorn/options/services.h"

#include "engine/log.h"
#include "engine/stores.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/app_config.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/network/service_base.h"
#include "halvorn/tools/secret_mask.h"

#include <stdexcept>
#include <utility>

namespace Halvorn::Options {

using Network::RestAPI;
using Network::Data::Credentials;
using Network::Events::ResultStatus;
using Tools::Masked;
using Tools::OneLine;

namespace {
using CreateTokenHub = Network::Events::Token_CreateTokenEvent;
using LoginHub = Network::Events::Token_LoginEvent;
using CreateSwitchUserTokenHub = Network::Events::Token_CreateSwitchUserTokenEvent;
using UpdateSwitchUserTokensHub = Network::Events::Token_UpdateSwitchUserTokensEvent;
using ApplySwitchUserTokenHub = Network::Events::Token_ApplySwitchUserTokenEvent;
using GetAppConfigHub = Network::Events::AppConfig_GetAppConfigEvent;

std::string Text(const std::optional<std::string>& text) { return OneLine(text.value_or(std::string())); }
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// "{status}, ... code: {code}, error: {error}" as the handlers' lines end.
template <class Response>
std::string CodeAndError(const Response& response) {
    return "code: " + std::to_string(response.code) + ", error: " + Text(response.error);
}

// Whether a failed validation or application is the gateway's word that the kept token is no
// good. A network failure, a gateway in trouble (5xx) or an answer that could not be read says
// nothing about the token, and throwing it away would make a child type the password again.
template <class Response>
bool SaysInvalid(const Response& response) {
    switch (response.eventStatus) {
        case ResultStatus::Ok:
        case ResultStatus::NetworkError:
            return false;
        case ResultStatus::HttpError:
            return response.code < 500;
        case ResultStatus::Error:
            return response.status != Network::kAnswerNotUnderstood;
    }
    return false;
}

void LogStoreFailure(const char* what, const std::exception& error) {
    engine::Debug::LogError(std::string("Services: ") + what + ": " + error.what());
}
}  // namespace

Services::Services(SignInReceiver& receiver) : receiver(receiver) {
    if (Core::AppPlatform::WebGLPlatform()) {
        scenario = Scenario::Web;
        receiver.Ready();
        return;
    }
    scenario = Scenario::MobileAuto;
    DetectUserSwitchToken();
}

Services::~Services() { Abandon(); }

std::string Services::ColorIt(std::string_view text) {
    const std::string t(text);
    if (text == "Ok") return "<color=#A6AE3A>" + t + "</color>";
    if (text == "Error") return "<color=#E34444>" + t + "</color>";
    if (text == "NetworkError") return "<color=#F46C30>" + t + "</color>";
    if (text == "HttpError") return "<color=#FFA300>" + t + "</color>";
    return "<b><color=#4B88CF>" + t + "</color></b>";
}

// ---- Construction ------------------------------------------------------------------------------

void Services::DetectUserSwitchToken() {
    std::optional<std::string> kept;
    try {
        kept = engine::SecureStore::Current().Lookup(keyUserSwitchToken);
    } catch (const engine::StoreError& e) {
        LogStoreFailure("the kept switch-user token cannot be read", e);
    }
    if (kept && kept->empty()) kept.reset();

    // Older versions left the token in the preferences, in plain text. The secure store's copy is
    // the newer one when both exist; the plain one goes only once the secure store has a copy, so
    // a failing store loses nothing.
    try {
        engine::Preferences& preferences = engine::Preferences::Current();
        if (std::optional<std::string> plain = preferences.Get(keyUserSwitchToken)) {
            bool safe = kept.has_value() || plain->empty();
            if (!safe) {
                try {
                    engine::SecureStore::Current().Store(keyUserSwitchToken, *plain);
                    safe = true;
                } catch (const engine::StoreError& e) {
                    LogStoreFailure("the switch-user token cannot be moved into the secure store", e);
                }
                kept = *plain;
            }
            if (safe) {
                preferences.Delete(keyUserSwitchToken);
                preferences.Save();
            }
        }
    } catch (const engine::StoreError& e) {
        LogStoreFailure("the preferences cannot be read for an older switch-user token", e);
    }

    if (kept) {
        RestAPI::SwitchUserToken() = std::move(kept);
        CreateToken();
    } else {
        scenario = Scenario::MobileForm;
        receiver.Ready();
    }
}

// ---- The form ----------------------------------------------------------------------------------

void Services::SignInUser(Credentials submitted) {
    loginRefused = false;
    auto signingIn = std::make_shared<Credentials>(std::move(submitted));
    if (scenario == Scenario::MobileAuto) {
        // The automatic sign-in may still be running, or may have ended without a sign-in. The
        // form's pair wins: the form's chain takes over, and a token creation under way serves it.
        scenario = Scenario::MobileForm;
        credentials = std::move(signingIn);
        if (pending == Step::CreateToken) return;
        Abandon();
        if (!RestAPI::Token() || RestAPI::Token()->empty()) {
            CreateToken();
        } else {
            Login(credentials, RestAPI::Token());
        }
        return;
    }
    if (Busy()) {
        // The form locks while its attempt runs; a second chain would race the first for the
        // session's token.
        engine::Debug::LogWarning("Services: a sign-in is already under way; this submission is ignored");
        return;
    }
    switch (scenario) {
        case Scenario::MobileForm:
            credentials = std::move(signingIn);
            if (!RestAPI::Token() || RestAPI::Token()->empty()) {
                CreateToken();
            } else {
                Login(credentials, RestAPI::Token());
            }
            break;
        case Scenario::Web:
            Login(std::move(signingIn), RestAPI::Token());
            break;
        case Scenario::MobileAuto:
            break;
    }
}

// ---- Steps and handlers ------------------------------------------------------------------------

void Services::CreateToken() {
    engine::Debug::Log("Token CreateToken UUID: " + Text(RestAPI::UUID()));
    Pending(Step::CreateToken);
    CreateTokenHub::AddEventListener(CreateTokenHub::Type::CreateToken, {this, &Services::CreateTokenHandler});
    if (Network::Token* service = Started(RestAPI::TokenService())) service->CreateToken(RestAPI::UUID());
}

void Services::CreateTokenHandler(const CreateTokenResponse& response) {
    engine::Debug::Log(
        "Token CreateTokenHandler eventStatus: " + ColorIt(Network::Events::ToString(response.eventStatus)) +
        ", token: " + Masked(response.token) + ", " + CodeAndError(response));
    CreateTokenHub::RemoveEventListener(CreateTokenHub::Type::CreateToken, {this, &Services::CreateTokenHandler});
    Settled();
    const bool ok = response.eventStatus == ResultStatus::Ok;
    switch (scenario) {
        case Scenario::MobileForm:
            if (ok) {
                Login(credentials, RestAPI::Token());
            } else {
                receiver.UserSigned(false);
            }
            break;
        case Scenario::MobileAuto:
            if (ok) {
                UpdateSwitchUserTokens(RestAPI::SwitchTokenKey(), {RestAPI::SwitchUserToken()}, RestAPI::Token());
            } else {
                receiver.Ready();
            }
            break;
        case Scenario::Web:
            break;
    }
}

void Services::Login(std::shared_ptr<Credentials> signingIn, std::optional<std::string> token) {
    const std::optional<std::string> user = signingIn ? signingIn->user : std::nullopt;
    const std::optional<std::string> password = signingIn ? signingIn->password : std::nullopt;
    engine::Debug::Log("Token Login user: " + Text(user) + ", password: " + Masked(password) +
                       ", token: " + Masked(token));
    Pending(Step::Login);
    LoginHub::AddEventListener(LoginHub::Type::Login, {this, &Services::LoginHandler});
    if (Network::Token* service = Started(RestAPI::TokenService()))
        service->Login(std::move(signingIn), std::move(token), true);
}

void Services::LoginHandler(const LoginResponse& response) {
    engine::Debug::Log("Token LoginHandler eventStatus: " + ColorIt(Network::Events::ToString(response.eventStatus)) +
                       ", status: " + Text(response.status) + ", " + CodeAndError(response));
    LoginHub::RemoveEventListener(LoginHub::Type::Login, {this, &Services::LoginHandler});
    Settled();
    if (response.eventStatus != ResultStatus::Ok) {
        // The gateway's own "fail" or "ERROR"; a network or HTTP error, or an answer that could
        // not be read, says nothing of the pair.
        loginRefused = response.eventStatus == ResultStatus::Error && response.status != Network::kAnswerNotUnderstood;
        // The next submission then starts from a fresh token.
        RestAPI::Token().reset();
        receiver.UserSigned(false);
        return;
    }
    switch (scenario) {
        case Scenario::MobileForm:
            CreateSwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::Token());
            break;
        case Scenario::Web:
            receiver.UserSigned(true);
            break;
        case Scenario::MobileAuto:
            break;
    }
}

void Services::CreateSwitchUserToken(std::int32_t secret, std::optional<std::string> token) {
    engine::Debug::Log("Token CreateSwitchUserToken secret: " + Masked(secret) + " token: " + Masked(token));
    Pending(Step::CreateSwitchUserToken);
    CreateSwitchUserTokenHub::AddEventListener(CreateSwitchUserTokenHub::Type::CreateSwitchUserToken,
                                               {this, &Services::CreateSwitchUserTokenHandler});
    if (Network::Token* service = Started(RestAPI::TokenService()))
        service->CreateSwitchUserToken(secret, std::move(token));
}

void Services::CreateSwitchUserTokenHandler(const CreateSwitchUserTokenResponse& response) {
    engine::Debug::Log(
        "Token CreateSwitchUserTokenHandler eventStatus: " + ColorIt(Network::Events::ToString(response.eventStatus)) +
        ", switchUserToken: " + Masked(response.switchUserToken) + ", " + CodeAndError(response));
    CreateSwitchUserTokenHub::RemoveEventListener(CreateSwitchUserTokenHub::Type::CreateSwitchUserToken,
                                                  {this, &Services::CreateSwitchUserTokenHandler});
    Settled();
    if (response.eventStatus == ResultStatus::Ok) {
        KeepSwitchUserToken();
        GetAppConfig(RestAPI::Token());
    } else {
        DeleteLocalSwitchUserToken();
        receiver.UserSigned(false);
    }
}

void Services::UpdateSwitchUserTokens(std::int32_t clientIdHash, Network::Texts switchUserTokens,
                                      std::optional<std::string> token) {
    const std::optional<std::string> first = switchUserTokens.empty() ? std::nullopt : switchUserTokens.front();
    engine::Debug::Log("Token UpdateSwitchUserToken clientIdHash: " + Masked(clientIdHash) +
                       ", switchUserToken: " + Masked(first) + ", token: " + Masked(token));
    Pending(Step::UpdateSwitchUserTokens);
    UpdateSwitchUserTokensHub::AddEventListener(UpdateSwitchUserTokensHub::Type::UpdateSwitchUserTokens,
                                                {this, &Services::UpdateSwitchUserTokensHandler});
    if (Network::Token* service = Started(RestAPI::TokenService()))
        service->UpdateSwitchUserToken(clientIdHash, std::move(switchUserTokens), std::move(token));
}

void Services::UpdateSwitchUserTokensHandler(const UpdateSwitchUserTokensResponse& response) {
    const auto& flags = response.switchUserTokensValid;
    const bool hasFlag = flags && !flags->empty();
    const bool valid = hasFlag && flags->front();
    engine::Debug::Log(
        "Token UpdateSwitchUserTokenHandler eventStatus: " + ColorIt(Network::Events::ToString(response.eventStatus)) +
        ", switchUserTokenValid: " + TrueFalse(valid) + ", " + CodeAndError(response));
    UpdateSwitchUserTokensHub::RemoveEventListener(UpdateSwitchUserTokensHub::Type::UpdateSwitchUserTokens,
                                                   {this, &Services::UpdateSwitchUserTokensHandler});
    Settled();
    if (response.eventStatus == ResultStatus::Ok && valid) {
        ApplySwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::SwitchUserToken(), RestAPI::Token());
        return;
    }
    // An answer without a flag for the token sent has not called it invalid.
    const bool invalid = response.eventStatus == ResultStatus::Ok ? hasFlag : SaysInvalid(response);
    FailedAutomaticSignIn(invalid);
}

void Services::ApplySwitchUserToken(std::int32_t clientIdHash, std::optional<std::string> switchUserToken,
                                    std::optional<std::string> token) {
    engine::Debug::Log("Token ApplySwitchUserToken clientIdHash: " + Masked(clientIdHash) + ", switchUserTokenL " +
                       Masked(switchUserToken) + ", token: " + Masked(token));
    Pending(Step::ApplySwitchUserToken);
    ApplySwitchUserTokenHub::AddEventListener(ApplySwitchUserTokenHub::Type::ApplySwitchUserToken,
                                              {this, &Services::ApplySwitchUserTokenHandler});
    if (Network::Token* service = Started(RestAPI::TokenService()))
        service->ApplySwitchUserToken(clientIdHash, std::move(switchUserToken), std::move(token));
}

void Services::ApplySwitchUserTokenHandler(const ApplySwitchUserTokenResponse& response) {
    engine::Debug::Log("Token ApplySwitchUserTokenHandler eventStatus: " +
                       ColorIt(Network::Events::ToString(response.eventStatus)) + ", " + CodeAndError(response));
    ApplySwitchUserTokenHub::RemoveEventListener(ApplySwitchUserTokenHub::Type::ApplySwitchUserToken,
                                                 {this, &Services::ApplySwitchUserTokenHandler});
    Settled();
    if (response.eventStatus == ResultStatus::Ok) {
        KeepSwitchUserToken();
        GetAppConfig(RestAPI::Token());
    } else {
        FailedAutomaticSignIn(SaysInvalid(response));
    }
}

void Services::GetAppConfig(std::optional<std::string> token) {
    engine::Debug::Log("AppConfig: GetAppConfig");
    Pending(Step::GetAppConfig);
    GetAppConfigHub::AddEventListener(GetAppConfigHub::Type::GetAppConfig, {this, &Services::GetAppConfigHandler});
    if (Network::AppConfig* service = Started(RestAPI::AppConfigService())) service->GetAppConfig(std::move(token));
}

void Services::GetAppConfigHandler(const GetAppConfigResponse& response) {
    std::string config;
    if (response.config) {
        try {
            config = Tools::MaskSecretsInJson(*response.config);
        } catch (const std::invalid_argument&) {
            // Only a readable answer carries its text; should one not, it is not shown at all.
            config = "(not readable)";
        }
    }
    engine::Debug::Log(
        "AppConfig: GetAppConfigHandler eventStatus: " + ColorIt(Network::Events::ToString(response.eventStatus)) +
        ", playerLogged: " + TrueFalse(response.playerLogged) + ", playerName: " + Text(response.playerName) + ", " +
        CodeAndError(response) + ", \nconfig: " + config);
    GetAppConfigHub::RemoveEventListener(GetAppConfigHub::Type::GetAppConfig, {this, &Services::GetAppConfigHandler});
    Settled();
    if (response.eventStatus == ResultStatus::Ok) {
        receiver.UserSigned(true);
        return;
    }
    switch (scenario) {
        case Scenario::MobileForm:
            // The login has succeeded; the configuration only adds the player's details.
            receiver.UserSigned(true);
            break;
        case Scenario::MobileAuto:
            receiver.UserSigned(false);
            break;
        case Scenario::Web:
            break;
    }
}

// ---- What is kept on the device ----------------------------------------------------------------

void Services::KeepSwitchUserToken() {
    const std::optional<std::string>& token = RestAPI::SwitchUserToken();
    if (!token || token->empty()) return;
    try {
        engine::SecureStore::Current().Store(keyUserSwitchToken, *token);
    } catch (const engine::StoreError& e) {
        // The sign-in of this run stands; the next start shows the form.
        LogStoreFailure("the switch-user token cannot be kept", e);
    }
}

void Services::DeleteLocalSwitchUserToken() {
    RestAPI::SwitchUserToken().reset();
    try {
        engine::SecureStore::Current().Remove(keyUserSwitchToken);
    } catch (const engine::StoreError& e) {
        LogStoreFailure("the kept switch-user token cannot be deleted", e);
    }
    try {
        engine::Preferences& preferences = engine::Preferences::Current();
        if (preferences.HasKey(keyUserSwitchToken)) {
            preferences.Delete(keyUserSwitchToken);
            preferences.Save();
        }
    } catch (const engine::StoreError& e) {
        LogStoreFailure("the older switch-user token cannot be deleted from the preferences", e);
    }
}

void Services::FailedAutomaticSignIn(bool gatewaySaysInvalid) {
    if (gatewaySaysInvalid) DeleteLocalSwitchUserToken();
    receiver.UserSigned(false);
}

// ---- The pending step --------------------------------------------------------------------------

template <class Service>
Service* Services::Started(Service* service) {
    if (!service) {
        // No gateway was made (services off, no valid UUID): nothing will ever answer this step.
        Abandon();
    }
    return service;
}

void Services::Abandon() {
    if (!Core::Pomvik::Instance()) {
        // The hubs live on the application root: without it no registration is left to take out.
        Settled();
        return;
    }
    switch (pending) {
        case Step::None:
            return;
        case Step::CreateToken:
            CreateTokenHub::RemoveEventListener(CreateTokenHub::Type::CreateToken,
                                                {this, &Services::CreateTokenHandler});
            break;
        case Step::Login:
            LoginHub::RemoveEventListener(LoginHub::Type::Login, {this, &Services::LoginHandler});
            break;
        case Step::CreateSwitchUserToken:
            CreateSwitchUserTokenHub::RemoveEventListener(CreateSwitchUserTokenHub::Type::CreateSwitchUserToken,
                                                          {this, &Services::CreateSwitchUserTokenHandler});
            break;
        case Step::UpdateSwitchUserTokens:
            UpdateSwitchUserTokensHub::RemoveEventListener(UpdateSwitchUserTokensHub::Type::UpdateSwitchUserTokens,
                                                           {this, &Services::UpdateSwitchUserTokensHandler});
            break;
        case Step::ApplySwitchUserToken:
            ApplySwitchUserTokenHub::RemoveEventListener(ApplySwitchUserTokenHub::Type::ApplySwitchUserToken,
                                                         {this, &Services::ApplySwitchUserTokenHandler});
            break;
        case Step::GetAppConfig:
            GetAppConfigHub::RemoveEventListener(GetAppConfigHub::Type::GetAppConfig,
                                                 {this, &Services::GetAppConfigHandler});
            break;
    }
    Settled();
}

}  // namespace Halvorn::Options
