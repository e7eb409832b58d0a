#include "devscenes/examples/examples_rest_api.h"

#include "engine/json_guard.h"
#include "engine/log.h"
#include "halvorn/network/app_config.h"
#include "halvorn/network/app_state.h"
#include "halvorn/network/metric.h"
#include "halvorn/network/ranking.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/network/server_status.h"
#include "halvorn/network/token.h"

#include <cstdio>
#include <utility>

namespace Game {
using namespace Halvorn::Network;
using namespace Halvorn::Network::Events;

namespace {
constexpr const char* kCounterKey = "teamScore.red";

// C#'s way of writing a boolean into a line, as the gateway's developers read it.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string Text(const std::optional<std::string>& text) { return text.value_or(std::string()); }

std::string Status(ResultStatus status) { return ColorIt(ToString(status)); }

// A name typed with a line break must not start a line of its own in the console.
std::string OneLine(const std::optional<std::string>& text) {
    std::string line;
    for (char c : text.value_or(std::string())) line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return line;
}

void Log(const std::string& line) { engine::Debug::Log(line); }

// Every value under a key that holds a secret, at any depth.
void MaskIn(nlohmann::ordered_json& j) {
    static constexpr const char* kSecrets[] = {"token", "sessionTicket", "password", "switchUserToken"};
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            bool secret = false;
            for (const char* name : kSecrets) secret = secret || key == name;
            if (secret && !value.is_null()) {
                value = MaskSecret();
            } else {
                MaskIn(value);
            }
        }
    } else if (j.is_array()) {
        for (auto& element : j) MaskIn(element);
    }
}
}  // namespace

std::string ColorIt(std::string_view text) {
    const std::string t(text);
    if (text == "Ok") return "<color=#A6AE3A>" + t + "</color>";
    if (text == "Error") return "<color=#E34444>" + t + "</color>";
    if (text == "NetworkError") return "<color=#F46C30>" + t + "</color>";
    if (text == "HttpError") return "<color=#FFA300>" + t + "</color>";
    return "<b><color=#4B88CF>" + t + "</color></b>";
}

std::string MaskSecret() { return std::string(Halvorn::Network::Data::Credentials::kPasswordMask); }

std::string MaskToken(const std::optional<std::string>& token) {
    if (!token) return "(none)";
    if (token->empty()) return "(empty)";
    // FNV-1a folded to 16 bits: enough to tell tokens apart in one session, far too little to
    // stand for the token anywhere.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : *token) hash = (hash ^ c) * 16777619u;
    char print[8];
    std::snprintf(print, sizeof print, "%04x", static_cast<unsigned>((hash >> 16) ^ (hash & 0xffffu)));
    return MaskSecret() + "#" + print;
}

std::string MaskConfig(const std::optional<std::string>& config) {
    if (!config) return "(none)";
    auto parsed = engine::ParseJson(*config);
    if (!parsed) return "(not shown: not JSON)";
    MaskIn(*parsed);
    return parsed->dump();
}

std::string_view ExamplesRestAPI::ToString(TestService service) {
    switch (service) {
        case TestService::Disabled:
            return "Disabled";
        case TestService::Token:
            return "Token";
        case TestService::AppConfig:
            return "AppConfig";
        case TestService::ServerStatus:
            return "ServerStatus";
        case TestService::AppState:
            return "AppState";
        case TestService::Ranking:
            return "Ranking";
        case TestService::Metric:
            return "Metric";
    }
    return "Unknown";
}

std::shared_ptr<ExamplesRestAPI> ExamplesRestAPI::Make() { return std::make_shared<ExamplesRestAPI>(Made{}); }

template <class Hub>
bool ExamplesRestAPI::Register(typename Hub::Type type, Handler<Hub> handler, const void* service) {
    if (!service) {
        engine::Debug::LogError(std::string(ToString(Service)) +
                                " test: the services client is not running, so the run ends here");
        return false;
    }
    Hub::AddEventListener(type, {shared_from_this(), handler});
    return true;
}

template <class Hub>
void ExamplesRestAPI::Unregister(typename Hub::Type type, Handler<Hub> handler) {
    Hub::RemoveEventListener(type, {shared_from_this(), handler});
}

void ExamplesRestAPI::Finish() { Log(ColorIt("Finish")); }

void ExamplesRestAPI::Test(TestService service, std::shared_ptr<Account> credentials) {
    Service = service;
    Credentials = std::move(credentials);
    Log(ColorIt(ToString(service)));
    CreateToken();
}

// ---- the token service

void ExamplesRestAPI::CreateToken() {
    Log("Token CreateToken UUID: " + Text(RestAPI::UUID()));
    if (!Register<Token_CreateTokenEvent>(Token_CreateTokenEvent::Type::CreateToken,
                                          &ExamplesRestAPI::CreateTokenHandler, RestAPI::TokenService()))
        return;
    RestAPI::TokenService()->CreateToken(RestAPI::UUID());
}

void ExamplesRestAPI::CreateTokenHandler(const Token_CreateTokenEvent::Response& r) {
    auto self = shared_from_this();
    Log("Token CreateTokenHandler eventStatus: " + Status(r.eventStatus) + ", token: " + MaskToken(r.token) +
        ", code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<Token_CreateTokenEvent>(Token_CreateTokenEvent::Type::CreateToken, &ExamplesRestAPI::CreateTokenHandler);
    switch (Service) {
        case TestService::Token:
            if (cycle == 0) {
                cycle = 1;
                GetStatus(RestAPI::Token());
            } else {
                ApplySwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::SwitchUserToken(), RestAPI::Token());
            }
            break;
        case TestService::AppConfig:
            GetAppConfig(RestAPI::Token());
            break;
        case TestService::ServerStatus:
            GetServerStatus(RestAPI::Token());
            break;
        case TestService::AppState:
        case TestService::Ranking:
            Login(Credentials, RestAPI::Token());
            break;
        case TestService::Metric:
            IncrementCounter(kCounterKey, 1, RestAPI::Token());
            break;
        case TestService::Disabled:  // a token, and nothing more
            break;
    }
}

void ExamplesRestAPI::GetStatus(std::optional<std::string> token) {
    Log("Token GetStatus " + MaskToken(token));
    if (!Register<Token_GetStatusEvent>(Token_GetStatusEvent::Type::GetStatus, &ExamplesRestAPI::GetStatusHandler,
                                        RestAPI::TokenService()))
        return;
    RestAPI::TokenService()->GetStatus(std::move(token));
}

void ExamplesRestAPI::GetStatusHandler(const Token_GetStatusEvent::Response& r) {
    auto self = shared_from_this();
    Log("Token GetStatusHandler eventStatus: " + Status(r.eventStatus) + ", code: " + std::to_string(r.code) +
        ", error: " + Text(r.error));
    Unregister<Token_GetStatusEvent>(Token_GetStatusEvent::Type::GetStatus, &ExamplesRestAPI::GetStatusHandler);
    Login(Credentials, RestAPI::Token());
}

void ExamplesRestAPI::Login(std::shared_ptr<Account> credentials, std::optional<std::string> token) {
    // A run made without an account still signs in, with nothing, and logs what comes of it.
    if (!credentials) credentials = std::make_shared<Account>();
    Log("Token Login user: " + OneLine(credentials->user) + ", password: " + MaskSecret() +
        ", token: " + MaskToken(token));
    if (!Register<Token_LoginEvent>(Token_LoginEvent::Type::Login, &ExamplesRestAPI::LoginHandler,
                                    RestAPI::TokenService()))
        return;
    RestAPI::TokenService()->Login(std::move(credentials), std::move(token), true);
}

void ExamplesRestAPI::LoginHandler(const Token_LoginEvent::Response& r) {
    auto self = shared_from_this();
    Log("Token LoginHandler eventStatus: " + Status(r.eventStatus) + ", status: " + Text(r.status) +
        ", code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<Token_LoginEvent>(Token_LoginEvent::Type::Login, &ExamplesRestAPI::LoginHandler);
    switch (Service) {
        case TestService::Token:
            CreateSwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::Token());
            break;
        case TestService::AppState:
            SaveAppState(0, "Meta", "Test", "To je zase stav...", RestAPI::Token());
            break;
        case TestService::Ranking:
            SaveAppState(0, "Rankeros", "Rank", "it bejby...", RestAPI::Token());
            break;
        default:
            break;
    }
}

void ExamplesRestAPI::KillToken(std::optional<std::string> token) {
    Log("Token KillToken " + MaskToken(token));
    if (!Register<Token_KillTokenEvent>(Token_KillTokenEvent::Type::KillToken, &ExamplesRestAPI::KillTokenHandler,
                                        RestAPI::TokenService()))
        return;
    RestAPI::TokenService()->KillToken(std::move(token));
}

void ExamplesRestAPI::KillTokenHandler(const Token_KillTokenEvent::Response& r) {
    auto self = shared_from_this();
    Log("Token KillTokenHendler eventStatus: " + Status(r.eventStatus) + ", code: " + std::to_string(r.code) +
        ", error: " + Text(r.error));
    Unregister<Token_KillTokenEvent>(Token_KillTokenEvent::Type::KillToken, &ExamplesRestAPI::KillTokenHandler);
    CreateToken();
}

void ExamplesRestAPI::CreateSwitchUserToken(std::int32_t secret, std::optional<std::string> token) {
    Log("Token CreateSwitchUserToken secret: " + MaskSecret() + " token: " + MaskToken(token));
    if (!Register<Token_CreateSwitchUserTokenEvent>(Token_CreateSwitchUserTokenEvent::Type::CreateSwitchUserToken,
                                                    &ExamplesRestAPI::CreateSwitchUserTokenHandler,
                                                    RestAPI::TokenService()))
        return;
    RestAPI::TokenService()->CreateSwitchUserToken(secret, std::move(token));
}

void ExamplesRestAPI::CreateSwitchUserTokenHandler(const Token_CreateSwitchUserTokenEvent::Response& r) {
    auto self = shared_from_this();
    Log("Token CreateSwitchUserTokenHandler eventStatus: " + Status(r.eventStatus) + ", switchUserToken: " +
        MaskToken(r.switchUserToken) + ", code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<Token_CreateSwitchUserTokenEvent>(Token_CreateSwitchUserTokenEvent::Type::CreateSwitchUserToken,
                                                 &ExamplesRestAPI::CreateSwitchUserTokenHandler);
    KillToken(RestAPI::Token());
}

void ExamplesRestAPI::ApplySwitchUserToken(std::int32_t clientIdHash, std::optional<std::string> switchUserToken,
                                           std::optional<std::string> token) {
    Log("Token ApplySwitchUserToken clientIdHash: " + MaskSecret() + ", switchUserTokenL " +
        MaskToken(switchUserToken) + ", token: " + MaskToken(token));
    cycle = 0;
    if (!Register<Token_ApplySwitchUserTokenEvent>(Token_ApplySwitchUserTokenEvent::Type::ApplySwitchUserToken,
                                                   &ExamplesRestAPI::ApplySwitchUserTokenHandler,
                                                   RestAPI::TokenService()))
        return;
    RestAPI::TokenService()->ApplySwitchUserToken(clientIdHash, std::move(switchUserToken), std::move(token));
}

void ExamplesRestAPI::ApplySwitchUserTokenHandler(const Token_ApplySwitchUserTokenEvent::Response& r) {
    auto self = shared_from_this();
    Log("Token ApplySwitchUserTokenHandler eventStatus: " + Status(r.eventStatus) +
        ", code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<Token_ApplySwitchUserTokenEvent>(Token_ApplySwitchUserTokenEvent::Type::ApplySwitchUserToken,
                                                &ExamplesRestAPI::ApplySwitchUserTokenHandler);
    UpdateSwitchUserTokens(RestAPI::SwitchTokenKey(), {RestAPI::SwitchUserToken()}, RestAPI::Token());
}

void ExamplesRestAPI::UpdateSwitchUserTokens(std::int32_t clientIdHash, Texts switchUserTokens,
                                             std::optional<std::string> token) {
    const std::optional<std::string> first =
        switchUserTokens.empty() ? std::optional<std::string>() : switchUserTokens.front();
    Log("Token UpdateSwitchUserToken clientIdHash: " + MaskSecret() + ", switchUserToken: " + MaskToken(first) +
        ", token: " + MaskToken(token));
    if (!Register<Token_UpdateSwitchUserTokensEvent>(Token_UpdateSwitchUserTokensEvent::Type::UpdateSwitchUserTokens,
                                                     &ExamplesRestAPI::UpdateSwitchUserTokensHandler,
                                                     RestAPI::TokenService()))
        return;
    RestAPI::TokenService()->UpdateSwitchUserToken(clientIdHash, std::move(switchUserTokens), std::move(token));
}

void ExamplesRestAPI::UpdateSwitchUserTokensHandler(const Token_UpdateSwitchUserTokensEvent::Response& r) {
    auto self = shared_from_this();
    const bool valid = r.switchUserTokensValid && !r.switchUserTokensValid->empty() && r.switchUserTokensValid->front();
    Log("Token UpdateSwitchUserTokenHandler eventStatus: " + Status(r.eventStatus) + ", switchUserTokenValid: " +
        TrueFalse(valid) + ", code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<Token_UpdateSwitchUserTokensEvent>(Token_UpdateSwitchUserTokensEvent::Type::UpdateSwitchUserTokens,
                                                  &ExamplesRestAPI::UpdateSwitchUserTokensHandler);
    Finish();
}

// ---- configuration and server time

void ExamplesRestAPI::GetAppConfig(std::optional<std::string> token) {
    Log("AppConfig: GetAppConfig");
    if (!Register<AppConfig_GetAppConfigEvent>(AppConfig_GetAppConfigEvent::Type::GetAppConfig,
                                               &ExamplesRestAPI::GetAppConfigHandler, RestAPI::AppConfigService()))
        return;
    RestAPI::AppConfigService()->GetAppConfig(std::move(token));
}

void ExamplesRestAPI::GetAppConfigHandler(const AppConfig_GetAppConfigEvent::Response& r) {
    auto self = shared_from_this();
    Log("AppConfig: GetAppConfigHandler eventStatus: " + Status(r.eventStatus) +
        ", playerLogged: " + TrueFalse(r.playerLogged) + ", playerName: " + Text(r.playerName) +
        ", code: " + std::to_string(r.code) + ", error: " + Text(r.error) + ", \nconfig: " + MaskConfig(r.config));
    Unregister<AppConfig_GetAppConfigEvent>(AppConfig_GetAppConfigEvent::Type::GetAppConfig,
                                            &ExamplesRestAPI::GetAppConfigHandler);
    Finish();
}

void ExamplesRestAPI::GetServerStatus(std::optional<std::string> token) {
    Log("ServerStatus: GetServerStatus token: " + MaskToken(token));
    if (!Register<ServerStatus_GetServerStatusEvent>(ServerStatus_GetServerStatusEvent::Type::GetServerStatus,
                                                     &ExamplesRestAPI::GetServerStatusHandler,
                                                     RestAPI::ServerStatusService()))
        return;
    RestAPI::ServerStatusService()->GetServerStatus(std::move(token));
}

void ExamplesRestAPI::GetServerStatusHandler(const ServerStatus_GetServerStatusEvent::Response& r) {
    auto self = shared_from_this();
    Log("ServerStatus: GetServerStatusHandler eventStatus: " + Status(r.eventStatus) + ", milliseconds: " +
        std::to_string(r.milliseconds) + ", dateTime: " + (r.dateTime ? r.dateTime->ToString() : std::string()) +
        ", code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<ServerStatus_GetServerStatusEvent>(ServerStatus_GetServerStatusEvent::Type::GetServerStatus,
                                                  &ExamplesRestAPI::GetServerStatusHandler);
    Finish();
}

// ---- saved states and the ranking

void ExamplesRestAPI::SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData,
                                   std::optional<std::string> stateName, std::optional<std::string> state,
                                   std::optional<std::string> token) {
    Log("AppState: SaveAppState slotNumber: " + std::to_string(slotNumber) + ", metaData: " + Text(metaData) +
        ", slotName: " + Text(stateName) + ", state: " + Text(state) + ", token: " + MaskToken(token));
    if (!Register<AppState_SaveAppStateEvent>(AppState_SaveAppStateEvent::Type::SaveAppState,
                                              &ExamplesRestAPI::SaveAppStateHandler, RestAPI::AppStateService()))
        return;
    RestAPI::AppStateService()->SaveAppState(slotNumber, std::move(metaData),
                                             StateData(std::move(stateName), std::move(state)), std::move(token));
}

void ExamplesRestAPI::SaveAppStateHandler(const AppState_SaveAppStateEvent::Response& r) {
    auto self = shared_from_this();
    Log("AppState: SaveAppStateHandler eventStatus: " + Status(r.eventStatus) + ", status: " + Text(r.status) +
        ", code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<AppState_SaveAppStateEvent>(AppState_SaveAppStateEvent::Type::SaveAppState,
                                           &ExamplesRestAPI::SaveAppStateHandler);
    if (Service == TestService::Ranking) {
        SaveRank(0, 123, RestAPI::Token());
    } else {
        GetAppStates(RestAPI::Token());
    }
}

void ExamplesRestAPI::GetAppStates(std::optional<std::string> token) {
    Log("AppState: GetAppStates");
    if (!Register<AppState_GetAppStatesEvent>(AppState_GetAppStatesEvent::Type::GetAppState,
                                              &ExamplesRestAPI::GetAppStatesHandler, RestAPI::AppStateService()))
        return;
    RestAPI::AppStateService()->GetAppStates(std::move(token));
}

void ExamplesRestAPI::GetAppStatesHandler(const AppState_GetAppStatesEvent::Response& r) {
    auto self = shared_from_this();
    std::string slots;
    for (const SlotMetadata& slot : r.slots)
        slots += "SlotNumber: " + std::to_string(slot.slotNumber) + "\nMetadata: " + Text(slot.metadata) + "\n";
    Log("AppState: GetAppStatesHandler eventStatus: " + Status(r.eventStatus) + ", code: " + std::to_string(r.code) +
        ", error: " + Text(r.error) + ", slots: \n" + slots);
    Unregister<AppState_GetAppStatesEvent>(AppState_GetAppStatesEvent::Type::GetAppState,
                                           &ExamplesRestAPI::GetAppStatesHandler);
    LoadAppState(0, "test", RestAPI::Token());
}

void ExamplesRestAPI::LoadAppState(std::int32_t slotNumber, std::optional<std::string> stateName,
                                   std::optional<std::string> token) {
    Log("AppState: LoadAppState");
    if (!Register<AppState_LoadAppStateEvent>(AppState_LoadAppStateEvent::Type::LoadAppState,
                                              &ExamplesRestAPI::LoadAppStateHandler, RestAPI::AppStateService()))
        return;
    RestAPI::AppStateService()->LoadAppState(slotNumber, std::move(stateName), std::move(token));
}

void ExamplesRestAPI::LoadAppStateHandler(const AppState_LoadAppStateEvent::Response& r) {
    auto self = shared_from_this();
    Log("AppState: LoadAppStateHandler eventStatus: " + Status(r.eventStatus) + ", code: " + std::to_string(r.code) +
        ", error: " + Text(r.error) + ", state: \n" + Text(r.state));
    Unregister<AppState_LoadAppStateEvent>(AppState_LoadAppStateEvent::Type::LoadAppState,
                                           &ExamplesRestAPI::LoadAppStateHandler);
    RemoveAppState(0, RestAPI::Token());
}

void ExamplesRestAPI::RemoveAppState(std::int32_t slotNumber, std::optional<std::string> token) {
    Log("AppState: RemoveAppState");
    if (!Register<AppState_RemoveAppStateEvent>(AppState_RemoveAppStateEvent::Type::RemoveAppState,
                                                &ExamplesRestAPI::RemoveAppStateHandler, RestAPI::AppStateService()))
        return;
    RestAPI::AppStateService()->RemoveAppState(slotNumber, std::move(token));
}

void ExamplesRestAPI::RemoveAppStateHandler(const AppState_RemoveAppStateEvent::Response& r) {
    auto self = shared_from_this();
    Log("AppState: RemoveAppStateHandler eventStatus: " + Status(r.eventStatus) + ", status: " + Text(r.status) +
        ", code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<AppState_RemoveAppStateEvent>(AppState_RemoveAppStateEvent::Type::RemoveAppState,
                                             &ExamplesRestAPI::RemoveAppStateHandler);
    Finish();
}

void ExamplesRestAPI::SaveRank(std::int32_t slotNumber, std::int32_t score, std::optional<std::string> token) {
    Log("Ranking: SaveRank");
    if (!Register<Ranking_SaveRankEvent>(Ranking_SaveRankEvent::Type::SaveRank, &ExamplesRestAPI::SaveRankHandler,
                                         RestAPI::RankingService()))
        return;
    RestAPI::RankingService()->SaveRank(slotNumber, score, std::move(token));
}

void ExamplesRestAPI::SaveRankHandler(const Ranking_SaveRankEvent::Response& r) {
    auto self = shared_from_this();
    Log("Ranking: SaveRankHandler eventStatus: " + Status(r.eventStatus) + ", code: " + std::to_string(r.code) +
        ", error: " + Text(r.error));
    Unregister<Ranking_SaveRankEvent>(Ranking_SaveRankEvent::Type::SaveRank, &ExamplesRestAPI::SaveRankHandler);
    GetRanking(RestAPI::Token());
}

void ExamplesRestAPI::GetRanking(std::optional<std::string> token) {
    Log("Ranking: GetRanking");
    if (!Register<Ranking_GetRankingEvent>(Ranking_GetRankingEvent::Type::GetRanking,
                                           &ExamplesRestAPI::GetRankingHandler, RestAPI::RankingService()))
        return;
    RestAPI::RankingService()->GetRanking(std::move(token));
}

void ExamplesRestAPI::GetRankingHandler(const Ranking_GetRankingEvent::Response& r) {
    auto self = shared_from_this();
    Log("Ranking: GetRankingHandler eventStatus: " + Status(r.eventStatus) + ", code: " + std::to_string(r.code) +
        ", error: " + Text(r.error));
    Unregister<Ranking_GetRankingEvent>(Ranking_GetRankingEvent::Type::GetRanking, &ExamplesRestAPI::GetRankingHandler);
    Finish();
}

// ---- counters

void ExamplesRestAPI::IncrementCounter(std::optional<std::string> key, std::int32_t increment,
                                       std::optional<std::string> token) {
    Log("Metric: IncrementCounter");
    if (!Register<Metric_IncrementCounterEvent>(Metric_IncrementCounterEvent::Type::IncrementCounter,
                                                &ExamplesRestAPI::IncrementCounterHandler, RestAPI::MetricService()))
        return;
    RestAPI::MetricService()->IncrementCounter(std::move(key), increment, std::move(token));
}

void ExamplesRestAPI::IncrementCounterHandler(const Metric_IncrementCounterEvent::Response& r) {
    auto self = shared_from_this();
    Log("Metric: IncrementCounterHandler eventStatus: " + Status(r.eventStatus) + ", code: " + std::to_string(r.code) +
        ", error: " + Text(r.error) + ", status:" + Text(r.status));
    Unregister<Metric_IncrementCounterEvent>(Metric_IncrementCounterEvent::Type::IncrementCounter,
                                             &ExamplesRestAPI::IncrementCounterHandler);
    GetCounter(kCounterKey, RestAPI::Token());
}

void ExamplesRestAPI::GetCounter(std::optional<std::string> key, std::optional<std::string> token) {
    Log("Metric: GetCounter");
    if (!Register<Metric_GetCounterEvent>(Metric_GetCounterEvent::Type::GetCounter, &ExamplesRestAPI::GetCounterHandler,
                                          RestAPI::MetricService()))
        return;
    RestAPI::MetricService()->GetCounter(std::move(key), std::move(token));
}

void ExamplesRestAPI::GetCounterHandler(const Metric_GetCounterEvent::Response& r) {
    auto self = shared_from_this();
    Log("Metric: GetCounterHandler eventStatus: " + Status(r.eventStatus) + ", key" + Text(r.key) + ", count " +
        std::to_string(r.count) + ",code: " + std::to_string(r.code) + ", error: " + Text(r.error));
    Unregister<Metric_GetCounterEvent>(Metric_GetCounterEvent::Type::GetCounter, &ExamplesRestAPI::GetCounterHandler);
    Finish();
}

}  // namespace Game
