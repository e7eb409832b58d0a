#pragma once
// The web build's HTTP transport: the browser's fetch, behind the interface the desktop's libcurl
// transport has, so the exchanges and the routines that await them are the same on both.
//
//   explicit FetchTransport(HttpSettings settings = {});   // platform/http_settings.h
//   engine.Http().SetTransport(std::make_unique<platform::FetchTransport>());
//
// The fetch runs in the browser; each Pump takes the exchanges that have completed since the
// last, in the order they completed, and never waits. The time-outs are kept: the connect
// time-out runs until the answer's headers arrive, the total one until its last byte, and either
// ends the exchange as a network error. An answer longer than the limit ends as a network error
// too, read no further. A URL that starts with "//" takes the page's scheme. The browser follows
// redirects itself (and limits them); it keeps its own connection limits. Nothing of an exchange
// is written to the log.
#include "engine/http_transport.h"
#include "platform/http_settings.h"

#include <cstddef>
#include <set>

namespace platform {

class FetchTransport final : public engine::HttpTransport {
public:
    // The same settings as the desktop's transport; the browser decides redirects and connections.
    explicit FetchTransport(HttpSettings settings = {});
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void Start(engine::HttpExchangeId id, const engine::HttpRequest& request) override;
    void Cancel(engine::HttpExchangeId id) override;
    void Pump(const engine::HttpReport& report) override;
    size_t InFlight() const override { return inFlight_.size(); }

private:
    HttpSettings settings_;
    std::set<engine::HttpExchangeId> inFlight_;
};

}  // namespace platform
