#pragma once
// The configuration service: what the gateway knows of the application, the session and the
// player for a token. Its data record is also the shape of a hosting page's configuration.
#include "halvorn/network/envelope.h"
#include "halvorn/network/events/app_config_events.h"
#include "halvorn/network/service_base.h"
#include "halvorn/network/services_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Halvorn::Network {

namespace Records {
struct AppConfig_RequestData {
    std::optional<std::string> token;
    static constexpr auto Fields() { return std::make_tuple(JsonField{"token", &AppConfig_RequestData::token}); }
};
struct AppConfig_ResponseIntegrativeContainer {
    std::optional<std::string> urnServiceUrl;
    static constexpr auto Fields() {
        return std::make_tuple(JsonField{"urnServiceUrl", &AppConfig_ResponseIntegrativeContainer::urnServiceUrl});
    }
};
struct AppConfig_ResponseFlashvars {
    std::optional<std::string> token;
    std::int32_t sessionTicket = 0;
    static constexpr auto Fields() {
        using R = AppConfig_ResponseFlashvars;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"sessionTicket", &R::sessionTicket});
    }
};
struct AppConfig_ResponseEngine {
    std::optional<std::string> appUrnPath;
    static constexpr auto Fields() {
        return std::make_tuple(JsonField{"appUrnPath", &AppConfig_ResponseEngine::appUrnPath});
    }
};
struct AppConfig_ResponseApplication {
    std::optional<std::string> name;
    std::optional<std::string> deploymentType;
    std::optional<std::string> version;
    bool saveStateEnabled = false;
    bool saveScoreEnabled = false;
    std::int32_t saveStateMaxSlots = 0;
    static constexpr auto Fields() {
        using R = AppConfig_ResponseApplication;
        return std::make_tuple(JsonField{"name", &R::name}, JsonField{"deploymentType", &R::deploymentType},
                               JsonField{"version", &R::version}, JsonField{"saveStateEnabled", &R::saveStateEnabled},
                               JsonField{"saveScoreEnabled", &R::saveScoreEnabled},
                               JsonField{"saveStateMaxSlots", &R::saveStateMaxSlots});
    }
};
struct AppConfig_ResponsePlayer {
    std::optional<std::string> nick;
    std::optional<std::string> gender;
    // A boolean as text: "True" or "False" in any letter case.
    std::optional<std::string> logged;
    std::int32_t id = 0;
    static constexpr auto Fields() {
        using R = AppConfig_ResponsePlayer;
        return std::make_tuple(JsonField{"nick", &R::nick}, JsonField{"gender", &R::gender},
                               JsonField{"logged", &R::logged}, JsonField{"id", &R::id});
    }
};
// The configuration record. The engine block's key is a setting of the build shared with the
// gateway, so it is read and written by hand around the mapped fields.
struct AppConfig_ResponseData {
    std::optional<std::string> status;
    AppConfig_ResponseIntegrativeContainer integrativeContainer;
    AppConfig_ResponseFlashvars flashvars;
    AppConfig_ResponseEngine engine;
    AppConfig_ResponseApplication application;
    AppConfig_ResponsePlayer player;
    static constexpr auto Fields() {
        using R = AppConfig_ResponseData;
        return std::make_tuple(JsonField{"status", &R::status},
                               JsonField{"integrativeContainer", &R::integrativeContainer},
                               JsonField{"flashvars", &R::flashvars}, JsonField{DEJINY_CONFIG_ENGINE_KEY, &R::engine},
                               JsonField{"application", &R::application}, JsonField{"player", &R::player});
    }
};
}  // namespace Records

struct AppConfig_GetAppConfig : Envelope<Records::AppConfig_RequestData, Records::AppConfig_ResponseData> {
    using ResponseIntegrativeContainer = Records::AppConfig_ResponseIntegrativeContainer;
    using ResponseFlashvars = Records::AppConfig_ResponseFlashvars;
    using ResponseEngine = Records::AppConfig_ResponseEngine;
    using ResponseApplication = Records::AppConfig_ResponseApplication;
    using ResponsePlayer = Records::AppConfig_ResponsePlayer;
    static constexpr const char* targetURI = "getAppConfig";

    static std::string Request(const std::optional<std::string>& token);
    // A bare configuration record, with no envelope around it (a hosting page's configuration).
    // Throws JsonReadError for text that is not one.
    static ResponseData ResponseConfig(const std::string& config);
};

class AppConfig final : public ServiceBase {
public:
    void GetAppConfig(std::optional<std::string> token);

protected:
    std::string Service() const override { return "AppConfig"; }

private:
    engine::Routine GetAppConfigRoutine(std::string json);
};

}  // namespace Halvorn::Network
