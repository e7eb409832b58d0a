#pragma once
// A real HTTP server on a free loopback port, in the test process, that answers each service
// path with the text a test put there: for the answer shapes the local gateway never gives (two
// bodies, "error" in lower case, a kill answered "Noaction", a counter answered "ERROR" with a
// count). It keeps every request it took, byte for byte, to check what the client sends.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ServicesTesting {

class ScriptedGateway {
public:
    struct Seen {
        std::string path;
        std::string contentType;
        std::string body;
    };

    ScriptedGateway() {
        server_.Post(R"(/rest/(\w+)/amfJson)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            seen_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
            const auto found = answers_.find(req.matches[1]);
            res.set_content(found != answers_.end() ? found->second : std::string("no answer set"), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedGateway() {
        server_.stop();
        thread_.join();
    }
    ScriptedGateway(const ScriptedGateway&) = delete;
    ScriptedGateway& operator=(const ScriptedGateway&) = delete;

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

    // What the service's path answers from now on: the whole body text.
    void Answer(const std::string& service, const std::string& body) {
        std::lock_guard lock(mutex_);
        answers_[service] = body;
    }
    // An envelope around one data record (JSON text).
    void AnswerData(const std::string& service, const std::string& data) {
        Answer(service, R"({"version":3,"headers":[],"bodies":[{"data":[)" + data + "]}]}");
    }

    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<Seen> seen_;
};

}  // namespace ServicesTesting
