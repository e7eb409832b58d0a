#include "halvorn/network/token.h"

#include "halvorn/network/data/credentials.h"
#include "halvorn/network/rest_api.h"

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

engine::Routine Token::CreateTokenRoutine(std::string json) {
    using Hub = Events::Token_CreateTokenEvent;
    auto answer = Read<Token_CreateToken>(co_await Exchange(std::move(json)));
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome);
    if (failed) {
        Hub::InvokeEvent(Hub::Type::CreateToken, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    const auto& flashvars = answer.data.flashvars;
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
    Hub::InvokeEvent(Hub::Type::CreateToken, std::move(response));
}

engine::Routine Token::GetStatusRoutine(std::string json) {
    using Hub = Events::Token_GetStatusEvent;
    auto answer = Read<Token_GetStatus>(co_await Exchange(std::move(json)));
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome);
    if (failed) {
        Hub::InvokeEvent(Hub::Type::GetStatus, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.tokenStatus;
    if (answer.data.tokenStatus == "dead") {
        RestAPI::Token().reset();
        response.eventStatus = ResultStatus::Error;
    } else {
        response.eventStatus = ResultStatus::Ok;
    }
    Hub::InvokeEvent(Hub::Type::GetStatus, std::move(response));
}

engine::Routine Token::KillTokenRoutine(std::string json) {
    using Hub = Events::Token_KillTokenEvent;
    auto answer = Read<Token_KillToken>(co_await Exchange(std::move(json)));
    // Kill has words of its own for a network error.
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome, "Netrown error");
    if (failed) {
        Hub::InvokeEvent(Hub::Type::KillToken, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.tokenStatus;
    if (answer.data.tokenStatus == "noaction") {
        RestAPI::Token().reset();
        response.eventStatus = ResultStatus::Error;
    } else {
        response.eventStatus = ResultStatus::Ok;
    }
    Hub::InvokeEvent(Hub::Type::KillToken, std::move(response));
}

engine::Routine Token::LoginRoutine(std::string json, std::shared_ptr<Data::Credentials> credentials) {
    using Hub = Events::Token_LoginEvent;
    auto answer = Read<Token_Login>(co_await Exchange(std::move(json)));
    auto signOut = [] {
        RestAPI::UserLogged() = false;
        RestAPI::Credentials().reset();
    };
    if (answer.outcome == ExchangeOutcome::NetworkError || answer.outcome == ExchangeOutcome::HttpError) signOut();
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome);
    if (failed) {
        Hub::InvokeEvent(Hub::Type::Login, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    if (answer.data.status == "fail" || answer.data.status == "ERROR") {
        signOut();
        response.eventStatus = ResultStatus::Error;
    } else {
        RestAPI::UserLogged() = true;
        RestAPI::Credentials() = std::move(credentials);
        response.eventStatus = ResultStatus::Ok;
    }
    Hub::InvokeEvent(Hub::Type::Login, std::move(response));
}

engine::Routine Token::CreateSwitchUserTokenRoutine(std::string json) {
    using Hub = Events::Token_CreateSwitchUserTokenEvent;
    auto answer = Read<Token_CreateSwitchUserToken>(co_await Exchange(std::move(json)));
    if (answer.outcome == ExchangeOutcome::NetworkError || answer.outcome == ExchangeOutcome::HttpError)
        RestAPI::SwitchUserToken().reset();
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome);
    if (failed) {
        Hub::InvokeEvent(Hub::Type::CreateSwitchUserToken, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    if (answer.data.status == "ERROR") {
        RestAPI::SwitchUserToken().reset();
        response.eventStatus = ResultStatus::Error;
    } else {
        const auto& issued = answer.data.switchUserToken;
        RestAPI::SwitchUserToken() = issued.token;
        response.eventStatus = ResultStatus::Ok;
        response.login = issued.login;
        response.userId = issued.userId;
        response.switchUserToken = issued.token;
    }
    Hub::InvokeEvent(Hub::Type::CreateSwitchUserToken, std::move(response));
}

engine::Routine Token::ApplySwitchUserTokenRoutine(std::string json) {
    using Hub = Events::Token_ApplySwitchUserTokenEvent;
    auto answer = Read<Token_ApplySwitchUserToken>(co_await Exchange(std::move(json)));
    if (answer.outcome == ExchangeOutcome::NetworkError || answer.outcome == ExchangeOutcome::HttpError)
        RestAPI::SwitchUserToken().reset();
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome);
    if (failed) {
        Hub::InvokeEvent(Hub::Type::ApplySwitchUserToken, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    if (answer.data.status == "ERROR") {
        RestAPI::SwitchUserToken().reset();
        response.eventStatus = ResultStatus::Error;
    } else {
        response.eventStatus = ResultStatus::Ok;
    }
    Hub::InvokeEvent(Hub::Type::ApplySwitchUserToken, std::move(response));
}

engine::Routine Token::UpdateSwitchUserTokensRoutine(std::string json) {
    using Hub = Events::Token_UpdateSwitchUserTokensEvent;
    auto answer = Read<Token_UpdateSwitchUserTokens>(co_await Exchange(std::move(json)));
    if (answer.outcome == ExchangeOutcome::NetworkError || answer.outcome == ExchangeOutcome::HttpError)
        RestAPI::SwitchUserToken().reset();
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome);
    if (failed) {
        Hub::InvokeEvent(Hub::Type::UpdateSwitchUserTokens, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    if (answer.data.status == "ERROR") {
        RestAPI::SwitchUserToken().reset();
        response.eventStatus = ResultStatus::Error;
    } else {
        response.eventStatus = ResultStatus::Ok;
        response.switchUserTokensValid = TranslateTokensState(answer.data.switchUserTokens);
    }
    Hub::InvokeEvent(Hub::Type::UpdateSwitchUserTokens, std::move(response));
}

}  // namespace Halvorn::Network
