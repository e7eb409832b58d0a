#pragma once
// The services client as the program runs it: a real engine with the application root, the
// libcurl transport pumped by the frame, and the real dejiny-gateway on a free loopback port with
// a seeded application and user. Every hub of the seventeen operations is listened to from the
// start, so a test calls an operation, steps frames until its result arrives and reads it.
#include "gateway/gateway_process.h"
#include "gateway/postgres_server.h"

#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/app_config.h"
#include "halvorn/network/app_state.h"
#include "halvorn/network/data/credentials.h"
#include "halvorn/network/events/events.h"
#include "halvorn/network/metric.h"
#include "halvorn/network/ranking.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/network/server_status.h"
#include "halvorn/network/token.h"
#include "platform/desktop/curl_transport.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ServicesTesting {

using namespace Halvorn::Network;
using namespace Halvorn::Network::Events;
using Halvorn::Core::Pomvik;
using Halvorn::Network::Data::Credentials;

// What every hub's response begins with.
struct Common {
    ResultStatus eventStatus = ResultStatus::Ok;
    std::optional<std::string> status;
    std::optional<std::string> error;
    std::int64_t code = 0;
};

template <class R>
Common CommonOf(const R& r) {
    return {r.eventStatus, r.status, r.error, r.code};
}

// The results a hub raised in this test, in order.
template <class Hub>
std::vector<typename Hub::Response>& Results() {
    static std::vector<typename Hub::Response> results;
    return results;
}

template <class Hub>
void Listen() {
    Results<Hub>().clear();
    Hub::AddEventListener(typename Hub::Type{}, [](const typename Hub::Response& r) { Results<Hub>().push_back(r); });
}

// A loopback port where nobody listens.
inline int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

class ServicesTest : public ::testing::Test {
protected:
    static constexpr const char* kUuid = "5c0ffee0-1234-4abc-8def-0123456789ab";
    static constexpr const char* kUser = "Eliška Dvořáková";
    static constexpr const char* kPassword = "pes-na-zahradě-42";
    static constexpr std::int32_t kSwitchTokenKey = 918273645;

    void SetUp() override {
        // The gateway's engine: its SQLite file, or with DEJINY_TEST_DB=postgresql a database on
        // the binary's PostgreSQL server.
        db = folder.path / "gateway.db";
        if (GatewayTesting::OnPostgres()) {
            auto* server = GatewayTesting::PostgresServer::Get();
            if (server == nullptr) GTEST_SKIP() << GatewayTesting::PostgresServer::Missing();
            db = server->NewDatabase();
        }
        GatewayTesting::Finished seed = GatewayTesting::RunProgram(
            {"seed", "--db", db.string(), "--user", kUser, "--password", kPassword, "--uuid", kUuid}, folder.path);
        ASSERT_EQ(seed.exitCode, 0) << seed.err;
        ASSERT_EQ(GatewayTesting::LastLine(seed.out), kUuid);
        gateway = std::make_unique<GatewayTesting::Gateway>(db, folder.path / "gateway.err");

        UseHost("127.0.0.1:" + std::to_string(gateway->port));
        UseTimeouts(std::chrono::seconds(10), std::chrono::seconds(30));
        MakeRoot(RestAPI::NetworkServices::Enabled);
        ListenToEveryHub();
        log.Clear();
    }

    void TearDown() override {
        // Connections kept alive would hold the gateway's stop for its keep-alive time.
        engine.Http().SetTransport(nullptr);
        if (gateway) {
            EXPECT_EQ(gateway->Stop(), 0) << "the gateway did not end cleanly:\n" << gateway->Log();
        }
    }

    // The test host of the services settings; the production host cannot be resolved.
    void UseHost(const std::string& testHost) {
        ServicesSettings settings;
        settings.productionHost = "nonexistent.invalid";
        settings.testHost = testHost;
        settings.connectTimeout = connectTimeout;
        settings.totalTimeout = totalTimeout;
        RestAPI::UseSettings(settings);
    }

    void UseTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
        connectTimeout = connect;
        totalTimeout = total;
        platform::HttpSettings curl;
        curl.connectTimeout = connect;
        curl.totalTimeout = total;
        engine.Http().SetTransport(std::make_unique<platform::CurlTransport>(curl));
    }

    // The root as the start scene makes it; with services enabled on the desktop it makes the
    // gateway in its phone/desktop form, which attaches the six services.
    void MakeRoot(RestAPI::NetworkServices services, const std::string& uuid = kUuid) {
        root = &engine.CreateObject("Pomvik");
        root->Add<Pomvik>([&](Pomvik& p) {
            p.applicationConfig.emplace();
            p.applicationConfig->verbose = true;
            p.applicationConfig->networkServises = services;
            p.applicationConfig->serverMobileAndEditor = RestAPI::TargetServer::Test;
            p.applicationConfig->UUID = uuid;
            p.applicationConfig->switchTokenKey = kSwitchTokenKey;
        });
    }

    static void ListenToEveryHub() {
        Listen<Token_CreateTokenEvent>();
        Listen<Token_GetStatusEvent>();
        Listen<Token_KillTokenEvent>();
        Listen<Token_LoginEvent>();
        Listen<Token_CreateSwitchUserTokenEvent>();
        Listen<Token_ApplySwitchUserTokenEvent>();
        Listen<Token_UpdateSwitchUserTokensEvent>();
        Listen<AppConfig_GetAppConfigEvent>();
        Listen<ServerStatus_GetServerStatusEvent>();
        Listen<AppState_GetAppStatesEvent>();
        Listen<AppState_SaveAppStateEvent>();
        Listen<AppState_LoadAppStateEvent>();
        Listen<AppState_RemoveAppStateEvent>();
        Listen<Ranking_GetRankingEvent>();
        Listen<Ranking_SaveRankEvent>();
        Listen<Metric_GetCounterEvent>();
        Listen<Metric_IncrementCounterEvent>();
    }

    // How many results every hub has raised so far.
    static size_t TotalResults() {
        return Results<Token_CreateTokenEvent>().size() + Results<Token_GetStatusEvent>().size() +
               Results<Token_KillTokenEvent>().size() + Results<Token_LoginEvent>().size() +
               Results<Token_CreateSwitchUserTokenEvent>().size() + Results<Token_ApplySwitchUserTokenEvent>().size() +
               Results<Token_UpdateSwitchUserTokensEvent>().size() + Results<AppConfig_GetAppConfigEvent>().size() +
               Results<ServerStatus_GetServerStatusEvent>().size() + Results<AppState_GetAppStatesEvent>().size() +
               Results<AppState_SaveAppStateEvent>().size() + Results<AppState_LoadAppStateEvent>().size() +
               Results<AppState_RemoveAppStateEvent>().size() + Results<Ranking_GetRankingEvent>().size() +
               Results<Ranking_SaveRankEvent>().size() + Results<Metric_GetCounterEvent>().size() +
               Results<Metric_IncrementCounterEvent>().size();
    }

    // Steps 1/60 s frames until the predicate holds; false after `limit` of wall time.
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(40)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Steps until the hub has raised `count` results in all, and returns the last.
    template <class Hub>
    typename Hub::Response Await(size_t count = 1) {
        const bool arrived = StepUntil([&] { return Results<Hub>().size() >= count; });
        EXPECT_TRUE(arrived) << "no result arrived";
        if (!arrived || Results<Hub>().empty()) return {};
        EXPECT_EQ(Results<Hub>().size(), count) << "more results than calls";
        return Results<Hub>().back();
    }

    // A few more frames, for "nothing else is raised".
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Fault(const std::string& service, const std::string& target, const std::string& kind, int value = 0,
               int count = 1) {
        // An empty service or target matches any.
        GatewayTesting::Json fault = {{"kind", kind}, {"count", count}};
        if (!service.empty()) fault["service"] = service;
        if (!target.empty()) fault["target"] = target;
        if (kind == "status" || kind == "stall") fault["value"] = value;
        auto result = gateway->Post("/_faults", fault.dump());
        ASSERT_TRUE(result) << "the gateway took no fault";
        ASSERT_LT(result->status, 300) << result->body;
    }

    void ClearFaults() { gateway->Client().Delete("/_faults"); }

    // A token of the seeded application, in RestAPI::Token.
    std::string NewToken() {
        const size_t before = Results<Token_CreateTokenEvent>().size();
        RestAPI::TokenService()->CreateToken(RestAPI::UUID());
        const auto r = Await<Token_CreateTokenEvent>(before + 1);
        EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
        return RestAPI::Token().value_or("");
    }

    // A token with the seeded user signed in.
    std::string SignedIn() {
        const std::string token = NewToken();
        const size_t before = Results<Token_LoginEvent>().size();
        RestAPI::TokenService()->Login(std::make_shared<Credentials>(kUser, kPassword), token, true);
        EXPECT_EQ(Await<Token_LoginEvent>(before + 1).eventStatus, ResultStatus::Ok);
        return token;
    }

    GatewayTesting::TempFolder folder;
    std::filesystem::path db;
    std::unique_ptr<GatewayTesting::Gateway> gateway;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    engine::CaptureSink log;
    engine::Engine engine;
    engine::GameObject* root = nullptr;
};

}  // namespace ServicesTesting
