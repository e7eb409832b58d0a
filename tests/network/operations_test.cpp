// Every operation's success path against the local gateway, with the session effects each one
// makes before its listeners hear it, and the outcomes the gateway gives on its own (an unknown
// application, a dead token, a wrong password, a switch-user token of another device).
#include "services_fixture.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace ServicesTesting {
namespace {

using Operations = ServicesTest;

TEST_F(Operations, CreateTokenSetsTheTokenAndTicketBeforeItsListenersHearAndAnUnknownApplicationClearsTheToken) {
    // Listeners run after the session effects: this one sees the new state.
    std::optional<std::string> seenToken;
    std::int32_t seenTicket = 0;
    Token_CreateTokenEvent::AddEventListener(Token_CreateTokenEvent::Type::CreateToken,
                                             [&](const Token_CreateTokenEvent::Response&) {
                                                 seenToken = RestAPI::Token();
                                                 seenTicket = RestAPI::SessionTicket();
                                             });
    RestAPI::TokenService()->CreateToken(RestAPI::UUID());
    const auto ok = Await<Token_CreateTokenEvent>();
    EXPECT_EQ(ok.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(ok.status, "") << "success has an empty status, not none";
    EXPECT_EQ(ok.error, std::nullopt);
    EXPECT_EQ(ok.code, 200);
    ASSERT_TRUE(ok.token);
    EXPECT_FALSE(ok.token->empty());
    EXPECT_EQ(RestAPI::Token(), ok.token);
    EXPECT_EQ(RestAPI::SessionTicket(), ok.sessionTicket);
    // Had the listener never run, the copy would still be empty and differ from the token. The
    // comparison has to come before the second creation, which calls the same listener again and
    // overwrites both copies.
    EXPECT_EQ(seenToken, ok.token);
    EXPECT_EQ(seenTicket, ok.sessionTicket);

    // The refused answer carries ticket 0, so the earlier value is kept here to show that the
    // refusal overwrites the token but not the ticket.
    const std::int32_t ticket = RestAPI::SessionTicket();
    RestAPI::TokenService()->CreateToken("00000000-0000-4000-8000-000000000000");
    // Results of one type add up within a test, so the argument is a running count: 2 waits for
    // the second creation and is not met by the first.
    const auto unknown = Await<Token_CreateTokenEvent>(2);
    EXPECT_EQ(unknown.eventStatus, ResultStatus::Error);
    EXPECT_EQ(unknown.status, "Application with given UUID not found!");
    EXPECT_EQ(unknown.token, std::nullopt);
    EXPECT_EQ(unknown.sessionTicket, 0);
    EXPECT_EQ(RestAPI::Token(), std::nullopt) << "a creation without a token clears it";
    EXPECT_EQ(RestAPI::SessionTicket(), ticket) << "the ticket keeps its earlier value";
}

// One token goes through alive, killed, noaction and dead. Each step relies on what the step
// before left at the gateway, so the order cannot be changed.
TEST_F(Operations, GetStatusAndKillTokenFollowTheTokenThroughItsLife) {
    const std::string token = NewToken();
    Token* service = RestAPI::TokenService();

    service->GetStatus(token);
    auto alive = Await<Token_GetStatusEvent>(1);
    EXPECT_EQ(alive.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(alive.status, "alive");

    service->KillToken(token);
    auto killed = Await<Token_KillTokenEvent>(1);
    EXPECT_EQ(killed.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(killed.status, "killed");
    // Relies on NewToken having made its token the current one.
    EXPECT_EQ(RestAPI::Token(), token) << "a kill that worked leaves the current token alone";

    service->KillToken(token);
    auto again = Await<Token_KillTokenEvent>(2);
    EXPECT_EQ(again.eventStatus, ResultStatus::Error);
    EXPECT_EQ(again.status, "noaction");
    EXPECT_EQ(RestAPI::Token(), std::nullopt) << "noaction clears the token";

    // The noaction above emptied the current token. Without putting it back, the last check would
    // pass even if dead cleared nothing.
    RestAPI::Token() = token;
    service->GetStatus(token);
    auto dead = Await<Token_GetStatusEvent>(2);
    EXPECT_EQ(dead.eventStatus, ResultStatus::Error);
    EXPECT_EQ(dead.status, "dead");
    EXPECT_EQ(RestAPI::Token(), std::nullopt) << "dead clears the token";
}

TEST_F(Operations, LoginKeepsTheCallersOwnCredentialsAndAFailedOneSignsOutEvenAfterASuccess) {
    const std::string token = NewToken();
    auto credentials = std::make_shared<Credentials>(kUser, kPassword);
    RestAPI::TokenService()->Login(credentials, token, true);
    const auto ok = Await<Token_LoginEvent>(1);
    EXPECT_EQ(ok.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(ok.status, "ok");
    EXPECT_TRUE(RestAPI::UserLogged());
    // Comparing shared pointers compares addresses, so an equal pair of name and password in
    // another object would fail here.
    EXPECT_EQ(RestAPI::Credentials(), credentials) << "the very object, not a copy";

    // Asks the gateway itself, so the sign-in is confirmed apart from the session's own flag.
    RestAPI::TokenService()->GetStatus(token);
    EXPECT_EQ(Await<Token_GetStatusEvent>().status, "logged");

    // The session is still signed in from the first login, so this failure has something to undo.
    RestAPI::TokenService()->Login(std::make_shared<Credentials>(kUser, "wrong"), token, true);
    const auto fail = Await<Token_LoginEvent>(2);
    EXPECT_EQ(fail.eventStatus, ResultStatus::Error);
    EXPECT_EQ(fail.status, "fail");
    EXPECT_FALSE(RestAPI::UserLogged());
    EXPECT_EQ(RestAPI::Credentials(), nullptr);

    // The gateway's ERROR (a token it does not know) is a failure too.
    RestAPI::UserLogged() = true;
    // The failed login cleared the flag and the credentials. Both are set again by hand, or the
    // checks below would pass without the second failure doing anything.
    RestAPI::Credentials() = credentials;
    // The name and password are right this time, so only the unknown token can cause the failure.
    RestAPI::TokenService()->Login(credentials, "not-a-token", true);
    const auto error = Await<Token_LoginEvent>(3);
    EXPECT_EQ(error.eventStatus, ResultStatus::Error);
    EXPECT_EQ(error.status, "ERROR");
    EXPECT_FALSE(RestAPI::UserLogged());
    EXPECT_EQ(RestAPI::Credentials(), nullptr);
}

TEST_F(Operations, SwitchUserTokensAreIssuedAppliedAndCheckedForThisDeviceOnly) {
    const std::string token = SignedIn();
    Token* service = RestAPI::TokenService();

    service->CreateSwitchUserToken(RestAPI::SwitchTokenKey(), token);
    const auto created = Await<Token_CreateSwitchUserTokenEvent>();
    EXPECT_EQ(created.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(created.status, "ok");
    EXPECT_EQ(created.login, kUser);
    EXPECT_GT(created.userId, 0);
    // Stops the test before the token is dereferenced below.
    ASSERT_TRUE(created.switchUserToken);
    EXPECT_EQ(RestAPI::SwitchUserToken(), created.switchUserToken);
    // An own copy is needed because the refusal further down empties the session's, and the last
    // part puts it back from here.
    const std::string switchToken = *created.switchUserToken;

    // A fresh token signed in by the switch-user token alone.
    const std::string fresh = NewToken();
    service->ApplySwitchUserToken(RestAPI::SwitchTokenKey(), switchToken, fresh);
    const auto applied = Await<Token_ApplySwitchUserTokenEvent>(1);
    EXPECT_EQ(applied.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(RestAPI::SwitchUserToken(), switchToken) << "a success changes nothing";
    // No password was ever sent with this token, so "logged" can only come from the switch-user
    // token.
    service->GetStatus(fresh);
    EXPECT_EQ(Await<Token_GetStatusEvent>().status, "logged");

    // One token that holds, one the gateway does not know and one that is absent. The answer must
    // have a flag for each in the order given, so the absent one keeps its place instead of being
    // skipped.
    service->UpdateSwitchUserToken(RestAPI::SwitchTokenKey(), {switchToken, "unknown", std::nullopt}, fresh);
    const auto updated = Await<Token_UpdateSwitchUserTokensEvent>();
    EXPECT_EQ(updated.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(updated.switchUserTokensValid, (std::vector<bool>{true, false, false}));

    // Another device's key: the gateway refuses, and the device forgets its switch-user token.
    service->ApplySwitchUserToken(RestAPI::SwitchTokenKey() + 1, switchToken, fresh);
    const auto refused = Await<Token_ApplySwitchUserTokenEvent>(2);
    // The same switch-user token was accepted under this device's key above, so the changed key
    // alone explains the refusal.
    EXPECT_EQ(refused.eventStatus, ResultStatus::Error);
    EXPECT_EQ(refused.status, "ERROR");
    EXPECT_EQ(RestAPI::SwitchUserToken(), std::nullopt);

    // Without a signed-in user there is nothing to issue.
    RestAPI::SwitchUserToken() = switchToken;
    // NewToken gives a token nobody has signed in with. The session's switch-user token was put
    // back just before, so that the final check sees it being cleared.
    service->CreateSwitchUserToken(RestAPI::SwitchTokenKey(), NewToken());
    const auto notSigned = Await<Token_CreateSwitchUserTokenEvent>(2);
    EXPECT_EQ(notSigned.eventStatus, ResultStatus::Error);
    EXPECT_EQ(notSigned.login, std::nullopt);
    EXPECT_EQ(notSigned.switchUserToken, std::nullopt);
    EXPECT_EQ(RestAPI::SwitchUserToken(), std::nullopt);
}

TEST_F(Operations, GetAppConfigStoresTicketAnswerAndPlayerButNeverTheTokenOrTheSignIn) {
    const std::string token = SignedIn();
    // Holding the old object also keeps its address in use, so the new credentials cannot end up
    // at the same place and compare equal by accident.
    const auto credentialsBefore = RestAPI::Credentials();
    // The session is put out of step with the gateway on purpose: no ticket, not signed in,
    // another token. Each write the operation makes then shows, and so does each one it must not
    // make.
    RestAPI::SessionTicket() = 0;
    RestAPI::UserLogged() = false;
    RestAPI::Token() = "the caller's token";

    RestAPI::AppConfigService()->GetAppConfig(token);
    const auto r = Await<AppConfig_GetAppConfigEvent>();
    EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(r.status, "ok");
    EXPECT_EQ(r.code, 200);
    // The result names the token that was sent, while the session keeps the different one set
    // above.
    EXPECT_EQ(r.token, token);
    EXPECT_NE(r.sessionTicket, 0);
    EXPECT_EQ(RestAPI::SessionTicket(), r.sessionTicket);
    ASSERT_TRUE(r.config);
    EXPECT_EQ(RestAPI::ConfigJson(), r.config);
    EXPECT_NE(r.config->find("\"bodies\""), std::string::npos) << "the whole answer, envelope and all";
    EXPECT_EQ(r.playerName, kUser);
    EXPECT_TRUE(r.playerLogged);
    EXPECT_GT(r.playerId, 0);
    EXPECT_TRUE(r.applicationName);
    EXPECT_TRUE(r.deploymentType);
    EXPECT_TRUE(r.appUrnPath) << "the engine block is read under the key the gateway writes";
    ASSERT_NE(RestAPI::Credentials(), nullptr);
    EXPECT_NE(RestAPI::Credentials(), credentialsBefore) << "a new object";
    EXPECT_EQ(RestAPI::Credentials()->user, kUser);
    // The answer names the player but gives no password, so the new credentials have only a user.
    EXPECT_EQ(RestAPI::Credentials()->password, std::nullopt);
    EXPECT_EQ(RestAPI::Token(), "the caller's token");
    // Stays false although the result says the player is logged: this operation fills in the
    // credentials without touching the flag.
    EXPECT_FALSE(RestAPI::UserLogged());
}

TEST_F(Operations, GetServerStatusGivesTheGatewaysClockAsMillisecondsAndAsALocalDate) {
    // The device two hours east of UTC all year, so that the local date is the UTC one moved on.
    const char* zone = std::getenv("TZ");
    // Copied into a string because the memory getenv points to may change with the setenv below.
    const std::optional<std::string> oldZone = zone ? std::optional<std::string>(zone) : std::nullopt;
    // POSIX counts these offsets westward, so -2 means two hours ahead of UTC. The zone has no
    // summer-time rule, so the offset is the same on any date.
    setenv("TZ", "XXX-2", 1);
    tzset();
    RestAPI::ServerStatusService()->GetServerStatus(NewToken());
    // The zone must stay changed until the result is in, as the local date is made on this side
    // while the answer is handled.
    const auto r = Await<ServerStatus_GetServerStatusEvent>();
    // Put back before the first check, so that an assertion that leaves the test early cannot pass
    // the changed zone on to later tests.
    if (oldZone) {
        setenv("TZ", oldZone->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(r.status, "ok");
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Allows one minute between the gateway's reading of the clock and this one.
    EXPECT_NEAR(static_cast<double>(r.milliseconds), static_cast<double>(now), 60'000.0);
    ASSERT_TRUE(r.dateTime);
    // The calendar's own reckoning of the same moment, apart from the C library's local time.
    const sys_time<milliseconds> local{milliseconds(r.milliseconds) + hours(2)};
    // The time was moved on by two hours and is now read as if it were UTC. For 23:30 UTC on 31
    // December it is 01:30 on 1 January, so day, month and year all roll over. Cutting down to
    // whole days gives midnight, and the rest is the time of day.
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{local - day};
    EXPECT_EQ(r.dateTime->year, int(date.year()));
    // The calendar counts months from 1, so the result must too, unlike the C library's tm_mon,
    // which starts at 0.
    EXPECT_EQ(r.dateTime->month, int(unsigned(date.month())));
    EXPECT_EQ(r.dateTime->day, int(unsigned(date.day())));
    EXPECT_EQ(r.dateTime->hour, time.hours().count());
    EXPECT_EQ(r.dateTime->minute, time.minutes().count());
    EXPECT_EQ(r.dateTime->second, time.seconds().count());
    EXPECT_EQ(r.dateTime->millisecond, time.subseconds().count());
    // Two hours east, in minutes: 2 × 60.
    EXPECT_EQ(r.dateTime->utcOffsetMinutes, 120);
}

TEST_F(Operations, SavedStatesGoInAsGivenComeBackDecodedAndAreListedAndRemovedBySlot) {
    const std::string token = SignedIn();
    AppState* service = RestAPI::AppStateService();

    // The three saves pass their data in three forms, a single state, a vector and a span, and go
    // out without waiting for one another.
    service->SaveAppState(1, "první", StateData("round", "abc"), token);
    const std::vector<StateData> list = {StateData("a", "ěščř"), StateData("b", "{\"x\":1}")};
    service->SaveAppState(2, "druhý", list, token);
    const std::array<StateData, 3> array = {StateData("x", "1"), StateData("y", "2"), StateData("z", "3")};
    service->SaveAppState(3, "třetí", std::span<const StateData>(array), token);
    // The results may come in any order, so the test waits for all three and then asks the same of
    // each.
    EXPECT_TRUE(StepUntil([] { return Results<AppState_SaveAppStateEvent>().size() == 3; }));
    for (const auto& r : Results<AppState_SaveAppStateEvent>()) {
        EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
        EXPECT_EQ(r.status, "ok");
    }

    struct Load {
        int slot;
        const char* name;
        const char* state;
    };
    // Slot 2 is read under both its names to show that the states of one save are kept apart, and
    // slot 3 by the last of its three. The accented letters and the quotes inside the JSON text
    // show that encoding and decoding lose nothing.
    const Load loads[] = {{1, "round", "abc"}, {2, "a", "ěščř"}, {2, "b", "{\"x\":1}"}, {3, "z", "3"}};
    size_t count = 0;
    for (const Load& l : loads) {
        service->LoadAppState(l.slot, l.name, token);
        // Counted up before use: the first load waits for one result, the fourth for four.
        const auto r = Await<AppState_LoadAppStateEvent>(++count);
        EXPECT_EQ(r.eventStatus, ResultStatus::Ok) << l.name;
        EXPECT_EQ(r.state, l.state) << l.name;
    }

    service->GetAppStates(token);
    auto listed = Await<AppState_GetAppStatesEvent>(1);
    EXPECT_EQ(listed.eventStatus, ResultStatus::Ok);
    // The listing gives each slot with the name from its save, not the states, and the slots must
    // come in ascending order.
    EXPECT_EQ(listed.slots, (std::vector<SlotMetadata>{{1, "první"}, {2, "druhý"}, {3, "třetí"}}));

    service->RemoveAppState(2, token);
    EXPECT_EQ(Await<AppState_RemoveAppStateEvent>().eventStatus, ResultStatus::Ok);
    service->GetAppStates(token);
    listed = Await<AppState_GetAppStatesEvent>(2);
    // The slots left keep their numbers: 3 does not move up into the gap.
    EXPECT_EQ(listed.slots, (std::vector<SlotMetadata>{{1, "první"}, {3, "třetí"}}));
}

TEST_F(Operations, RanksAreSavedWithACreditAndTheRankingAnswersOnlyWithItsStatus) {
    const std::string token = SignedIn();
    RestAPI::RankingService()->SaveRank(1, 57, token);
    const auto saved = Await<Ranking_SaveRankEvent>();
    EXPECT_EQ(saved.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(saved.status, "ok");

    // Asked only after the save has been confirmed, so there is at least one rank to answer from.
    // The result is checked for its status alone.
    RestAPI::RankingService()->GetRanking(token);
    const auto ranking = Await<Ranking_GetRankingEvent>();
    EXPECT_EQ(ranking.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(ranking.status, "ok");
}

TEST_F(Operations, CountersCountTheSignedIncrementsOfThisSessionAndRefuseAForgedOne) {
    const std::string token = NewToken();
    Metric* service = RestAPI::MetricService();
    service->GetCounter("teamScore.red", token);
    const auto before = Await<Metric_GetCounterEvent>(1);
    EXPECT_EQ(before.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(before.key, "teamScore.red");
    // A new token starts a session whose counter nobody has raised yet, so the sums below start
    // from zero.
    EXPECT_EQ(before.count, 0);

    // The gateway checks each signature with the constant of the same build: these are accepted.
    const std::int32_t increments[] = {0, 5, -2, 2147483647 - 3};
    size_t n = 0;
    for (std::int32_t increment : increments) {
        // Each increment is awaited before the next is sent, so the gateway adds them in the order
        // of the list.
        service->IncrementCounter("teamScore.red", increment, token);
        const auto r = Await<Metric_IncrementCounterEvent>(++n);
        EXPECT_EQ(r.eventStatus, ResultStatus::Ok) << increment;
        EXPECT_EQ(r.status, "ok") << increment;
    }
    service->GetCounter("teamScore.red", token);
    EXPECT_EQ(Await<Metric_GetCounterEvent>(2).count, 2147483647);

    // A ticket other than the session's signs wrongly.
    RestAPI::SessionTicket() += 1;
    // Subtracting 1 from the full counter would give a value that fits, so the refusal comes from
    // the signature and not from the range.
    service->IncrementCounter("teamScore.red", -1, token);
    const auto forged = Await<Metric_IncrementCounterEvent>(++n);
    EXPECT_EQ(forged.eventStatus, ResultStatus::Error);
    EXPECT_EQ(forged.status, "ERROR");
}

TEST_F(Operations, TwoCallsInFlightRaiseTwoResultsInTheOrderTheirExchangesComplete) {
    const std::string token = NewToken();
    // The first call's answer is held back; the second overtakes it.
    Fault("ServerStatus", "getServerStatus", "stall", 2, 1);
    RestAPI::ServerStatusService()->GetServerStatus(token);
    // The stalled call is with the gateway before the second one goes.
    ASSERT_TRUE(StepUntil([&] { return gateway->Log().find("fault: stall") != std::string::npos; }));
    // What the listener notes at each result: its status, and how many exchanges were still out at
    // that moment.
    std::vector<std::string> order;
    std::vector<size_t> inFlightWhenHeard;
    // Added while the first call is still held back, so it hears both results.
    ServerStatus_GetServerStatusEvent::AddEventListener(ServerStatus_GetServerStatusEvent::Type::GetServerStatus,
                                                        [&](const ServerStatus_GetServerStatusEvent::Response& r) {
                                                            order.push_back(r.status.value_or("-"));
                                                            inFlightWhenHeard.push_back(engine.Http().InFlight());
                                                        });
    // A call to another service goes out as well, to show that it too completes while the stalled
    // one waits.
    RestAPI::AppConfigService()->GetAppConfig(token);
    RestAPI::ServerStatusService()->GetServerStatus(token);
    Await<ServerStatus_GetServerStatusEvent>(2);
    EXPECT_EQ(Results<AppConfig_GetAppConfigEvent>().size(), 1u);
    // Every listener heard both; the second call was heard while the stalled one was still out.
    EXPECT_EQ(order, (std::vector<std::string>{"ok", "ok"}));
    ASSERT_EQ(inFlightWhenHeard.size(), 2u);
    // At least one, not exactly one: the configuration call may also still be out when the first
    // result is heard.
    EXPECT_GE(inFlightWhenHeard[0], 1u) << "the first result heard was the stalled call's";
    // An exchange no longer counts as in flight when its listeners run, so the last one finds
    // zero.
    EXPECT_EQ(inFlightWhenHeard[1], 0u);
    // The gateway's clock agrees: the stalled answer was made last.
    const auto& results = Results<ServerStatus_GetServerStatusEvent>();
    // Results are stored in the order they were raised, so the second entry is the stalled call's,
    // although that call was made first.
    EXPECT_LT(results[0].milliseconds, results[1].milliseconds);
}

TEST_F(Operations, OneHundredCallsInFlightAllComplete) {
    const std::string token = NewToken();
    // No frame is stepped between the calls, so all hundred are waiting at the same time.
    for (int i = 0; i < 100; ++i) RestAPI::ServerStatusService()->GetServerStatus(token);
    Await<ServerStatus_GetServerStatusEvent>(100);
    for (const auto& r : Results<ServerStatus_GetServerStatusEvent>()) EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
    // Every exchange must have been let go once its result was raised, with none left behind.
    EXPECT_EQ(engine.Http().InFlight(), 0u);
}

}  // namespace
}  // namespace ServicesTesting
