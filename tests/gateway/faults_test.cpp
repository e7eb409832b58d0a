#include "gateway_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace GatewayTesting;

class GatewayFaults : public GatewayTest {
protected:
    void Order(const Record& fault) {
        auto result = gateway->Post("/_faults", fault.dump());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }

    httplib::Result Status(double readTimeoutSeconds = 30) {
        return gateway->Post("/rest/ServerStatus/amfJson", Envelope("getServerStatus", {{"token", nullptr}}),
                             readTimeoutSeconds);
    }

    static bool Normal(const httplib::Result& result) {
        return result && result->status == 200 && Json::parse(result->body, nullptr, false).contains("bodies");
    }
};

TEST_F(GatewayFaults, EachKindSpoilsOneAnswerAndThenTheServiceAnswersAgain) {
    Order({{"kind", "status"}, {"value", 503}});
    auto status = Status();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 503);
    EXPECT_TRUE(Normal(Status()));

    Order({{"kind", "not-json"}});
    auto notJson = Status();
    ASSERT_TRUE(notJson);
    EXPECT_EQ(notJson->status, 200);
    EXPECT_TRUE(Json::parse(notJson->body, nullptr, false).is_discarded());
    EXPECT_TRUE(Normal(Status()));

    Order({{"kind", "no-body"}});
    auto noBody = Status();
    ASSERT_TRUE(noBody);
    EXPECT_EQ(Json::parse(noBody->body), Json::parse(R"({"version":3,"headers":[],"bodies":[]})"));
    EXPECT_TRUE(Normal(Status()));

    Order({{"kind", "drop"}});
    auto dropped = Status();
    EXPECT_FALSE(dropped) << "a dropped connection gives no answer at all";
    EXPECT_TRUE(Normal(Status()));

    Order({{"kind", "stall"}, {"value", 2}});
    auto stalled = Status(0.3);
    EXPECT_FALSE(stalled);
    if (!stalled) {
        EXPECT_EQ(stalled.error(), httplib::Error::Read);
    }
    EXPECT_TRUE(Normal(Status()));

    std::string log = gateway->Log();
    for (const char* line :
         {"ServerStatus getServerStatus -> fault: HTTP 503", "ServerStatus getServerStatus -> fault: not JSON",
          "ServerStatus getServerStatus -> fault: no body", "ServerStatus getServerStatus -> fault: connection dropped",
          "ServerStatus getServerStatus -> fault: stall of 2"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

TEST_F(GatewayFaults, AFailFaultAnswersInTheTargetsOwnWordsOfRefusal) {
    Token token = NewToken();
    struct Case {
        const char* service;
        const char* target;
        Json expected;  // the refusing data record
    };
    const std::vector<Case> cases = {
        {"Token", "createToken", Json::object()},
        {"Token", "getStatus", {{"tokenStatus", "dead"}}},
        {"Token", "killToken", {{"tokenStatus", "noaction"}}},
        {"Token", "login", {{"status", "fail"}}},
        {"Token", "updateSwitchUserTokens", {{"status", "ERROR"}}},
        {"AppConfig", "getAppConfig", {{"status", "ERROR"}}},
    };
    for (const Case& c : cases) {
        Order({{"service", c.service}, {"target", c.target}, {"kind", "fail"}});
        auto refused =
            gateway->Post(std::string("/rest/") + c.service + "/amfJson", Envelope(c.target, {{"token", token.token}}));
        ASSERT_TRUE(refused) << c.target;
        EXPECT_EQ(refused->status, 200) << c.target;
        EXPECT_EQ(Json::parse(refused->body)["bodies"][0]["data"][0], c.expected) << c.target;
        EXPECT_NE(gateway->Log().find(std::string(c.service) + " " + c.target + " -> fault: refused"),
                  std::string::npos);
    }
    // The refusal is played, not made: the token lives on.
    auto status = gateway->Post("/rest/Token/amfJson", Envelope("getStatus", {{"token", token.token}}));
    ASSERT_TRUE(status);
    EXPECT_EQ(Json::parse(status->body)["bodies"][0]["data"][0]["tokenStatus"], "alive");
}

TEST_F(GatewayFaults, AFaultHitsOnlyItsServiceAndTargetAndLastsItsCount) {
    Order({{"service", "Metric"}, {"target", "getCounter"}, {"kind", "status"}, {"value", 500}, {"count", 2}});
    Token token = NewToken();
    auto counter = [&] {
        return gateway->Post("/rest/Metric/amfJson", Envelope("getCounter", {{"token", token.token}, {"key", "k"}}));
    };
    auto other = gateway->Post("/rest/Metric/amfJson",
                               Envelope("incrementCounter", {{"key", "k"}, {"increment", 0}, {"token", token.token}}));
    EXPECT_TRUE(Normal(other));
    EXPECT_TRUE(Normal(Status()));
    EXPECT_EQ(counter()->status, 500);
    EXPECT_EQ(counter()->status, 500);
    EXPECT_EQ(counter()->status, 200);

    // Count 0 lasts until the switchboard is cleared.
    Order({{"service", "ServerStatus"}, {"kind", "status"}, {"value", 404}, {"count", 0}});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Status()->status, 404);
    auto listed = Json::parse(gateway->Client().Get("/_faults")->body);
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_EQ(gateway->Client().Delete("/_faults")->status, 200);
    EXPECT_TRUE(Normal(Status()));
}

TEST_F(GatewayFaults, AFaultOrderThatCannotBeReadIsRefused) {
    const std::vector<std::string> orders = {
        "not json",
        R"({"kind":"explode"})",
        R"({"kind":"status","value":200})",
        R"({"kind":"status","value":"500"})",
        R"({"kind":"status","value":500.5})",
        R"({"kind":"stall","value":0})",
        R"({"kind":"stall","value":61})",
        R"({"kind":"stall","value":3600})",
        R"({"kind":"drop","count":-1})",
    };
    for (const auto& order : orders) {
        auto result = gateway->Post("/_faults", order);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << order;
    }
    EXPECT_EQ(Json::parse(gateway->Client().Get("/_faults")->body), Json::array());
}

TEST_F(GatewayFaults, ClearingAnswersWhileStallsHoldWorkersAndEndsThem) {
    // More stalled requests than the gateway has workers, each on a connection of its own.
    Order({{"kind", "stall"}, {"value", 50}, {"count", 0}});
    constexpr int kStalled = 260;
    std::vector<std::thread> clients;
    std::atomic<int> normal = 0;
    for (int i = 0; i < kStalled; ++i) {
        clients.emplace_back([&] {
            if (Normal(Status(60))) ++normal;
        });
    }
    // Clearing waits until every request has met its stall (or 20 s, far less than the stall).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto stallsBegun = [&] {
        std::string log = gateway->Log();
        int count = 0;
        for (auto at = log.find("fault: stall"); at != std::string::npos; at = log.find("fault: stall", at + 1))
            ++count;
        return count;
    };
    while (stallsBegun() < kStalled && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    auto cleared = gateway->Client(10).Delete("/_faults");
    EXPECT_TRUE(cleared && cleared->status == 200) << "the switchboard must answer while stalls run";
    for (auto& client : clients) client.join();
    EXPECT_EQ(normal, kStalled) << "every stalled request is answered once the switchboard is cleared";
}

TEST(GatewaySwitchboard, IsOffWithoutItsOptionAndRefusesRequestsFromOtherOrigins) {
    TempFolder folder;
    const auto db = folder.path / "gateway.db";
    {
        Gateway off(db, folder.path / "off.err", {}, Faults::Off);
        auto client = off.Client();
        auto order = off.Post("/_faults", R"({"kind":"status","value":503,"count":0})");
        ASSERT_TRUE(order);
        EXPECT_EQ(order->status, 404);
        EXPECT_EQ(client.Get("/_faults")->status, 404);
        EXPECT_EQ(client.Delete("/_faults")->status, 404);
        auto status = off.Post("/rest/ServerStatus/amfJson", Envelope("getServerStatus", {{"token", nullptr}}));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->status, 200);
        EXPECT_EQ(off.Stop(), 0) << off.Log();
    }

    Gateway on(db, folder.path / "on.err");
    const std::string own = "http://127.0.0.1:" + std::to_string(on.port);
    struct Case {
        httplib::Headers headers;
        std::string contentType;
        int status;
    };
    const std::string order = R"({"kind":"status","value":503})";
    const std::vector<Case> cases = {
        {{{"Origin", "http://example.com"}}, "application/json", 403},
        {{{"Origin", "null"}}, "application/json", 403},
        {{{"Origin", "http://127.0.0.1:1"}}, "application/json", 403},
        {{{"Sec-Fetch-Site", "cross-site"}}, "application/json", 403},
        {{{"Sec-Fetch-Site", "same-site"}}, "application/json", 403},
        {{{"Origin", own}, {"Sec-Fetch-Site", "cross-site"}}, "application/json", 403},
        // A request a page may send anywhere without asking first.
        {{}, "text/plain", 415},
        {{}, "application/x-www-form-urlencoded", 415},
        {{{"Origin", own}}, "text/plain;charset=UTF-8", 415},
    };
    auto client = on.Client();
    for (const Case& c : cases) {
        auto result = client.Post("/_faults", c.headers, order, c.contentType);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status) << c.contentType;
        for (const char* method : {"GET", "DELETE"}) {
            if (c.status != 403) continue;
            httplib::Request request;
            request.method = method;
            request.path = "/_faults";
            request.headers = c.headers;
            auto other = client.send(request);
            ASSERT_TRUE(other);
            EXPECT_EQ(other->status, 403) << method;
        }
    }
    EXPECT_EQ(client.Get("/_faults")->body, "[]") << "no refused order was taken";
    // The gateway's own page and a test's client are served.
    for (const httplib::Headers& headers :
         std::vector<httplib::Headers>{{{"Origin", own}, {"Sec-Fetch-Site", "same-origin"}},
                                       {{"Origin", "http://localhost:" + std::to_string(on.port)}},
                                       {}}) {
        auto result = client.Post("/_faults", headers, order, "application/json; charset=utf-8");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << result->body;
    }
    EXPECT_EQ(Json::parse(client.Get("/_faults")->body).size(), 3u);
    EXPECT_EQ(on.Stop(), 0) << on.Log();
}

class GatewayProtocol : public GatewayTest {};

TEST_F(GatewayProtocol, TheLogNamesOnlyTheGatewaysOwnServicesAndTargets) {
    Token token = NewToken();
    for (const std::string& target : {token.token, std::string("getStatus\ngateway: forged line"), std::string()}) {
        auto result = gateway->Post("/rest/Token/amfJson", Envelope(target, {{"token", token.token}}));
        ASSERT_TRUE(result);
        EXPECT_GE(result->status, 400);
    }
    ASSERT_TRUE(
        gateway->Post("/_faults", Record{{"service", token.token}, {"target", token.token}, {"kind", "drop"}}.dump()));
    std::string log = gateway->Log();
    EXPECT_EQ(log.find(token.token), std::string::npos) << log;
    EXPECT_EQ(log.find("forged"), std::string::npos) << log;
    EXPECT_NE(log.find("Token (unknown target) -> 404"), std::string::npos) << log;
    EXPECT_NE(log.find("faults: drop for (unknown service) (unknown target)"), std::string::npos) << log;
}

TEST_F(GatewayProtocol, RequestsOutsideTheProtocolGetAClearHttpError) {
    Record data = {{"token", nullptr}};
    Record twoData = Record::parse(Envelope("getServerStatus", data));
    twoData["bodies"][0]["data"].push_back(data);
    Record oldVersion = Record::parse(Envelope("getServerStatus", data));
    oldVersion["version"] = 2;
    Record noBodies = Record::parse(Envelope("getServerStatus", data));
    noBodies["bodies"] = Record::array();
    struct Case {
        std::string path;
        std::string body;
        int status;
    };
    const std::vector<Case> cases = {
        {"/rest/ServerStatus/amfJson", "{\"version\":3,", 400},
        {"/rest/ServerStatus/amfJson", "[]", 400},
        {"/rest/ServerStatus/amfJson", twoData.dump(), 400},
        {"/rest/ServerStatus/amfJson", oldVersion.dump(), 400},
        {"/rest/ServerStatus/amfJson", noBodies.dump(), 400},
        {"/rest/Token/amfJson", Envelope("getStatus", {{"token", 42}}), 400},
        {"/rest/AppState/amfJson", Envelope("loadAppState", {{"token", "t"}, {"slotNumber", 1.5}}), 400},
        {"/rest/AppState/amfJson", Envelope("loadAppState", {{"token", "t"}, {"slotNumber", 4294967296LL}}), 400},
        {"/rest/Token/amfJson", Envelope("login", {{"token", "t"}, {"loginOnWeb", "yes"}}), 400},
        {"/rest/Token/amfJson", Envelope("getServerStatus", data), 404},
        {"/rest/Nothing/amfJson", Envelope("getServerStatus", data), 404},
        {"/rest/ServerStatus/json", Envelope("getServerStatus", data), 404},
        // Deep nesting must not exhaust a stack.
        {"/rest/ServerStatus/amfJson", std::string(50000, '[') + std::string(50000, ']'), 400},
    };
    for (const auto& c : cases) {
        auto result = gateway->Post(c.path, c.body);
        ASSERT_TRUE(result) << c.path << " " << c.body;
        EXPECT_EQ(result->status, c.status) << c.path << " " << c.body;
    }
    // A huge body is refused before it is read: the answer is 413, unless the gateway closed the
    // connection while the client was still sending. Either way it goes on serving.
    auto huge = gateway->Post("/rest/ServerStatus/amfJson", std::string(9 * 1024 * 1024, ' '));
    if (huge) {
        EXPECT_EQ(huge->status, 413);
    }
    EXPECT_EQ(Call("ServerStatus", "getServerStatus", {{"token", nullptr}}).value("status", ""), "ok");
    EXPECT_EQ(gateway->Client().Get("/rest/ServerStatus/amfJson")->status, 404);
}

TEST_F(GatewayProtocol, OddTextIsStoredAndAnsweredVerbatim) {
    const std::string odd = "Robert'); DROP TABLE users;-- \"Bobby\" \\ %_ ?1 ';";
    Finished seed = RunProgram({"seed", "--db", db.string(), "--user", odd, "--password", odd}, folder.path);
    ASSERT_EQ(seed.exitCode, 0) << seed.err;
    Token token = NewToken();
    EXPECT_EQ(LoginStatus(token.token, odd, odd), "ok");
    EXPECT_EQ(Call("AppConfig", "getAppConfig", {{"token", token.token}}).at("player").at("nick"), odd);

    EXPECT_EQ(
        Call(
            "AppState", "saveAppState",
            {{"token", token.token}, {"slotNumber", 1}, {"metaData", odd}, {"data", {{{"name", odd}, {"state", odd}}}}})
            .value("status", ""),
        "ok");
    EXPECT_EQ(Call("AppState", "getAppStates", {{"token", token.token}}).at("slots").at(0).at("metadata"), odd);
    EXPECT_EQ(Call("AppState", "loadAppState", {{"token", token.token}, {"slotNumber", 1}, {"resourceName", odd}})
                  .value("status", ""),
              "ok");
    EXPECT_EQ(Call("Metric", "getCounter", {{"token", token.token}, {"key", odd}}).at("key"), odd);
    // The first user is still there: nothing in the text reached the SQL.
    EXPECT_EQ(LoginStatus(NewToken().token, kUser, kPassword), "ok");
}

TEST_F(GatewayProtocol, NoPasswordTokenOrTicketLiesInTheDatabaseOrTheLogInTheClear) {
    Token token = SignedIn();
    Json created = Call("Token", "createSwitchUserToken", {{"token", token.token}, {"secret", 99}});
    std::string switchToken = created.at("switchUserToken").at("token");
    Call("Token", "applySwitchUserToken",
         {{"token", token.token}, {"switchUserToken", switchToken}, {"clientIdHash", 99}});
    Call("AppConfig", "getAppConfig", {{"token", token.token}});
    Call("Metric", "incrementCounter", {{"key", "k"}, {"increment", 1}, {"signature", 1}, {"token", token.token}});
    LoginStatus(token.token, kUser, "wrong-password-9");
    ASSERT_EQ(gateway->Stop(), 0);

    std::string stored;
    for (const char* suffix : {"", "-wal", "-shm"}) stored += ReadFile(db.string() + suffix);
    ASSERT_FALSE(stored.empty());
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos) << "passwords are kept as Argon2id hashes";
    std::string log = gateway->Log();
    EXPECT_NE(log.find("Token login -> 200 ok"), std::string::npos) << log;
    for (const std::string& secret : {std::string(kPassword), std::string("wrong-password-9"), token.token, switchToken,
                                      std::to_string(token.sessionTicket)}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << "in the database: " << secret;
        EXPECT_EQ(log.find(secret), std::string::npos) << "in the log: " << secret;
    }
}

}  // namespace
