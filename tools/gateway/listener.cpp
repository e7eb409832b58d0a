#include "gateway/listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace Gateway {

using Clock = std::chrono::steady_clock;

namespace {
constexpr std::size_t kReadChunk = 16 * 1024;
}

struct Connection {
    explicit Connection(int fd) : fd(fd) {}
    ~Connection() {
        if (fd >= 0) close(fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd;
    // Bytes read and not yet taken by a request, from `taken` on.
    std::string buffer;
    std::size_t taken = 0;
    // How far past `taken` the head's end has been looked for, so each piece is looked at once.
    std::size_t searched = 0;
    Clock::time_point deadline;
    // Whether the head's time runs: from the accept, or from a kept-alive connection's first byte.
    bool headStarted = true;
    // After an answer to a head that broke a limit: what the client still sends is read and
    // dropped for a moment, so it reads the answer instead of a reset.
    bool draining = false;
    std::size_t drained = 0;
    std::size_t served = 0;

    std::string_view Unread() const { return std::string_view(buffer).substr(taken); }
    void Compact() {
        buffer.erase(0, taken);
        taken = 0;
        searched = 0;
        // A connection kept alive between requests holds no more than a read's worth.
        if (buffer.capacity() > 2 * kReadChunk) buffer.shrink_to_fit();
    }
};

namespace {

constexpr auto kDrainTime = std::chrono::milliseconds(2000);
constexpr std::size_t kMaxDrained = 1024 * 1024;

int Milliseconds(Clock::duration duration) {
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 60 * 60 * 1000));
}

enum class Head { Partial, Complete, TooLarge };

// Whether the unread bytes begin with a whole head of at most maxHead bytes: one that ends with
// the first empty line (CRLF) after a line's end, where the HTTP library's reading of it ends too.
Head HeadIn(Connection& connection, std::size_t maxHead) {
    std::string_view head = connection.Unread().substr(0, maxHead);
    // The end may straddle the last piece and this one.
    const std::size_t from = connection.searched > 2 ? connection.searched - 2 : 0;
    if (head.find("\n\r\n", from) != std::string_view::npos) return Head::Complete;
    connection.searched = head.size();
    return connection.Unread().size() >= maxHead ? Head::TooLarge : Head::Partial;
}

// A short answer from the polling thread, which must not wait on a client; what the socket does
// not take at once is not sent.
void Answer(Connection& connection, const char* statusLine) {
    std::string answer = std::string("HTTP/1.1 ") + statusLine +
                         "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                         std::to_string(std::strlen(statusLine) + 1) + "\r\n\r\n" + statusLine + "\n";
    (void)send(connection.fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(connection.fd, SHUT_WR);
    connection.draining = true;
    connection.deadline = Clock::now() + kDrainTime;
}

// Reads what the socket has now; false when the connection ended or failed.
bool ReadSome(Connection& connection) {
    char chunk[kReadChunk];
    for (;;) {
        ssize_t got = recv(connection.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0) {
            if (connection.draining) {
                connection.drained += static_cast<std::size_t>(got);
                return connection.drained <= kMaxDrained;
            }
            connection.buffer.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        if (got == 0) return false;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

bool WaitFor(int fd, short events, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
        pollfd entry{fd, events, 0};
        int ready = poll(&entry, 1, Milliseconds(end - Clock::now()));
        if (ready > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

void Address(int fd, bool local, std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    int result = local ? getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size)
                       : getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size);
    if (result != 0 || address.sin_family != AF_INET) return;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(address.sin_port);
}

// The HTTP library reads a request through this: first what the polling thread read ahead, then
// the socket, each read and write bounded in time.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(Connection& connection, std::chrono::milliseconds ioTime, std::chrono::milliseconds bodyTime)
        : connection_(connection), ioTime_(ioTime), readsEnd_(Clock::now() + bodyTime) {}

    bool is_readable() const override {
        return !connection_.Unread().empty() || WaitFor(connection_.fd, POLLIN, ReadTime());
    }
    bool is_writable() const override { return WaitFor(connection_.fd, POLLOUT, ioTime_); }

    ssize_t read(char* ptr, size_t size) override {
        if (connection_.Unread().empty()) {
            connection_.buffer.clear();
            connection_.taken = 0;
            for (;;) {
                if (!WaitFor(connection_.fd, POLLIN, ReadTime())) return -1;
                char chunk[kReadChunk];
                ssize_t got = recv(connection_.fd, chunk, sizeof chunk, MSG_DONTWAIT);
                if (got > 0) {
                    connection_.buffer.append(chunk, static_cast<std::size_t>(got));
                    break;
                }
                if (got == 0) return 0;
                if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            }
        }
        std::string_view unread = connection_.Unread();
        std::size_t count = std::min(size, unread.size());
        std::memcpy(ptr, unread.data(), count);
        connection_.taken += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            ssize_t sent = send(connection_.fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0) return sent;
            if (errno == EINTR) continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(connection_.fd, POLLOUT, ioTime_)) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(connection_.fd, false, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(connection_.fd, true, ip, port); }
    socket_t socket() const override { return connection_.fd; }

private:
    // One read's wait: the read time-out, or less when the request's reads are nearly out of time.
    std::chrono::milliseconds ReadTime() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(readsEnd_ - Clock::now());
        return std::clamp(left, std::chrono::milliseconds(0), ioTime_);
    }

    Connection& connection_;
    std::chrono::milliseconds ioTime_;
    Clock::time_point readsEnd_;
};

}  // namespace

Listener::Listener(Handler handler, Limits limits) : handler_(std::move(handler)), limits_(limits) {
    if (pipe2(wakeFds_, O_NONBLOCK | O_CLOEXEC) != 0) wakeFds_[0] = wakeFds_[1] = -1;
}

Listener::~Listener() {
    Stop();
    for (auto& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
    for (int fd : {listenFd_, wakeFds_[0], wakeFds_[1]}) {
        if (fd >= 0) close(fd);
    }
}

int Listener::Bind(int port, const std::string& host) {
    sockaddr_in address{};
    if (wakeFds_[0] < 0 || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return -1;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // SO_REUSEADDR only: with SO_REUSEPORT a second gateway could share a busy port and take
    // half its requests; a port in use must be an error instead.
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, limits_.backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        return -1;
    }
    listenFd_ = fd;
    return ntohs(address.sin_port);
}

bool Listener::Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void Listener::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    if (wakeFds_[1] >= 0) {
        char byte = 1;
        (void)!write(wakeFds_[1], &byte, 1);
    }
}

void Listener::Work() {
    for (;;) {
        std::unique_ptr<Connection> connection;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !heads_.empty(); });
            if (heads_.empty()) return;
            connection = std::move(heads_.front());
            heads_.pop_front();
        }
        ConnectionStream stream(*connection, limits_.ioTime, limits_.bodyTime);
        bool closeAfter = connection->served + 1 >= limits_.keepAliveRequests || Stopping();
        bool closedByClient = false;
        bool kept = handler_(stream, closeAfter, closedByClient);
        ++connection->served;
        if (!kept || closeAfter || closedByClient) continue;
        Finish(std::move(connection));
    }
}

// A kept-alive connection goes back to the polling thread for its next head.
void Listener::Finish(std::unique_ptr<Connection> connection) {
    connection->Compact();
    connection->headStarted = !connection->buffer.empty();
    connection->deadline = Clock::now() + (connection->headStarted ? limits_.headTime : limits_.idleTime);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        returned_.push_back(std::move(connection));
    }
    char byte = 1;
    (void)!write(wakeFds_[1], &byte, 1);
}

bool Listener::Serve() {
    if (listenFd_ < 0) return false;
    for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Work(); });
    std::vector<std::unique_ptr<Connection>> waiting;
    std::vector<pollfd> polled;
    bool failed = false;
    Clock::time_point acceptAgain{};

    auto dispatch = [this](std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(mutex_);
            heads_.push_back(std::move(connection));
        }
        ready_.notify_one();
    };

    while (!Stopping()) {
        {
            std::lock_guard lock(mutex_);
            for (auto& connection : returned_) waiting.push_back(std::move(connection));
            returned_.clear();
        }
        auto now = Clock::now();
        // A connection given back may already hold its next head (pipelined requests).
        for (auto& connection : waiting) {
            if (!connection->draining && HeadIn(*connection, limits_.maxHead) == Head::Complete) {
                dispatch(std::move(connection));
            }
        }
        std::erase(waiting, nullptr);

        polled.clear();
        polled.push_back({wakeFds_[0], POLLIN, 0});
        const bool accepting = now >= acceptAgain;
        polled.push_back({accepting ? listenFd_ : -1, POLLIN, 0});
        auto nextDeadline = now + std::chrono::seconds(1);
        for (const auto& connection : waiting) {
            polled.push_back({connection->fd, POLLIN, 0});
            nextDeadline = std::min(nextDeadline, connection->deadline);
        }
        if (!accepting) nextDeadline = std::min(nextDeadline, acceptAgain);
        int count = poll(polled.data(), polled.size(), Milliseconds(nextDeadline - now));
        if (count < 0 && errno != EINTR) {
            failed = true;
            break;
        }
        if (polled[0].revents != 0) {
            char bytes[64];
            while (read(wakeFds_[0], bytes, sizeof bytes) > 0) {
            }
        }
        now = Clock::now();
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            auto& connection = waiting[i];
            const short events = polled[i + 2].revents;
            if (events != 0 && !ReadSome(*connection)) {
                connection.reset();
                continue;
            }
            if (connection->draining) {
                if (now >= connection->deadline) connection.reset();
                continue;
            }
            if (!connection->headStarted && !connection->Unread().empty()) {
                connection->headStarted = true;
                connection->deadline = now + limits_.headTime;
            }
            const Head head = HeadIn(*connection, limits_.maxHead);
            if (head == Head::Complete) {
                dispatch(std::move(connection));
            } else if (head == Head::TooLarge) {
                Answer(*connection, "431 Request Header Fields Too Large");
            } else if (now >= connection->deadline) {
                // A kept-alive connection that stayed silent simply ends; a head begun and not
                // finished in time is told so.
                if (connection->headStarted && !connection->Unread().empty()) {
                    Answer(*connection, "408 Request Timeout");
                } else {
                    connection.reset();
                }
            }
        }
        std::erase(waiting, nullptr);

        if (polled[1].revents != 0) {
            for (;;) {
                int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) {
                    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                        // Out of descriptors: the ones held now end by their deadlines.
                        acceptAgain = now + std::chrono::milliseconds(100);
                    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
                        failed = true;
                    }
                    break;
                }
                // An answer goes out in two writes (head, then body); without this the second
                // waits for the client's delayed ACK, some 40 ms, on every exchange.
                int yes = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                auto connection = std::make_unique<Connection>(fd);
                connection->deadline = now + limits_.headTime;
                waiting.push_back(std::move(connection));
            }
            if (failed) break;
        }
    }

    // Requests in progress end on their own (a stall ends with the stop); the rest is dropped.
    waiting.clear();
    Stop();
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    {
        std::lock_guard lock(mutex_);
        heads_.clear();
        returned_.clear();
    }
    close(listenFd_);
    listenFd_ = -1;
    return !failed;
}

}  // namespace Gateway
