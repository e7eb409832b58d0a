#pragma once
// What the program asks of its HTTP transport, whichever the flavour talks through: the desktop's
// libcurl (platform/desktop/curl_transport.h) or the page's fetch (platform/web/web_fetch_transport.h).
// The time-outs come from the services settings (app/services_timeouts.h).
#include <chrono>
#include <cstddef>

namespace platform {

struct HttpSettings {
    // Resolving the host and connecting to it, TLS included; then the whole exchange. A time-out
    // that runs out ends the exchange as a network error with the transport's text. Values of
    // zero or less keep these defaults, since libcurl would read them as "wait for ever".
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // The desktop's only: a browser follows redirects and keeps its connections by its own rules.
    long maxRedirects = 5;
    // Exchanges beyond this many to one host wait for a connection to come free, as a browser's
    // do: a burst of calls then neither opens a socket each in one frame nor takes every worker
    // of a small gateway, which holds a thread for each kept-alive connection.
    long maxConnectionsPerHost = 6;
    // An answer longer than this ends as a network error rather than filling the memory.
    size_t maxAnswerBytes = size_t(16) << 20;
};

}  // namespace platform
