#pragma once
#include "engine/http_transport.h"
#include "engine/wait.h"

#include <optional>

namespace engine {

class HttpClient;

// Waits for one HTTP exchange: `HttpResponse r = co_await Http().Post(url, body, headers);`.
// The exchange starts when the routine awaits it (so an awaiter that is made and never awaited
// sends nothing). It resumes in the routine step of the frame whose HTTP pump saw the exchange
// complete. A request that cannot be sent at all (no transport installed, a header that would
// break the request) resumes at once, without suspending, with a network error that says why.
// Stopping the routine destroys the awaiter, which drops the exchange and stops its transfer.
// Move-only: an exchange has one awaiter.
class HttpAwaiter final : public Wait {
public:
    HttpAwaiter(HttpClient& client, HttpRequest request);
    HttpAwaiter(HttpAwaiter&& other) noexcept;
    HttpAwaiter& operator=(HttpAwaiter&&) = delete;
    HttpAwaiter(const HttpAwaiter&) = delete;
    HttpAwaiter& operator=(const HttpAwaiter&) = delete;
    ~HttpAwaiter() override;

    bool await_ready();
    bool IsReady(const TimeState& time) override;
    HttpResponse await_resume();

private:
    HttpClient* client_;
    HttpRequest request_;
    HttpExchangeId id_ = 0;
    std::optional<HttpResponse> immediate_;  // the answer of a request that could not be sent
};

}  // namespace engine
