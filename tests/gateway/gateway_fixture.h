#pragma once

#include "gateway_process.h"
#include "postgres_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GatewayTesting {

// A seeded database with one user, and a gateway serving it: an SQLite file in the test's folder,
// or a fresh database on the binary's PostgreSQL server when the run is for that engine.
class GatewayTest : public ::testing::Test {
protected:
    static constexpr const char* kUser = "Anna Nováková";
    static constexpr const char* kPassword = "kočka-v-okně-7";

    void SetUp() override { StartWith({}); }

    void TearDown() override {
        if (gateway) {
            EXPECT_EQ(gateway->Stop(), 0) << "the gateway did not end cleanly:\n" << gateway->Log();
        }
    }

    void StartWith(const std::vector<std::string>& extra) {
        signal(SIGPIPE, SIG_IGN);
        if (OnPostgres()) {
            PostgresServer* server = PostgresServer::Get();
            if (server == nullptr) GTEST_SKIP() << PostgresServer::Missing();
            db = server->NewDatabase();
        } else {
            db = folder.path / "gateway.db";
        }
        Finished seed =
            RunProgram({"seed", "--db", db.string(), "--user", kUser, "--password", kPassword}, folder.path);
        ASSERT_EQ(seed.exitCode, 0) << seed.err;
        uuid = LastLine(seed.out);
        gateway = std::make_unique<Gateway>(db, folder.path / "gateway.err", extra);
    }

    // Posts one request envelope and returns the response's first data record.
    Json Call(const std::string& service, const std::string& target, const Record& data) {
        auto result = gateway->Post("/rest/" + service + "/amfJson", Envelope(target, data));
        if (!result) {
            ADD_FAILURE() << service << " " << target << ": no answer";
            return Json::object();
        }
        EXPECT_EQ(result->status, 200) << result->body;
        Json response = Json::parse(result->body, nullptr, false);
        EXPECT_TRUE(response.is_object()) << result->body;
        if (!response.is_object()) return Json::object();
        EXPECT_EQ(response.value("version", 0), 3);
        EXPECT_EQ(response.at("headers"), Json::array());
        lastData = Record::parse(result->body).at("bodies").at(0).at("data").at(0);
        return response.at("bodies").at(0).at("data").at(0);
    }

    // The last call's data record with its keys in the order the gateway wrote them.
    const Record& LastData() const { return lastData; }

    struct Token {
        std::string token;
        std::int32_t sessionTicket = 0;
    };

    Token NewToken() {
        Json data = Call(
            "Token", "createToken",
            {{"appUuid", uuid}, {"posterEnabled", false}, {"closeButtonEnabled", false}, {"controllerEnabled", false}});
        return {data.at("flashvars").at("token").get<std::string>(),
                data.at("flashvars").at("sessionTicket").get<std::int32_t>()};
    }

    std::string LoginStatus(const std::string& token, const std::string& user, const std::string& password) {
        return Call("Token", "login", {{"token", token}, {"login", user}, {"password", password}, {"loginOnWeb", true}})
            .value("status", "");
    }

    Token SignedIn() {
        Token token = NewToken();
        EXPECT_EQ(LoginStatus(token.token, kUser, kPassword), "ok");
        return token;
    }

    TempFolder folder;
    std::filesystem::path db;
    std::string uuid;
    std::unique_ptr<Gateway> gateway;
    Record lastData;
};

}  // namespace GatewayTesting
