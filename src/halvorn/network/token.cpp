#include "halvorn/network/token.h"

#include "halvorn/network/data/credentials.h"
#include "halvorn/network/rest_api.h"

#include <string_view>
#include <utility>

namespace Halvorn::Network {
using Events::ResultStatus;

std::string Token_CreateToken::Request(const std::optional<std::string>& uuid) {
    RequestData data;
    data.appUuid = uuid;
    return Wrap(targetURI, std::move(data));
}

std::string Token_GetStatus::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

std::string Token_KillToken::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

std::string Token_Login::Request(const std::optional<std::string>& token, const std::optional<std::string>& login,
                                 const std::optional<std::string>& password, bool loginOnWeb) {
    return Wrap(targetURI, RequestData{token, login, password, loginOnWeb});
}

std::string Token_CreateSwitchUserToken::Request(const std::optional<std::string>& token, std::int32_t secret) {
    return Wrap(targetURI, RequestData{token, secret});
}

std::string Token_ApplySwitchUserToken::Request(const std::optional<std::string>& token,
                                                const std::optional<std::string>& switchUserToken,
                                                std::int32_t clientIdHash) {
    return Wrap(targetURI, RequestData{token, switchUserToken, clientIdHash});
}

std::string Token_UpdateSwitchUserTokens::Request(const std::optional<std::string>& token, std::int32_t clientIdHash,
                                                  const Texts& switchUserTokens) {
    return Wrap(targetURI, RequestData{token, clientIdHash, switchUserTokens});
}

// ---- Operations ------------------------------------------------------------------------------

void Token::CreateToken(std::optional<std::string> uuid) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(CreateTokenRoutine(Token_CreateToken::Request(uuid)));
}

void Token::GetStatus(std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(GetStatusRoutine(Token_GetStatus::Request(token)));
}

void Token::KillToken(std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(KillTokenRoutine(Token_KillToken::Request(token)));
}

void Token::Login(std::shared_ptr<Data::Credentials> credentials, std::optional<std::string> token, bool loginOnWeb) {
    if (!NetworkServicesEnabled()) return;
    std::optional<std::string> user;
    std::optional<std::string> password;
    if (credentials) {
        user = credentials->user;
        password = credentials->password;
    }
    StartRoutine(LoginRoutine(Token_Login::Request(token, user, password, loginOnWeb), std::move(credentials)));
}

void Token::CreateSwitchUserToken(std::int32_t secret, std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(CreateSwitchUserTokenRoutine(Token_CreateSwitchUserToken::Request(token, secret)));
}

void Token::ApplySwitchUserToken(std::int32_t clientIdHash, std::optional<std::string> switchUserToken,
                                 std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(
        ApplySwitchUserTokenRoutine(Token_ApplySwitchUserToken::Request(token, switchUserToken, clientIdHash)));
}

void Token::UpdateSwitchUserToken(std::int32_t clientIdHash, Texts switchUserTokens, std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(
        UpdateSwitchUserTokensRoutine(Token_UpdateSwitchUserTokens::Request(token, clientIdHash, switchUserTokens)));
}

std::vector<bool> Token::TranslateTokensState(const Texts& states) {
    std::vector<bool> valid;
    valid.reserve(states.size());
    for (const auto& state : states) valid.push_back(state == "ok");
    return valid;
}

// ---- Exchanges -------------------------------------------------------------------------------

namespace {
// Status and kill answer with the token's state: one state fails, and the token is forgotten.
auto FailsOnTokenState(std::string_view failure) {
    return [failure](auto& response, const auto& data) {
        response.status = data.tokenStatus;
        const bool failed = data.tokenStatus == failure;
        if (failed) RestAPI::Token().reset();
        response.eventStatus = failed ? ResultStatus::Error : ResultStatus::Ok;
    };
}
}  // namespace

engine::Routine Token::CreateTokenRoutine(std::string json) {
    auto answer = Read<Token_CreateToken>(co_await Exchange(std::move(json)));
    // Creation has no outcome text: the answer carries a token, or the application is unknown.
    Raise<Events::Token_CreateTokenEvent>(answer, [](auto& response, const auto& data) {
        const auto& flashvars = data.flashvars;
        if (flashvars.token) {
            RestAPI::Token() = flashvars.token;
            RestAPI::SessionTicket() = flashvars.sessionTicket;
            response.eventStatus = ResultStatus::Ok;
            response.status = "";
            response.token = flashvars.token;
            response.sessionTicket = flashvars.sessionTicket;
        } else {
            RestAPI::Token().reset();
            response.eventStatus = ResultStatus::Error;
            response.status = "Application with given UUID not found!";
        }
    });
}

engine::Routine Token::GetStatusRoutine(std::string json) {
    auto answer = Read<Token_GetStatus>(co_await Exchange(std::move(json)));
    Raise<Events::Token_GetStatusEvent>(answer, FailsOnTokenState("dead"));
}

engine::Routine Token::KillTokenRoutine(std::string json) {
    auto answer = Read<Token_KillToken>(co_await Exchange(std::move(json)));
    // Kill has words of its own for a network error.
    Raise<Events::Token_KillTokenEvent>(answer, FailsOnTokenState("noaction"), "Netrown error");
}

engine::Routine Token::LoginRoutine(std::string json, std::shared_ptr<Data::Credentials> credentials) {
    auto answer = Read<Token_Login>(co_await Exchange(std::move(json)));
    auto signOut = [] {
        RestAPI::UserLogged() = false;
        RestAPI::Credentials().reset();
    };
    if (TransportFailed(answer.outcome)) signOut();
    Raise<Events::Token_LoginEvent>(answer, [&](auto& response, const auto& data) {
        response.status = data.status;
        if (data.status == "fail" || data.status == "ERROR") {
            signOut();
            response.eventStatus = ResultStatus::Error;
        } else {
            RestAPI::UserLogged() = true;
            RestAPI::Credentials() = std::move(credentials);
            response.eventStatus = ResultStatus::Ok;
        }
    });
}

// The three switch-user operations forget the switch-user token on every failure.
engine::Routine Token::CreateSwitchUserTokenRoutine(std::string json) {
    auto answer = Read<Token_CreateSwitchUserToken>(co_await Exchange(std::move(json)));
    if (TransportFailed(answer.outcome)) RestAPI::SwitchUserToken().reset();
    Raise<Events::Token_CreateSwitchUserTokenEvent>(answer, [](auto& response, const auto& data) {
        if (!TakeStatus(response, data.status)) {
            RestAPI::SwitchUserToken().reset();
            return;
        }
        const auto& issued = data.switchUserToken;
        RestAPI::SwitchUserToken() = issued.token;
        response.login = issued.login;
        response.userId = issued.userId;
        response.switchUserToken = issued.token;
    });
}

engine::Routine Token::ApplySwitchUserTokenRoutine(std::string json) {
    auto answer = Read<Token_ApplySwitchUserToken>(co_await Exchange(std::move(json)));
    if (TransportFailed(answer.outcome)) RestAPI::SwitchUserToken().reset();
    Raise<Events::Token_ApplySwitchUserTokenEvent>(answer, [](auto& response, const auto& data) {
        if (!TakeStatus(response, data.status)) RestAPI::SwitchUserToken().reset();
    });
}

engine::Routine Token::UpdateSwitchUserTokensRoutine(std::string json) {
    auto answer = Read<Token_UpdateSwitchUserTokens>(co_await Exchange(std::move(json)));
    if (TransportFailed(answer.outcome)) RestAPI::SwitchUserToken().reset();
    Raise<Events::Token_UpdateSwitchUserTokensEvent>(answer, [](auto& response, const auto& data) {
        if (!TakeStatus(response, data.status)) {
            RestAPI::SwitchUserToken().reset();
            return;
        }
        response.switchUserTokensValid = TranslateTokensState(data.switchUserTokens);
    });
}

}  // namespace Halvorn::Network
