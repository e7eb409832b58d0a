#pragma once
// A real HTTP server on a free loopback port, inside the test (or benchmark) process, with the
// answers the transport's tests need:
//   POST /echo        200, "got:" + the request body; every request it takes is recorded
//   POST /status/N    status N, body "status N"
//   POST /slow/MS     waits MS milliseconds, then 200 "slow MS"
//   POST /stall       holds the request until the server is released or stopped, then 200
//   POST /redirect    302 back to itself (GET too), for ever
//   POST /broken      promises 1000 bytes, sends 10 and drops the connection
//   POST /big/N       200 with N bytes
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;
        httplib::Headers headers;
    };

    // A kept-alive connection holds one of the threads, so `threads` bounds the connections that
    // are served at once.
    explicit LoopbackHttpServer(size_t threads = 80) {
        server_.new_task_queue = [threads] { return std::make_unique<httplib::ThreadPool>(threads).release(); };
        // Without it an answer written in two pieces waits for the client's delayed ACK (40 ms).
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_timeout(2);
        server_.set_keep_alive_max_count(100000);
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content("got:" + req.body, "text/plain");
        });
        server_.Post(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        server_.Post(R"(/slow/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            WaitForRelease(std::chrono::milliseconds(std::stoi(req.matches[1])));
            res.set_content("slow " + std::string(req.matches[1]), "text/plain");
        });
        server_.Post("/stall", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            WaitForRelease(std::chrono::seconds(30));
            res.set_content("late", "text/plain");
        });
        // curl follows a 302 with a GET.
        const auto redirect = [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/redirect"); };
        server_.Post("/redirect", redirect);
        server_.Get("/redirect", redirect);
        server_.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // the connection is dropped here
                sink.write("0123456789", 10);
                return true;
            });
        });
        server_.Post(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing until the server runs, so the destructor could otherwise hang.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackHttpServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Lets every held request (stall, slow) answer now.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }

private:
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"), req.headers});
    }
    template <class Duration>
    void WaitForRelease(Duration most) {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, most, [this] { return released_; });
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::vector<Seen> seen_;
};

}  // namespace testing_support
