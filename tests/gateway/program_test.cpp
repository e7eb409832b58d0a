#include "gateway_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace GatewayTesting;

const std::regex kCanonicalUuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST(GatewayProgram, SeedMakesTheTestApplicationOnceAndPrintsItsUuidLast) {
    TempFolder folder;
    std::string db = (folder.path / "g.db").string();

    Finished first = RunProgram({"seed", "--db", db, "--user", "eva", "--password", "one"}, folder.path);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::string uuid = LastLine(first.out);
    EXPECT_TRUE(std::regex_match(uuid, kCanonicalUuid)) << first.out;

    // A second seed reuses the application, also for another user.
    Finished second = RunProgram({"seed", "--db", db, "--user", "petr", "--password", "two"}, folder.path);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(LastLine(second.out), uuid);

    // An application asked for by UUID, in braces and capitals, is made under its plain form.
    Finished named = RunProgram({"seed", "--db", db, "--user", "eva", "--password", "three", "--uuid",
                                 "{0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3}"},
                                folder.path);
    ASSERT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(LastLine(named.out), "0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3");
}

TEST(GatewayProgram, BadCommandLinesPrintTheUsageLineAndExitTwo) {
    TempFolder folder;
    std::string db = (folder.path / "g.db").string();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--port", "0"},
        {"--db", db},
        {"--port", "65536", "--db", db},
        {"--port", "-1", "--db", db},
        {"--port", "80x", "--db", db},
        {"--port", "0", "--db", db, "--token-ttl", "0"},
        {"--port", "0", "--db", db, "--token-ttl"},
        {"--port", "0", "--db", db, "--switch-token-ttl", "0"},
        {"--port", "0", "--db", db, "--switch-token-ttl", "30d"},
        {"--port", "0", "--db", db, "--login-backoff-ms", "-1"},
        {"--port", "0", "--db", db, "--login-backoff-ms"},
        {"--port", "0", "--db", db, "--port", "1"},
        {"--port", "0", "--db", db, "--verbose", "1"},
        {"--port", "0", "--db", db, "--static", (folder.path / "no-such-folder").string()},
        {"--port", "0", "--db", db, "--static", db},
        {"--port", "0", "--db", db, "--static"},
        {"--port", "0", "--db", db, "--faults", "--faults"},
        {"--port", "0", "--db", db, "--faults", "on"},
        {"--port", "0", "--db", db, "--bind", "::1"},
        {"--port", "0", "--db", db, "--bind", "256.0.0.1"},
        {"--port", "0", "--db", db, "--bind", "localhost"},
        {"--port", "0", "--db", db, "--config"},
        {"seed", "--db", db, "--user", "eva", "--password", "x", "--faults"},
        {"seed", "--db", db, "--user", "eva"},
        {"seed", "--db", db, "--user", "eva", "--password", "x", "--password-stdin"},
        {"seed", "--db", db, "--user", "eva", "--password-stdin", "--password-stdin"},
        {"seed", "--db", db, "--user", "eva", "--password-stdin", "x"},
        {"seed", "--db", db, "--user", "", "--password", "x"},
        {"seed", "--db", db, "--user", "eva", "--password", "x", "--uuid", "not-a-uuid"},
        {"seed", "--db", db, "--user", "eva", "--password", "x", "--uuid", "0a1b2c3d4e5f4a6b8c7d8e9fa0b1c2d3"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& arg : args) shown += "[" + arg + "] ";
        Finished run = RunProgram(args, folder.path);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_NE(run.err.find("usage: dejiny-gateway --port P --db FILE"), std::string::npos) << shown << run.err;
    }
}

TEST(GatewayProgram, SeedTakesThePasswordFromStandardInputAndRefusesAnEmptyOne) {
    TempFolder folder;
    std::string db = (folder.path / "g.db").string();
    Finished seeded =
        RunProgram({"seed", "--db", db, "--user", "eva", "--password-stdin"}, folder.path, "heslo s mezerou \r\n");
    ASSERT_EQ(seeded.exitCode, 0) << seeded.err;
    std::string uuid = LastLine(seeded.out);

    for (const char* input : {"", "\n", "\r\n"}) {
        Finished empty = RunProgram({"seed", "--db", db, "--user", "eva", "--password-stdin"}, folder.path, input);
        EXPECT_EQ(empty.exitCode, 2) << "[" << input << "]";
    }

    Gateway gateway(db, folder.path / "gateway.err");
    auto login = [&](const std::string& password) {
        auto created = gateway.Post("/rest/Token/amfJson", Envelope("createToken", {{"appUuid", uuid}}));
        std::string token = Json::parse(created->body)["bodies"][0]["data"][0]["flashvars"]["token"];
        auto result = gateway.Post("/rest/Token/amfJson",
                                   Envelope("login", {{"token", token}, {"login", "eva"}, {"password", password}}));
        return Json::parse(result->body)["bodies"][0]["data"][0].value("status", "");
    };
    // The first line without its line end, and nothing else: the trailing space is the password's.
    EXPECT_EQ(login("heslo s mezerou "), "ok");
    EXPECT_EQ(login("heslo s mezerou"), "fail");
    EXPECT_EQ(gateway.Stop(), 0) << gateway.Log();
}

// The file holds the password hashes: whatever the umask, only its owner may read it or the files
// SQLite keeps beside it, and a file an older version left readable is tightened.
TEST(GatewayProgram, TheDatabaseAndTheFilesBesideItAreTheOwnersAlone) {
    TempFolder folder;
    std::string db = (folder.path / "g.db").string();
    auto mode = [](const std::string& path) {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
    };
    mode_t before = umask(022);
    ASSERT_EQ(RunProgram({"seed", "--db", db, "--user", "eva", "--password", "one"}, folder.path).exitCode, 0);
    EXPECT_EQ(mode(db), 0600);

    {
        Gateway gateway(db, folder.path / "gateway.err");
        for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(mode(db + suffix), 0600) << suffix;
        // As an older version made them, while the gateway serves: the next opening tightens them.
        for (const char* suffix : {"", "-wal", "-shm"}) chmod((db + suffix).c_str(), 0644);
        ASSERT_EQ(RunProgram({"seed", "--db", db, "--user", "petr", "--password", "two"}, folder.path).exitCode, 0);
        for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(mode(db + suffix), 0600) << suffix;
        EXPECT_EQ(gateway.Stop(), 0) << gateway.Log();
    }
    chmod(db.c_str(), 0664);
    {
        Gateway gateway(db, folder.path / "gateway.err");
        EXPECT_EQ(mode(db), 0600);
        EXPECT_EQ(gateway.Stop(), 0) << gateway.Log();
    }
    umask(before);
}

// A service reads its settings from a file: "name = value" lines, the option names without dashes.
TEST(GatewayProgram, AConfigFileGivesWhatTheCommandLineLeavesOutAndSaysWhichLineIsWrong) {
    TempFolder folder;
    const std::string db = (folder.path / "g.db").string();
    const auto config = folder.path / "gateway.conf";
    auto write = [&config](const std::string& text) { std::ofstream(config) << text; };

    struct Case {
        std::string text;
        std::string said;  // on stderr, after the file's name
    };
    const std::vector<Case> refused = {
        {"port 0\n", ":1: expected name = value"},
        {"# the settings\n\nverbose = 1\n", ":3: not a setting"},
        {"static = /srv\n", ":1: not a setting"},
        {"token-ttl = 60\ntoken-ttl = 120\n", ":2: this setting is given twice"},
        {"bind =\n", ":1: the setting has no value"},
        {"bind = localhost\n", "--bind needs an IPv4 address"},
        {"token-ttl = 0\n", ""},
        {"login-backoff-ms = soon\n", ""},
    };
    for (const auto& each : refused) {
        write(each.text);
        Finished run = RunProgram({"--port", "0", "--db", db, "--config", config.string()}, folder.path);
        EXPECT_EQ(run.exitCode, 2) << each.text;
        EXPECT_NE(run.err.find(each.said), std::string::npos) << each.text << run.err;
        EXPECT_NE(run.err.find("usage: dejiny-gateway"), std::string::npos) << each.text << run.err;
    }
    for (const auto& unreadable : {folder.path / "none.conf", folder.path}) {
        Finished run = RunProgram({"--port", "0", "--db", db, "--config", unreadable.string()}, folder.path);
        EXPECT_EQ(run.exitCode, 2) << unreadable;
        EXPECT_NE(run.err.find("cannot read the config file"), std::string::npos) << unreadable << run.err;
    }

    // The file's address is the one tried (a documentation address no interface has here)...
    write("# where to listen\n  bind = 192.0.2.1  \nport = 0\ndb = " + db + "\ntoken-ttl = 3600\n");
    Finished fromFile = RunProgram({"--config", config.string()}, folder.path);
    EXPECT_EQ(fromFile.exitCode, 1);
    EXPECT_NE(fromFile.err.find("cannot listen on 192.0.2.1:0"), std::string::npos) << fromFile.err;
    // ...unless the command line names another: it wins over the file.
    Gateway gateway(db, folder.path / "gateway.err", {"--config", config.string(), "--bind", "127.0.0.1"});
    EXPECT_TRUE(gateway.Post("/rest/Token/amfJson", Envelope("createToken", {{"appUuid", "x"}})));
    EXPECT_EQ(gateway.Stop(), 0) << gateway.Log();
}

TEST(GatewayProgram, APortInUseEndsWithAnErrorInsteadOfServing) {
    TempFolder folder;
    std::string db = (folder.path / "g.db").string();
    Gateway first(db, folder.path / "first.err");
    Finished second = RunProgram({"--port", std::to_string(first.port), "--db", db}, folder.path);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("cannot listen on 127.0.0.1:" + std::to_string(first.port)), std::string::npos)
        << second.err;
    EXPECT_EQ(first.Stop(), 0) << first.Log();
}

TEST(GatewayProgram, StopsWhenTheSignalComesAsSoonAsItListens) {
    TempFolder folder;
    // 200 starts, each stopped the moment it says it listens; four run side by side, so that the
    // signal often lands while a gateway is still on its way from that line to its loop.
    constexpr int kStarts = 50;
    constexpr int kSideBySide = 4;
    std::atomic<int> stopped = 0;
    std::vector<std::thread> runs;
    for (int run = 0; run < kSideBySide; ++run) {
        runs.emplace_back([&, run] {
            const std::string name = "g" + std::to_string(run);
            for (int start = 0; start < kStarts; ++start) {
                Gateway gateway(folder.path / (name + ".db"), folder.path / (name + ".err"), {}, Faults::Off);
                const int exitCode = gateway.Stop();
                EXPECT_EQ(exitCode, 0) << name << ", start " << start << ":\n" << gateway.Log();
                if (exitCode != 0) return;
                ++stopped;
            }
        });
    }
    for (auto& run : runs) run.join();
    EXPECT_EQ(stopped, kStarts * kSideBySide);
}

}  // namespace
