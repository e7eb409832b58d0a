#pragma once
// The desktop's HTTP transport: libcurl's multi interface, driven by the engine's per-frame pump.
//
//   explicit CurlTransport(HttpSettings settings = {});   // platform/http_settings.h
//   engine.Http().SetTransport(std::make_unique<platform::CurlTransport>());
//
// No thread of ours: each Pump calls curl_multi_perform once and reads what has completed, and
// never waits on a socket. Certificates are always checked. Only http and https are spoken, also
// after a redirect. A URL that starts with "//" is resolved as engine::ResolveSchemeRelativeUrl
// says. Nothing of an exchange (headers, bodies, curl's verbose trace) is ever written to the log:
// requests carry tokens and passwords.
#include "engine/http_transport.h"
#include "platform/http_settings.h"

#include <cstddef>
#include <memory>

namespace platform {

class CurlTransport final : public engine::HttpTransport {
public:
    explicit CurlTransport(HttpSettings settings = {});
    ~CurlTransport() override;

    void Start(engine::HttpExchangeId id, const engine::HttpRequest& request) override;
    void Cancel(engine::HttpExchangeId id) override;
    void Pump(const engine::HttpReport& report) override;
    size_t InFlight() const override;

    const HttpSettings& Settings() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
