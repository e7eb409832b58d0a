#include "gateway_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace GatewayTesting;
using Clock = std::chrono::steady_clock;

// A raw connection, for clients the HTTP library's own would never be: slow, silent, oversized.
class RawConnection {
public:
    explicit RawConnection(int port) : fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { close(fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // What the gateway sends until it closes the connection, or until the time is up.
    std::string ReadUntilClosed(std::chrono::seconds limit) {
        std::string got;
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[65536];
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    int fd;
    bool connected = false;
    bool closed = false;
};

std::string StatusRequest(const std::string& extraHeaders = "", bool close = true) {
    const std::string body = Envelope("getServerStatus", {{"token", nullptr}});
    return "POST /rest/ServerStatus/amfJson HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           extraHeaders + (close ? "Connection: close\r\n" : "") + "Content-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

int Answers(const std::string& text) {
    int count = 0;
    for (auto at = text.find("HTTP/1.1 200 OK"); at != std::string::npos; at = text.find("HTTP/1.1 200 OK", at + 1)) {
        ++count;
    }
    return count;
}

class GatewayConnections : public GatewayTest {
protected:
    bool NormalRequestAnswered() {
        auto result =
            gateway->Post("/rest/ServerStatus/amfJson", Envelope("getServerStatus", {{"token", nullptr}}), 10);
        return result && result->status == 200 && result->body.find("\"ok\"") != std::string::npos;
    }
};

TEST_F(GatewayConnections, SlowAndSilentClientsBeyondTheWorkersLeaveOthersAnswered) {
    // More than the gateway has workers: slow ones that send a header line every half second and
    // never end their head, and silent ones.
    std::vector<std::unique_ptr<RawConnection>> slow;
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < 140; ++i) {
        slow.push_back(std::make_unique<RawConnection>(gateway->port));
        ASSERT_TRUE(slow.back()->connected);
        slow.back()->Send("GET / HTTP/1.1\r\n");
        silent.push_back(std::make_unique<RawConnection>(gateway->port));
        ASSERT_TRUE(silent.back()->connected);
    }
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        while (!done) {
            for (auto& connection : slow) connection->Send("X-Slow: 1\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(NormalRequestAnswered()) << "request " << i;
    done = true;
    trickle.join();

    // A head that does not end in time is told so, and its connection closed.
    std::string told = slow.front()->ReadUntilClosed(std::chrono::seconds(30));
    EXPECT_TRUE(slow.front()->closed) << "a head that never ends must not hold its connection";
    EXPECT_EQ(told.rfind("HTTP/1.1 408", 0), 0u) << told;
    // A silent connection is closed as well, without a word.
    EXPECT_EQ(silent.front()->ReadUntilClosed(std::chrono::seconds(30)), "");
    EXPECT_TRUE(silent.front()->closed);
}

TEST_F(GatewayConnections, AHeadPastItsSizeCapIsRefusedAndOneWithinItServed) {
    struct Case {
        int lines;  // header lines of 6,000 bytes each
        const char* status;
    };
    // The cap is 64 KiB for the whole head: ten lines stay within it, eleven do not, a thousand
    // (6 MB) are refused as early.
    const std::vector<Case> cases = {{10, "HTTP/1.1 200"}, {11, "HTTP/1.1 431"}, {1000, "HTTP/1.1 431"}};
    for (const Case& c : cases) {
        RawConnection connection(gateway->port);
        ASSERT_TRUE(connection.connected);
        std::string headers;
        for (int i = 0; i < c.lines; ++i)
            headers += "X-Pad-" + std::to_string(i) + ": " + std::string(6000, 'a') + "\r\n";
        // A refused head's client may find the connection closed while it still sends.
        connection.Send(StatusRequest(headers));
        std::string answer = connection.ReadUntilClosed(std::chrono::seconds(30));
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.lines << " lines: " << answer.substr(0, 80);
    }
    EXPECT_TRUE(NormalRequestAnswered());
}

TEST_F(GatewayConnections, AKeptAliveConnectionServesRequestsSentTogetherInTurn) {
    RawConnection connection(gateway->port);
    ASSERT_TRUE(connection.connected);
    // Three requests in one write, the last asking to close; then the same again, byte by byte.
    connection.Send(StatusRequest("", false) + StatusRequest("", false) + StatusRequest());
    EXPECT_EQ(Answers(connection.ReadUntilClosed(std::chrono::seconds(30))), 3);
    EXPECT_TRUE(connection.closed);

    RawConnection slowly(gateway->port);
    ASSERT_TRUE(slowly.connected);
    for (char c : StatusRequest("", false) + StatusRequest()) slowly.Send(std::string(1, c));
    EXPECT_EQ(Answers(slowly.ReadUntilClosed(std::chrono::seconds(30))), 2);
}

TEST_F(GatewayConnections, ABodyNestedTooDeepOrHoldingTooManyValuesIsRefusedBeforeItIsParsed) {
    struct Case {
        std::string what;
        std::string body;
        int status;
        const char* says;  // in the refusal
    };
    // Deep inside the one data record, where the service ignores an unknown field.
    auto nested = [](int depth) {
        std::string value = std::string(depth, '[') + std::string(depth, ']');
        return R"({"version":3,"headers":[],"bodies":[{"targetURI":"getServerStatus","responseURI":"/1",)"
               R"("data":[{"token":null,"x":)" +
               value + "}]}]}";
    };
    auto wide = [](int values) {
        std::string list = "[";
        for (int i = 1; i < values; ++i) list += "{},";
        return R"({"version":3,"headers":[],"bodies":[{"targetURI":"getServerStatus","responseURI":"/1",)"
               R"("data":[{"token":null,"x":)" +
               list + "{}]}]}]}";
    };
    auto emptyObjects = [](std::size_t bytes) {
        std::string list = "[";
        while (list.size() + 4 < bytes) list += "{},";
        return list + "{}]";
    };
    const std::vector<Case> cases = {
        {"nested 59 levels in the data record", nested(59), 200, "\"ok\""},
        {"nested 60 levels in the data record", nested(60), 400, "deeper than 64 levels"},
        {"8 MB of opening brackets", std::string(8 * 1024 * 1024, '['), 400, "deeper than 64 levels"},
        {"60,000 objects in a list", wide(60000), 200, "\"ok\""},
        {"120,000 objects in a list", wide(120000), 400, "too many values"},
        {"8 MB of empty objects in a list", emptyObjects(8 * 1024 * 1024), 400, "too many values"},
    };
    for (const Case& c : cases) {
        auto result = gateway->Post("/rest/ServerStatus/amfJson", c.body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        EXPECT_NE(result->body.find(c.says), std::string::npos) << c.what << ": " << result->body.substr(0, 200);
    }
    // The refused bodies were read to their end: the kept-alive connection is still in step.
    auto client = gateway->Client();
    for (int i = 0; i < 2; ++i) {
        auto refused = client.Post("/rest/ServerStatus/amfJson", std::string(100000, '{'), "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400);
        auto answered = client.Post("/rest/ServerStatus/amfJson", Envelope("getServerStatus", {{"token", nullptr}}),
                                    "application/json");
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->status, 200);
    }
    EXPECT_NE(gateway->Log().find("ServerStatus (unknown target) -> 400 nested too deep or too many values"),
              std::string::npos)
        << gateway->Log();
}

}  // namespace
