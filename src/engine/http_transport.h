#pragma once
// What an HTTP exchange is made of, and the interface a platform implements to carry one.
//
//   struct HttpHeader   { std::string name; std::string value; };
//   struct HttpRequest  { std::string method = "POST"; std::string url;
//                         std::vector<HttpHeader> headers; std::string body; };
//   struct HttpResponse { bool networkError = false; std::string errorText;
//                         long long code = 0; std::string body; };
//   class HttpTransport {
//       virtual void Start(HttpExchangeId id, const HttpRequest& request) = 0;
//       virtual void Cancel(HttpExchangeId id) = 0;
//       virtual void Pump(const HttpReport& report) = 0;
//       virtual size_t InFlight() const = 0;
//   };
//
// Routines never talk to a transport: they await `Http().Post(...)` (engine/http.h). The transport
// is installed into the engine's HttpClient by the platform (the desktop's libcurl transport) or
// by a test, and the engine pumps it once per frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Every field has an initializer, so that designated initializers may leave any of them out.
struct HttpHeader {
    std::string name{};
    std::string value{};
};

struct HttpRequest {
    std::string method = "POST";
    std::string url{};
    std::vector<HttpHeader> headers{};
    std::string body{};  // sent as it is, byte for byte
};

struct HttpResponse {
    // The exchange failed below HTTP: the host could not be resolved or reached, the connection
    // broke, there were too many redirects, a time-out ran out, or the request could not be sent.
    // An answer with any status code, 404 or 500 included, is not a network error.
    bool networkError = false;
    // The transport's own words for what went wrong; empty when nothing did.
    std::string errorText{};
    // The HTTP status code of the answer; 0 when none arrived.
    long long code = 0;
    std::string body{};
};

// Identifies one exchange between the engine's HttpClient and its transport; 0 is none.
using HttpExchangeId = uint64_t;

// Called by Pump once for each exchange that has completed, in the order they completed.
using HttpReport = std::function<void(HttpExchangeId, HttpResponse)>;

// Carries exchanges for the engine's HttpClient. Everything is called on the main thread; no call
// may block waiting for the network, since the frame waits for it.
class HttpTransport {
public:
    HttpTransport() = default;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;
    // Drops every exchange still in flight, reporting none of them.
    virtual ~HttpTransport() = default;

    // Begins sending. An exchange that cannot even start is not refused here: it is reported,
    // as a network error, by the next Pump, so every started exchange ends the same way.
    virtual void Start(HttpExchangeId id, const HttpRequest& request) = 0;
    // Drops an exchange that has not been reported yet: its transfer stops and is never reported.
    virtual void Cancel(HttpExchangeId id) = 0;
    // Moves every transfer on as far as it can go without waiting, then reports those that have
    // completed. Called once per frame.
    virtual void Pump(const HttpReport& report) = 0;
    // Exchanges started and neither reported nor cancelled.
    virtual size_t InFlight() const = 0;
};

}  // namespace engine
