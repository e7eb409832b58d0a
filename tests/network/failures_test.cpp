// How every one of the seventeen operations ends when the exchange goes wrong: HTTP errors, a
// connection dropped or refused, a host that does not resolve, a gateway that stalls past the
// time-out, and answers that cannot be read. Each raises exactly one result with its own texts,
// and makes only the session effects its failures are meant to make.
#include "services_fixture.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace ServicesTesting {
namespace {

// What a failure does to the session beside raising its result.
enum class FailureEffect { None, SignsOut, ForgetsSwitchUserToken };

// One row of the table the tests loop over: how to start an operation, how to count and read what
// it raised, and what its failure should do. The tests work through these closures, so none of
// them names a result type. The service and target select the operation a fault strikes, and
// joined by a dot they label messages and match the log's wording.
struct Operation {
    const char* service;
    const char* target;
    std::function<void()> call;
    std::function<size_t()> count;
    std::function<Common()> last;
    // The status expected on a network error, compared exactly. A row whose operation raises
    // another text overrides it.
    const char* networkErrorText = "Network error";
    // Expected after an HTTP or network error only. An answer that arrives but cannot be read
    // leaves the session as it was, whatever stands here.
    FailureEffect effect = FailureEffect::None;
};

// Hub appears in no parameter, so each row has to name it. The two lambdas without captures tie
// the counting and reading to that type's results. Reading before a result has arrived gives an
// empty Common, since back() on an empty container is undefined.
template <class Hub>
Operation Op(const char* service, const char* target, std::function<void()> call,
             FailureEffect effect = FailureEffect::None, const char* networkErrorText = "Network error") {
    // The braces fill Operation by position, text before effect, while the parameters take the
    // effect before the text so that a row with only an effect can leave the text out. Moving a
    // field means changing this list too.
    return {service,
            target,
            std::move(call),
            [] { return Results<Hub>().size(); },
            [] { return Results<Hub>().empty() ? Common{} : CommonOf(Results<Hub>().back()); },
            networkErrorText,
            effect};
}

// The seventeen, each called with the arguments the program's callers pass.
std::vector<Operation> EveryOperation() {
    // Each closure copies this value, because the closures outlive the function. No test in this
    // file expects success, so the gateway need not have issued the token.
    const std::optional<std::string> t = "token-of-the-test";
    return {
        Op<Token_CreateTokenEvent>("Token", "createToken",
                                   [] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); }),
        Op<Token_GetStatusEvent>("Token", "getStatus", [t] { RestAPI::TokenService()->GetStatus(t); }),
        Op<Token_KillTokenEvent>(
            "Token", "killToken", [t] { RestAPI::TokenService()->KillToken(t); }, FailureEffect::None, "Netrown error"),
        Op<Token_LoginEvent>(
            "Token", "login",
            [t] { RestAPI::TokenService()->Login(std::make_shared<Credentials>("ema", "heslo"), t, true); },
            FailureEffect::SignsOut),
        Op<Token_CreateSwitchUserTokenEvent>(
            "Token", "createSwitchUserToken",
            [t] { RestAPI::TokenService()->CreateSwitchUserToken(RestAPI::SwitchTokenKey(), t); },
            FailureEffect::ForgetsSwitchUserToken),
        Op<Token_ApplySwitchUserTokenEvent>(
            "Token", "applySwitchUserToken",
            [t] {
                // The session's switch-user token is read when the row is called, not when the
                // table is built, so a FillSession just before the call decides what is sent.
                RestAPI::TokenService()->ApplySwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::SwitchUserToken(), t);
            },
            FailureEffect::ForgetsSwitchUserToken),
        Op<Token_UpdateSwitchUserTokensEvent>(
            "Token", "updateSwitchUserTokens",
            [t] {
                // A list of one token, also read from the session at the moment of the call.
                RestAPI::TokenService()->UpdateSwitchUserToken(RestAPI::SwitchTokenKey(), {RestAPI::SwitchUserToken()},
                                                               t);
            },
            FailureEffect::ForgetsSwitchUserToken),
        Op<AppConfig_GetAppConfigEvent>("AppConfig", "getAppConfig",
                                        [t] { RestAPI::AppConfigService()->GetAppConfig(t); }),
        Op<ServerStatus_GetServerStatusEvent>("ServerStatus", "getServerStatus",
                                              [t] { RestAPI::ServerStatusService()->GetServerStatus(t); }),
        Op<AppState_GetAppStatesEvent>("AppState", "getAppStates",
                                       [t] { RestAPI::AppStateService()->GetAppStates(t); }),
        Op<AppState_SaveAppStateEvent>(
            "AppState", "saveAppState",
            [t] { RestAPI::AppStateService()->SaveAppState(1, "m", StateData("n", "s"), t); }),
        Op<AppState_LoadAppStateEvent>("AppState", "loadAppState",
                                       [t] { RestAPI::AppStateService()->LoadAppState(1, "n", t); }),
        Op<AppState_RemoveAppStateEvent>("AppState", "removeAppState",
                                         [t] { RestAPI::AppStateService()->RemoveAppState(1, t); }),
        Op<Ranking_GetRankingEvent>("Ranking", "getRanking", [t] { RestAPI::RankingService()->GetRanking(t); }),
        Op<Ranking_SaveRankEvent>("Ranking", "saveRank", [t] { RestAPI::RankingService()->SaveRank(1, 10, t); }),
        Op<Metric_GetCounterEvent>("Metric", "getCounter",
                                   [t] { RestAPI::MetricService()->GetCounter("teamScore.red", t); }),
        Op<Metric_IncrementCounterEvent>("Metric", "incrementCounter",
                                         [t] { RestAPI::MetricService()->IncrementCounter("teamScore.red", 1, t); }),
    };
}

class Failures : public ServicesTest {
protected:
    // A session that every failure could touch.
    void FillSession() {
        // No field is left empty, so a wrong clear shows. Refill before each call whose effects
        // are checked: a failed login, for example, leaves the credentials null, and the next row
        // would start from that. ExpectEffects compares with the literals "current" and 1234, so
        // change them in both places.
        RestAPI::Token() = "current";
        RestAPI::UserLogged() = true;
        RestAPI::Credentials() = std::make_shared<Credentials>("ema", "heslo");
        RestAPI::SwitchUserToken() = "this device's";
        RestAPI::SessionTicket() = 1234;
    }

    // Effects are expected only when the outcome is one that triggers them and the row has one.
    // For login after a 500, the flag must be false and the credentials null, while the
    // switch-user token stays. For login after an unreadable answer, everything must stay.
    void ExpectEffects(const Operation& op, bool failureEffectsApply) {
        const std::string where = std::string(op.service) + "." + op.target;
        // Token and ticket must survive every failure checked here, even that of createToken. That
        // differs from a readable answer that brings no token, which clears the current one.
        EXPECT_EQ(RestAPI::Token(), "current") << where;
        EXPECT_EQ(RestAPI::SessionTicket(), 1234) << where;
        const bool signsOut = failureEffectsApply && op.effect == FailureEffect::SignsOut;
        EXPECT_EQ(RestAPI::UserLogged(), !signsOut) << where;
        // Comparing two truth values tests both directions: credentials must be gone when the row
        // signs out and still there when it does not.
        EXPECT_EQ(RestAPI::Credentials() == nullptr, signsOut) << where;
        const bool forgets = failureEffectsApply && op.effect == FailureEffect::ForgetsSwitchUserToken;
        EXPECT_EQ(RestAPI::SwitchUserToken() == std::nullopt, forgets) << where;
    }

    // Calls the operation once and returns its one result.
    Common CallOnce(const Operation& op, std::chrono::seconds limit = std::chrono::seconds(40)) {
        // Results add up within a test, so the check is relative. When one operation is tried with
        // six codes, the third call starts at 2 and must end at 3.
        const size_t before = op.count();
        op.call();
        const bool arrived = StepUntil([&] { return op.count() > before; }, limit);
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one. After a miss the test therefore goes on, and the value returned is an empty Common
        // or an earlier result.
        EXPECT_TRUE(arrived) << op.service << "." << op.target << ": no result";
        // The wait ends with the first new result. These extra frames give a wrong second one the
        // time to appear before the count is checked.
        StepFrames(3);
        EXPECT_EQ(op.count(), before + 1) << op.service << "." << op.target << ": exactly one result";
        return op.last();
    }
};

TEST_F(Failures, AnHttpErrorStatusIsAnHttpErrorWithItsCodeAndTheFailureEffects) {
    for (const Operation& op : EveryOperation()) {
        // 400 is what the gateway's own refusals answer with, and the first code that is an error.
        for (int code : {400, 401, 403, 404, 500, 503}) {
            FillSession();
            Fault(op.service, op.target, "status", code);
            const Common r = CallOnce(op);
            const std::string where = std::string(op.service) + "." + op.target + " " + std::to_string(code);
            EXPECT_EQ(r.eventStatus, ResultStatus::HttpError) << where;
            EXPECT_EQ(r.status, "Http error") << where;
            EXPECT_EQ(r.code, code) << where;
            ExpectEffects(op, true);
        }
    }
}

// Below 400 an answer is read as one, whatever its code: the injected fault's plain text is then
// an answer that cannot be read, not an HTTP error, and its failure effects do not apply.
TEST_F(Failures, AStatusJustBelowTheErrorsIsReadAsAnAnswer) {
    for (const Operation& op : EveryOperation()) {
        const std::string where = std::string(op.service) + "." + op.target;
        FillSession();
        // The log line looked for below must come from this call, not from an earlier one.
        log.Clear();
        Fault(op.service, op.target, "status", 399);
        const Common r = CallOnce(op);
        EXPECT_EQ(r.eventStatus, ResultStatus::Error) << where;
        EXPECT_EQ(r.status, std::string(kAnswerNotUnderstood)) << where;
        // The code is passed on although the status says Error, so a listener can still see what
        // the gateway sent.
        EXPECT_EQ(r.code, 399) << where;
        EXPECT_TRUE(log.ContainsPart(where + ": the answer could not be read")) << where;
        ExpectEffects(op, false);
    }
}

TEST_F(Failures, AConnectionThatDropsOrCannotBeMadeIsANetworkErrorWithTheTransportsWords) {
    for (const Operation& op : EveryOperation()) {
        const std::string where = std::string(op.service) + "." + op.target;
        FillSession();
        // curl may send a request again once on a fresh connection when a kept-alive one drops.
        Fault(op.service, op.target, "drop", 0, 2);
        Common dropped = CallOnce(op);
        // When curl did not retry, one of the two armed drops is left over and could strike a
        // later call.
        ClearFaults();
        EXPECT_EQ(dropped.eventStatus, ResultStatus::NetworkError) << where;
        EXPECT_EQ(dropped.status, op.networkErrorText) << where;
        EXPECT_TRUE(dropped.error && !dropped.error->empty()) << where;
        // The connection ended before any HTTP status arrived, so there is no code to report.
        EXPECT_EQ(dropped.code, 0) << where;
        ExpectEffects(op, true);
    }
    // Two ways of never getting connected: a loopback port where nothing listens refuses, and
    // names under .invalid are reserved so that they never resolve. No fault is armed, since no
    // request reaches the gateway.
    const struct {
        const char* name;
        std::string host;
    } unreachable[] = {{"refused", "127.0.0.1:" + std::to_string(ClosedPort())},
                       {"unresolvable", "nonexistent.invalid"}};
    for (const auto& u : unreachable) {
        UseHost(u.host);
        for (const Operation& op : EveryOperation()) {
            const std::string where = std::string(u.name) + " " + op.service + "." + op.target;
            FillSession();
            const Common r = CallOnce(op);
            EXPECT_EQ(r.eventStatus, ResultStatus::NetworkError) << where;
            EXPECT_EQ(r.status, op.networkErrorText) << where;
            EXPECT_TRUE(r.error && !r.error->empty()) << where << ": the transport says why";
            ExpectEffects(op, true);
        }
    }
}

TEST_F(Failures, AGatewayThatStallsPastTheTimeOutEndsEveryCallAsANetworkError) {
    UseTimeouts(std::chrono::seconds(1), std::chrono::seconds(1));
    // One fault has to hold all seventeen calls, so it names no operation. Its stall of 3 outlasts
    // the one-second limits set above, so each call gives up before its answer comes.
    Fault("", "", "stall", 3, 0);
    const auto operations = EveryOperation();
    // Filled once only. The calls overlap and their effects mix in one session, so this test does
    // not check effects row by row.
    FillSession();
    // All at once: each waits out its own time-out, in flight together.
    for (const Operation& op : operations) op.call();
    // CallOnce would wait for each call in turn, about seventeen time-outs one after another.
    // Waiting for all together costs little more than one.
    const bool all = StepUntil([&] {
        for (const Operation& op : operations)
            if (op.count() == 0) return false;
        return true;
    });
    ClearFaults();
    // Must stop the test here: the loop below reads the last result of every row.
    ASSERT_TRUE(all) << "a stalled call never ended";
    for (const Operation& op : operations) {
        const std::string where = std::string(op.service) + "." + op.target;
        const Common r = op.last();
        EXPECT_EQ(op.count(), 1u) << where;
        EXPECT_EQ(r.eventStatus, ResultStatus::NetworkError) << where;
        EXPECT_EQ(r.status, op.networkErrorText) << where;
        // Stops before the text is dereferenced below.
        ASSERT_TRUE(r.error) << where;
        // curl's words vary with the stage the time ran out in ("timed out", "with timeout").
        const bool saysTimeOut =
            r.error->find("timed out") != std::string::npos || r.error->find("timeout") != std::string::npos;
        EXPECT_TRUE(saysTimeOut) << where << ": " << *r.error;
    }
}

TEST_F(Failures, AnAnswerThatCannotBeReadIsLoggedThenRaisedAsAnErrorTheListenerCanTell) {
    for (const char* kind : {"not-json", "no-body"}) {
        for (const Operation& op : EveryOperation()) {
            const std::string where = std::string(kind) + " " + op.service + "." + op.target;
            FillSession();
            log.Clear();
            Fault(op.service, op.target, kind);
            const Common r = CallOnce(op);
            EXPECT_EQ(r.eventStatus, ResultStatus::Error) << where;
            EXPECT_EQ(r.status, std::string(kAnswerNotUnderstood)) << where;
            // The exchange itself worked, so the code is the gateway's 200; only the reading
            // failed.
            EXPECT_EQ(r.code, 200) << where;
            // The label carries the kind of fault in front, which the log does not, so the
            // expected line is put together separately.
            EXPECT_TRUE(log.ContainsPart(std::string(op.service) + "." + op.target + ": the answer could not be read"))
                << where;
            bool errorLine = false;
            // One entry at Error level is enough, as the log was emptied just before the call.
            for (const auto& e : log.Entries()) errorLine = errorLine || e.level == engine::LogLevel::Error;
            EXPECT_TRUE(errorLine) << where;
            // Nothing was read, so nothing of the session changes.
            ExpectEffects(op, false);
        }
    }
}

TEST_F(Failures, TwoCallsOfEveryOperationInFlightTogetherRaiseTwoResultsEach) {
    const auto operations = EveryOperation();
    // Both calls go out before a frame is stepped, so the second starts while the first is
    // pending. Only the counts are checked, because the outcomes depend on what the gateway makes
    // of the test's token.
    for (const Operation& op : operations) {
        op.call();
        op.call();
    }
    const bool all = StepUntil([&] {
        for (const Operation& op : operations)
            if (op.count() < 2) return false;
        return true;
    });
    ASSERT_TRUE(all);
    // Gives a third result time to show before the exact count.
    StepFrames(5);
    for (const Operation& op : operations) EXPECT_EQ(op.count(), 2u) << op.service << "." << op.target;
    EXPECT_EQ(engine.Http().InFlight(), 0u);
}

TEST_F(Failures, WithNetworkServicesDisabledEveryOperationOnlySaysSo) {
    // Services attached by a gateway made while the settings record says Disabled.
    root->GetComponent<Pomvik>()->applicationConfig->networkServises = RestAPI::NetworkServices::Disabled;
    // The gateway's log as it stands before the calls. Any request that got through would make it
    // differ at the end.
    const auto requestsBefore = gateway->Log();
    for (const Operation& op : EveryOperation()) {
        log.Clear();
        FillSession();
        op.call();
        // There is no result to wait for, so CallOnce does not fit. A fixed number of frames gives
        // an unwanted result its chance.
        StepFrames(10);
        EXPECT_EQ(op.count(), 0u) << op.service << "." << op.target;
        EXPECT_TRUE(log.ContainsPart("Network services are disabled!")) << op.service << "." << op.target;
        // Being disabled is not a failure: even login and the switch-user operations must leave
        // the session alone.
        ExpectEffects(op, false);
    }
    EXPECT_EQ(engine.Http().InFlight(), 0u);
    EXPECT_EQ(gateway->Log(), requestsBefore) << "no request reached the gateway";
}

}  // namespace
}  // namespace ServicesTesting
