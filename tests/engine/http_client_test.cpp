// The engine's side of HTTP: where the pump sits in the frame, what a request does with no
// transport installed, and how a URL without a scheme is read outside a web page. The exchanges
// themselves run over a real transport in tests/platform/curl_transport_test.cpp.
#include "engine/engine.h"
#include "engine/http.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class Caller : public Component {
public:
    std::optional<HttpResponse> response;
    Routine Exchange() {
        std::vector<HttpHeader> headers = {{"Content-Type", "application/json"}};
        response = co_await Http().Post("http://127.0.0.1:9/rest/AppConfig/amfJson", "{}", std::move(headers));
    }
};

}  // namespace

TEST(HttpClient, ThePumpIsANamedStepOfTheInputPhaseBeforeTheRoutines) {
    Engine engine;
    EXPECT_TRUE(engine.HasFrameStep("http"));
    EXPECT_EQ(engine.FrameSteps(Phase::Input), (std::vector<std::string>{"http"}));
}

TEST(HttpClient, WithoutATransportARequestEndsAtOnceAsANetworkError) {
    Engine engine;
    ASSERT_EQ(engine.Http().Transport(), nullptr);
    auto& caller = engine.CreateObject("Caller").AddComponent<Caller>();
    caller.StartRoutine(caller.Exchange());
    // Inside the starting call, before any frame: the routine never waited.
    ASSERT_TRUE(caller.response);
    EXPECT_TRUE(caller.response->networkError);
    EXPECT_EQ(caller.response->errorText, "No HTTP transport is installed: the request was not sent");
    EXPECT_EQ(caller.response->code, 0);
    EXPECT_EQ(caller.response->body, "");
    EXPECT_EQ(engine.Http().InFlight(), 0u);
    engine.Step(1.0 / 60.0);
}

TEST(HttpClient, AnAwaiterThatIsNeverAwaitedSendsNothing) {
    Engine engine;
    { HttpAwaiter unused = engine.Http().Post("http://127.0.0.1:9/", "{}"); }
    EXPECT_EQ(engine.Http().InFlight(), 0u);
}

TEST(HttpUrl, ASchemeRelativeUrlIsPlainHttpOnlyForTheLoopbackHost) {
    struct Row {
        const char* url;
        const char* resolved;
    };
    const Row rows[] = {
        // The loopback gateway: no certificate there.
        {"//127.0.0.1:8085/rest/{0}/amfJson", "http://127.0.0.1:8085/rest/{0}/amfJson"},
        {"//127.0.0.1/rest", "http://127.0.0.1/rest"},
        {"//127.1.2.3:80/x", "http://127.1.2.3:80/x"},
        {"//localhost:8085/rest", "http://localhost:8085/rest"},
        {"//LocalHost/rest", "http://LocalHost/rest"},
        {"//localhost./rest", "http://localhost./rest"},
        {"//[::1]:8085/rest", "http://[::1]:8085/rest"},
        {"//user:pw@127.0.0.1:1/x", "http://user:pw@127.0.0.1:1/x"},
        {"//127.0.0.1?x=1", "http://127.0.0.1?x=1"},
        // Every other host, also ones that only look like loopback.
        {"//gateway.example.org/rest/{0}/amfJson", "https://gateway.example.org/rest/{0}/amfJson"},
        {"//127.0.0.1.example.org/rest", "https://127.0.0.1.example.org/rest"},
        {"//localhost.example.org/rest", "https://localhost.example.org/rest"},
        {"//128.0.0.1/rest", "https://128.0.0.1/rest"},
        {"//127.0.0.256/rest", "https://127.0.0.256/rest"},
        {"//127.0.0/rest", "https://127.0.0/rest"},
        {"//[::2]:8085/rest", "https://[::2]:8085/rest"},
        {"//127.0.0.1@evil.example.org/x", "https://127.0.0.1@evil.example.org/x"},
        {"//", "https://"},
        // A URL with its scheme, or one that is not scheme-relative, stays as it is.
        {"https://127.0.0.1/rest", "https://127.0.0.1/rest"},
        {"http://gateway.example.org/rest", "http://gateway.example.org/rest"},
        {"/rest/AppConfig/amfJson", "/rest/AppConfig/amfJson"},
        {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(ResolveSchemeRelativeUrl(row.url), row.resolved) << row.url;
}
