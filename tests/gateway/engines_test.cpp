// The store on both engines, as several gateway processes share it: an SQLite file, or a
// database on the test binary's own PostgreSQL server.

#include "gateway/database.h"
#include "gateway/secrets.h"
#include "gateway/service.h"
#include "gateway/store.h"
#include "gateway_process.h"
#include "postgres_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using GatewayTesting::Envelope;
using GatewayTesting::Finished;
using GatewayTesting::Json;
using GatewayTesting::LastLine;
using GatewayTesting::PostgresServer;
using GatewayTesting::Record;
using GatewayTesting::RunProgram;
using GatewayTesting::TempFolder;
using Program = GatewayTesting::Gateway;

constexpr const char* kUser = "Eliška Dvořáková";
constexpr const char* kPassword = "hrad-na-skale-4";
// The first data record of the answer to one request; none when no answer came.
std::optional<Json> CallAt(const Program& gateway, const std::string& service, const std::string& target,
                           const Record& data) {
    auto result = gateway.Post("/rest/" + service + "/amfJson", Envelope(target, data));
    if (!result || result->status != 200) return std::nullopt;
    Json response = Json::parse(result->body, nullptr, false);
    if (!response.is_object()) return std::nullopt;
    return response.at("bodies").at(0).at("data").at(0);
}

Json Must(const std::optional<Json>& answer) {
    if (!answer) {
        ADD_FAILURE() << "no answer";
        return Json::object();
    }
    return *answer;
}

class Engines : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);
        if (std::string(GetParam()) == "postgresql") {
            PostgresServer* server = PostgresServer::Get();
            if (server == nullptr) GTEST_SKIP() << PostgresServer::Missing();
            db = server->NewDatabase();
        } else {
            db = (folder.path / "gateway.db").string();
        }
        Finished seed = RunProgram({"seed", "--db", db, "--user", kUser, "--password", kPassword}, folder.path);
        ASSERT_EQ(seed.exitCode, 0) << seed.err;
        uuid = LastLine(seed.out);
    }

    std::unique_ptr<Program> Start(const std::string& name) {
        return std::make_unique<Program>(db, folder.path / (name + ".err"));
    }

    struct Token {
        std::string token;
        std::int32_t ticket = 0;
    };

    Token SignedInAt(const Program& gateway) {
        Json made = Must(CallAt(gateway, "Token", "createToken", {{"appUuid", uuid}}));
        Token token{made.at("flashvars").at("token"), made.at("flashvars").at("sessionTicket")};
        EXPECT_EQ(
            Must(CallAt(gateway, "Token", "login", {{"token", token.token}, {"login", kUser}, {"password", kPassword}}))
                .value("status", ""),
            "ok");
        return token;
    }

    TempFolder folder;
    std::string db;
    std::string uuid;
};

// The engine of the run: SQLite in the plain one, PostgreSQL in gateway_tests_on_postgresql, which
// starts the binary's one server for all its tests.
INSTANTIATE_TEST_SUITE_P(Engine, Engines, ::testing::Values(GatewayTesting::OnPostgres() ? "postgresql" : "sqlite"),
                         [](const auto& engine) { return std::string(engine.param); });

TEST_P(Engines, TwoGatewaysAnswerOneClientsCallsInTurnAsOne) {
    auto first = Start("first");
    auto second = Start("second");
    const Program* at[] = {first.get(), second.get()};
    int turn = 0;
    auto call = [&](const std::string& service, const std::string& target, const Record& data) {
        return Must(CallAt(*at[turn++ % 2], service, target, data));
    };

    std::string token = call("Token", "createToken", {{"appUuid", uuid}}).at("flashvars").at("token");
    EXPECT_EQ(call("Token", "login", {{"token", token}, {"login", kUser}, {"password", kPassword}}).value("status", ""),
              "ok");
    EXPECT_EQ(call("AppConfig", "getAppConfig", {{"token", token}}).at("player").at("logged"), "True");
    EXPECT_EQ(call("AppState", "saveAppState",
                   {{"token", token},
                    {"slotNumber", 2},
                    {"metaData", "kolo 3"},
                    {"data", {{{"name", "hra"}, {"state", "tah"}}}}})
                  .value("status", ""),
              "ok");
    EXPECT_EQ(
        call("AppState", "loadAppState", {{"token", token}, {"slotNumber", 2}, {"resourceName", "hra"}}).at("state"),
        "dGFo");
    EXPECT_EQ(call("Ranking", "saveRank", {{"token", token}, {"slotNumber", 1}, {"score", 40}}).at("credit"), 40);
    EXPECT_EQ(call("Ranking", "getRanking", {{"token", token}}).at("ranking").size(), 1u);
    std::string switchToken =
        call("Token", "createSwitchUserToken", {{"token", token}, {"secret", 77}}).at("switchUserToken").at("token");
    std::string other = call("Token", "createToken", {{"appUuid", uuid}}).at("flashvars").at("token");
    EXPECT_EQ(call("Token", "applySwitchUserToken",
                   {{"token", other}, {"switchUserToken", switchToken}, {"clientIdHash", 77}})
                  .value("status", ""),
              "ok");
    EXPECT_EQ(call("Token", "getStatus", {{"token", other}}).at("tokenStatus"), "logged");
    EXPECT_EQ(call("Token", "killToken", {{"token", token}}).at("tokenStatus"), "killed");
    EXPECT_EQ(call("Token", "getStatus", {{"token", token}}).at("tokenStatus"), "dead");
}

// Clients on two gateways at once, each with its own slot, all on one counter: every increment
// counts, and each slot holds the whole of one save.
TEST_P(Engines, ConcurrentIncrementsAndSavesAddUpExactly) {
    auto first = Start("first");
    auto second = Start("second");
    constexpr int kClients = 8;
    constexpr int kRounds = 12;
    std::vector<Token> tokens;
    for (int i = 0; i < kClients; ++i) tokens.push_back(SignedInAt(i % 2 == 0 ? *first : *second));
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            for (int round = 0; round < kRounds; ++round) {
                const Program& gateway = (i + round) % 2 == 0 ? *first : *second;
                auto counted = CallAt(gateway, "Metric", "incrementCounter",
                                      {{"token", tokens[i].token},
                                       {"key", "kola"},
                                       {"increment", 3},
                                       {"signature", Gateway::CounterSignature(tokens[i].ticket, 3)}});
                // All clients write slot 0 of the one user, so saves meet on one slot.
                std::string mark = std::to_string(i) + "/" + std::to_string(round);
                auto saved = CallAt(gateway, "AppState", "saveAppState",
                                    {{"token", tokens[i].token},
                                     {"slotNumber", 0},
                                     {"metaData", mark},
                                     {"data", {{{"name", "a"}, {"state", mark}}, {{"name", "b"}, {"state", mark}}}}});
                if (!counted || counted->value("status", "") != "ok" || !saved || saved->value("status", "") != "ok") {
                    ++failures;
                }
            }
        });
    }
    for (auto& client : clients) client.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(Must(CallAt(*first, "Metric", "getCounter", {{"token", tokens[0].token}, {"key", "kola"}})).at("count"),
              3 * kClients * kRounds);
    std::string mark = Must(CallAt(*second, "AppState", "getAppStates", {{"token", tokens[0].token}}))
                           .at("slots")
                           .at(0)
                           .at("metadata");
    for (const char* name : {"a", "b"}) {
        Json loaded = Must(CallAt(*first, "AppState", "loadAppState",
                                  {{"token", tokens[0].token}, {"slotNumber", 0}, {"resourceName", name}}));
        EXPECT_EQ(loaded.at("state"), Json(Gateway::Base64(mark)))
            << "state " << name << " of another save than " << mark;
    }
}

// Clients write through the first gateway until it is killed mid-work, then through the second:
// every write that was answered is there, one cut off in flight is there whole or not at all.
TEST_P(Engines, AGatewayKilledMidWritesLeavesTheOtherServingAndNothingLostOrHalfWritten) {
    auto first = Start("first");
    auto second = Start("second");
    constexpr int kClients = 4;  // one slot each, of the application's five
    constexpr int kRounds = 24;
    std::vector<Token> tokens;
    for (int i = 0; i < kClients; ++i) tokens.push_back(SignedInAt(*second));
    std::atomic<int> answered{0};
    std::atomic<bool> killed{false};
    struct Client {
        int counted = 0;   // increments answered "ok"
        int inFlight = 0;  // increments cut off without an answer
        int savesAfterKill = 0;
        std::string lastSaved;  // the mark of the last save answered "ok"
        bool refused = false;   // an answer that was not "ok"
    };
    std::vector<Client> results(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            Client& me = results[i];
            bool moved = false;
            for (int round = 0; round < kRounds; ++round) {
                const Program& gateway = moved ? *second : *first;
                auto counted = CallAt(gateway, "Metric", "incrementCounter",
                                      {{"token", tokens[i].token},
                                       {"key", "tahy"},
                                       {"increment", 1},
                                       {"signature", Gateway::CounterSignature(tokens[i].ticket, 1)}});
                std::string mark = std::to_string(i) + "/" + std::to_string(round) + (moved ? "/b" : "/a");
                std::optional<Json> saved;
                if (counted) {
                    saved = CallAt(gateway, "AppState", "saveAppState",
                                   {{"token", tokens[i].token},
                                    {"slotNumber", i},
                                    {"metaData", mark},
                                    {"data", {{{"name", "a"}, {"state", mark}}, {{"name", "b"}, {"state", mark}}}}});
                }
                if (!counted) ++me.inFlight;
                if (counted && counted->value("status", "") != "ok") me.refused = true;
                if (counted && counted->value("status", "") == "ok") ++me.counted;
                if (saved && saved->value("status", "") == "ok") {
                    me.lastSaved = mark;
                    if (moved) ++me.savesAfterKill;
                } else if (saved) {
                    me.refused = true;
                }
                ++answered;
                // Cut off: the first gateway is gone; go on at the second.
                if (!counted || !saved) moved = true;
                if (killed && !moved) moved = true;
            }
        });
    }
    while (answered < kClients * kRounds / 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    first->Kill();
    killed = true;
    for (auto& client : clients) client.join();

    int counted = 0;
    int inFlight = 0;
    for (int i = 0; i < kClients; ++i) {
        const Client& me = results[i];
        EXPECT_FALSE(me.refused) << "client " << i;
        ASSERT_GT(me.savesAfterKill, 0) << "client " << i << " wrote nothing through the second gateway";
        counted += me.counted;
        inFlight += me.inFlight;
        EXPECT_EQ(Must(CallAt(*second, "AppState", "getAppStates", {{"token", tokens[i].token}}))
                      .at("slots")
                      .at(i)
                      .at("metadata"),
                  me.lastSaved);
        for (const char* name : {"a", "b"}) {
            EXPECT_EQ(Must(CallAt(*second, "AppState", "loadAppState",
                                  {{"token", tokens[i].token}, {"slotNumber", i}, {"resourceName", name}}))
                          .at("state"),
                      Json(Gateway::Base64(me.lastSaved)))
                << "client " << i << " state " << name;
        }
    }
    int count =
        Must(CallAt(*second, "Metric", "getCounter", {{"token", tokens[0].token}, {"key", "tahy"}})).at("count");
    EXPECT_GE(count, counted) << "an answered increment was lost";
    EXPECT_LE(count, counted + inFlight);
}

TEST_P(Engines, ASchemaNewerThanTheGatewayKnowsIsRefusedAndLeftAsItIs) {
    {
        Gateway::Store store(db);
        store.Db().Execute("UPDATE schema_version SET version = 99");
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--port", "0", "--db", db}, {"seed", "--db", db, "--user", "petr", "--password", "jiné-heslo"}}) {
        Finished run = RunProgram(args, folder.path);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.err.find("schema version 99, newer than this gateway knows (2)"), std::string::npos) << run.err;
    }
    auto database = Gateway::Database::Open(db);
    auto version = database->Prepare("SELECT version FROM schema_version");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.ColumnInt(0), 99);
    auto users = database->Prepare("SELECT COUNT(*) FROM users");
    ASSERT_TRUE(users.Step());
    EXPECT_EQ(users.ColumnInt(0), 1);
}

// A file the previous version wrote: the same tables, without the schema's version.
TEST(GatewayMigration, APreviousVersionsFileIsTakenOnWithAllItHolds) {
    TempFolder folder;
    const std::string db = (folder.path / "gateway.db").string();
    Finished seed = RunProgram({"seed", "--db", db, "--user", kUser, "--password", kPassword}, folder.path);
    ASSERT_EQ(seed.exitCode, 0) << seed.err;
    std::string token;
    {
        Program gateway(db, folder.path / "old.err");
        token = Must(CallAt(gateway, "Token", "createToken", {{"appUuid", LastLine(seed.out)}}))
                    .at("flashvars")
                    .at("token");
        ASSERT_EQ(Must(CallAt(gateway, "Token", "login", {{"token", token}, {"login", kUser}, {"password", kPassword}}))
                      .value("status", ""),
                  "ok");
        ASSERT_EQ(Must(CallAt(gateway, "AppState", "saveAppState",
                              {{"token", token}, {"slotNumber", 1}, {"data", {{{"name", "x"}, {"state", "ahoj"}}}}}))
                      .value("status", ""),
                  "ok");
        ASSERT_EQ(gateway.Stop(), 0);
    }
    Gateway::Database::Open(db)->Execute("DROP TABLE schema_version");

    Program gateway(db, folder.path / "new.err");
    EXPECT_EQ(Must(CallAt(gateway, "Token", "getStatus", {{"token", token}})).at("tokenStatus"), "logged");
    EXPECT_EQ(
        Must(CallAt(gateway, "AppState", "loadAppState", {{"token", token}, {"slotNumber", 1}, {"resourceName", "x"}}))
            .at("state"),
        Gateway::Base64("ahoj"));
    EXPECT_EQ(Gateway::Store(db).SchemaVersion(), Gateway::Store::kSchemaVersion);
}

}  // namespace

namespace {

TEST(GatewayAddress, SqliteBeforeAPathNamesThatFile) {
    TempFolder folder;
    const std::string path = (folder.path / "g.db").string();
    Finished seed =
        RunProgram({"seed", "--db", "sqlite:" + path, "--user", kUser, "--password", kPassword}, folder.path);
    ASSERT_EQ(seed.exitCode, 0) << seed.err;
    EXPECT_TRUE(Gateway::Store(path).FindUserForLogin(kUser).has_value());
}

}  // namespace
