// HTTP exchanges awaited by routines, over the desktop's libcurl transport, against a real server
// on loopback in this process.
//   SequentialPosts: one POST after another, frames stepped back to back: the time per call.
//   SequentialPostsAtFramePace: the same with 1 ms between frames, so that a pump is never an
//     idle poll repeated thousands of times: the transport's own share of a call (its Start and
//     every pump until the answer is read: building the transfer, curl's work, the socket calls).
//   HundredInFlight: 100 POSTs started at once: the time until all have answered, and the longest
//     pump, the most a frame is held up by the transport.
// Pumps are timed twice: on the wall clock, and on the thread's CPU clock, which leaves out the
// time the thread was not running at all (a busy machine preempts it in the middle of anything).
#include "engine/engine.h"
#include "engine/http.h"
#include "platform/desktop/curl_transport.h"
#include "support/loopback_http_server.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
using namespace engine;

double WallMicros() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double CpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Spent {
    double wall = 0;
    double cpu = 0;
};

// The real transport, with both stopwatches around each of its calls.
class TimedTransport final : public HttpTransport {
public:
    TimedTransport() : inner_(std::make_unique<platform::CurlTransport>()) {}
    void Start(HttpExchangeId id, const HttpRequest& request) override {
        const Spent begin{WallMicros(), CpuMicros()};
        inner_->Start(id, request);
        starts.push_back({WallMicros() - begin.wall, CpuMicros() - begin.cpu});
    }
    void Cancel(HttpExchangeId id) override { inner_->Cancel(id); }
    void Pump(const HttpReport& report) override {
        const Spent begin{WallMicros(), CpuMicros()};
        inner_->Pump(report);
        pumps.push_back({WallMicros() - begin.wall, CpuMicros() - begin.cpu});
    }
    size_t InFlight() const override { return inner_->InFlight(); }

    std::vector<Spent> starts;
    std::vector<Spent> pumps;

private:
    std::unique_ptr<platform::CurlTransport> inner_;
};

double Sum(const std::vector<Spent>& all, double Spent::*clock) {
    double total = 0;
    for (const Spent& s : all) total += s.*clock;
    return total;
}
double Quantile(const std::vector<Spent>& all, double Spent::*clock, double q) {
    if (all.empty()) return 0;
    std::vector<double> values;
    values.reserve(all.size());
    for (const Spent& s : all) values.push_back(s.*clock);
    std::sort(values.begin(), values.end());
    return values[size_t(q * double(values.size() - 1))];
}

class Caller : public Component {
public:
    std::optional<HttpResponse> response;
    void Call(const std::string& url, std::string body) {
        response.reset();
        StartRoutine(Exchange(url, std::move(body)));
    }

private:
    Routine Exchange(std::string url, std::string body) {
        std::vector<HttpHeader> headers = {{"Content-Type", "application/json"}};
        response = co_await Http().Post(std::move(url), std::move(body), std::move(headers));
    }
};

const std::string kBody = R"({"version":3,"headers":[],"bodies":[{"targetURI":"getServerStatus","responseURI":"/1",)"
                          R"("data":[{"token":"0123456789abcdef0123456789abcdef"}]}]})";

void Sequential(benchmark::State& state, std::chrono::microseconds between) {
    testing_support::LoopbackHttpServer server(8);
    Engine engine;
    auto timed = std::make_unique<TimedTransport>();
    TimedTransport& transport = *timed;
    engine.Http().SetTransport(std::move(timed));
    Caller& caller = engine.CreateObject("Caller").AddComponent<Caller>();
    const std::string url = server.Url("/echo");
    long failures = 0;
    for (auto _ : state) {
        caller.Call(url, kBody);
        while (!caller.response) {
            if (between.count() > 0) std::this_thread::sleep_for(between);
            engine.Step(1.0 / 60.0);
        }
        if (caller.response->networkError || caller.response->code != 200) ++failures;
    }
    const double calls = double(state.iterations());
    state.counters["frames_per_call"] = double(transport.pumps.size()) / calls;
    state.counters["transport_us_per_call"] =
        (Sum(transport.starts, &Spent::wall) + Sum(transport.pumps, &Spent::wall)) / calls;
    state.counters["transport_cpu_us_per_call"] =
        (Sum(transport.starts, &Spent::cpu) + Sum(transport.pumps, &Spent::cpu)) / calls;
    state.counters["start_us"] = Sum(transport.starts, &Spent::wall) / calls;
    state.counters["failures"] = double(failures);
}

void SequentialPosts(benchmark::State& state) { Sequential(state, std::chrono::microseconds(0)); }
void SequentialPostsAtFramePace(benchmark::State& state) { Sequential(state, std::chrono::microseconds(1000)); }
BENCHMARK(SequentialPosts)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SequentialPostsAtFramePace)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void HundredInFlight(benchmark::State& state) {
    testing_support::LoopbackHttpServer server(128);
    Engine engine;
    auto timed = std::make_unique<TimedTransport>();
    TimedTransport& transport = *timed;
    engine.Http().SetTransport(std::move(timed));
    std::vector<Caller*> callers;
    for (int i = 0; i < 100; ++i)
        callers.push_back(&engine.CreateObject("Caller " + std::to_string(i)).AddComponent<Caller>());
    const std::string url = server.Url("/echo");
    long failures = 0;
    for (auto _ : state) {
        for (Caller* c : callers) c->Call(url, kBody);
        auto waiting = [&] {
            return std::any_of(callers.begin(), callers.end(), [](const Caller* c) { return !c->response; });
        };
        while (waiting()) {
            std::this_thread::sleep_for(std::chrono::microseconds(1000));
            engine.Step(1.0 / 60.0);
        }
        for (const Caller* c : callers)
            if (c->response->networkError || c->response->code != 200) ++failures;
    }
    state.counters["frames_per_batch"] = double(transport.pumps.size()) / double(state.iterations());
    state.counters["pump_median_us"] = Quantile(transport.pumps, &Spent::wall, 0.5);
    state.counters["pump_longest_us"] = Quantile(transport.pumps, &Spent::wall, 1.0);
    state.counters["pump_cpu_p99_us"] = Quantile(transport.pumps, &Spent::cpu, 0.99);
    state.counters["pump_cpu_longest_us"] = Quantile(transport.pumps, &Spent::cpu, 1.0);
    state.counters["start_us"] = Sum(transport.starts, &Spent::wall) / double(transport.starts.size());
    state.counters["failures"] = double(failures);
}
BENCHMARK(HundredInFlight)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
