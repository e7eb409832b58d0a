#pragma once
// The desktop's HTTP transport: libcurl's multi interface, driven by the engine's per-frame pump.
//
//   struct CurlSettings { std::chrono::milliseconds connectTimeout{10'000};
//                         std::chrono::milliseconds totalTimeout{30'000};
//                         long maxRedirects = 5; long maxConnectionsPerHost = 6;
//                         size_t maxAnswerBytes = 16 MiB; };
//   explicit CurlTransport(CurlSettings settings = {});
//   engine.Http().SetTransport(std::make_unique<platform::CurlTransport>());
//
// No thread of ours: each Pump calls curl_multi_perform once and reads what has completed, and
// never waits on a socket. Certificates are always checked. Only http and https are spoken, also
// after a redirect. A URL that starts with "//" is resolved as engine::ResolveSchemeRelativeUrl
// says. Nothing of an exchange (headers, bodies, curl's verbose trace) is ever written to the log:
// requests carry tokens and passwords.
#include "engine/http_transport.h"

#include <chrono>
#include <cstddef>
#include <memory>

namespace platform {

struct CurlSettings {
    // Resolving the host and connecting to it, TLS included; then the whole exchange. A time-out
    // that runs out ends the exchange as a network error with curl's text. Values of zero or less
    // keep these defaults, since curl would read them as "wait for ever".
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    long maxRedirects = 5;
    // Exchanges beyond this many to one host wait for a connection to come free, as a browser's
    // do: a burst of calls then neither opens a socket each in one frame nor takes every worker
    // of a small gateway, which holds a thread for each kept-alive connection.
    long maxConnectionsPerHost = 6;
    // An answer longer than this ends as a network error rather than filling the memory.
    size_t maxAnswerBytes = size_t(16) << 20;
};

class CurlTransport final : public engine::HttpTransport {
public:
    explicit CurlTransport(CurlSettings settings = {});
    ~CurlTransport() override;

    void Start(engine::HttpExchangeId id, const engine::HttpRequest& request) override;
    void Cancel(engine::HttpExchangeId id) override;
    void Pump(const engine::HttpReport& report) override;
    size_t InFlight() const override;

    const CurlSettings& Settings() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
