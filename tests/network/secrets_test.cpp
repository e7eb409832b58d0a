// A whole run of every operation with the trace log verbose: no token, password, session
// ticket, switch-user token or switch-token key appears in any log line, ours or the transport's.
#include "services_fixture.h"

#include <string>
#include <vector>

namespace ServicesTesting {
namespace {

using Secrets = ServicesTest;

// Secrets are gathered as plain text while the operations run, and every captured log entry is
// searched for them at the end. SetUp clears the log after its own work, so the entries begin with
// the sign-in below.
TEST_F(Secrets, NoLogLineOfAFullRunOfEveryOperationHoldsASecretInTheClear) {
    const std::string token = SignedIn();
    // Numbers are searched for in decimal form, so the key counts as leaked if "918273645" stands
    // anywhere inside a line.
    std::vector<std::string> secrets = {token, kPassword, std::to_string(kSwitchTokenKey),
                                        std::to_string(RestAPI::SessionTicket())};

    Token* tokens = RestAPI::TokenService();
    tokens->GetStatus(token);
    tokens->CreateSwitchUserToken(RestAPI::SwitchTokenKey(), token);
    // This result must arrive before going on: the apply and update calls below pass the new
    // token, and it joins the secrets.
    Await<Token_CreateSwitchUserTokenEvent>();
    ASSERT_TRUE(RestAPI::SwitchUserToken());
    secrets.push_back(*RestAPI::SwitchUserToken());
    tokens->ApplySwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::SwitchUserToken(), token);
    tokens->UpdateSwitchUserToken(RestAPI::SwitchTokenKey(), {RestAPI::SwitchUserToken()}, token);
    // From the apply call on, requests are issued without waiting for one another; the wait below
    // collects their results in whatever order they come.
    RestAPI::AppConfigService()->GetAppConfig(token);
    RestAPI::ServerStatusService()->GetServerStatus(token);
    RestAPI::AppStateService()->SaveAppState(1, "meta", StateData("n", "s"), token);
    RestAPI::AppStateService()->GetAppStates(token);
    RestAPI::AppStateService()->LoadAppState(1, "n", token);
    RestAPI::AppStateService()->RemoveAppState(1, token);
    RestAPI::RankingService()->SaveRank(1, 3, token);
    RestAPI::RankingService()->GetRanking(token);
    RestAPI::MetricService()->GetCounter("teamScore.red", token);
    RestAPI::MetricService()->IncrementCounter("teamScore.red", 1, token);
    // SetUp emptied the result lists, so one call per hub means exactly one result. A second
    // result on a hub would keep this false until the 40 s limit.
    ASSERT_TRUE(StepUntil([] {
        return Results<Token_GetStatusEvent>().size() == 1 && Results<Token_ApplySwitchUserTokenEvent>().size() == 1 &&
               Results<Token_UpdateSwitchUserTokensEvent>().size() == 1 &&
               Results<AppConfig_GetAppConfigEvent>().size() == 1 &&
               Results<ServerStatus_GetServerStatusEvent>().size() == 1 &&
               Results<AppState_SaveAppStateEvent>().size() == 1 && Results<AppState_GetAppStatesEvent>().size() == 1 &&
               Results<AppState_LoadAppStateEvent>().size() == 1 &&
               Results<AppState_RemoveAppStateEvent>().size() == 1 && Results<Ranking_SaveRankEvent>().size() == 1 &&
               Results<Ranking_GetRankingEvent>().size() == 1 && Results<Metric_GetCounterEvent>().size() == 1 &&
               Results<Metric_IncrementCounterEvent>().size() == 1;
    }));
    EXPECT_EQ(Results<Metric_IncrementCounterEvent>().back().eventStatus, ResultStatus::Ok);
    // Killed only now, because all the calls above use this token.
    tokens->KillToken(token);
    Await<Token_KillTokenEvent>();
    // Failures too: a login that fails, an answer that cannot be read.
    tokens->Login(std::make_shared<Credentials>(kUser, kPassword), token, true);
    // Await counts all results since SetUp: SignedIn raised the first login result, so this one is
    // the second.
    Await<Token_LoginEvent>(2);
    // Fault's default count of 1 spoils just the next getStatus, so it has to be set before the
    // call.
    Fault("Token", "getStatus", "not-json");
    tokens->GetStatus(token);
    Await<Token_GetStatusEvent>(2);

    // With no entries the loop below would pass without checking anything.
    ASSERT_FALSE(log.Entries().empty()) << "verbose runs log something";
    for (const auto& e : log.Entries())
        for (const auto& secret : secrets) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
    // Nor does the gateway's own log.
    const std::string gatewayLog = gateway->Log();
    for (const auto& secret : secrets) EXPECT_EQ(gatewayLog.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace ServicesTesting
