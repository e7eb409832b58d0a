// The local gateway under load, on loopback: requests per second and the 99th percentile of the
// latency for GetServerStatus, a save and a login, with 1, 8 and 64 clients at once, for SQLite
// with one gateway process and PostgreSQL with one and with four (each client sticks to one
// process, the clients spread over them); then the gateway's peak memory under 200 logins at
// once, and GetServerStatus's latency from another client during that burst.
//
//   gateway_bench [--seconds S]   (each measurement runs S seconds, 1.5 by default)
//
// PostgreSQL runs on a server of the benchmark's own in a temporary folder (as the tests' does);
// without Debian's postgresql installed only SQLite is measured.

#include "gateway/gateway_process.h"
#include "gateway/postgres_server.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using GatewayTesting::Envelope;
using GatewayTesting::Json;
using GatewayTesting::Record;
using Program = GatewayTesting::Gateway;
using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "heslo-pro-mereni-1";
// Client i signs in as user i % kUsers: saves of different children meet on no row, as in a class.
constexpr int kUsers = 64;

std::string UserName(int client) { return "mereni-" + std::to_string(client % kUsers); }

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Figures {
    double perSecond = 0;
    double p99Ms = 0;
    int failures = 0;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

// One client: its own kept-alive connection to one gateway, a token signed in.
class Client {
public:
    Client(const Program& gateway, const std::string& uuid, int number)
        : http_("127.0.0.1", gateway.port), user_(UserName(number)) {
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
        http_.set_read_timeout(std::chrono::seconds(120));
        token_ = Call("Token", "createToken", {{"appUuid", uuid}}).at("flashvars").at("token");
    }

    Json Call(const std::string& service, const std::string& target, const Record& data) {
        auto result = http_.Post("/rest/" + service + "/amfJson", Envelope(target, data), "application/json");
        if (!result || result->status != 200) return Json::object();
        Json response = Json::parse(result->body, nullptr, false);
        if (!response.is_object()) return Json::object();
        return response.at("bodies").at(0).at("data").at(0);
    }

    bool Status() { return Call("ServerStatus", "getServerStatus", {{"token", token_}}).value("status", "") == "ok"; }
    bool Login() {
        return Call("Token", "login", {{"token", token_}, {"login", user_}, {"password", kPassword}})
                   .value("status", "") == "ok";
    }
    bool Save(int round) {
        std::string state(2000, static_cast<char>('a' + round % 26));
        return Call("AppState", "saveAppState",
                    {{"token", token_},
                     {"slotNumber", round % 5},
                     {"metaData", "kolo " + std::to_string(round)},
                     {"data", {{{"name", "hra"}, {"state", state}}}}})
                   .value("status", "") == "ok";
    }

private:
    httplib::Client http_;
    std::string user_;
    std::string token_;
};

enum class Operation { Status, Save, Login };

Figures Measure(const std::vector<std::unique_ptr<Program>>& gateways, const std::string& uuid, Operation operation,
                int clients, double seconds) {
    std::vector<std::unique_ptr<Client>> pool;
    for (int i = 0; i < clients; ++i) {
        pool.push_back(std::make_unique<Client>(*gateways[static_cast<std::size_t>(i) % gateways.size()], uuid, i));
        if (operation == Operation::Save) pool.back()->Login();
    }
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<int> failures{0};
    auto start = Clock::now();
    auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            Client& client = *pool[static_cast<std::size_t>(i)];
            for (int round = 0; Clock::now() < end; ++round) {
                auto before = Clock::now();
                bool ok = operation == Operation::Status ? client.Status()
                          : operation == Operation::Save ? client.Save(round)
                                                         : client.Login();
                latencies[static_cast<std::size_t>(i)].push_back(Seconds(Clock::now() - before) * 1000);
                if (!ok) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    double elapsed = Seconds(Clock::now() - start);
    std::vector<double> all;
    for (const auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
    return {static_cast<double>(all.size()) / elapsed, Percentile(all, 0.99), failures.load()};
}

// The peak resident memory of a process so far, in MiB.
double PeakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

struct Burst {
    double seconds = 0;
    double statusP99Ms = 0;
    double statusMaxMs = 0;
    int statusCalls = 0;
    double peakMiB = 0;
    int failures = 0;
};

// 200 logins at once spread over the gateways, and one more client asking the time meanwhile.
Burst LoginBurst(const std::vector<std::unique_ptr<Program>>& gateways, const std::string& uuid) {
    constexpr int kLogins = 200;
    std::vector<std::unique_ptr<Client>> pool;
    for (int i = 0; i < kLogins; ++i) {
        pool.push_back(std::make_unique<Client>(*gateways[static_cast<std::size_t>(i) % gateways.size()], uuid, i));
    }
    Client watcher(*gateways[0], uuid, 0);
    std::atomic<int> waiting{kLogins};
    std::atomic<bool> go{false};
    std::atomic<int> done{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kLogins; ++i) {
        threads.emplace_back([&, i] {
            --waiting;
            while (!go) std::this_thread::yield();
            if (!pool[static_cast<std::size_t>(i)]->Login()) ++failures;
            ++done;
        });
    }
    while (waiting > 0) std::this_thread::yield();
    auto start = Clock::now();
    go = true;
    std::vector<double> status;
    while (done < kLogins) {
        auto before = Clock::now();
        watcher.Status();
        status.push_back(Seconds(Clock::now() - before) * 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double elapsed = Seconds(Clock::now() - start);
    for (auto& thread : threads) thread.join();
    Burst burst;
    burst.seconds = elapsed;
    burst.statusP99Ms = Percentile(status, 0.99);
    burst.statusMaxMs = status.empty() ? 0 : *std::max_element(status.begin(), status.end());
    burst.statusCalls = static_cast<int>(status.size());
    for (const auto& gateway : gateways) burst.peakMiB += PeakMiB(gateway->Pid());
    burst.failures = failures.load();
    return burst;
}

void Row(const std::string& setup, const char* operation, int clients, const Figures& figures) {
    std::printf("| %-18s | %-15s | %7d | %10.0f | %9.2f |%s\n", setup.c_str(), operation, clients, figures.perSecond,
                figures.p99Ms,
                figures.failures > 0 ? (" " + std::to_string(figures.failures) + " failed").c_str() : "");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 1.5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--seconds") seconds = std::stod(argv[i + 1]);
    }
    signal(SIGPIPE, SIG_IGN);
    GatewayTesting::TempFolder folder;
    struct Setup {
        std::string name;
        bool postgres;
        int processes;
    };
    std::vector<Setup> setups = {{"SQLite, 1 process", false, 1}};
    GatewayTesting::PostgresServer* server = GatewayTesting::PostgresServer::Get();
    if (server != nullptr) {
        setups.push_back({"PostgreSQL, 1 proc", true, 1});
        setups.push_back({"PostgreSQL, 4 proc", true, 4});
    } else {
        std::cout << "PostgreSQL left out: " << GatewayTesting::PostgresServer::Missing() << "\n";
    }
    std::printf("| %-18s | %-15s | %7s | %10s | %9s |\n", "setup", "operation", "clients", "requests/s", "p99 ms");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(20, '-').c_str(), std::string(17, '-').c_str(),
                std::string(9, '-').c_str(), std::string(12, '-').c_str(), std::string(11, '-').c_str());
    std::vector<std::string> bursts;
    for (const Setup& setup : setups) {
        std::string db = setup.postgres ? server->NewDatabase() : (folder.path / "bench.db").string();
        std::string uuid;
        for (int user = 0; user < kUsers; ++user) {
            std::vector<std::string> args = {"seed", "--db", db, "--user", UserName(user), "--password", kPassword};
            if (!uuid.empty()) args.insert(args.end(), {"--uuid", uuid});
            auto seed = GatewayTesting::RunProgram(args, folder.path);
            if (seed.exitCode != 0) {
                std::cerr << "seed failed: " << seed.err << "\n";
                return 1;
            }
            uuid = GatewayTesting::LastLine(seed.out);
        }
        std::vector<std::unique_ptr<Program>> gateways;
        for (int i = 0; i < setup.processes; ++i) {
            // A request log line per call would measure the terminal: it goes to a file.
            gateways.push_back(std::make_unique<Program>(db, folder.path / ("gateway" + std::to_string(i) + ".err"),
                                                         std::vector<std::string>{}, GatewayTesting::Faults::Off));
        }
        Burst burst = LoginBurst(gateways, uuid);
        char line[256];
        std::snprintf(line, sizeof line,
                      "%s: 200 logins at once took %.2f s; GetServerStatus meanwhile p99 %.1f ms, max %.1f ms "
                      "(%d calls); peak memory %.0f MiB (all processes)%s",
                      setup.name.c_str(), burst.seconds, burst.statusP99Ms, burst.statusMaxMs, burst.statusCalls,
                      burst.peakMiB,
                      burst.failures > 0 ? (", " + std::to_string(burst.failures) + " failed").c_str() : "");
        bursts.emplace_back(line);
        for (auto [operation, name] :
             {std::pair{Operation::Status, "GetServerStatus"}, std::pair{Operation::Save, "saveAppState"},
              std::pair{Operation::Login, "login"}}) {
            for (int clients : {1, 8, 64})
                Row(setup.name, name, clients, Measure(gateways, uuid, operation, clients, seconds));
        }
    }
    std::cout << "\n";
    for (const auto& line : bursts) std::cout << line << "\n";
    return 0;
}
