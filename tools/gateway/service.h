#pragma once

#include "gateway/login_guard.h"
#include "gateway/password_pool.h"
#include "gateway/store.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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
// HTTP server's worker threads: each call takes a store connection of its own for its
// transaction (with one connection, calls run one at a time), and a login checks its password
// between two transactions, holding no connection and no lock. A transaction another
// connection's spoiled (a deadlock) runs again.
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

    // Serves on the caller's one store connection.
    Service(Store& store, const Settings& settings, Clock clock = SystemClock);
    // Serves on up to `connections` connections to the database at this address, opened as
    // calls need them; the first is opened (and the schema brought up to date) here.
    Service(const std::string& address, std::size_t connections, const Settings& settings, Clock clock = SystemClock);
    ~Service();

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

    // Connections for PostgreSQL per process: with several processes on one server, each keeps
    // this many at most.
    static std::size_t DefaultConnections();

private:
    class Lease;
    Store& TakeStore();
    void GiveBack(Store& store);

    std::string address_;
    std::size_t maxStores_ = 1;
    std::vector<std::unique_ptr<Store>> owned_;
    std::vector<Store*> idle_;
    std::size_t opened_ = 0;
    std::mutex storesMutex_;
    std::condition_variable storeFreed_;

    Settings settings_;
    Clock clock_;
    // The failed-login buckets are this process's own, under their own lock.
    std::mutex guardMutex_;
    LoginGuard loginGuard_;
    PasswordPool passwords_;
};

// The counter signature both sides compute: (session ticket XOR the build's constant) + increment,
// in 32-bit two's-complement arithmetic.
std::int32_t CounterSignature(std::int32_t sessionTicket, std::int32_t increment);

}  // namespace Gateway
