// What the client sends, byte for byte, and how it reads answers the local gateway never gives:
// a loopback server in the test answers each service path with a text the test sets.
#include "scripted_gateway.h"
#include "services_fixture.h"

#include "halvorn/core/app_platform.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ServicesTesting {
namespace {

// Fixture for tests that decide the answer themselves. Each test sets a text for a service path,
// calls a RestAPI service, steps frames until a result arrives, and then checks the result, the
// session values held by RestAPI and the log.
class Answers : public ServicesTest {
protected:
    void SetUp() override {
        // The base set-up runs first and the host is pointed at the loopback server last, so
        // nothing the base prepares can take the place of that host before the test body starts.
        ServicesTest::SetUp();
        UseHost(scripted.Host());
    }
    // A member rather than a local: it exists before SetUp asks for its host and is destroyed only
    // after TearDown, so it is there for every request a test body makes.
    ScriptedGateway scripted;
};

// Compares whole bodies as text, so a changed key order, an added space or a dropped null fails
// just as a wrong value does. All calls are started first and their requests compared afterwards.
TEST_F(Answers, EveryRequestIsCompactJsonWithItsKeysInFieldOrderPostedToItsServicesPath) {
    const std::string u = kUuid;
    const std::string head = R"({"version":3,"headers":[],"bodies":[{"targetURI":")";
    // Builds the full envelope around one record. For example body("getStatus",
    // R"({"token":"t1"})") gives
    // {"version":3,"headers":[],"bodies":[{"targetURI":"getStatus","responseURI":"/1","data":[{"token":"t1"}]}]}.
    auto body = [&](const std::string& target, const std::string& data) {
        return head + target + R"(","responseURI":"/1","data":[)" + data + "]}]}";
    };
    // The increment case at the end of the table carries a signature that depends on the session
    // ticket. The ticket has to be 0 both here, where the expected value is computed for ticket 0
    // and increment 0, and when the calls run below.
    RestAPI::SessionTicket() = 0;
    const std::int32_t signature0 = Metric::Signature(0, 0);
    // Passed below as a span, which does not own its elements; the array lives in the test's own
    // scope, so it outlasts the calls. The middle entry has no value and must come out as
    // "state":null, not as an empty text.
    const StateData three[] = {StateData("x", "1"), StateData("y", std::nullopt), StateData("z", "3")};
    struct Case {
        const char* path;
        std::function<void()> call;
        std::string body;
    };
    // No two expected bodies are equal, mostly because each call has a token text of its own. The
    // matching by body below relies on this, so a new case needs a token or operation that sets it
    // apart.
    const Case cases[] = {
        {"/rest/Token/amfJson", [] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); },
         body("createToken", R"({"appUuid":")" + u +
                                 R"(","posterEnabled":false,"closeButtonEnabled":false,"controllerEnabled":false})")},
        {"/rest/Token/amfJson", [] { RestAPI::TokenService()->GetStatus("t1"); },
         body("getStatus", R"({"token":"t1"})")},
        // A text without value is written as null, told apart from "".
        {"/rest/Token/amfJson", [] { RestAPI::TokenService()->KillToken(std::nullopt); },
         body("killToken", R"({"token":null})")},
        {"/rest/Token/amfJson",
         [] { RestAPI::TokenService()->Login(std::make_shared<Credentials>("ema", "heslo \"7\""), "t2", true); },
         body("login", R"({"token":"t2","login":"ema","password":"heslo \"7\"","loginOnWeb":true})")},
        {"/rest/Token/amfJson", [] { RestAPI::TokenService()->Login(std::make_shared<Credentials>(), "", false); },
         body("login", R"({"token":"","login":null,"password":null,"loginOnWeb":false})")},
        {"/rest/Token/amfJson", [] { RestAPI::TokenService()->CreateSwitchUserToken(-7, "t3"); },
         body("createSwitchUserToken", R"({"token":"t3","secret":-7})")},
        {"/rest/Token/amfJson", [] { RestAPI::TokenService()->ApplySwitchUserToken(42, "sw", "t4"); },
         body("applySwitchUserToken", R"({"token":"t4","switchUserToken":"sw","clientIdHash":42})")},
        {"/rest/Token/amfJson",
         [] {
             RestAPI::TokenService()->UpdateSwitchUserToken(42, {"a", std::nullopt, "čř"}, "t5");
         },
         body("updateSwitchUserTokens", R"({"token":"t5","clientIdHash":42,"switchUserTokens":["a",null,"čř"]})")},
        {"/rest/AppConfig/amfJson", [] { RestAPI::AppConfigService()->GetAppConfig("t6"); },
         body("getAppConfig", R"({"token":"t6"})")},
        {"/rest/ServerStatus/amfJson", [] { RestAPI::ServerStatusService()->GetServerStatus("t7"); },
         body("getServerStatus", R"({"token":"t7"})")},
        {"/rest/AppState/amfJson", [] { RestAPI::AppStateService()->GetAppStates("t8"); },
         body("getAppStates", R"({"token":"t8"})")},
        {"/rest/AppState/amfJson",
         [] { RestAPI::AppStateService()->SaveAppState(2, "meta", StateData("n", "s"), "t9"); },
         body("saveAppState", R"({"token":"t9","slotNumber":2,"metaData":"meta","data":[{"name":"n","state":"s"}]})")},
        {"/rest/AppState/amfJson",
         [] { RestAPI::AppStateService()->SaveAppState(3, "", std::vector<StateData>{}, "t10"); },
         body("saveAppState", R"({"token":"t10","slotNumber":3,"metaData":"","data":[]})")},
        {"/rest/AppState/amfJson",
         [&three] {
             RestAPI::AppStateService()->SaveAppState(4, std::nullopt, std::span<const StateData>(three), "t11");
         },
         body(
             "saveAppState",
             R"({"token":"t11","slotNumber":4,"metaData":null,"data":[{"name":"x","state":"1"},{"name":"y","state":null},{"name":"z","state":"3"}]})")},
        {"/rest/AppState/amfJson",
         [] { RestAPI::AppStateService()->SaveAppState(5, "m", std::span<const StateData>(), "t12"); },
         body("saveAppState", R"({"token":"t12","slotNumber":5,"metaData":"m","data":[]})")},
        {"/rest/AppState/amfJson", [] { RestAPI::AppStateService()->LoadAppState(6, "round", "t13"); },
         body("loadAppState", R"({"token":"t13","slotNumber":6,"resourceName":"round"})")},
        {"/rest/AppState/amfJson", [] { RestAPI::AppStateService()->RemoveAppState(-1, "t14"); },
         body("removeAppState", R"({"token":"t14","slotNumber":-1})")},
        {"/rest/Ranking/amfJson", [] { RestAPI::RankingService()->GetRanking("t15"); },
         body("getRanking", R"({"token":"t15"})")},
        {"/rest/Ranking/amfJson", [] { RestAPI::RankingService()->SaveRank(1, 999, "t16"); },
         body("saveRank",
              R"({"token":"t16","slotNumber":1,"score":999,"time":0,"finished":false,"answer":null,"level":0})")},
        {"/rest/Metric/amfJson", [] { RestAPI::MetricService()->GetCounter("teamScore.red", "t17"); },
         body("getCounter", R"({"token":"t17","key":"teamScore.red"})")},
        {"/rest/Metric/amfJson", [] { RestAPI::MetricService()->IncrementCounter("teamScore.red", 0, "t18"); },
         body("incrementCounter", R"({"key":"teamScore.red","increment":0,"signature":)" + std::to_string(signature0) +
                                      R"(,"token":"t18"})")},
    };
    // None of the calls waits for its answer, so many requests can be under way together. The test
    // goes on only once the server has recorded as many requests as there are cases.
    for (const Case& c : cases) c.call();
    ASSERT_TRUE(StepUntil([&] { return scripted.Requests().size() == std::size(cases); }));
    auto seen = scripted.Requests();
    // Requests in flight together may reach the server in any order: match them by body.
    for (const Case& c : cases) {
        // Path and content type are checked only on a request whose body matched. A body that
        // differs by one character is therefore reported as "not sent", the same as a request that
        // was never made.
        bool found = false;
        for (const auto& s : seen) {
            if (s.body != c.body) continue;
            found = true;
            EXPECT_EQ(s.path, c.path) << c.body;
            EXPECT_EQ(s.contentType, "application/json") << c.body;
        }
        EXPECT_TRUE(found) << "not sent: " << c.body;
    }
}

// The rule under test is signature = (ticket ^ constant) + increment, kept to 32 bits. A ticket
// written as x ^ constant cancels the constant, so the expected values below hold whatever the
// constant is.
TEST_F(Answers, TheIncrementSignatureIsTheTicketExclusiveOrTheConstantPlusTheIncrementWrappingIn32Bits) {
    const std::int32_t constant = ServicesSettings::CounterSignature();
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(Metric::Signature(0, 0), constant) << "an increment of 0 signs with the ticket and the constant alone";
    // The ticket equals the constant, so the exclusive or gives 0, and adding 0 leaves 0.
    EXPECT_EQ(Metric::Signature(constant, 0), 0);
    // (max ^ constant) ^ constant is max again, and max + 1 wraps to min. The next line goes the
    // other way: min - 1 wraps to max.
    EXPECT_EQ(Metric::Signature(max ^ constant, 1), min) << "an overflow wraps";
    EXPECT_EQ(Metric::Signature(min ^ constant, -1), max) << "so does an underflow";
    EXPECT_EQ(Metric::Signature(-1 ^ constant, 1), 0);
    for (std::int32_t ticket : {0, 1, -1, 123456789, max, min}) {
        // The list stops at max - 1 because the loop body also signs increment + 1, and adding 1
        // to max in a signed integer is undefined behaviour in C++.
        for (std::int32_t increment : {0, 1, 1000, max - 1, min}) {
            // The difference is taken on unsigned values, where it is defined modulo 2^32. If one
            // signature is max and the next is min, b - a is still 1, while the signed subtraction
            // would overflow.
            const auto a = static_cast<std::uint32_t>(Metric::Signature(ticket, increment));
            const auto b = static_cast<std::uint32_t>(Metric::Signature(ticket, increment + 1));
            EXPECT_EQ(b - a, 1u) << ticket << " " << increment;
        }
    }

    // On the wire: the ticket of the moment of the call.
    RestAPI::SessionTicket() = max ^ constant;
    RestAPI::MetricService()->IncrementCounter("k", 1, "t");
    // The ticket changes before any frame is stepped. The body must still hold max + 1 wrapped,
    // which is -2147483648, so the signature has to be computed during the call; computed later it
    // would start from ticket 0.
    RestAPI::SessionTicket() = 0;
    ASSERT_TRUE(StepUntil([&] { return scripted.Requests().size() == 1; }));
    EXPECT_NE(scripted.Requests()[0].body.find(R"("increment":1,"signature":-2147483648,)"), std::string::npos)
        << scripted.Requests()[0].body;
}

// One answer and what the client makes of it.
struct AnswerCase {
    const char* name;
    const char* service;
    std::string data;  // the first data record, or a whole body when `whole`
    // Runs just before the call and puts session values in place, so that the check can tell a
    // value that was kept from one that was cleared or overwritten.
    std::function<void()> before;
    std::function<void()> call;
    // Runs once the result is in. It reads the newest entry of the hub it expects, since results
    // of earlier cases stay in the list.
    std::function<void()> check;
    // Left out by the cases that give only a record; true when data holds an envelope of its own
    // and must be sent unchanged.
    bool whole = false;
};

// Success is not one shared rule: creating a token looks for the token itself, while others look
// at a status text, compared with its case. The cases run in order within one session, so a value
// set by one case is still there for the next unless something replaces it.
TEST_F(Answers, OutcomeTextsAreComparedExactlyAndEachOperationReadsOnlyItsOwnSuccessTest) {
    using S = ResultStatus;
    const AnswerCase cases[] = {
        {"token creation ignores ERROR", "Token",
         R"({"status":"ERROR","flashvars":{"token":"tok","sessionTicket":77}})", [] {},
         [] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); },
         [] {
             // The answer says ERROR, yet the result is Ok because a token is present, and the
             // reported status is empty rather than the answer's text. Both the token and the
             // ticket reach the session.
             const auto& r = Results<Token_CreateTokenEvent>().back();
             EXPECT_EQ(r.eventStatus, S::Ok);
             EXPECT_EQ(r.status, "");
             EXPECT_EQ(r.token, "tok");
             EXPECT_EQ(r.sessionTicket, 77);
             EXPECT_EQ(RestAPI::Token(), "tok");
             EXPECT_EQ(RestAPI::SessionTicket(), 77);
         }},
        {"an empty token is a token", "Token", R"({"flashvars":{"token":""}})", [] {},
         [] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); },
         [] {
             // Only a missing token makes creation fail. An empty one counts as present and is
             // stored as "", which differs from no value.
             EXPECT_EQ(Results<Token_CreateTokenEvent>().back().eventStatus, S::Ok);
             EXPECT_EQ(RestAPI::Token(), "");
         }},
        {"flashvars without a token", "Token", R"({"flashvars":{"sessionTicket":5}})",
         [] {
             // Both values are set so that the two effects of a failed creation can be told apart:
             // the old token is cleared, while the ticket stays 9 and does not become the answer's
             // 5.
             RestAPI::Token() = "old";
             RestAPI::SessionTicket() = 9;
         },
         [] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); },
         [] {
             const auto& r = Results<Token_CreateTokenEvent>().back();
             EXPECT_EQ(r.eventStatus, S::Error);
             EXPECT_EQ(r.status, "Application with given UUID not found!");
             EXPECT_EQ(RestAPI::Token(), std::nullopt);
             EXPECT_EQ(RestAPI::SessionTicket(), 9);
         }},
        {"Dead is not dead", "Token", R"({"tokenStatus":"Dead"})", [] { RestAPI::Token() = "kept"; },
         [] { RestAPI::TokenService()->GetStatus("kept"); },
         [] {
             // With a capital letter the text is an ordinary status: the result is Ok, the text is
             // passed on and the session keeps its token.
             EXPECT_EQ(Results<Token_GetStatusEvent>().back().eventStatus, S::Ok);
             EXPECT_EQ(Results<Token_GetStatusEvent>().back().status, "Dead");
             EXPECT_EQ(RestAPI::Token(), "kept");
         }},
        {"a status answer without a status", "Token", R"({})", [] { RestAPI::Token() = "kept"; },
         [] { RestAPI::TokenService()->GetStatus("kept"); },
         [] {
             // A missing status is not a failure here. It reaches the result as no value, not as
             // an empty text.
             EXPECT_EQ(Results<Token_GetStatusEvent>().back().eventStatus, S::Ok);
             EXPECT_EQ(Results<Token_GetStatusEvent>().back().status, std::nullopt);
         }},
        {"Noaction is not noaction", "Token", R"({"tokenStatus":"Noaction"})", [] { RestAPI::Token() = "kept"; },
         [] { RestAPI::TokenService()->KillToken("kept"); },
         [] {
             // The kill counts as a success, and that success does not remove the token the
             // session holds.
             EXPECT_EQ(Results<Token_KillTokenEvent>().back().eventStatus, S::Ok);
             EXPECT_EQ(RestAPI::Token(), "kept");
         }},
        {"login error in lower case succeeds", "Token", R"({"status":"error"})", [] {},
         [] { RestAPI::TokenService()->Login(std::make_shared<Credentials>("a", "b"), "t", true); },
         [] {
             // Only the exact text ERROR refuses a login, so "error" goes through and the session
             // is marked as signed in.
             EXPECT_EQ(Results<Token_LoginEvent>().back().eventStatus, S::Ok);
             EXPECT_TRUE(RestAPI::UserLogged());
         }},
        {"update flags by exact ok", "Token", R"({"status":"fine","switchUserTokens":["ok","valid","OK"]})", [] {},
         [] {
             RestAPI::TokenService()->UpdateSwitchUserToken(1, {"a", "b", "c"}, "t");
         },
         [] {
             // The status "fine" is accepted, and the list then becomes one flag for each entry in
             // the same order: "ok" gives true, "valid" and "OK" give false.
             const auto& r = Results<Token_UpdateSwitchUserTokensEvent>().back();
             EXPECT_EQ(r.eventStatus, S::Ok);
             EXPECT_EQ(r.switchUserTokensValid, (std::vector<bool>{true, false, false}));
         }},
        {"update without a list", "Token", R"({"status":"ok"})", [] {},
         [] { RestAPI::TokenService()->UpdateSwitchUserToken(1, {}, "t"); },
         [] {
             // An accepted answer without a list gives an empty list of flags. The refused answer
             // in the next case gives no list at all, so callers can tell the two apart.
             EXPECT_EQ(Results<Token_UpdateSwitchUserTokensEvent>().back().switchUserTokensValid, std::vector<bool>{});
         }},
        {"update refused", "Token", R"({"status":"ERROR","switchUserTokens":["ok"]})",
         [] { RestAPI::SwitchUserToken() = "mine"; },
         [] { RestAPI::TokenService()->UpdateSwitchUserToken(1, {"mine"}, "t"); },
         [] {
             // On refusal the answer's "ok" entry is not read into flags, and the session's own
             // switch-user token, set to "mine" just before, is cleared.
             const auto& r = Results<Token_UpdateSwitchUserTokensEvent>().back();
             EXPECT_EQ(r.eventStatus, S::Error);
             EXPECT_EQ(r.switchUserTokensValid, std::nullopt);
             EXPECT_EQ(RestAPI::SwitchUserToken(), std::nullopt);
         }},
        {"only the first body and data record count, unknown keys are ignored", "Ranking",
         R"({"version":3,"headers":[{"x":1}],"bodies":[{"data":[{"status":"first","extra":[1,2]},{"status":"ERROR"}]},{"data":[{"status":"ERROR"}]}],"more":true})",
         [] {}, [] { RestAPI::RankingService()->GetRanking("t"); },
         [] {
             // The second record and the second body both say ERROR. If either were used, the
             // result would be an error instead of Ok with the status "first".
             EXPECT_EQ(Results<Ranking_GetRankingEvent>().back().eventStatus, S::Ok);
             EXPECT_EQ(Results<Ranking_GetRankingEvent>().back().status, "first");
         },
         true},
        {"save rank with its credit", "Ranking", R"({"status":"ok","credit":7})", [] {},
         [] { RestAPI::RankingService()->SaveRank(1, 2, "t"); },
         [] { EXPECT_EQ(Results<Ranking_SaveRankEvent>().back().credit, 7); }},
        {"save rank refused keeps no credit", "Ranking", R"({"status":"ERROR","credit":7})", [] {},
         [] { RestAPI::RankingService()->SaveRank(1, 2, "t"); },
         [] {
             EXPECT_EQ(Results<Ranking_SaveRankEvent>().back().eventStatus, S::Error);
             // The answer carries a credit of 7, but a refused save leaves the field at its
             // default of 0.
             EXPECT_EQ(Results<Ranking_SaveRankEvent>().back().credit, 0);
         }},
        {"counter refused keeps no key or count", "Metric", R"({"status":"ERROR","key":"k","count":3})", [] {},
         [] { RestAPI::MetricService()->GetCounter("k", "t"); },
         [] {
             const auto& r = Results<Metric_GetCounterEvent>().back();
             EXPECT_EQ(r.eventStatus, S::Error);
             // The answer names a key and a count of 3. Neither is copied on refusal, so the key
             // has no value and the count is 0.
             EXPECT_EQ(r.key, std::nullopt);
             EXPECT_EQ(r.count, 0);
         }},
        {"a load in lower-case error succeeds", "AppState", R"({"status":"error","state":"YWJj"})", [] {},
         [] { RestAPI::AppStateService()->LoadAppState(1, "n", "t"); },
         [] {
             EXPECT_EQ(Results<AppState_LoadAppStateEvent>().back().eventStatus, S::Ok);
             // The state travels as Base64 and is decoded before it reaches the result: "YWJj"
             // arrives as "abc".
             EXPECT_EQ(Results<AppState_LoadAppStateEvent>().back().state, "abc");
         }},
        {"a refused load has no state", "AppState", R"({"status":"ERROR","state":"YWJj"})", [] {},
         [] { RestAPI::AppStateService()->LoadAppState(1, "n", "t"); },
         [] {
             EXPECT_EQ(Results<AppState_LoadAppStateEvent>().back().eventStatus, S::Error);
             EXPECT_EQ(Results<AppState_LoadAppStateEvent>().back().state, std::nullopt);
         }},
        {"a load without a state", "AppState", R"({"status":"ok"})", [] {},
         [] { RestAPI::AppStateService()->LoadAppState(1, "n", "t"); },
         [] {
             EXPECT_EQ(Results<AppState_LoadAppStateEvent>().back().eventStatus, S::Ok);
             // Without a state the load still succeeds, so a caller has to test for a value even
             // when the result is Ok.
             EXPECT_EQ(Results<AppState_LoadAppStateEvent>().back().state, std::nullopt);
         }},
        {"a list refused has no slots", "AppState", R"({"status":"ERROR","slots":[{"slotNumber":1}]})", [] {},
         [] { RestAPI::AppStateService()->GetAppStates("t"); },
         [] { EXPECT_TRUE(Results<AppState_GetAppStatesEvent>().back().slots.empty()); }},
        {"the epoch in a zone an hour east", "ServerStatus", R"({"status":"ok","now":0})", [] {},
         [] { RestAPI::ServerStatusService()->GetServerStatus("t"); },
         [] {
             const auto& r = Results<ServerStatus_GetServerStatusEvent>().back();
             EXPECT_EQ(r.eventStatus, S::Ok);
             EXPECT_EQ(r.milliseconds, 0);
             // The date is optional, so it is tested before it is used. ASSERT leaves only this
             // lambda; the loop that called it carries on with the next case.
             ASSERT_TRUE(r.dateTime);
             EXPECT_EQ(r.dateTime->ToString(), "1970-01-01 01:00:00.000 +01:00");
         }},
        {"a server time refused", "ServerStatus", R"({"status":"ERROR","now":5000})", [] {},
         [] { RestAPI::ServerStatusService()->GetServerStatus("t"); },
         [] {
             const auto& r = Results<ServerStatus_GetServerStatusEvent>().back();
             EXPECT_EQ(r.eventStatus, S::Error);
             // The 5000 in the answer is dropped along with the date, so a refused time looks like
             // 0 milliseconds and no date.
             EXPECT_EQ(r.milliseconds, 0);
             EXPECT_EQ(r.dateTime, std::nullopt);
         }},
    };
    // The device's zone for the epoch case: one hour east of UTC, no daylight saving.
    const char* zone = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer getenv returned. After that,
    // zone is only tested for null and never read through.
    const std::string oldZone = zone ? zone : "";
    // In a POSIX zone text the number is what must be added to local time to reach UTC, so -1
    // means an hour ahead of it. That turns 0 milliseconds into 01:00 +01:00. tzset makes the C
    // library take up the change.
    setenv("TZ", "XXX-1", 1);
    tzset();
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.whole) {
            scripted.Answer(c.service, c.data);
        } else {
            // Wraps the record in a complete envelope as the only record of the only body, so the
            // case needs to give just the part it is about.
            scripted.AnswerData(c.service, c.data);
        }
        c.before();
        // Counted right before the call, so the difference afterwards belongs to this call alone.
        const size_t before = TotalResults();
        c.call();
        ASSERT_TRUE(StepUntil([&] { return TotalResults() > before; }));
        // A few more frames give a second result for the same call time to show up; the count must
        // then have grown by exactly one.
        StepFrames(3);
        EXPECT_EQ(TotalResults(), before + 1);
        c.check();
    }
    if (zone) {
        setenv("TZ", oldZone.c_str(), 1);
    } else {
        // A variable that was not set has to be removed again. Setting it to an empty text would
        // mean UTC instead of the system's own zone.
        unsetenv("TZ");
    }
    tzset();
}

// One answer fills every field the result offers. The session takes over the ticket, the
// configuration text and the player's nick, while its token and sign-in flag stay as they were,
// although the answer carries values for both.
TEST_F(Answers, TheConfigurationAnswerFillsItsHubAndTheSessionButNeverTheTokenOrSignIn) {
    // The key of the engine's block comes from the settings, so the text is put together around it
    // rather than written as one literal.
    const std::string data = std::string(R"({"status":"ok","integrativeContainer":{"urnServiceUrl":"urn:x"},)") +
                             R"("flashvars":{"token":"answer-token","sessionTicket":-12},")" +
                             std::string(ServicesSettings::EngineBlockKey()) + R"(":{"appUrnPath":"/p"},)" +
                             R"("application":{"name":"Dějiny","deploymentType":"TEST","version":"1.2",)" +
                             R"("saveStateEnabled":true,"saveScoreEnabled":true,"saveStateMaxSlots":4},)" +
                             R"("player":{"nick":"ema","gender":"f","logged":" TRUE ","id":31}})";
    scripted.AnswerData("AppConfig", data);
    // Chosen to differ from the answer, which holds "answer-token" and a player who is logged in,
    // so that taking over either one would show in the last two checks.
    RestAPI::Token() = "mine";
    RestAPI::UserLogged() = false;
    RestAPI::AppConfigService()->GetAppConfig("mine");
    const auto r = Await<AppConfig_GetAppConfigEvent>();
    EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
    EXPECT_EQ(r.status, "ok");
    // The configuration is kept as the text of the whole answer, envelope included, not just the
    // data record.
    EXPECT_EQ(r.config, R"({"version":3,"headers":[],"bodies":[{"data":[)" + data + "]}]}");
    EXPECT_EQ(r.urnServiceUrl, "urn:x");
    EXPECT_EQ(r.appUrnPath, "/p");
    EXPECT_EQ(r.token, "answer-token");
    EXPECT_EQ(r.sessionTicket, -12);
    EXPECT_EQ(r.applicationName, "Dějiny");
    EXPECT_EQ(r.applicationVersion, "1.2");
    EXPECT_EQ(r.deploymentType, "TEST");
    EXPECT_TRUE(r.saveStateEnabled);
    EXPECT_TRUE(r.saveScoreEnabled);
    EXPECT_EQ(r.saveStateMaxSlots, 4);
    EXPECT_EQ(r.playerName, "ema");
    EXPECT_EQ(r.playerGender, "f");
    // The answer's text is " TRUE ", so surrounding spaces and capitals do not matter when the
    // flag is read.
    EXPECT_TRUE(r.playerLogged);
    EXPECT_EQ(r.playerId, 31);
    EXPECT_EQ(RestAPI::SessionTicket(), -12);
    EXPECT_EQ(RestAPI::ConfigJson(), r.config);
    // New credentials are made from the nick alone and hold no password.
    ASSERT_NE(RestAPI::Credentials(), nullptr);
    EXPECT_EQ(RestAPI::Credentials()->user, "ema");
    EXPECT_EQ(RestAPI::Credentials()->password, std::nullopt);
    EXPECT_EQ(RestAPI::Token(), "mine");
    EXPECT_FALSE(RestAPI::UserLogged());
}

TEST_F(Answers, TheConfigurationAnswersNickGenderAndLoggedEachHaveTheirNoValueCase) {
    struct Case {
        const char* name;
        const char* player;
        // An empty nick and a missing one differ: "" leaves the session's credentials alone, while
        // a missing nick, or no player, replaces them with credentials that have no user.
        bool credentialsReplaced;
        std::optional<std::string> user;  // of the new credentials
        const char* playerName;
        const char* playerGender;
        bool playerLogged;
    };
    const Case cases[] = {
        {"empty nick", R"({"nick":"","gender":"m","logged":"False"})", false, std::nullopt, "", "m", false},
        {"no nick", R"({"logged":"true"})", true, std::nullopt, "", "", true},
        {"no player at all", R"(null)", true, std::nullopt, "", "", false},
        {"a nick, no gender or logged", R"({"nick":"ota"})", true, "ota", "ota", "", false},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is inserted as raw JSON, which lets one case send null in place of an object.
        // The empty status counts as a success.
        scripted.AnswerData("AppConfig", std::string(R"({"status":"","player":)") + c.player + "}");
        auto before = std::make_shared<Credentials>("before", "pw");
        RestAPI::Credentials() = before;
        RestAPI::AppConfigService()->GetAppConfig("t");
        // Results pile up over the loop, so each round waits for one more than the round before.
        // Without the count it could pick up the result of an earlier case.
        const auto r = Await<AppConfig_GetAppConfigEvent>(++n);
        EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
        EXPECT_EQ(r.playerName, c.playerName);
        EXPECT_EQ(r.playerGender, c.playerGender);
        EXPECT_EQ(r.playerLogged, c.playerLogged);
        if (c.credentialsReplaced) {
            ASSERT_NE(RestAPI::Credentials(), before);
            EXPECT_EQ(RestAPI::Credentials()->user, c.user);
            EXPECT_EQ(RestAPI::Credentials()->password, std::nullopt);
        } else {
            // Compares the pointers, not the contents: the session must still hold the very object
            // put there above.
            EXPECT_EQ(RestAPI::Credentials(), before);
        }
    }
}

// A refusal is noticed before anything is stored. A fault in the player's logged text is noticed
// only after the ticket, configuration and credentials are stored, and those are not rolled back.
TEST_F(Answers, AConfigurationAnsweredErrorChangesNothingAndOneWithABadLoggedTextKeepsWhatItHadDone) {
    scripted.AnswerData("AppConfig", R"({"status":"ERROR","flashvars":{"sessionTicket":5},"player":{"nick":"x"}})");
    RestAPI::SessionTicket() = 1;
    RestAPI::AppConfigService()->GetAppConfig("t");
    const auto refused = Await<AppConfig_GetAppConfigEvent>(1);
    EXPECT_EQ(refused.eventStatus, ResultStatus::Error);
    EXPECT_EQ(refused.status, "ERROR");
    EXPECT_EQ(refused.config, std::nullopt);
    EXPECT_EQ(refused.playerName, std::nullopt);
    EXPECT_EQ(RestAPI::SessionTicket(), 1);
    EXPECT_EQ(RestAPI::ConfigJson(), std::nullopt);
    EXPECT_EQ(RestAPI::Credentials(), nullptr);

    scripted.AnswerData("AppConfig",
                        R"({"status":"ok","flashvars":{"sessionTicket":5},"player":{"nick":"x","logged":"yes"}})");
    // Empties the log so that the message checked below can only come from the second answer.
    log.Clear();
    RestAPI::AppConfigService()->GetAppConfig("t");
    const auto bad = Await<AppConfig_GetAppConfigEvent>(2);
    EXPECT_EQ(bad.eventStatus, ResultStatus::Error);
    EXPECT_EQ(bad.status, std::string(kAnswerNotUnderstood));
    EXPECT_TRUE(log.ContainsPart("AppConfig.getAppConfig: the answer could not be read: player.logged"));
    // The result is an error, yet the session already has the new ticket 5 instead of 1, and the
    // configuration and credentials of the same answer.
    EXPECT_EQ(RestAPI::SessionTicket(), 5);
    EXPECT_TRUE(RestAPI::ConfigJson());
    ASSERT_NE(RestAPI::Credentials(), nullptr);
    EXPECT_EQ(RestAPI::Credentials()->user, "x");
}

TEST_F(Answers, AnswersOfTheWrongShapeAreNotUnderstoodAndTheLogSaysWhereWithoutQuotingThem) {
    struct Case {
        const char* name;
        const char* service;
        std::string body;
        std::function<void()> call;
        // Each case belongs to a different result type, so counting the results and fetching the
        // last one are stored as functions; the loop can then treat all cases alike.
        std::function<size_t()> count;
        std::function<Common()> last;
        const char* logged;
    };
    // The pointer only carries the hub's type into the lambda. It is null at every call and is
    // never read through.
    auto countOf = [](auto* hub) {
        using Hub = std::remove_pointer_t<decltype(hub)>;
        return std::function<size_t()>([] { return Results<Hub>().size(); });
    };
    auto lastOf = [](auto* hub) {
        using Hub = std::remove_pointer_t<decltype(hub)>;
        return std::function<Common()>([] { return CommonOf(Results<Hub>().back()); });
    };
    Metric_GetCounterEvent* counter = nullptr;
    AppState_LoadAppStateEvent* load = nullptr;
    ServerStatus_GetServerStatusEvent* time = nullptr;
    // Opens the envelope up to the first record. A case that uses it adds the record and the
    // closing "]}]}" itself.
    const std::string env = R"({"version":3,"headers":[],"bodies":[{"data":[)";
    // The number cases sit just outside a limit: 4294967296 is 2^32, whole but too large for a
    // 32-bit field, and 253402300800000 milliseconds is the first moment of the year 10000 in UTC.
    const Case cases[] = {
        {"no data record", "Metric", R"({"version":3,"headers":[],"bodies":[{"data":[]}]})",
         [] { RestAPI::MetricService()->GetCounter("k", "secret-token"); }, countOf(counter), lastOf(counter),
         "Metric.getCounter: the answer could not be read: the answer's first body has no data record"},
        {"a text where a number belongs", "Metric", env + R"({"status":"ok","count":"SECRET"}]}]})",
         [] { RestAPI::MetricService()->GetCounter("k", "t"); }, countOf(counter), lastOf(counter),
         "Metric.getCounter: the answer could not be read: bodies[0].data[0].count is not a whole number"},
        {"a count beyond 32 bits", "Metric", env + R"({"status":"ok","count":4294967296}]}]})",
         [] { RestAPI::MetricService()->GetCounter("k", "t"); }, countOf(counter), lastOf(counter),
         "Metric.getCounter: the answer could not be read: bodies[0].data[0].count does not fit its field"},
        {"a number where a status belongs", "Metric", env + R"({"status":5}]}]})",
         [] { RestAPI::MetricService()->GetCounter("k", "t"); }, countOf(counter), lastOf(counter),
         "Metric.getCounter: the answer could not be read: bodies[0].data[0].status is not a text"},
        {"JSON that is not an object", "Metric", R"(["SECRET"])",
         [] { RestAPI::MetricService()->GetCounter("k", "t"); }, countOf(counter), lastOf(counter),
         "Metric.getCounter: the answer could not be read: the record is not an object"},
        {"an empty answer", "Metric", "", [] { RestAPI::MetricService()->GetCounter("k", "t"); }, countOf(counter),
         lastOf(counter), "Metric.getCounter: the answer could not be read: the text is not JSON"},
        {"a state that is not Base64", "AppState", env + R"({"status":"ok","state":"***"}]}]})",
         [] { RestAPI::AppStateService()->LoadAppState(1, "n", "t"); }, countOf(load), lastOf(load),
         "AppState.loadAppState: the answer could not be read: state is not Base64"},
        {"a time past the year 9999", "ServerStatus", env + R"({"status":"ok","now":253402300800000}]}]})",
         [] { RestAPI::ServerStatusService()->GetServerStatus("t"); }, countOf(time), lastOf(time),
         "ServerStatus.getServerStatus: the answer could not be read: now is outside the years 1 to 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.Answer(c.service, c.body);
        log.Clear();
        const size_t before = c.count();
        c.call();
        ASSERT_TRUE(StepUntil([&] { return c.count() > before; }));
        const Common r = c.last();
        EXPECT_EQ(r.eventStatus, ResultStatus::Error);
        EXPECT_EQ(r.status, std::string(kAnswerNotUnderstood));
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Entries().empty() ? "" : log.Entries().back().text);
        // Looks through every entry, not only the expected one. SECRET stands in the answers and
        // secret-token in a request; the search minds case, so each text needs a pass of its own.
        for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("SECRET"), std::string::npos) << e.text;
        for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("secret-token"), std::string::npos) << e.text;
    }
}

// The envelope around the data records is read the same for every operation: a fault anywhere
// in it, in any body or record, not only the first, makes the answer one not understood, and the
// log names the first fault in reading order.
TEST_F(Answers, EveryPartOfTheEnvelopeIsCheckedInOrderAndOnlyTheFirstRecordOfTheFirstBodyIsUsed) {
    // A record that would be accepted on its own with a count of 7, so a case that fails can only
    // fail because of what surrounds it.
    const std::string good = R"({"status":"ok","count":7})";
    // The order is that of the fields, not of the text: where bodies comes first and both are
    // wrong, the version is still the one named. A null is read as absent, which matters only for
    // the list of bodies and for the first body.
    const struct {
        const char* name;
        std::string body;
        const char* logged;  // nullptr: understood, count 7
    } cases[] = {
        {"a version that is a text", R"({"version":"3","bodies":[{"data":[)" + good + "]}]}",
         "version is not a whole number"},
        {"headers that are not a list", R"({"headers":{},"bodies":[{"data":[)" + good + "]}]}",
         "headers is not a list"},
        {"a header that is not an object", R"({"headers":[5],"bodies":[{"data":[)" + good + "]}]}",
         "headers[0] is not an object"},
        {"bodies that are not a list", R"({"version":3,"bodies":{}})", "bodies is not a list"},
        {"the version is read before the bodies", R"({"bodies":{},"version":1.5})", "version is not a whole number"},
        {"a second body that is not an object", R"({"bodies":[{"data":[)" + good + "]},7]}",
         "bodies[1] is not an object"},
        {"data that is not a list", R"({"bodies":[{"data":{}}]})", "bodies[0].data is not a list"},
        {"a second record of the wrong shape", R"({"bodies":[{"data":[)" + good + R"(,{"count":"x"}]}]})",
         "bodies[0].data[1].count is not a whole number"},
        {"a record of a later body of the wrong shape",
         R"({"bodies":[{"data":[)" + good + R"(]},{"data":[{"count":true}]}]})",
         "bodies[1].data[0].count is not a whole number"},
        {"bodies without value", R"({"version":3,"bodies":null})", "the answer has no body"},
        {"a first body without value", R"({"bodies":[null,{"data":[)" + good + "]}]}",
         "the answer's first body has no data record"},
        {"no version, headers without value and later bodies empty",
         R"({"headers":null,"bodies":[{"data":[)" + good + R"(,{"count":1}]},{"data":null},null,{}]})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.Answer("Metric", c.body);
        log.Clear();
        const size_t before = Results<Metric_GetCounterEvent>().size();
        RestAPI::MetricService()->GetCounter("k", "t");
        ASSERT_TRUE(StepUntil([&] { return Results<Metric_GetCounterEvent>().size() > before; }));
        const auto& r = Results<Metric_GetCounterEvent>().back();
        if (c.logged) {
            EXPECT_EQ(r.eventStatus, ResultStatus::Error);
            EXPECT_EQ(r.status, std::string(kAnswerNotUnderstood));
            EXPECT_TRUE(log.Contains(std::string("Metric.getCounter: the answer could not be read: ") + c.logged))
                << (log.Entries().empty() ? "" : log.Entries().back().text);
        } else {
            EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
            // The accepted case also holds a second record with a count of 1; getting 7 shows that
            // it was checked but not used.
            EXPECT_EQ(r.count, 7);
        }
    }
}

// The {0} stays in the returned text as the place for the service's name; with Token it gives the
// path /rest/Token/amfJson.
TEST_F(Answers, TheUrlTemplateNamesTheServersHostAndOnAPhoneItsScheme) {
    UseHost("test.example:8080");
    EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Test);
    EXPECT_EQ(RestAPI::URL(), "//test.example:8080/rest/{0}/amfJson") << "a desktop leaves the scheme to the page";
    {
        // The phone setting lasts only as long as this object. The check after the block expects
        // an address without a scheme again, so the object has to be gone by then.
        Halvorn::Core::AppPlatformTestSeam phone(Halvorn::Core::AppPlatform::Flavour::Mobile);
        EXPECT_EQ(RestAPI::URL(), "https://test.example:8080/rest/{0}/amfJson");
    }
    // A production gateway, made by a second phone/desktop form.
    RestAPI production(kUuid, 1, RestAPI::TargetServer::Production);
    // Building a RestAPI for another target changes what the static URL returns. The host ends in
    // .invalid, a name reserved so that it never resolves.
    EXPECT_EQ(RestAPI::URL(), "//nonexistent.invalid/rest/{0}/amfJson");
}

}  // namespace
}  // namespace ServicesTesting
