#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Stream;
}

namespace Gateway {

struct Connection;

// The connections side of the HTTP server: accepts on a loopback port and reads each request's
// head on one thread of its own, polling every connection at once, so a client that sends its
// head slowly, or nothing at all, holds no worker. Only a request whose whole head has come is
// handed to a worker, which reads its body and writes the answer through the Stream it gets; a
// connection kept alive goes back to the polling thread between requests.
class Listener {
public:
    struct Limits {
        std::size_t workers = 128;
        // The whole head (request line and headers) must come within this time and size.
        std::size_t maxHead = 64 * 1024;
        std::chrono::milliseconds headTime{5000};
        // A kept-alive connection waits this long for its next request's first byte.
        std::chrono::milliseconds idleTime{5000};
        std::size_t keepAliveRequests = 1000;
        // One read of a body, one write of an answer.
        std::chrono::milliseconds ioTime{5000};
        // All that is read for one request after its head, so that a body trickled a byte at a
        // time cannot hold a worker for good.
        std::chrono::milliseconds bodyTime{30000};
        int backlog = 1024;
    };
    // Serves one request read from the stream: closeAfter asks for "Connection: close", and
    // closedByClient tells that the client asked for it. False when the connection is to end.
    using Handler = std::function<bool(httplib::Stream& stream, bool closeAfter, bool& closedByClient)>;

    Listener(Handler handler, Limits limits);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds address:port, an IPv4 address, loopback unless told (port 0 picks a free port); returns
    // the port, or -1 when it cannot bind or the address is none.
    int Bind(int port, const std::string& address = "127.0.0.1");
    // Serves until Stop(), also when Stop() came first; false when serving failed.
    bool Serve();
    // Safe from any thread, at any time.
    void Stop();

private:
    void Work();
    void Finish(std::unique_ptr<Connection> connection);
    bool Stopping();

    Handler handler_;
    Limits limits_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable ready_;
    bool stopping_ = false;
    // Connections whose head has come, for a worker; and those a worker gives back to be polled.
    std::deque<std::unique_ptr<Connection>> heads_;
    std::vector<std::unique_ptr<Connection>> returned_;
    std::vector<std::thread> workers_;
};

}  // namespace Gateway
