#include "platform/web/web_fetch_transport.h"

#include "platform/flavour.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The browser's side. Exchanges live in Module.dejinyFetch.live by id; a completed one moves to
// the `done` queue, from which Pump takes them one by one, copying each field into the wasm
// memory through a buffer the C++ side allocates, so no C++ function has to be exported for it.
// clang-format off
EM_JS(void, dejiny_fetch_start, (double id, const char* method, const char* url, const char* headersJson,
                                 const char* body, int bodyLength, double connectMs, double totalMs, double maxBytes), {
    const state = Module.dejinyFetch || (Module.dejinyFetch = { live: new Map(), done: [] });
    const key = id;
    const entry = { controller: new AbortController(), timers: [], reason: "" };
    state.live.set(key, entry);
    const finish = (result) => {
        if (state.live.get(key) !== entry) return;  // cancelled, or already ended
        entry.timers.forEach(clearTimeout);
        state.live.delete(key);
        const encoder = new TextEncoder();
        result.errorBytes = encoder.encode(result.error || "");
        state.done.push({ id: key, result: result });
    };
    const fail = (text) => finish({ network: 1, code: 0, body: new Uint8Array(0), error: text });
    const abortFor = (reason) => { entry.reason = reason; entry.controller.abort(); };
    let target;
    try {
        target = new URL(UTF8ToString(url), location.href).href;  // "//host/..." takes the page"s scheme
    } catch (e) {
        fail("URL cannot be parsed");
        return;
    }
    const headers = new Headers();
    try {
        for (const h of JSON.parse(UTF8ToString(headersJson))) headers.append(h[0], h[1]);
    } catch (e) {
        fail("a header cannot be sent: " + e.message);
        return;
    }
    const m = UTF8ToString(method);
    const init = { method: m, headers: headers, signal: entry.controller.signal, redirect: "follow",
                   credentials: "same-origin", cache: "no-store" };
    if (m !== "GET" && m !== "HEAD") init.body = HEAPU8.slice(body, body + bodyLength);
    entry.timers.push(setTimeout(() => abortFor("Connection timed out after " + connectMs + " milliseconds"), connectMs));
    entry.timers.push(setTimeout(() => abortFor("Operation timed out after " + totalMs + " milliseconds"), totalMs));
    fetch(target, init).then(async (response) => {
        clearTimeout(entry.timers[0]);  // the server answered: only the total time-out is left
        const length = Number(response.headers.get("Content-Length"));
        if (length > maxBytes) { abortFor("the answer is larger than " + maxBytes + " bytes"); fail(entry.reason); return; }
        const reader = response.body ? response.body.getReader() : null;
        const parts = [];
        let size = 0;
        while (reader) {
            const { done, value } = await reader.read();
            if (done) break;
            size += value.length;
            if (size > maxBytes) { abortFor("the answer is larger than " + maxBytes + " bytes"); fail(entry.reason); return; }
            parts.push(value);
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const p of parts) { bytes.set(p, at); at += p.length; }
        finish({ network: 0, code: response.status, body: bytes, error: "" });
    }).catch((e) => fail(entry.reason || ("fetch failed: " + (e && e.message ? e.message : String(e)))));
});
EM_JS(void, dejiny_fetch_cancel, (double id), {
    const state = Module.dejinyFetch;
    if (!state) return;
    const entry = state.live.get(id);
    if (entry) {
        state.live.delete(id);
        entry.timers.forEach(clearTimeout);
        entry.controller.abort();
    }
    state.done = state.done.filter((d) => d.id !== id);
});
// The first completed exchange: its id, or 0 for none; its sizes in `sizes` (body, error text).
EM_JS(double, dejiny_fetch_next, (int* sizes), {
    const state = Module.dejinyFetch;
    if (!state || state.done.length === 0) return 0;
    const d = state.done[0];
    HEAP32[sizes >> 2] = d.result.body.length;
    HEAP32[(sizes >> 2) + 1] = d.result.errorBytes.length;
    HEAP32[(sizes >> 2) + 2] = d.result.network;
    HEAP32[(sizes >> 2) + 3] = d.result.code;
    return d.id;
});
// Copies the first completed exchange's body and error text out and drops it from the queue.
EM_JS(void, dejiny_fetch_take, (char* body, char* error), {
    const d = Module.dejinyFetch.done.shift();
    HEAPU8.set(d.result.body, body);
    HEAPU8.set(d.result.errorBytes, error);
});
EM_JS(void, dejiny_fetch_cancel_all, (), {
    const state = Module.dejinyFetch;
    if (!state) return;
    for (const entry of state.live.values()) { entry.timers.forEach(clearTimeout); entry.controller.abort(); }
    state.live.clear();
    state.done = [];
});
// clang-format on

namespace platform {
namespace {

double Milliseconds(std::chrono::milliseconds value, std::chrono::milliseconds fallback) {
    // Zero or less keeps the default, as it does on the desktop.
    return double((value.count() > 0 ? value : fallback).count());
}

}  // namespace

FetchTransport::FetchTransport(HttpSettings settings) : settings_(settings) {}

FetchTransport::~FetchTransport() { dejiny_fetch_cancel_all(); }

std::unique_ptr<engine::HttpTransport> MakeHttpTransport(HttpSettings settings) {
    return std::make_unique<FetchTransport>(settings);
}

void FetchTransport::Start(engine::HttpExchangeId id, const engine::HttpRequest& request) {
    nlohmann::ordered_json headers = nlohmann::ordered_json::array();
    for (const engine::HttpHeader& h : request.headers) headers.push_back({h.name, h.value});
    const HttpSettings defaults;
    // A header that is not UTF-8 cannot be handed to the page: the exchange ends as a network error.
    std::string headersText;
    try {
        headersText = headers.dump();
    } catch (const nlohmann::ordered_json::exception&) {
        headersText = "not json";
    }
    inFlight_.insert(id);
    dejiny_fetch_start(double(id), request.method.c_str(), request.url.c_str(), headersText.c_str(),
                       request.body.data(), int(request.body.size()),
                       Milliseconds(settings_.connectTimeout, defaults.connectTimeout),
                       Milliseconds(settings_.totalTimeout, defaults.totalTimeout),
                       double(settings_.maxAnswerBytes > 0 ? settings_.maxAnswerBytes : defaults.maxAnswerBytes));
}

void FetchTransport::Cancel(engine::HttpExchangeId id) {
    if (inFlight_.erase(id) > 0) dejiny_fetch_cancel(double(id));
}

void FetchTransport::Pump(const engine::HttpReport& report) {
    for (;;) {
        int sizes[4] = {0, 0, 0, 0};
        const auto id = engine::HttpExchangeId(dejiny_fetch_next(sizes));
        if (id == 0) return;
        std::string body(size_t(sizes[0]), '\0');
        std::string error(size_t(sizes[1]), '\0');
        dejiny_fetch_take(body.data(), error.data());
        if (inFlight_.erase(id) == 0) continue;  // cancelled while it was completing
        engine::HttpResponse response;
        response.networkError = sizes[2] != 0;
        response.code = response.networkError ? 0 : sizes[3];
        response.body = response.networkError ? std::string() : std::move(body);
        response.errorText = std::move(error);
        // The report may start or cancel exchanges; the queue is read afresh on every turn.
        report(id, std::move(response));
    }
}

}  // namespace platform
