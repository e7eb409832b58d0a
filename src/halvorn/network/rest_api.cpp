/*
 * Keeps the client's one static session and fills it when a gateway is constructed. Both
 * constructors go through ServiceCheck, which stores the UUID and attaches the services, before
 * they write the server, key or page values. The accessors work on that same session, so the
 * services, the sign-in code and URL() share their state through it.
 */
#include "halvorn/network/rest_api.h"

#include "engine/object.h"
#include "engine/run_state.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/app_config.h"
#include "halvorn/network/app_state.h"
#include "halvorn/network/data/credentials.h"
#include "halvorn/network/metric.h"
#include "halvorn/network/ranking.h"
#include "halvorn/network/server_status.h"
#include "halvorn/network/token.h"
#include "halvorn/tools/boolean_text.h"
#include "halvorn/tools/trace.h"

#include <stdexcept>

namespace Halvorn::Network {
using Tools::Trace;

namespace {

// Assigning a fresh Session resets everything to these defaults, so state added here is cleared
// with the rest when a test starts its next run.
struct Session {
    std::optional<std::string> uuid;
    std::int32_t switchTokenKey = 0;
    RestAPI::TargetServer server = RestAPI::TargetServer::Production;
    std::optional<std::string> token;
    bool userLogged = false;
    std::shared_ptr<Data::Credentials> credentials;
    std::int32_t sessionTicket = 0;
    std::optional<std::string> configJson;
    std::optional<std::string> switchUserToken;
    engine::Ref<Network::Token> tokenService;
    engine::Ref<Network::AppConfig> appConfigService;
    engine::Ref<Network::ServerStatus> serverStatusService;
    engine::Ref<Network::AppState> appStateService;
    engine::Ref<Network::Ranking> rankingService;
    engine::Ref<Network::Metric> metricService;
    std::optional<ServicesSettings> settings;
};

// Created on the first call, so code running during static initialization in another source file
// cannot meet an unbuilt session.
Session& TheSession() {
    static Session session;
    return session;
}

// The session lasts the run; a test starts the next run with none.
const bool kRunStateRegistered = engine::RegisterRunState("RestAPI.Session", [] { TheSession() = Session{}; });

}  // namespace

RestAPI::RestAPI(const std::optional<std::string>& uuid, std::int32_t switchTokenKey, TargetServer server) {
    Trace::Log("RestAPI Mobile and Editor init");
    // A refused UUID ends construction with the session untouched: server, key and service handles
    // stay as an earlier gateway left them.
    if (!ServiceCheck(uuid)) return;
    TheSession().server = server;
    TheSession().switchTokenKey = switchTokenKey;
}

RestAPI::RestAPI(const std::optional<std::string>& uuid, std::int32_t switchTokenKey, const std::string& config) {
    Trace::Log("RestAPI WebGL init");
    if (!ServiceCheck(uuid)) return;
    Session& s = TheSession();
    s.switchTokenKey = switchTokenKey;

    AppConfig_GetAppConfig::ResponseData page;
    try {
        // By now the UUID and key are stored and the services attached; an unreadable page leaves
        // the server, player and token as they were.
        page = AppConfig_GetAppConfig::ResponseConfig(config);
    } catch (const JsonReadError& e) {
        // The reason names the field, never the page's values: they carry the token.
        throw std::runtime_error(std::string("RestAPI: the page configuration cannot be read: ") + e.what());
    }
    // Only the exact text "TEST" selects the test server; "test", for one, gives Production.
    s.server = page.application.deploymentType == "TEST" ? TargetServer::Test : TargetServer::Production;
    if (page.player.logged) {
        const auto logged = Tools::ParseBoolean(*page.player.logged);
        // Throwing here leaves the new server set but the login flag, credentials, ticket and
        // token unchanged.
        if (!logged) throw std::runtime_error("RestAPI: the page configuration's player.logged is not a boolean text");
        s.userLogged = *logged;
    } else {
        s.userLogged = false;
    }
    // A new object instead of an edit of the old one: whoever still shares the earlier credentials
    // keeps them unchanged.
    s.credentials = std::make_shared<Data::Credentials>();
    s.credentials->user = page.player.nick;
    s.sessionTicket = page.flashvars.sessionTicket;
    s.token = page.flashvars.token;
    Trace::LogWarning("RestAPI ok");
}

bool RestAPI::ServiceCheck(const std::optional<std::string>& uuid) {
    if (!Tools::Validator::IsUuid(uuid)) {
        Trace::LogWarning("UUID in Application Config is not valid!");
        return false;
    }
    TheSession().uuid = uuid;
    AttachServices();
    // True even if AttachServices found no root, so the constructors go on to fill the session
    // without services.
    return true;
}

void RestAPI::AttachServices() {
    Core::Pomvik* root = Core::Pomvik::Instance();
    if (!root) {
        // Without the root there is nothing that lasts to carry the services: every service
        // property stays empty, as after a failed check, and callers find no service.
        Trace::LogError("RestAPI: the application root is missing, so no service is attached", true);
        return;
    }
    engine::GameObject& host = root->GetGameObject();
    Session& s = TheSession();
    s.tokenService.Reset(&host.AddComponent<Network::Token>());
    s.appConfigService.Reset(&host.AddComponent<Network::AppConfig>());
    s.serverStatusService.Reset(&host.AddComponent<Network::ServerStatus>());
    s.appStateService.Reset(&host.AddComponent<Network::AppState>());
    s.rankingService.Reset(&host.AddComponent<Network::Ranking>());
    s.metricService.Reset(&host.AddComponent<Network::Metric>());
}

const std::optional<std::string>& RestAPI::UUID() { return TheSession().uuid; }
std::int32_t RestAPI::SwitchTokenKey() { return TheSession().switchTokenKey; }
RestAPI::TargetServer RestAPI::Server() { return TheSession().server; }
// The reference is to the session's own field and follows later changes, a run reset included;
// copy the value to keep it across a co_await.
std::optional<std::string>& RestAPI::Token() { return TheSession().token; }
bool& RestAPI::UserLogged() { return TheSession().userLogged; }
std::shared_ptr<Data::Credentials>& RestAPI::Credentials() { return TheSession().credentials; }
std::int32_t& RestAPI::SessionTicket() { return TheSession().sessionTicket; }
std::optional<std::string>& RestAPI::ConfigJson() { return TheSession().configJson; }
std::optional<std::string>& RestAPI::SwitchUserToken() { return TheSession().switchUserToken; }

// Fetch the pointer anew at each use: the handle turns null when the root goes, but a raw pointer
// kept from before does not.
Network::Token* RestAPI::TokenService() { return TheSession().tokenService.Get(); }
Network::AppConfig* RestAPI::AppConfigService() { return TheSession().appConfigService.Get(); }
Network::ServerStatus* RestAPI::ServerStatusService() { return TheSession().serverStatusService.Get(); }
Network::AppState* RestAPI::AppStateService() { return TheSession().appStateService.Get(); }
Network::Ranking* RestAPI::RankingService() { return TheSession().rankingService.Get(); }
Network::Metric* RestAPI::MetricService() { return TheSession().metricService.Get(); }

std::string RestAPI::URL() {
    const std::string scheme = Core::AppPlatform::MobilePlatform() ? "https:" : "";
    const auto& settings = TheSession().settings;
    std::string host;
    // Tested first because reading through an empty optional is undefined. Any server but
    // Production takes the test host.
    if (settings)
        host = TheSession().server != TargetServer::Production ? settings->testHost : settings->productionHost;
    return scheme + "//" + host + "/rest/{0}/amfJson";
}

// URL() combines settings and server when it is called, so this may come before or after a gateway
// is made; passing no value clears the settings.
void RestAPI::UseSettings(std::optional<ServicesSettings> settings) { TheSession().settings = std::move(settings); }
const std::optional<ServicesSettings>& RestAPI::Settings() { return TheSession().settings; }

}  // namespace Halvorn::Network
