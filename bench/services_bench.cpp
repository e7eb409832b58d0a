// The services client against the real local gateway, on loopback, over the libcurl transport.
//   SequentialServerStatus: 1,000 GetServerStatus round trips, one after another, frames stepped
//     back to back. Per call: the whole round trip, and the client's own share: the operation's
//     call and the frame that reads the answer, without the transport's Start and pumps (so what
//     is left is building the records and the JSON text, the HTTP request, the routine, parsing the
//     answer and raising the result).
//   ClientShareOnly: the same work without any network: build the request text and the HTTP
//     request, parse a real answer of the gateway, fill the hub's response and raise it.
//   HundredInFlight: 100 calls started at once; all must complete. The longest pump and the
//     longest frame: the most a frame is held up.
#include "gateway/gateway_process.h"

#include "engine/engine.h"
#include "engine/http.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/events/server_status_events.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/network/server_status.h"
#include "platform/desktop/curl_transport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace Halvorn::Network;
using Hub = Events::ServerStatus_GetServerStatusEvent;

double Micros() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The real transport, with a stopwatch around each of its calls.
class TimedTransport final : public engine::HttpTransport {
public:
    void Start(engine::HttpExchangeId id, const engine::HttpRequest& request) override {
        const double begin = Micros();
        inner.Start(id, request);
        spent += Micros() - begin;
    }
    void Cancel(engine::HttpExchangeId id) override { inner.Cancel(id); }
    void Pump(const engine::HttpReport& report) override {
        const double begin = Micros();
        inner.Pump(report);
        const double took = Micros() - begin;
        spent += took;
        longestPump = std::max(longestPump, took);
    }
    size_t InFlight() const override { return inner.InFlight(); }

    platform::CurlTransport inner;
    double spent = 0;  // microseconds inside the transport since the last reset
    double longestPump = 0;
};

// A seeded gateway on a free port and an engine with the root and its services, as the program has.
struct Rig {
    Rig() {
        GatewayTesting::Finished seed =
            GatewayTesting::RunProgram({"seed", "--db", (folder.path / "g.db").string(), "--user", "bench",
                                        "--password", "bench-pw", "--uuid", "5c0ffee0-1234-4abc-8def-0123456789ab"},
                                       folder.path);
        if (seed.exitCode != 0) throw std::runtime_error("seed failed: " + seed.err);
        gateway = std::make_unique<GatewayTesting::Gateway>(folder.path / "g.db", folder.path / "g.err");
        ServicesSettings settings;
        settings.productionHost = "nonexistent.invalid";
        settings.testHost = "127.0.0.1:" + std::to_string(gateway->port);
        settings.connectTimeout = std::chrono::seconds(10);
        settings.totalTimeout = std::chrono::seconds(30);
        RestAPI::UseSettings(settings);
        auto timed = std::make_unique<TimedTransport>();
        transport = timed.get();
        engine.Http().SetTransport(std::move(timed));
        engine.CreateObject("Pomvik").Add<Halvorn::Core::Pomvik>([](Halvorn::Core::Pomvik& p) {
            p.applicationConfig.emplace();
            p.applicationConfig->networkServises = RestAPI::NetworkServices::Enabled;
            p.applicationConfig->serverMobileAndEditor = RestAPI::TargetServer::Test;
            p.applicationConfig->UUID = "5c0ffee0-1234-4abc-8def-0123456789ab";
        });
        Hub::AddEventListener(Hub::Type::GetServerStatus, [this](const Hub::Response& r) {
            ++arrived;
            ok += r.eventStatus == Events::ResultStatus::Ok ? 1 : 0;
        });
    }

    GatewayTesting::TempFolder folder;
    std::unique_ptr<GatewayTesting::Gateway> gateway;
    engine::Engine engine;
    TimedTransport* transport = nullptr;
    size_t arrived = 0;
    size_t ok = 0;
};

void SequentialServerStatus(benchmark::State& state) {
    Rig rig;
    ServerStatus* service = RestAPI::ServerStatusService();
    const int calls = 1000;
    double roundTrips = 0;
    double clientShare = 0;
    double idleFrames = 0;
    double idleCount = 0;
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i) {
            const size_t before = rig.arrived;
            const double start = Micros();
            rig.transport->spent = 0;
            service->GetServerStatus("bench-token");
            double client = Micros() - start - rig.transport->spent;
            while (rig.arrived == before) {
                rig.transport->spent = 0;
                const double frameStart = Micros();
                rig.engine.Step(1.0 / 60.0);
                const double ownWork = Micros() - frameStart - rig.transport->spent;
                // Only the frame that read the answer did the client's work; the others show what an
                // empty frame of the engine costs, which is not the client's.
                if (rig.arrived != before) {
                    client += ownWork;
                } else {
                    idleFrames += ownWork;
                    ++idleCount;
                }
            }
            roundTrips += Micros() - start;
            clientShare += client;
        }
    }
    if (rig.ok != rig.arrived) state.SkipWithError("a call did not end Ok");
    const double n = double(calls) * double(state.iterations());
    state.counters["round_trip_us"] = roundTrips / n;
    const double emptyFrame = idleCount > 0 ? idleFrames / idleCount : 0;
    state.counters["client_share_us"] = clientShare / n;
    state.counters["client_share_net_us"] = clientShare / n - emptyFrame;
    state.counters["empty_frame_us"] = emptyFrame;
    state.counters["calls"] = n;
}
BENCHMARK(SequentialServerStatus)->Iterations(1)->Unit(benchmark::kMillisecond);

// The client's work on one call with no network at all.
class Client final : public ServiceBase {
public:
    engine::HttpRequest Build() const { return Request(ServerStatus_GetServerStatus::Request("bench-token")); }
    static void ReadAndRaise(const std::string& answer) {
        const auto data = ServerStatus_GetServerStatus::FirstData(ServerStatus_GetServerStatus::Response(answer));
        Hub::Response response;
        response.status = data.status;
        response.code = 200;
        response.milliseconds = data.now;
        response.dateTime = DateTime::FromUnixMilliseconds(data.now);
        Hub::InvokeEvent(Hub::Type::GetServerStatus, std::move(response));
    }

protected:
    std::string Service() const override { return "ServerStatus"; }
};

void ClientShareOnly(benchmark::State& state) {
    Rig rig;
    auto answer = rig.gateway->Post("/rest/ServerStatus/amfJson",
                                    GatewayTesting::Envelope("getServerStatus", {{"token", "bench-token"}}));
    if (!answer) {
        state.SkipWithError("the gateway did not answer");
        return;
    }
    Client& client = rig.engine.CreateObject("Client").AddComponent<Client>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.Build());
        Client::ReadAndRaise(answer->body);
    }
}
BENCHMARK(ClientShareOnly)->Unit(benchmark::kMicrosecond);

void HundredInFlight(benchmark::State& state) {
    Rig rig;
    ServerStatus* service = RestAPI::ServerStatusService();
    double longestFrame = 0;
    for (auto _ : state) {
        const size_t before = rig.arrived;
        rig.transport->longestPump = 0;
        for (int i = 0; i < 100; ++i) service->GetServerStatus("bench-token");
        while (rig.arrived < before + 100) {
            const double frameStart = Micros();
            rig.engine.Step(1.0 / 60.0);
            longestFrame = std::max(longestFrame, Micros() - frameStart);
        }
    }
    if (rig.ok != rig.arrived) state.SkipWithError("a call did not end Ok");
    state.counters["longest_pump_us"] = rig.transport->longestPump;
    state.counters["longest_frame_us"] = longestFrame;
}
BENCHMARK(HundredInFlight)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
