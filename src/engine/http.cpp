#include "engine/http.h"

#include "engine/engine.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {

HttpResponse NetworkError(std::string text) {
    HttpResponse r;
    r.networkError = true;
    r.errorText = std::move(text);
    return r;
}

// The characters of an HTTP token: what a method or a header name may be made of.
bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) return true;
        return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

// A line break in a value would end the header and let the rest pass as headers of its own.
bool IsHeaderValue(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos; }

// Why the request cannot be sent as it is; empty when it can. Header values are never quoted:
// they may carry credentials.
std::string Refusal(const HttpRequest& request) {
    if (!IsToken(request.method)) return "The request method is not a valid HTTP method";
    for (const HttpHeader& h : request.headers) {
        if (!IsToken(h.name)) return "A request header has a name that is not valid";
        if (!IsHeaderValue(h.value))
            return "The request header " + h.name + " has a value that is not valid (a line break or a zero byte)";
    }
    return {};
}

bool IsIpv4Loopback(std::string_view host) {
    int parts = 0;
    int first = -1;
    size_t i = 0;
    while (i <= host.size()) {
        size_t end = host.find('.', i);
        if (end == host.npos) end = host.size();
        const std::string_view part = host.substr(i, end - i);
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        i = end + 1;
    }
    return parts == 4 && first == 127;
}

bool IsLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](char c) { return char(std::tolower((unsigned char)c)); });
    if (!host.empty() && host.back() == '.') host.pop_back();  // the fully qualified form
    return host == "localhost" || host == "[::1]" || IsIpv4Loopback(host);
}

}  // namespace

// ---- the client --------------------------------------------------------------------------

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    transport_.reset();
    exchanges_.clear();
}

void HttpClient::SetTransport(std::unique_ptr<HttpTransport> transport) {
    for (auto& [id, exchange] : exchanges_) {
        if (exchange.finished) continue;
        exchange.finished = true;
        exchange.response = NetworkError("The HTTP transport was replaced before the exchange completed");
    }
    std::swap(transport_, transport);
    // The previous transport goes here, and its transfers with it.
}

HttpAwaiter HttpClient::Send(HttpRequest request) { return HttpAwaiter(*this, std::move(request)); }

HttpAwaiter HttpClient::Post(std::string url, std::string body, std::vector<HttpHeader> headers) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.body = std::move(body);
    return Send(std::move(request));
}

HttpExchangeId HttpClient::Begin(const HttpRequest& request, HttpResponse& refused) {
    if (!transport_) {
        refused = NetworkError("No HTTP transport is installed: the request was not sent");
        return 0;
    }
    if (std::string why = Refusal(request); !why.empty()) {
        refused = NetworkError(std::move(why));
        return 0;
    }
    const HttpExchangeId id = nextId_++;
    exchanges_.emplace(id, Exchange{});
    try {
        transport_->Start(id, request);
    } catch (...) {
        exchanges_.erase(id);
        throw;
    }
    return id;
}

bool HttpClient::IsFinished(HttpExchangeId id) const {
    auto it = exchanges_.find(id);
    return it == exchanges_.end() || it->second.finished;
}

HttpResponse HttpClient::Take(HttpExchangeId id) {
    auto it = exchanges_.find(id);
    if (it == exchanges_.end()) return NetworkError("The HTTP exchange was lost");
    HttpResponse response = std::move(it->second.response);
    exchanges_.erase(it);
    return response;
}

void HttpClient::Drop(HttpExchangeId id) {
    auto it = exchanges_.find(id);
    if (it == exchanges_.end()) return;
    const bool running = !it->second.finished;
    exchanges_.erase(it);
    if (running && transport_) transport_->Cancel(id);
}

void HttpClient::Pump() {
    if (!transport_) return;
    transport_->Pump([this](HttpExchangeId id, HttpResponse response) {
        auto it = exchanges_.find(id);
        // An exchange dropped, or ended by a change of transport, is not waited for any more.
        if (it == exchanges_.end() || it->second.finished) return;
        it->second.finished = true;
        it->second.response = std::move(response);
    });
}

HttpClient& Http() { return Engine::Current().Http(); }

// ---- the awaiter -------------------------------------------------------------------------

HttpAwaiter::HttpAwaiter(HttpClient& client, HttpRequest request) : client_(&client), request_(std::move(request)) {}

HttpAwaiter::HttpAwaiter(HttpAwaiter&& other) noexcept
    : Wait(other),
      client_(other.client_),
      request_(std::move(other.request_)),
      id_(std::exchange(other.id_, 0)),
      immediate_(std::move(other.immediate_)) {}

HttpAwaiter::~HttpAwaiter() {
    if (id_) client_->Drop(id_);
}

bool HttpAwaiter::await_ready() {
    if (id_ || immediate_) return immediate_.has_value();
    HttpResponse refused;
    id_ = client_->Begin(request_, refused);
    if (!id_) immediate_ = std::move(refused);
    request_ = {};  // the transport keeps what it sends
    return immediate_.has_value();
}

bool HttpAwaiter::IsReady(const TimeState& /*time*/) { return !id_ || client_->IsFinished(id_); }

HttpResponse HttpAwaiter::await_resume() {
    if (immediate_) return std::move(*immediate_);
    HttpResponse response = client_->Take(id_);
    id_ = 0;
    return response;
}

// ---- URLs --------------------------------------------------------------------------------

std::string ResolveSchemeRelativeUrl(std::string_view url) {
    if (url.substr(0, 2) != "//") return std::string(url);
    std::string_view authority = url.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != authority.npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        host = host.substr(0, close == host.npos ? host.size() : close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return (IsLoopbackHost(std::string(host)) ? "http:" : "https:") + std::string(url);
}

}  // namespace engine
