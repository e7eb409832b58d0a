#include "halvorn/network/app_config.h"

#include "halvorn/network/data/credentials.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/tools/boolean_text.h"

#include <memory>
#include <utility>

namespace Halvorn::Network {
using Events::ResultStatus;

std::string AppConfig_GetAppConfig::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

AppConfig_GetAppConfig::ResponseData AppConfig_GetAppConfig::ResponseConfig(const std::string& config) {
    return FromJsonText<ResponseData>(config);
}

void AppConfig::GetAppConfig(std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(GetAppConfigRoutine(AppConfig_GetAppConfig::Request(token)));
}

engine::Routine AppConfig::GetAppConfigRoutine(std::string json) {
    using Hub = Events::AppConfig_GetAppConfigEvent;
    auto answer = Read<AppConfig_GetAppConfig>(co_await Exchange(std::move(json)));
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome);
    if (failed) {
        Hub::InvokeEvent(Hub::Type::GetAppConfig, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    const auto& data = answer.data;
    response.status = data.status;
    if (data.status == "ERROR") {
        response.eventStatus = ResultStatus::Error;
        Hub::InvokeEvent(Hub::Type::GetAppConfig, std::move(response));
        co_return;
    }

    RestAPI::SessionTicket() = data.flashvars.sessionTicket;
    RestAPI::ConfigJson() = answer.http.body;
    // An empty nick keeps whoever is signed in; an absent one is not empty and replaces them.
    if (data.player.nick != "") {
        auto credentials = std::make_shared<Data::Credentials>();
        credentials->user = data.player.nick;
        RestAPI::Credentials() = std::move(credentials);
    }

    bool logged = false;
    if (data.player.logged) {
        const auto parsed = Tools::ParseBoolean(*data.player.logged);
        if (!parsed) {
            // The effects above stay: they were made before the fault, as they would be anywhere.
            LogNotUnderstood(AppConfig_GetAppConfig::targetURI, "player.logged is not a boolean text");
            auto notUnderstood = Failure<Hub::Response>(answer.http, ExchangeOutcome::NotUnderstood);
            Hub::InvokeEvent(Hub::Type::GetAppConfig, std::move(*notUnderstood));
            co_return;
        }
        logged = *parsed;
    }

    response.eventStatus = ResultStatus::Ok;
    response.config = answer.http.body;
    response.urnServiceUrl = data.integrativeContainer.urnServiceUrl;
    response.appUrnPath = data.engine.appUrnPath;
    response.token = data.flashvars.token;
    response.sessionTicket = data.flashvars.sessionTicket;
    response.applicationName = data.application.name;
    response.applicationVersion = data.application.version;
    response.deploymentType = data.application.deploymentType;
    response.saveStateEnabled = data.application.saveStateEnabled;
    response.saveScoreEnabled = data.application.saveScoreEnabled;
    response.saveStateMaxSlots = data.application.saveStateMaxSlots;
    response.playerName = data.player.nick.value_or("");
    response.playerGender = data.player.gender.value_or("");
    response.playerLogged = logged;
    response.playerId = data.player.id;
    Hub::InvokeEvent(Hub::Type::GetAppConfig, std::move(response));
}

}  // namespace Halvorn::Network
