#pragma once
// HTTP for routines. Each engine has one HttpClient (Engine::Http(), or engine::Http() for the
// running engine); a routine awaits an exchange and goes on with its answer:
//
//   Routine AppConfig::Exchange(std::string json) {
//       // GCC 12 cannot compile a braced list inside a co_await expression: name it first.
//       std::vector<HttpHeader> headers = {{"Content-Type", "application/json"}};
//       HttpResponse r = co_await Http().Post(url, std::move(json), std::move(headers));
//       if (r.networkError) ...            // r.errorText: the transport's words
//       else if (r.code >= 400) ...        // r.code, r.body
//   }
//
// The client's API:
//   void SetTransport(std::unique_ptr<HttpTransport> transport);
//   HttpTransport* Transport() const;
//   HttpAwaiter Send(HttpRequest request);
//   HttpAwaiter Post(std::string url, std::string body, std::vector<HttpHeader> headers = {});
//   size_t InFlight() const;
//   HttpClient& Http();                                         // the running engine's
//   std::string ResolveSchemeRelativeUrl(std::string_view url); // "//host/..." outside a web page
//
// The transport (engine/http_transport.h) is the platform's: on the desktop, libcurl's multi
// interface (platform/desktop/curl_transport.h), installed by DesktopApp. The engine pumps it in the frame
// step "http" of the input phase, before the routine step, so an exchange that completes in a
// frame's pump resumes its routine in the same frame. Exchanges that complete in different frames
// resume their routines in that order; those that complete in the same pump resume in the order
// the routine step visits their routines (the order the routines were started).
//
// Without a transport, every request completes at once as a network error: the game runs
// without a network the same way it runs with a gateway that is down.
#include "engine/http_transport.h"
#include "engine/waits/http_wait.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class HttpClient {
public:
    HttpClient();
    // Drops the exchanges in flight; the routines awaiting them are gone by then (the engine
    // frees its routines first).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Installs the transport (null takes it away). Exchanges still in flight on the previous
    // transport cannot finish any more: they complete, in the next routine step, as network errors.
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport* Transport() const { return transport_.get(); }

    // What a routine awaits; the request is sent when the routine awaits it.
    [[nodiscard]] HttpAwaiter Send(HttpRequest request);
    [[nodiscard]] HttpAwaiter Post(std::string url, std::string body, std::vector<HttpHeader> headers = {});

    // Exchanges that have started and whose answer has not been taken by its routine.
    size_t InFlight() const { return exchanges_.size(); }

    // The frame step: moves the transport on and collects the exchanges that completed.
    void Pump();

private:
    friend class HttpAwaiter;
    struct Exchange {
        bool finished = false;
        HttpResponse response;
    };

    // Starts the exchange and returns its id; or, when the request cannot be sent, returns 0 and
    // fills `refused` with the network error that says why.
    HttpExchangeId Begin(const HttpRequest& request, HttpResponse& refused);
    bool IsFinished(HttpExchangeId id) const;
    HttpResponse Take(HttpExchangeId id);
    // The awaiter is going away: stops the transfer if it is still running.
    void Drop(HttpExchangeId id);

    std::unique_ptr<HttpTransport> transport_;
    std::unordered_map<HttpExchangeId, Exchange> exchanges_;
    HttpExchangeId nextId_ = 1;
};

// The running engine's client.
HttpClient& Http();

// A URL that starts with "//" takes its scheme from the page it is in; outside a web page there is
// none, so it becomes "http:" for the loopback host (127.0.0.0/8, localhost, [::1]), where the
// local gateway runs without a certificate, and "https:" for every other host. Other URLs are
// returned as they are.
std::string ResolveSchemeRelativeUrl(std::string_view url);

}  // namespace engine
