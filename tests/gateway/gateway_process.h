#pragma once

// Runs the real dejiny-gateway program: a seed run to its end, or a serving gateway on a free
// loopback port that the fixture talks to over HTTP and stops at the end of the test.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace GatewayTesting {

using Json = nlohmann::json;
using Record = nlohmann::ordered_json;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own for one test, removed with it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dejiny-gateway-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts the program with these arguments; stdout comes back through a pipe, stderr goes to a file.
// Given an input, the program reads it on stdin, then the end of it; otherwise it shares the test's.
inline pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& errFile, int& outFd,
                   const std::optional<std::string>& input = std::nullopt) {
    // Everything the child needs is made before the fork: the test process has other threads, and
    // one of them may hold the allocator's lock at the fork, so the child must not allocate.
    std::string program = DEJINY_GATEWAY_PROGRAM;
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (auto& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string errPath = errFile.string();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    int inFds[2] = {-1, -1};
    // Small enough for the pipe's buffer, so it is written whole before the child starts.
    if (input && (input->size() > 4096 || pipe(inFds) != 0)) throw std::runtime_error("cannot make the input pipe");
    if (input) {
        if (write(inFds[1], input->data(), input->size()) != static_cast<ssize_t>(input->size())) {
            throw std::runtime_error("cannot write the input");
        }
        close(inFds[1]);
    }
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // A test that dies must not leave its gateway behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (inFds[0] >= 0) {
            dup2(inFds[0], STDIN_FILENO);
            close(inFds[0]);
        }
        close(pipeFds[0]);
        close(pipeFds[1]);
        close(err);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (inFds[0] >= 0) close(inFds[0]);
    outFd = pipeFds[0];
    return pid;
}

inline int WaitExit(pid_t pid, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program to its end (a seed run, a refused command line).
inline Finished RunProgram(const std::vector<std::string>& args, const std::filesystem::path& folder,
                           const std::optional<std::string>& input = std::nullopt) {
    auto errFile = folder / "run.err";
    int outFd = -1;
    pid_t pid = Spawn(args, errFile, outFd, input);
    Finished finished;
    // A run that should end but serves instead is cut off, not waited for.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{outFd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[4096];
        ssize_t got = read(outFd, buffer, sizeof buffer);
        if (got <= 0) break;
        finished.out.append(buffer, static_cast<std::size_t>(got));
    }
    close(outFd);
    // Its output has ended; the exit itself can lag on a busy machine (sanitizers check at exit).
    finished.exitCode = WaitExit(pid, std::chrono::seconds(30));
    finished.err = ReadFile(errFile);
    return finished;
}

inline std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

// Whether the gateway's fault switchboard is on: it is for the tests, unless one checks that it is off.
enum class Faults { On, Off };

// A serving gateway on 127.0.0.1 and a port the program picked.
class Gateway {
public:
    Gateway(const std::filesystem::path& db, const std::filesystem::path& errFile,
            const std::vector<std::string>& extra = {}, Faults faults = Faults::On)
        : errFile(errFile) {
        std::vector<std::string> args = {"--port", "0", "--db", db.string()};
        if (faults == Faults::On) args.push_back("--faults");
        args.insert(args.end(), extra.begin(), extra.end());
        int outFd = -1;
        pid = Spawn(args, errFile, outFd);
        std::string out;
        const std::string prefix = "listening on 127.0.0.1:";
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (out.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd ready{outFd, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[256];
            ssize_t got = read(outFd, buffer, sizeof buffer);
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        close(outFd);
        if (out.rfind(prefix, 0) != 0) {
            Stop();
            throw std::runtime_error("the gateway did not start: " + out + ReadFile(errFile));
        }
        port = std::stoi(out.substr(prefix.size()));
    }
    ~Gateway() { Stop(); }
    Gateway(const Gateway&) = delete;
    Gateway& operator=(const Gateway&) = delete;

    // Ends the program as a developer would (SIGTERM) and returns its exit code.
    int Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            exitCode = WaitExit(pid, std::chrono::seconds(60));
            pid = -1;
        }
        return exitCode;
    }

    // Ends the program as a crash or the kernel's OOM killer would, in the middle of its work.
    void Kill() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            pid = -1;
        }
    }

    std::string Log() const { return ReadFile(errFile); }
    pid_t Pid() const { return pid; }

    httplib::Client Client(double readTimeoutSeconds = 30) const {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(std::chrono::duration<double>(readTimeoutSeconds));
        return client;
    }

    httplib::Result Post(const std::string& path, const std::string& body, double readTimeoutSeconds = 30) const {
        return Client(readTimeoutSeconds).Post(path, body, "application/json");
    }

    int port = 0;

private:
    std::filesystem::path errFile;
    pid_t pid = -1;
    int exitCode = -1;
};

// The request envelope, as the client writes it.
inline std::string Envelope(const std::string& target, const Record& data) {
    Record envelope = {
        {"version", 3},
        {"headers", Record::array()},
        {"bodies",
         Record::array({Record{{"targetURI", target}, {"responseURI", "/1"}, {"data", Record::array({data})}}})}};
    return envelope.dump();
}

}  // namespace GatewayTesting
