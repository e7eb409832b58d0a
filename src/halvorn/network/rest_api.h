#pragma once
#include "halvorn/network/services_settings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Halvorn::Network {

namespace Data {
class Credentials;
}
class Token;
class AppConfig;
class ServerStatus;
class AppState;
class Ranking;
class Metric;

// The client's door to the gateway. The session it holds is static and lasts the whole run; an
// object of this class holds nothing and only shows that a gateway was made. The phone and
// desktop form takes the server from the settings record; the web form takes it, and the player,
// from the hosting page's configuration. Both attach the six services to the application root's
// object, where their exchanges outlive scene changes.
class RestAPI {
public:
    enum class NetworkServices { Disabled = 0, Enabled = 1 };
    enum class TargetServer { Production = 0, Test = 1 };

    // Phone and desktop: the UUID is checked, then the services attached, then server and key set.
    RestAPI(const std::optional<std::string>& uuid, std::int32_t switchTokenKey, TargetServer server);
    // Web: after the check and the key, the page configuration is applied. A configuration that is
    // not a readable configuration record, or whose player.logged is no boolean text, throws
    // std::runtime_error (after what was applied before the fault); the services stay attached.
    RestAPI(const std::optional<std::string>& uuid, std::int32_t switchTokenKey, const std::string& config);

    // Written only by RestAPI itself.
    static const std::optional<std::string>& UUID();
    static std::int32_t SwitchTokenKey();
    static TargetServer Server();

    // Written by the services and the sign-in scenarios.
    static std::optional<std::string>& Token();
    static bool& UserLogged();
    // The signed-in user; a login keeps the very object its caller passed.
    static std::shared_ptr<Data::Credentials>& Credentials();
    static std::int32_t& SessionTicket();
    static std::optional<std::string>& ConfigJson();
    static std::optional<std::string>& SwitchUserToken();

    // The services of the newest gateway; null before one was made, and once the root is gone.
    static Network::Token* TokenService();
    static Network::AppConfig* AppConfigService();
    static Network::ServerStatus* ServerStatusService();
    static Network::AppState* AppStateService();
    static Network::Ranking* RankingService();
    static Network::Metric* MetricService();

    // "//host/rest/{0}/amfJson" ("https:" before it on a phone): the service name goes in "{0}".
    // With no services settings in use the host is empty, so every exchange ends as a network error.
    static std::string URL();

    // The services settings the URL and the exchanges use; the start scene sets them from the asset.
    static void UseSettings(std::optional<ServicesSettings> settings);
    static const std::optional<ServicesSettings>& Settings();

private:
    static bool ServiceCheck(const std::optional<std::string>& uuid);
    static void AttachServices();
};

}  // namespace Halvorn::Network
