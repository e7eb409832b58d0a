// The desktop's HTTP transport against a real HTTP server on loopback, driven the way the services
// drive it: a routine awaits the exchange while the engine steps frames.
#include "platform/desktop/curl_transport.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace platform;
using testing::HasSubstr;
using testing_support::LoopbackHttpServer;

namespace {

// Runs one exchange in a routine and keeps what came back and when.
class Caller : public Component {
public:
    std::optional<HttpResponse> response;
    uint64_t resumedInFrame = 0;
    std::vector<std::string>* order = nullptr;  // the names of the callers, as they hear back
    RoutineHandle routine;

    void Call(HttpRequest request) { routine = StartRoutine(Exchange(std::move(request))); }
    void Post(std::string url, std::string body = {}, std::vector<HttpHeader> headers = {}) {
        Call({.method = "POST", .url = std::move(url), .headers = std::move(headers), .body = std::move(body)});
    }

private:
    Routine Exchange(HttpRequest request) {
        HttpResponse r = co_await Http().Send(std::move(request));
        resumedInFrame = GetEngine().Time().frameCount;
        if (order) order->push_back(GetGameObject().Name());
        response = std::move(r);
    }
};

// A port on loopback that nothing listens on: bound, then let go.
int RefusingPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// A listener on loopback that never accepts, its queue of finished connections filled: the
// kernel then drops the SYNs of further connects, so they hang as they do towards a host that is
// switched off. Full() says whether the last connect made here was still hanging.
class FullBacklogListener {
public:
    FullBacklogListener() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 0) != 0)
            return;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // How many the queue takes beyond the backlog asked for is the kernel's business: connect
        // until one is left waiting.
        for (int i = 0; i < 16 && !full_; ++i) {
            const int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            fillers_.push_back(s);
            if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) continue;
            if (errno != EINPROGRESS) break;
            pollfd wait{.fd = s, .events = POLLOUT, .revents = 0};
            full_ = poll(&wait, 1, 300) == 0;
        }
    }
    ~FullBacklogListener() {
        for (int s : fillers_) close(s);
        if (listener_ >= 0) close(listener_);
    }
    FullBacklogListener(const FullBacklogListener&) = delete;
    FullBacklogListener& operator=(const FullBacklogListener&) = delete;

    bool Full() const { return full_; }
    int Port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    bool full_ = false;
    std::vector<int> fillers_;
};

class CurlTransportTest : public ::testing::Test {
public:
    // The engine goes first, and its idle connections with it, so the server need not wait them out.
    LoopbackHttpServer server;
    Engine engine;

    void Install(HttpSettings settings = {}) { engine.Http().SetTransport(std::make_unique<CurlTransport>(settings)); }
    Caller& MakeCaller(const std::string& name = "Caller") { return engine.CreateObject(name).AddComponent<Caller>(); }
    // Steps frames (with a little real time between them, as a display would) until `done`
    // holds. The bound only keeps a broken build from hanging; nothing here measures time.
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(20)) {
        const auto giveUp = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            engine.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    const HttpResponse& Await(Caller& caller) {
        EXPECT_TRUE(StepUntil([&] { return caller.response.has_value(); })) << "no answer came";
        static const HttpResponse none;
        return caller.response ? *caller.response : none;
    }
};

}  // namespace

TEST_F(CurlTransportTest, ARoutineAwaitingAPostGetsTheCodeAndBodyAndTheServerGetsTheBytesAndHeaders) {
    Install();
    // Bytes a text transfer could spoil: UTF-8, a zero byte, a line break, and more than curl
    // sends without asking the server first.
    std::string body = "{\"token\":\"Dějiny ž\"}";
    body += std::string(1, '\0') + "\r\n" + std::string(5000, 'a');
    Caller& caller = MakeCaller();
    caller.Post(server.Url("/echo"), body, {{"Content-Type", "application/json"}, {"X-Probe", "1"}});
    EXPECT_FALSE(caller.response) << "the answer cannot be there before a frame has run";

    const HttpResponse& r = Await(caller);
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.errorText, "");
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.body, "got:" + body);

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].headers.count("X-Probe"), 1u);
    EXPECT_EQ(seen[0].headers.count("Expect"), 0u) << "curl's 100-continue handshake must be off";
    EXPECT_EQ(engine.Http().InFlight(), 0u);
    EXPECT_EQ(engine.Http().Transport()->InFlight(), 0u);
}

TEST_F(CurlTransportTest, AnAnswerWithAnErrorStatusIsAnHttpAnswerNotANetworkError) {
    Install();
    for (int status : {400, 404, 500, 503}) {
        SCOPED_TRACE(status);
        Caller& caller = MakeCaller();
        caller.Post(server.Url("/status/" + std::to_string(status)), "{}");
        const HttpResponse& r = Await(caller);
        EXPECT_FALSE(r.networkError);
        EXPECT_EQ(r.errorText, "");
        EXPECT_EQ(r.code, status);
        EXPECT_EQ(r.body, "status " + std::to_string(status));
    }
}

TEST_F(CurlTransportTest, FailuresBelowHttpAreNetworkErrorsWithCurlsText) {
    struct Row {
        const char* what;
        std::string url;
        HttpSettings settings;
        const char* text;  // a piece of curl's words for it
    };
    const std::vector<Row> rows = {
        {"a refused port", "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/echo", {}, "connect"},
        {"an unresolvable host", "http://nonexistent.invalid/echo", {}, "resolve"},
        {"a server that stalls past the total time-out",
         server.Url("/stall"),
         {.totalTimeout = std::chrono::milliseconds(300)},
         "timed out"},
        {"a redirect that never ends", server.Url("/redirect"), {.maxRedirects = 3}, "redirects"},
        {"a connection dropped mid-answer", server.Url("/broken"), {}, "closed"},
        {"a scheme curl must not speak", "file:///etc/passwd", {}, "not supported"},
        {"an answer above the size limit", server.Url("/big/5000"), {.maxAnswerBytes = 1000}, "limit of 1000 bytes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Install(row.settings);
        Caller& caller = MakeCaller();
        caller.Post(row.url, "{}");
        const HttpResponse& r = Await(caller);
        EXPECT_TRUE(r.networkError);
        EXPECT_THAT(r.errorText, HasSubstr(row.text));
        EXPECT_EQ(engine.Http().Transport()->InFlight(), 0u);
    }
}

// A host that takes no connection must not hold a call for the whole exchange's time: the connect
// time-out ends it first. The bound is far from both: well past 1 s, well before 30 s.
TEST_F(CurlTransportTest, AConnectThatHangsEndsAtTheConnectTimeOutLongBeforeTheTotal) {
    FullBacklogListener listener;
    ASSERT_TRUE(listener.Full()) << "a connect to a full backlog on loopback did not hang here";
    Install({.connectTimeout = std::chrono::seconds(1), .totalTimeout = std::chrono::seconds(30)});
    Caller& caller = MakeCaller();
    const auto start = std::chrono::steady_clock::now();
    caller.Post("http://127.0.0.1:" + std::to_string(listener.Port()) + "/echo", "{}");
    ASSERT_TRUE(StepUntil([&] { return caller.response.has_value(); }, std::chrono::seconds(45)));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(caller.response->networkError);
    EXPECT_EQ(caller.response->code, 0);
    // curl's words vary with the moment the time runs out: "Failed to connect ... after 1000 ms:
    // Timeout was reached", "Connection timed out", "Connection timeout after 1000 ms".
    EXPECT_THAT(caller.response->errorText,
                testing::AnyOf(HasSubstr("Timeout was reached"), HasSubstr("onnection timed out"),
                               HasSubstr("onnection timeout after")));
    EXPECT_LT(took, std::chrono::seconds(10)) << "the call waited for the total time-out, not the connect one";
    EXPECT_EQ(engine.Http().Transport()->InFlight(), 0u);
}

TEST_F(CurlTransportTest, TheAnswerArrivesInTheFrameWhosePumpSawTheExchangeComplete) {
    Install();
    // Runs in the input phase right after the pump, and notes the frame in which the transport
    // let go of the exchange.
    uint64_t completedInFrame = 0;
    bool started = false;
    engine.AddFrameStep(Phase::Input, "watch", [&] {
        if (started && !completedInFrame && engine.Http().Transport()->InFlight() == 0)
            completedInFrame = engine.Time().frameCount;
    });
    EXPECT_EQ(engine.FrameSteps(Phase::Input), (std::vector<std::string>{"http", "watch"}));
    Caller& caller = MakeCaller();
    caller.Post(server.Url("/echo"), "x");
    started = true;
    Await(caller);
    EXPECT_NE(completedInFrame, 0u);
    EXPECT_EQ(caller.resumedInFrame, completedInFrame);
}

TEST_F(CurlTransportTest, ExchangesInFlightCompleteInTheOrderTheyFinish) {
    Install();
    std::vector<std::string> order;
    Caller& slow = MakeCaller("slow");
    Caller& fast = MakeCaller("fast");
    slow.order = fast.order = &order;
    slow.Post(server.Url("/slow/600"), "1");
    fast.Post(server.Url("/slow/50"), "2");
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(slow.response->body, "slow 600");
    EXPECT_EQ(fast.response->body, "slow 50");
}

TEST_F(CurlTransportTest, ManyExchangesInFlightEachGetTheirOwnAnswer) {
    Install();
    std::vector<Caller*> callers;
    for (int i = 0; i < 60; ++i) {
        callers.push_back(&MakeCaller("caller " + std::to_string(i)));
        callers.back()->Post(server.Url("/echo"), std::to_string(i));
    }
    EXPECT_EQ(engine.Http().InFlight(), 60u);
    ASSERT_TRUE(StepUntil([&] {
        for (Caller* c : callers)
            if (!c->response) return false;
        return true;
    }));
    for (int i = 0; i < 60; ++i) {
        EXPECT_FALSE(callers[size_t(i)]->response->networkError);
        EXPECT_EQ(callers[size_t(i)]->response->body, "got:" + std::to_string(i));
    }
    EXPECT_EQ(engine.Http().InFlight(), 0u);
}

TEST_F(CurlTransportTest, StoppingTheRoutineOrEndingItsOwnerDropsTheTransfer) {
    Install();
    Caller& stopped = MakeCaller("stopped");
    Caller& destroyed = MakeCaller("destroyed");
    stopped.Post(server.Url("/stall"), "1");
    destroyed.Post(server.Url("/stall"), "2");
    // Both are with the server, and held there.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 2; }));
    EXPECT_EQ(engine.Http().Transport()->InFlight(), 2u);

    stopped.StopRoutine(stopped.routine);
    engine.Destroy(destroyed.GetGameObject());
    engine.Step(1.0 / 60.0);  // the routines' frames go at the end of this frame
    EXPECT_EQ(engine.Http().InFlight(), 0u);
    EXPECT_EQ(engine.Http().Transport()->InFlight(), 0u);
    server.Release();
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
    EXPECT_FALSE(stopped.response);
}

TEST_F(CurlTransportTest, ReplacingTheTransportEndsItsExchangesAsNetworkErrors) {
    Install();
    Caller& caller = MakeCaller();
    caller.Post(server.Url("/stall"), "held");
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    engine.Http().SetTransport(std::make_unique<CurlTransport>());
    // The transfer went with the old transport; its routine hears so rather than waiting for ever.
    const HttpResponse& r = Await(caller);
    EXPECT_TRUE(r.networkError);
    EXPECT_THAT(r.errorText, HasSubstr("transport was replaced"));
    EXPECT_EQ(engine.Http().InFlight(), 0u);

    // And the new one carries exchanges as the old did.
    Caller& next = MakeCaller("next");
    next.Post(server.Url("/echo"), "again");
    EXPECT_EQ(Await(next).body, "got:again");
}

TEST(CurlTransportTeardown, AnEngineThatEndsWithAnExchangeInFlightLetsGoOfIt) {
    // The sanitizers judge this one: nothing leaks, nothing is touched after it is freed.
    LoopbackHttpServer server;
    auto engine = std::make_unique<Engine>();
    engine->Http().SetTransport(std::make_unique<CurlTransport>());
    Caller& caller = engine->CreateObject("Caller").AddComponent<Caller>();
    caller.Post(server.Url("/stall"), "held");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < giveUp) {
        engine->Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(server.RequestCount(), 1u);
    engine.reset();
    server.Release();
}

TEST_F(CurlTransportTest, ARequestThatWouldBreakItsHeadersIsNotSent) {
    Install();
    struct Row {
        const char* what;
        HttpRequest request;
        const char* text;
    };
    const std::vector<Row> rows = {
        {"a line break in a header value",
         {.url = server.Url("/echo"), .headers = {{"X-Token", "abc\r\nX-Evil: 1"}}},
         "X-Token has a value that is not valid"},
        {"a header name with a space", {.url = server.Url("/echo"), .headers = {{"Bad Name", "1"}}}, "name"},
        {"a method that is not a word", {.method = "PO ST", .url = server.Url("/echo")}, "method"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Caller& caller = MakeCaller();
        caller.Call(row.request);
        // Refused inside the call: the routine did not even suspend.
        ASSERT_TRUE(caller.response);
        EXPECT_TRUE(caller.response->networkError);
        EXPECT_THAT(caller.response->errorText, HasSubstr(row.text));
        EXPECT_THAT(caller.response->errorText, testing::Not(HasSubstr("abc")));
    }
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60.0);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CurlTransportTest, ASchemeRelativeUrlReachesTheLoopbackGatewayOverPlainHttp) {
    Install();
    Caller& caller = MakeCaller();
    caller.Post("//127.0.0.1:" + std::to_string(server.Port()) + "/echo", "relative");
    const HttpResponse& r = Await(caller);
    EXPECT_FALSE(r.networkError) << r.errorText;
    EXPECT_EQ(r.body, "got:relative");
}

TEST_F(CurlTransportTest, NothingOfAnExchangeReachesTheLogOrTheTerminal) {
    Install();
    CaptureSink log;
    testing::internal::CaptureStderr();
    Caller& ok = MakeCaller("ok");
    ok.Post(server.Url("/echo"), R"({"password":"tajne-heslo-42"})", {{"Content-Type", "application/json"}});
    Caller& failed = MakeCaller("failed");
    failed.Post("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/echo", R"({"token":"tajny-token-42"})");
    const bool answered = StepUntil([&] { return ok.response && failed.response; });
    const std::string terminal = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(terminal.find("tajne-heslo-42"), std::string::npos);
    EXPECT_EQ(terminal.find("tajny-token-42"), std::string::npos);
    EXPECT_EQ(terminal.find("POST"), std::string::npos) << "curl's verbose trace is on";
}

TEST(CurlTransportTls, AServerWhoseCertificateIsNotTrustedIsNotTalkedTo) {
    // A self-signed certificate for 127.0.0.1: only a client that checks nothing would accept it.
    testing_support::TempDir dir;
    const std::string key = (dir.Path() / "key.pem").string();
    const std::string cert = (dir.Path() / "cert.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "the openssl command is needed for this test";

    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    std::atomic<int> served{0};
    tls.Post("/echo", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret answer", "text/plain");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    {
        Engine engine;
        engine.Http().SetTransport(std::make_unique<CurlTransport>());
        Caller& caller = engine.CreateObject("Caller").AddComponent<Caller>();
        caller.Post("https://127.0.0.1:" + std::to_string(port) + "/echo", "{}");
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!caller.response && std::chrono::steady_clock::now() < giveUp) {
            engine.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(caller.response);
        EXPECT_TRUE(caller.response->networkError);
        EXPECT_THAT(caller.response->errorText, HasSubstr("certificate"));
        EXPECT_EQ(caller.response->body, "");
    }
    tls.stop();
    thread.join();
    EXPECT_EQ(served.load(), 0);
}
