// The services run in the test's own process on a clock the test sets, to reach exact instants
// (a lifetime's last millisecond, the end of a wait) that a gateway on the wall clock cannot show.

#include "gateway/login_guard.h"
#include "gateway/secrets.h"
#include "gateway/service.h"
#include "gateway/store.h"
#include "gateway_process.h"
#include "postgres_server.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

using GatewayTesting::Envelope;
using GatewayTesting::Json;
using GatewayTesting::Record;

class ServiceOnAClock : public ::testing::Test {
protected:
    static constexpr const char* kUser = "Jan Novák";
    static constexpr const char* kPassword = "sova-na-strome-3";
    static constexpr const char* kSchool = "192.0.2.10";

    void SetUp() override {
        Gateway::InitSecrets();
        address = (folder.path / "gateway.db").string();
        if (GatewayTesting::OnPostgres()) {
            auto* server = GatewayTesting::PostgresServer::Get();
            if (server == nullptr) GTEST_SKIP() << GatewayTesting::PostgresServer::Missing();
            address = server->NewDatabase();
        }
        store = std::make_unique<Gateway::Store>(address);
        uuid = store->CreateApplication(Gateway::RandomUuid()).uuid;
        store->PutUser(kUser, kPassword);
    }

    void Start(const Gateway::Service::Settings& settings) {
        service = std::make_unique<Gateway::Service>(*store, settings, [this] { return now; });
    }

    Json Call(const std::string& serviceName, const std::string& target, const Record& data,
              const std::string& address = kSchool) {
        Gateway::Reply reply = service->Handle(serviceName, Gateway::Service::Read(Envelope(target, data)), address);
        EXPECT_EQ(reply.httpStatus, 200) << reply.body;
        Json response = Json::parse(reply.body, nullptr, false);
        if (!response.is_object()) return Json::object();
        return response.at("bodies").at(0).at("data").at(0);
    }

    std::string NewToken() {
        return Call("Token", "createToken", {{"appUuid", uuid}}).at("flashvars").at("token").get<std::string>();
    }

    std::string Status(const std::string& token) {
        return Call("Token", "getStatus", {{"token", token}}).value("tokenStatus", "");
    }

    std::string Login(const std::string& token, const std::string& user, const std::string& password,
                      const std::string& address = kSchool) {
        return Call("Token", "login", {{"token", token}, {"login", user}, {"password", password}, {"loginOnWeb", true}},
                    address)
            .value("status", "");
    }

    // A login's answer and how many password checks it cost.
    std::pair<std::string, std::uint64_t> CountedLogin(const std::string& user, const std::string& password,
                                                       const std::string& address = kSchool) {
        std::string token = NewToken();
        std::uint64_t before = Gateway::PasswordChecks();
        std::string status = Login(token, user, password, address);
        return {status, Gateway::PasswordChecks() - before};
    }

    GatewayTesting::TempFolder folder;
    std::string address;
    std::unique_ptr<Gateway::Store> store;
    std::unique_ptr<Gateway::Service> service;
    std::string uuid;
    std::int64_t now = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
};

TEST_F(ServiceOnAClock, ATokenLivesExactlyItsLifetimeAfterItsLastUse) {
    Gateway::Service::Settings settings;
    settings.tokenTtlMs = 3000;
    Start(settings);
    const std::int64_t made = now;
    std::string used = NewToken();
    std::string idle = NewToken();

    now = made + 2999;
    EXPECT_EQ(Status(used), "alive") << "its last millisecond";
    now = made + 3000;
    EXPECT_EQ(Status(idle), "dead") << "unused since it was made, it ends with its lifetime";
    EXPECT_EQ(Login(idle, kUser, kPassword), "ERROR");

    // The use at made + 2999 started the lifetime again.
    now = made + 2999 + 2999;
    EXPECT_EQ(Status(used), "alive");
    now += 3000;
    EXPECT_EQ(Status(used), "dead");
}

TEST_F(ServiceOnAClock, ASwitchUserTokenEndsWhenUnusedForItsLifetimeAndEachSignInWithItRenewsIt) {
    Gateway::Service::Settings settings;
    settings.switchTokenTtlMs = 10'000;
    Start(settings);
    const std::int32_t device = 918273645;
    std::string signedIn = NewToken();
    ASSERT_EQ(Login(signedIn, kUser, kPassword), "ok");
    std::string switchToken = Call("Token", "createSwitchUserToken", {{"token", signedIn}, {"secret", device}})
                                  .at("switchUserToken")
                                  .at("token");
    auto apply = [&] {
        return Call("Token", "applySwitchUserToken",
                    {{"token", NewToken()}, {"switchUserToken", switchToken}, {"clientIdHash", device}})
            .value("status", "");
    };
    auto valid = [&] {
        return Call("Token", "updateSwitchUserTokens",
                    {{"token", NewToken()}, {"clientIdHash", device}, {"switchUserTokens", {switchToken}}})
            .at("switchUserTokens")
            .at(0);
    };

    // Killing the token it was made with leaves it: it exists to sign in again at the next start.
    EXPECT_EQ(Call("Token", "killToken", {{"token", signedIn}}).value("tokenStatus", ""), "killed");
    now += 9999;
    EXPECT_EQ(apply(), "ok");
    std::int64_t lastSignIn = now;
    now = lastSignIn + 9999;
    EXPECT_EQ(valid(), "ok");
    now = lastSignIn + 10'000;
    EXPECT_EQ(valid(), "invalid");
    EXPECT_EQ(apply(), "ERROR");
}

TEST_F(ServiceOnAClock, AFileFromBeforeSwitchUserTokensEndedKeepsThemFromTheirCreation) {
    Gateway::Service::Settings settings;
    settings.switchTokenTtlMs = 10'000;
    Start(settings);
    std::string signedIn = NewToken();
    ASSERT_EQ(Login(signedIn, kUser, kPassword), "ok");
    std::string switchToken =
        Call("Token", "createSwitchUserToken", {{"token", signedIn}, {"secret", 5}}).at("switchUserToken").at("token");
    const std::int64_t made = now;
    // Back to the table as older versions made it, then opened again.
    service.reset();
    store->Db().Execute(
        "DROP INDEX switch_tokens_by_use; ALTER TABLE switch_tokens DROP COLUMN used_at; UPDATE schema_version SET "
        "version = 1");
    store = std::make_unique<Gateway::Store>(address);
    Start(settings);
    auto valid = [&] {
        return Call("Token", "updateSwitchUserTokens",
                    {{"token", NewToken()}, {"clientIdHash", 5}, {"switchUserTokens", {switchToken}}})
            .at("switchUserTokens")
            .at(0);
    };
    now = made + 9999;
    EXPECT_EQ(valid(), "ok");
    now = made + 10'000;
    EXPECT_EQ(valid(), "invalid");
}

TEST_F(ServiceOnAClock, AnUnknownNameCostsThePasswordCheckAWrongPasswordCosts) {
    Start({});
    EXPECT_EQ(CountedLogin(kUser, "wrong"), std::make_pair(std::string("fail"), std::uint64_t{1}));
    EXPECT_EQ(CountedLogin("nikdo", "wrong"), std::make_pair(std::string("fail"), std::uint64_t{1}));
    EXPECT_EQ(CountedLogin(kUser, kPassword), std::make_pair(std::string("ok"), std::uint64_t{1}));
}

TEST_F(ServiceOnAClock, RepeatedFailuresHoldANameBackWithDoublingWaitsAndASuccessClearsThem) {
    Gateway::Service::Settings settings;  // 5 free failures per name, then 1 s, 2 s, 4 s ...
    Start(settings);
    // A name that does not exist is held back exactly as one that does: the wait tells no names.
    for (const char* name : {kUser, "nikdo"}) {
        SCOPED_TRACE(name);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(CountedLogin(name, "wrong").second, 1u) << "failure " << i + 1;
        const std::int64_t sixth = now;
        // Held back: the answer of a wrong password, whatever the password, and no check spent.
        EXPECT_EQ(CountedLogin(name, kPassword), std::make_pair(std::string("fail"), std::uint64_t{0}));
        now = sixth + 999;
        EXPECT_EQ(CountedLogin(name, kPassword).second, 0u);
        now = sixth + 1000;
        EXPECT_EQ(CountedLogin(name, "wrong").second, 1u) << "the wait is over";
        const std::int64_t seventh = now;
        now = seventh + 1999;
        EXPECT_EQ(CountedLogin(name, "wrong").second, 0u) << "the seventh failure waits twice as long";
        now = seventh + 2000;
        EXPECT_EQ(CountedLogin(name, "wrong").second, 1u);
        now += 4000;
    }
    // Another name from elsewhere is not held back by them.
    EXPECT_EQ(CountedLogin("Petr", "x", "198.51.100.7").second, 1u);

    // The right password once the wait is over clears the name's count: five more failures are free.
    EXPECT_EQ(CountedLogin(kUser, kPassword).first, "ok");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CountedLogin(kUser, "wrong").second, 1u);
    EXPECT_EQ(CountedLogin(kUser, kPassword).first, "ok");
}

TEST_F(ServiceOnAClock, AnAddressWithTooManyFailuresIsHeldBackWhateverTheName) {
    Gateway::Service::Settings settings;
    settings.loginGuard.freeFailuresPerAddress = 3;
    Start(settings);
    for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(CountedLogin(name, "x").second, 1u) << name;
    EXPECT_EQ(CountedLogin(kUser, kPassword), std::make_pair(std::string("fail"), std::uint64_t{0}));
    EXPECT_EQ(CountedLogin(kUser, kPassword, "198.51.100.7").first, "ok") << "other addresses are not held back";
    now += 1000;
    EXPECT_EQ(CountedLogin(kUser, kPassword).first, "ok");
}

TEST_F(ServiceOnAClock, NoWaitWhenTheBackOffIsOff) {
    Gateway::Service::Settings settings;
    settings.loginGuard.baseDelayMs = 0;
    Start(settings);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(CountedLogin(kUser, "wrong").second, 1u);
    EXPECT_EQ(CountedLogin(kUser, kPassword).first, "ok");
}

TEST_F(ServiceOnAClock, RanksAnOlderVersionTookOutsideTheLimitsAreNeitherShownNorCounted) {
    Start({});
    std::string token = NewToken();
    ASSERT_EQ(Login(token, kUser, kPassword), "ok");
    std::int64_t userId = Call("AppConfig", "getAppConfig", {{"token", token}}).at("player").at("id");
    std::int64_t appId = store->FindApplication(uuid)->id;
    for (auto [slot, score] : {std::pair{-5, 10}, {-100, 10}, {0, 2'000'000'000}, {2, 7}, {99, 10}}) {
        store->Db()
            .Prepare(
                "INSERT INTO ranks (user_id, application_id, slot_number, score, time, finished, answer, level) "
                "VALUES (?1, ?2, ?3, ?4, 0, 0, NULL, 0)")
            .Bind(1, userId)
            .Bind(2, appId)
            .Bind(3, std::int64_t{slot})
            .Bind(4, std::int64_t{score})
            .Run();
    }
    EXPECT_EQ(Call("Ranking", "getRanking", {{"token", token}}).at("ranking"),
              Json::parse(R"([{"slotNumber":2,"nick":"Jan Novák","score":7}])"));
    EXPECT_EQ(Call("Ranking", "saveRank", {{"token", token}, {"slotNumber", 1}, {"score", 3}}).at("credit"), 10);
}

TEST(LoginGuard, WaitsGrowToTheCapAndFailuresDrainAway) {
    Gateway::LoginGuardSettings settings;
    settings.freeFailuresPerName = 2;
    settings.freeFailuresPerAddress = 1000;
    settings.baseDelayMs = 100;
    settings.maxDelayMs = 1000;
    settings.drainPerNameMs = 60'000;
    Gateway::LoginGuard guard(settings);
    std::int64_t now = 0;
    auto waitAfterFailure = [&] {
        guard.Failed("eva", "a", now);
        std::int64_t start = now;
        while (!guard.Allows("eva", "a", now)) ++now;
        return now - start;
    };
    EXPECT_EQ(waitAfterFailure(), 0);
    EXPECT_EQ(waitAfterFailure(), 0);
    EXPECT_EQ(waitAfterFailure(), 100);
    EXPECT_EQ(waitAfterFailure(), 200);
    EXPECT_EQ(waitAfterFailure(), 400);
    EXPECT_EQ(waitAfterFailure(), 800);
    EXPECT_EQ(waitAfterFailure(), 1000);
    EXPECT_EQ(waitAfterFailure(), 1000);
    // Eight failures drain in eight minutes: then two are free again.
    now += 8 * 60'000;
    EXPECT_EQ(waitAfterFailure(), 0);
    EXPECT_EQ(waitAfterFailure(), 0);
    EXPECT_EQ(waitAfterFailure(), 100);
}

TEST(LoginGuard, AClassWithTyposSignsInFromOneAddressButAGuesserThereIsHeldBack) {
    Gateway::LoginGuard guard({});
    const std::int64_t now = 0;
    const std::string school = "192.0.2.10";
    // Thirty children at once, each with three typos before the right password.
    for (int child = 0; child < 30; ++child) {
        std::string name = "žák " + std::to_string(child);
        for (int typo = 0; typo < 3; ++typo) {
            ASSERT_TRUE(guard.Allows(name, school, now)) << name << " typo " << typo;
            guard.Failed(name, school, now);
        }
        ASSERT_TRUE(guard.Allows(name, school, now)) << name;
        guard.Succeeded(name);
    }
    // One who tries a name after another from there: each name is new, the address is not.
    int tried = 0;
    for (int i = 0; i < 100; ++i) {
        std::string name = "host " + std::to_string(i);
        if (!guard.Allows(name, school, now)) continue;
        ++tried;
        guard.Failed(name, school, now);
    }
    EXPECT_EQ(tried, 11) << "past a hundred failures the address waits";
    EXPECT_FALSE(guard.Allows("žák 0", school, now));
    EXPECT_TRUE(guard.Allows("žák 0", "198.51.100.7", now));
}

TEST(LoginGuard, TheTablesStayBoundedAndKeepTheNamesThatAreHeldBack) {
    Gateway::LoginGuardSettings settings;
    settings.freeFailuresPerName = 1;
    settings.freeFailuresPerAddress = 1'000'000;
    settings.baseDelayMs = 60'000;
    settings.maxDelayMs = 60'000;
    settings.maxEntries = 50;
    Gateway::LoginGuard guard(settings);
    std::int64_t now = 0;
    guard.Failed("cíl", "a", now);
    guard.Failed("cíl", "a", now);
    ASSERT_FALSE(guard.Allows("cíl", "a", now));
    // Thousands of names with one failure each, from as many addresses, while it waits.
    now = 30'000;
    for (int i = 0; i < 5000; ++i) guard.Failed("jméno " + std::to_string(i), "addr " + std::to_string(i), now);
    EXPECT_LE(guard.Entries(), 2 * settings.maxEntries);
    EXPECT_FALSE(guard.Allows("cíl", "a", now)) << "entries that hold nothing go before one that holds a wait";
}

}  // namespace
