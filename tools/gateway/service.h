#pragma once

#include "gateway/login_guard.h"
#include "gateway/store.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Gateway {

// What the HTTP layer sends back for one request, and what the request log says of it.
struct Reply {
    int httpStatus = 200;
    std::string contentType = "application/json";
    std::string body;
    std::string target;   // the request's targetURI, when it could be read
    std::string outcome;  // a short word for the log; never a value from the request
};

// The services behind POST /rest/{Service}/amfJson: reads a request envelope, runs its target
// against the store in one transaction and writes the response envelope. Safe to call from the
// HTTP server's worker threads; calls run one at a time.
class Service {
public:
    struct Settings {
        // A token dies when unused for this long; each use starts its lifetime again.
        std::int64_t tokenTtlMs = 24LL * 60 * 60 * 1000;
        // The same for switch-user tokens, which outlive the tokens they were made with.
        std::int64_t switchTokenTtlMs = 30LL * 24 * 60 * 60 * 1000;
        LoginGuardSettings loginGuard;
    };
    // Milliseconds since the Unix epoch; a test passes a clock of its own to reach exact instants.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t SystemClock();

    Service(Store& store, const Settings& settings, Clock clock = SystemClock);

    // A request body read once: the fault switchboard needs its target before the service runs it.
    struct Request {
        nlohmann::json envelope;  // discarded when the body is not JSON
        std::string target;       // the first body's targetURI; empty when it cannot be read
    };
    static Request Read(const std::string& body);

    // clientAddress: where the request came from, for the limit on failed logins per address.
    Reply Handle(const std::string& service, const Request& request, const std::string& clientAddress);

    // Whether a name is one of the services, or one of the operations' targets: the only request
    // text the log may show, since a client can send anything (a token, say) in their place.
    static bool KnowsService(const std::string& name);
    static bool KnowsTarget(const std::string& name);

private:
    Store& store_;
    Settings settings_;
    Clock clock_;
    LoginGuard loginGuard_;
    std::mutex mutex_;
};

// The counter signature both sides compute: (session ticket XOR the build's constant) + increment,
// in 32-bit two's-complement arithmetic.
std::int32_t CounterSignature(std::int32_t sessionTicket, std::int32_t increment);

}  // namespace Gateway
