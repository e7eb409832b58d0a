// The gateway's connection front in-process, with limits small enough to watch: a request whose
// body comes a byte at a time lets its worker go when its reads run out of time.
#include "gateway/listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <httplib.h>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Gateway::Listener;

int ConnectTo(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::string& text) {
    return send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

TEST(GatewayListener, ABodyTrickledAByteAtATimeLetsItsWorkerGoWhenItsReadsRunOutOfTime) {
    Listener::Limits limits;
    limits.workers = 2;
    limits.bodyTime = 1500ms;
    std::atomic<int> served{0};
    // Reads the head's line, then the body a byte at a time, as the HTTP library does with a body
    // of known length; answers only a body that came whole.
    Listener listener(
        [&](httplib::Stream& stream, bool, bool&) {
            std::string request;
            char byte = 0;
            while (request.find("\r\n\r\n") == std::string::npos) {
                if (stream.read(&byte, 1) != 1) return false;
                request += byte;
            }
            for (int i = 0; i < 1000; ++i) {
                if (stream.read(&byte, 1) != 1) return false;
            }
            ++served;
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            stream.write(answer.data(), answer.size());
            return false;
        },
        limits);
    const int port = listener.Bind(0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { listener.Serve(); });

    const std::string head = "POST /rest/Token/amfJson HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n";
    std::vector<int> slow;
    for (int i = 0; i < 2; ++i) {
        int fd = ConnectTo(port);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SendAll(fd, head + "a"));
        slow.push_back(fd);
    }
    std::atomic<bool> trickling{true};
    // A byte every 300 ms: each read is far inside the read time-out, and the body would take five
    // minutes to come whole.
    std::thread trickle([&] {
        for (int i = 0; i < 100 && trickling; ++i) {
            std::this_thread::sleep_for(300ms);
            for (int fd : slow) SendAll(fd, "b");
        }
    });

    std::this_thread::sleep_for(500ms);  // both workers are taken by now
    const int normal = ConnectTo(port);
    ASSERT_GE(normal, 0);
    ASSERT_TRUE(SendAll(normal, head + std::string(1000, 'n')));
    // Bounded by the trickle's own length: without a deadline for the body, the workers stay
    // taken until the trickle ends, long after this.
    std::string answer;
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    char chunk[256];
    timeval wait{1, 0};
    setsockopt(normal, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    while (answer.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
        ssize_t got = recv(normal, chunk, sizeof chunk, 0);
        if (got > 0) answer.append(chunk, static_cast<size_t>(got));
        if (got == 0) break;
    }
    const bool answeredWhileTrickling = trickling.load();
    trickling = false;
    trickle.join();
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer;
    EXPECT_TRUE(answeredWhileTrickling) << "the normal request waited for the trickle to end";
    EXPECT_EQ(served.load(), 1) << "no trickled body is taken for whole";

    listener.Stop();
    serving.join();
    for (int fd : slow) close(fd);
    close(normal);
}

}  // namespace
