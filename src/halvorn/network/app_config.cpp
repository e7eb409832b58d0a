#include "halvorn/network/app_config.h"

#include "halvorn/network/data/credentials.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/tools/boolean_text.h"

#include <memory>
#include <utility>

namespace Halvorn::Network {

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
    auto answer = Read<AppConfig_GetAppConfig>(co_await Exchange(std::move(json)));
    const std::string& config = answer.http.body;
    Raise<Events::AppConfig_GetAppConfigEvent>(answer, [&config](auto& response, const auto& data) {
        if (!TakeStatus(response, data.status)) return;

        RestAPI::SessionTicket() = data.flashvars.sessionTicket;
        RestAPI::ConfigJson() = config;
        // An empty nick keeps whoever is signed in; an absent one is not empty and replaces them.
        if (data.player.nick != "") {
            auto credentials = std::make_shared<Data::Credentials>();
            credentials->user = data.player.nick;
            RestAPI::Credentials() = std::move(credentials);
        }

        bool logged = false;
        if (data.player.logged) {
            const auto parsed = Tools::ParseBoolean(*data.player.logged);
            // The effects above stay: they were made before the fault, as they would be anywhere.
            if (!parsed) throw JsonReadError("player.logged is not a boolean text");
            logged = *parsed;
        }

        response.config = config;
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
    });
}

}  // namespace Halvorn::Network
