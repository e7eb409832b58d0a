// dejiny-gateway: the local stand-in for the maker's game service gateway.
//
//   dejiny-gateway --port P --db FILE [--config FILE] [--bind ADDRESS] [--token-ttl SECONDS]
//                  [--switch-token-ttl SECONDS] [--login-backoff-ms MS] [--static FOLDER] [--faults]
//   (a config file may give any of port, db, bind and the three lifetimes instead)
//   dejiny-gateway seed --db FILE --user NAME (--password PW | --password-stdin) [--uuid UUID]

#include "gateway/secrets.h"
#include "gateway/server.h"
#include "gateway/service.h"
#include "gateway/store.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: dejiny-gateway --port P --db FILE [--config FILE] [--bind ADDRESS] [--token-ttl SECONDS] "
    "[--switch-token-ttl SECONDS] [--login-backoff-ms MS] [--static FOLDER] [--faults] | "
    "dejiny-gateway seed --db FILE --user NAME (--password PW | --password-stdin) [--uuid UUID]";
constexpr std::int64_t kMaxTokenTtl = 10LL * 365 * 24 * 60 * 60;
constexpr std::int64_t kMaxBackoffMs = 60 * 60 * 1000;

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

// Options as "--name value" pairs, and flags without a value (kept with an empty value); none when
// an option is unknown, repeated or lacks its value.
std::optional<std::map<std::string, std::string>> Options(const std::vector<std::string>& args,
                                                          const std::vector<std::string>& known,
                                                          const std::vector<std::string>& flags = {}) {
    std::map<std::string, std::string> options;
    auto listed = [](const std::vector<std::string>& names, const std::string& arg) {
        for (const auto& name : names) {
            if (arg == name) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (options.count(args[i]) != 0) return std::nullopt;
        if (listed(flags, args[i])) {
            options[args[i]] = "";
            continue;
        }
        if (!listed(known, args[i]) || i + 1 >= args.size()) return std::nullopt;
        options[args[i]] = args[i + 1];
        ++i;
    }
    return options;
}

// The settings a config file may hold: the serving options, named without their dashes.
const std::vector<std::string> kConfigNames = {
    "port", "bind", "db", "token-ttl", "switch-token-ttl", "login-backoff-ms"};

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Adds the settings of a config file ("name = value" lines, # comments, blank lines) to the
// options as "--name"; an option given on the command line wins over the file. False, with the
// reason on stderr, when the file cannot be read, or a line is not a known setting, or repeats one.
bool AddConfigFile(const std::string& path, std::map<std::string, std::string>& options) {
    std::error_code error;
    std::ifstream file(path);
    // A folder opens as a stream that reads nothing, which would pass for an empty file.
    if (!file || std::filesystem::is_directory(path, error)) {
        std::cerr << "dejiny-gateway: cannot read the config file " << path << "\n";
        return false;
    }
    std::map<std::string, std::string> read;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const auto equals = line.find('=');
        const std::string name = Trimmed(line.substr(0, equals));
        auto complain = [&](const char* why) {
            std::cerr << "dejiny-gateway: " << path << ":" << number << ": " << why << "\n";
            return false;
        };
        if (equals == std::string::npos) return complain("expected name = value");
        bool known = false;
        for (const auto& each : kConfigNames) known = known || each == name;
        if (!known) return complain("not a setting (port, bind, db, token-ttl, switch-token-ttl, login-backoff-ms)");
        if (read.count(name) != 0) return complain("this setting is given twice");
        const std::string value = Trimmed(line.substr(equals + 1));
        if (value.empty()) return complain("the setting has no value");
        read[name] = value;
    }
    if (file.bad()) {
        std::cerr << "dejiny-gateway: cannot read the config file " << path << "\n";
        return false;
    }
    for (const auto& [name, value] : read) options.emplace("--" + name, value);
    return true;
}

// The first line of standard input, without its line end; none when there is no line.
std::optional<std::string> LineFromStdin() {
    std::string line;
    if (!std::getline(std::cin, line) && line.empty()) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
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
    auto options = Options(args, {"--db", "--user", "--password", "--uuid"}, {"--password-stdin"});
    // Exactly one way to give the password. --password shows it to everyone who can list processes;
    // --password-stdin reads it from the first line of standard input.
    if (!options || options->count("--db") == 0 || options->count("--user") == 0 ||
        options->count("--password") + options->count("--password-stdin") != 1) {
        return Usage();
    }
    const std::string& user = options->at("--user");
    std::string password;
    if (options->count("--password") != 0) {
        password = options->at("--password");
    } else {
        auto line = LineFromStdin();
        if (!line) {
            std::cerr << "dejiny-gateway: --password-stdin found no line on standard input\n";
            return Usage();
        }
        password = *line;
    }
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
    auto put = store.PutUser(user, password);
    transaction.Commit();
    std::cout << "application " << app->name << " " << (appCreated ? "created" : "present") << "\n";
    const char* what = put == Gateway::Store::PutUserResult::Created           ? "created"
                       : put == Gateway::Store::PutUserResult::PasswordChanged ? "given the new password"
                                                                               : "present, password unchanged";
    std::cout << "user " << user << " " << what << "\n";
    std::cout << app->uuid << std::endl;
    return 0;
}

int Serve(const std::vector<std::string>& args) {
    auto options = Options(
        args,
        {"--config", "--port", "--bind", "--db", "--token-ttl", "--switch-token-ttl", "--login-backoff-ms", "--static"},
        {"--faults"});
    if (!options) return Usage();
    if (options->count("--config") != 0 && !AddConfigFile(options->at("--config"), *options)) return Usage();
    if (options->count("--port") == 0 || options->count("--db") == 0) return Usage();
    auto port = Number(options->at("--port"), 0, 65535);
    if (!port) return Usage();
    const std::string bindAddress = options->count("--bind") != 0 ? options->at("--bind") : "127.0.0.1";
    in_addr parsedAddress{};
    if (inet_pton(AF_INET, bindAddress.c_str(), &parsedAddress) != 1) {
        std::cerr << "dejiny-gateway: --bind needs an IPv4 address such as 127.0.0.1; " << bindAddress << " is none\n";
        return Usage();
    }
    Gateway::Service::Settings settings;
    // Each option that is given must be a number in its range; one that is not given keeps its default.
    auto setting = [&options](const char* name, std::int64_t& value, std::int64_t lowest, std::int64_t highest,
                              std::int64_t unit) {
        if (options->count(name) == 0) return true;
        auto number = Number(options->at(name), lowest, highest);
        if (number) value = *number * unit;
        return number.has_value();
    };
    if (!setting("--token-ttl", settings.tokenTtlMs, 1, kMaxTokenTtl, 1000) ||
        !setting("--switch-token-ttl", settings.switchTokenTtlMs, 1, kMaxTokenTtl, 1000) ||
        !setting("--login-backoff-ms", settings.loginGuard.baseDelayMs, 0, kMaxBackoffMs, 1)) {
        return Usage();
    }
    // The option scales the whole curve, so that a test can shorten it without flattening it.
    settings.loginGuard.maxDelayMs = 60 * settings.loginGuard.baseDelayMs;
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
    Gateway::Service service(store, settings);
    Gateway::Server server(service,
                           options->count("--faults") != 0 ? Gateway::Switchboard::On : Gateway::Switchboard::Off);
    if (staticFolder) server.ServeStatic(*staticFolder);
    int bound = server.Bind(static_cast<int>(*port), bindAddress);
    if (bound < 0) {
        std::cerr << "dejiny-gateway: cannot listen on " << bindAddress << ":" << *port << "\n";
        return 1;
    }
    std::thread stopper([&server, &stopSignals] {
        int signalNumber = 0;
        sigwait(&stopSignals, &signalNumber);
        server.Stop();
    });
    // A test fixture waits for this line to learn the port.
    std::cout << "listening on " << bindAddress << ":" << bound << std::endl;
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
