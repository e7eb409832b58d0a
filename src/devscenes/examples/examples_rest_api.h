#pragma once
// The services test console: one run exercises one service of the client in a fixed chain of
// calls against the gateway and writes every step and every result to the log, so a developer
// sees what the client sends and what comes back without a debugger.
//
// A run is a plain object, made shared: each step registers its handler on the operation's hub
// with the run itself as owner, so the hub keeps the run alive while a result is awaited, and the
// run ends (and is freed) once its last handler has taken itself out. Like every hub listener, a
// handler is driven by whichever result of its operation arrives first, whoever asked for it.
#include "halvorn/network/data/credentials.h"
#include "halvorn/network/events/events.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// A status name or a heading in the console's colours: the four result statuses each their own,
// anything else (service names, "Finish") bold blue.
std::string ColorIt(std::string_view text);

// How secrets show in the console's lines. A token shows as a mask with a short fingerprint, so
// that a developer can tell one token from the next without being able to use it; the password
// and the switch-token key show as a bare mask, as they are short enough to be guessed from one.
std::string MaskToken(const std::optional<std::string>& token);
std::string MaskSecret();
// A service answer or configuration with the value of every "token", "sessionTicket", "password"
// and "switchUserToken" masked, at any depth; a text that is not JSON is not shown at all.
std::string MaskConfig(const std::optional<std::string>& config);

class ExamplesRestAPI : public std::enable_shared_from_this<ExamplesRestAPI> {
    struct Made {};

public:
    enum class TestService {
        Disabled = 0,
        Token = 1,
        AppConfig = 2,
        ServerStatus = 3,
        AppState = 4,
        Ranking = 5,
        Metric = 6
    };
    static std::string_view ToString(TestService service);

    // The test account; the field of that name holds it.
    using Account = Halvorn::Network::Data::Credentials;
    using Texts = std::vector<std::optional<std::string>>;

    // A new console object; it must be shared for its steps to register.
    static std::shared_ptr<ExamplesRestAPI> Make();
    explicit ExamplesRestAPI(Made) {}

    // Starts a run: the service's name, then the token creation every chain begins with; a
    // Disabled run goes no further than the token.
    void Test(TestService service, std::shared_ptr<Account> credentials);

    // The steps: each logs its line, registers its handler and starts the operation.
    void CreateToken();
    void GetStatus(std::optional<std::string> token);
    void Login(std::shared_ptr<Account> credentials, std::optional<std::string> token);
    void KillToken(std::optional<std::string> token);
    void CreateSwitchUserToken(std::int32_t secret, std::optional<std::string> token);
    void ApplySwitchUserToken(std::int32_t clientIdHash, std::optional<std::string> switchUserToken,
                              std::optional<std::string> token);
    void UpdateSwitchUserTokens(std::int32_t clientIdHash, Texts switchUserTokens, std::optional<std::string> token);
    void GetAppConfig(std::optional<std::string> token);
    void GetServerStatus(std::optional<std::string> token);
    void SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData,
                      std::optional<std::string> stateName, std::optional<std::string> state,
                      std::optional<std::string> token);
    void GetAppStates(std::optional<std::string> token);
    void LoadAppState(std::int32_t slotNumber, std::optional<std::string> stateName, std::optional<std::string> token);
    void RemoveAppState(std::int32_t slotNumber, std::optional<std::string> token);
    void SaveRank(std::int32_t slotNumber, std::int32_t score, std::optional<std::string> token);
    void GetRanking(std::optional<std::string> token);
    void GetCounter(std::optional<std::string> key, std::optional<std::string> token);
    void IncrementCounter(std::optional<std::string> key, std::int32_t increment, std::optional<std::string> token);

private:
    template <class Hub>
    using Handler = void (ExamplesRestAPI::*)(const typename Hub::Response&);
    // Registers before the operation starts; false (with an error line, and nothing registered)
    // when the client has no service to call, which ends the run there.
    template <class Hub>
    bool Register(typename Hub::Type type, Handler<Hub> handler, const void* service);
    template <class Hub>
    void Unregister(typename Hub::Type type, Handler<Hub> handler);
    void Finish();

    void CreateTokenHandler(const Halvorn::Network::Events::Token_CreateTokenEvent::Response& r);
    void GetStatusHandler(const Halvorn::Network::Events::Token_GetStatusEvent::Response& r);
    void LoginHandler(const Halvorn::Network::Events::Token_LoginEvent::Response& r);
    void KillTokenHandler(const Halvorn::Network::Events::Token_KillTokenEvent::Response& r);
    void CreateSwitchUserTokenHandler(const Halvorn::Network::Events::Token_CreateSwitchUserTokenEvent::Response& r);
    void ApplySwitchUserTokenHandler(const Halvorn::Network::Events::Token_ApplySwitchUserTokenEvent::Response& r);
    void UpdateSwitchUserTokensHandler(const Halvorn::Network::Events::Token_UpdateSwitchUserTokensEvent::Response& r);
    void GetAppConfigHandler(const Halvorn::Network::Events::AppConfig_GetAppConfigEvent::Response& r);
    void GetServerStatusHandler(const Halvorn::Network::Events::ServerStatus_GetServerStatusEvent::Response& r);
    void SaveAppStateHandler(const Halvorn::Network::Events::AppState_SaveAppStateEvent::Response& r);
    void GetAppStatesHandler(const Halvorn::Network::Events::AppState_GetAppStatesEvent::Response& r);
    void LoadAppStateHandler(const Halvorn::Network::Events::AppState_LoadAppStateEvent::Response& r);
    void RemoveAppStateHandler(const Halvorn::Network::Events::AppState_RemoveAppStateEvent::Response& r);
    void SaveRankHandler(const Halvorn::Network::Events::Ranking_SaveRankEvent::Response& r);
    void GetRankingHandler(const Halvorn::Network::Events::Ranking_GetRankingEvent::Response& r);
    void GetCounterHandler(const Halvorn::Network::Events::Metric_GetCounterEvent::Response& r);
    void IncrementCounterHandler(const Halvorn::Network::Events::Metric_IncrementCounterEvent::Response& r);

    TestService Service = TestService::Disabled;
    // No value for the runs that do not sign in.
    std::shared_ptr<Account> Credentials;
    // 0 until the first token of a Token run has been created, 1 until the switch-user token is applied.
    std::int32_t cycle = 0;
};

}  // namespace Game
