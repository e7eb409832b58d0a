// dejiny-gateway: the local stand-in for the maker's game service gateway.
//
//   dejiny-gateway --port P --db FILE [--token-ttl SECONDS] [--static FOLDER] [--faults]
//   dejiny-gateway seed --db FILE --user NAME --password PW [--uuid UUID]

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "secrets.h"
#include "server.h"
#include "service.h"
#include "store.h"

namespace {

constexpr const char* kUsage =
    "usage: dejiny-gateway --port P --db FILE [--token-ttl SECONDS] [--static FOLDER] [--faults] | "
    "dejiny-gateway seed --db FILE --user NAME --password PW [--uuid UUID]";
constexpr std::int64_t kDefaultTokenTtl = 24 * 60 * 60;
constexpr std::int64_t kMaxTokenTtl = 10LL * 365 * 24 * 60 * 60;

int Usage() {
    std::cerr << kUsage << "\n";
    return 2;
}

std::optional<std::int64_t> Number(const std::string& text, std::int64_t lowest, std::int64_t highest) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

// Options as "--name value" pairs, and flags alone (kept with an empty value); none when an
// option is unknown, repeated or lacks its value.
std::optional<std::map<std::string, std::string>> Options(const std::vector<std::string>& args,
                                                          const std::vector<std::string>& known,
                                                          const std::vector<std::string>& flags = {}) {
    std::map<std::string, std::string> options;
    for (std::size_t i = 0; i < args.size();) {
        bool isKnown = false;
        bool isFlag = false;
        for (const auto& name : known) isKnown = isKnown || args[i] == name;
        for (const auto& name : flags) isFlag = isFlag || args[i] == name;
        if (options.count(args[i]) != 0) return std::nullopt;
        if (isFlag) {
            options[args[i]] = "";
            i += 1;
            continue;
        }
        if (!isKnown || i + 1 >= args.size()) return std::nullopt;
        options[args[i]] = args[i + 1];
        i += 2;
    }
    return options;
}

bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

int Seed(const std::vector<std::string>& args) {
    auto options = Options(args, {"--db", "--user", "--password", "--uuid"});
    if (!options || options->count("--db") == 0 || options->count("--user") == 0 || options->count("--password") == 0) {
        return Usage();
    }
    const std::string& user = options->at("--user");
    const std::string& password = options->at("--password");
    if (user.empty() || password.empty() || !IsUtf8(user)) {
        std::cerr << "dejiny-gateway: the user name and the password must be non-empty (the name in UTF-8)\n";
        return Usage();
    }
    std::optional<std::string> uuid;
    if (options->count("--uuid") != 0) {
        uuid = Gateway::CanonicalUuid(options->at("--uuid"));
        if (!uuid) {
            std::cerr << "dejiny-gateway: --uuid must be a UUID such as 12345678-9abc-4def-8123-456789abcdef\n";
            return Usage();
        }
    }

    Gateway::Store store(options->at("--db"));
    Gateway::Transaction transaction(store.Db());
    auto app = uuid ? store.FindApplication(*uuid) : store.OldestApplication();
    bool appCreated = !app;
    if (!app) app = store.CreateApplication(uuid ? *uuid : Gateway::RandomUuid());
    bool userCreated = store.PutUser(user, password);
    transaction.Commit();
    std::cout << "application " << app->name << " " << (appCreated ? "created" : "present") << "\n";
    std::cout << "user " << user << " " << (userCreated ? "created" : "given the new password") << "\n";
    std::cout << app->uuid << std::endl;
    return 0;
}

int Serve(const std::vector<std::string>& args) {
    auto options = Options(args, {"--port", "--db", "--token-ttl", "--static"}, {"--faults"});
    if (!options || options->count("--port") == 0 || options->count("--db") == 0) return Usage();
    auto port = Number(options->at("--port"), 0, 65535);
    std::optional<std::int64_t> ttl = kDefaultTokenTtl;
    if (options->count("--token-ttl") != 0) ttl = Number(options->at("--token-ttl"), 1, kMaxTokenTtl);
    if (!port || !ttl) return Usage();
    std::optional<std::filesystem::path> staticFolder;
    if (options->count("--static") != 0) {
        std::error_code error;
        staticFolder = std::filesystem::absolute(options->at("--static"), error);
        if (error || !std::filesystem::is_directory(*staticFolder, error)) {
            std::cerr << "dejiny-gateway: --static needs a folder to serve; " << options->at("--static")
                      << " is none\n";
            return Usage();
        }
    }

    // SIGINT and SIGTERM are taken by one thread of ours (below), so blocking them must come
    // before the HTTP workers start and inherit the mask. A write to a dropped client must not end us.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    Gateway::Store store(options->at("--db"));
    Gateway::Service service(store, *ttl);
    Gateway::Server server(service,
                           options->count("--faults") != 0 ? Gateway::Switchboard::On : Gateway::Switchboard::Off);
    if (staticFolder) server.ServeStatic(*staticFolder);
    int bound = server.Bind(static_cast<int>(*port));
    if (bound < 0) {
        std::cerr << "dejiny-gateway: cannot listen on 127.0.0.1:" << *port << "\n";
        return 1;
    }
    std::thread stopper([&server, &stopSignals] {
        int signalNumber = 0;
        sigwait(&stopSignals, &signalNumber);
        server.Stop();
    });
    // A test fixture waits for this line to learn the port.
    std::cout << "listening on 127.0.0.1:" << bound << std::endl;
    bool served = server.Serve();
    // Serving can also end without a signal; wake the stopper so it can be joined. The signal is
    // blocked everywhere else, so only its sigwait takes it (or it stays pending, harmlessly, when
    // the stopper is already done).
    kill(getpid(), SIGTERM);
    stopper.join();
    Gateway::Log("stopped");
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage << "\n";
        return 0;
    }
    try {
        Gateway::InitSecrets();
        if (!args.empty() && args[0] == "seed") return Seed({args.begin() + 1, args.end()});
        return Serve(args);
    } catch (const std::exception& fault) {
        std::cerr << "dejiny-gateway: " << fault.what() << "\n";
        return 1;
    }
}
