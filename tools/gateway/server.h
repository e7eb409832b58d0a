#pragma once

#include "gateway/service.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Gateway {

class HttpRouter;
class Listener;

// A fault the switchboard plays instead of (or, for a stall, before) the normal answer.
struct Fault {
    enum class Kind { Status, Stall, NotJson, NoBody, Drop, Fail };
    std::string service;  // empty: any service
    std::string target;   // empty: any target
    Kind kind = Kind::Status;
    double value = 0;   // the HTTP status, or the stall in seconds
    int remaining = 1;  // requests it still applies to; 0: every one until cleared
};

// Whether POST/GET/DELETE /_faults answer. Off unless asked for: the switchboard can stall the
// workers, and any page a browser opens may send requests to a loopback port.
enum class Switchboard { Off, On };

// The HTTP side: POST /rest/{Service}/amfJson for the services and, on the same loopback port,
// the fault switchboard when it is on, and, when a static folder is given, GET and HEAD of that
// folder's files under / (a web build's page beside its services, on one origin). Logs one line
// per request to stderr.
class Server {
public:
    Server(Service& service, Switchboard switchboard);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Serves the files of this folder under / (index.html for a folder). Call before Serve().
    void ServeStatic(const std::filesystem::path& folder);
    // Binds address:port, an IPv4 address, loopback unless told (port 0 picks a free port); returns
    // the port, or -1 when it cannot bind or the address is none.
    int Bind(int port, const std::string& address = "127.0.0.1");
    // Serves until Stop(); false when serving failed.
    bool Serve();
    // Safe from any thread, also before Serve() (which then ends at once); also ends stalls in progress.
    void Stop();

private:
    void Routes();
    void SwitchboardRoutes();
    // Why a request to the switchboard is refused (it comes from a web page of another origin);
    // none when it may be served.
    std::optional<std::string> SwitchboardRefusal(const std::string& origin, const std::string& fetchSite) const;
    // The first fault that applies to this request, used up by one; none when no fault applies.
    std::unique_ptr<Fault> TakeFault(const std::string& service, const std::string& target);
    // Waits the given seconds, or less when the server stops or the switchboard is cleared;
    // false (at once) when too many stalls run already.
    bool Stall(double seconds);

    Service& service_;
    std::unique_ptr<HttpRouter> http_;
    std::unique_ptr<Listener> listener_;
    int port_ = 0;
    std::mutex faultsMutex_;
    std::vector<Fault> faults_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    int stalls_ = 0;
    // Counts the switchboard's clearings, which end the stalls in progress.
    unsigned clearings_ = 0;
};

void Log(const std::string& line);

}  // namespace Gateway
