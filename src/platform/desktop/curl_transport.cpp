#include "platform/desktop/curl_transport.h"

#include "engine/http.h"
#include "platform/flavour.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

using engine::HttpExchangeId;
using engine::HttpResponse;

// Once per process, before the first handle; curl keeps what it sets up until the process ends.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

HttpResponse NetworkError(std::string text) {
    HttpResponse r;
    r.networkError = true;
    r.errorText = std::move(text);
    return r;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Transfer {
    HttpExchangeId id = 0;
    // Declared in this order so that the transfer goes before the header list it points to.
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::unique_ptr<CURL, EasyDeleter> easy;
    // curl reads these while the transfer runs; they live as long as it does.
    std::string url;
    std::string body;
    std::string answer;
    size_t limit = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// curl hands the answer over in pieces. Returning less than it gave ends the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n > t->limit - std::min(t->limit, t->answer.size())) {
        t->tooLarge = true;
        return 0;
    }
    try {
        t->answer.append(data, n);
    } catch (...) {
        t->tooLarge = true;
        return 0;
    }
    return n;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

long Milliseconds(std::chrono::milliseconds value, std::chrono::milliseconds fallback) {
    return long((value.count() > 0 ? value : fallback).count());
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

struct CurlTransport::Impl {
    HttpSettings settings;
    CURLM* multi = nullptr;
    std::unordered_map<HttpExchangeId, std::unique_ptr<Transfer>> transfers;
    // Exchanges that could not start, reported by the next Pump like every other ending.
    std::vector<std::pair<HttpExchangeId, HttpResponse>> refused;

    // The options of one exchange; the first failure's text, or empty.
    std::string Configure(Transfer& t, const engine::HttpRequest& request) const;
    void Remove(Transfer& t) const {
        if (multi) curl_multi_remove_handle(multi, t.easy.get());
    }
    HttpResponse Finish(Transfer& t, CURLcode result) const;
};

std::string CurlTransport::Impl::Configure(Transfer& t, const engine::HttpRequest& request) const {
    CURL* e = t.easy.get();
    CURLcode failed = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (failed == CURLE_OK) failed = curl_easy_setopt(e, option, value);
    };
    set(CURLOPT_URL, t.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, std::max(0L, settings.maxRedirects));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeout, HttpSettings{}.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, Milliseconds(settings.totalTimeout, HttpSettings{}.totalTimeout));
    // Time-outs must not arrive as signals: the program has no handler for them.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, t.error);
    set(CURLOPT_WRITEFUNCTION, &Collect);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));

    const auto size = curl_off_t(t.body.size());
    if (request.method == "POST") {
        // With no body of its own given, curl would read one from the standard input.
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, size);
        set(CURLOPT_POSTFIELDS, t.body.c_str());
    } else if (request.method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else {
        set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!t.body.empty()) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, size);
            set(CURLOPT_POSTFIELDS, t.body.c_str());
        }
    }

    bool expectGiven = false;
    auto append = [&](const std::string& line) {
        // The list keeps its head; only the first append makes one.
        curl_slist* head = curl_slist_append(t.headers.get(), line.c_str());
        if (!head) return false;
        if (!t.headers) t.headers.reset(head);
        return true;
    };
    for (const engine::HttpHeader& h : request.headers) {
        expectGiven = expectGiven || SameName(h.name, "Expect");
        // "Name:" would take curl's own header away; "Name;" sends it with an empty value.
        if (!append(h.value.empty() ? h.name + ";" : h.name + ": " + h.value)) return "Out of memory";
    }
    // curl would hold a body of more than a kilobyte back for a second, waiting for a
    // "100 Continue" that servers need not send.
    if (!expectGiven && !append("Expect:")) return "Out of memory";
    set(CURLOPT_HTTPHEADER, t.headers.get());
    return failed == CURLE_OK ? std::string() : std::string(curl_easy_strerror(failed));
}

HttpResponse CurlTransport::Impl::Finish(Transfer& t, CURLcode result) const {
    HttpResponse r;
    long code = 0;
    if (curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &code) == CURLE_OK) r.code = code;
    if (result == CURLE_OK) {
        r.body = std::move(t.answer);
        return r;
    }
    r.networkError = true;
    if (t.tooLarge)
        r.errorText = "The answer is longer than the limit of " + std::to_string(t.limit) + " bytes";
    else
        r.errorText = Trimmed(t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(result)));
    return r;
}

CurlTransport::CurlTransport(HttpSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
    if (CurlReady()) impl_->multi = curl_multi_init();
    if (impl_->multi)
        curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, std::max(1L, settings.maxConnectionsPerHost));
}

CurlTransport::~CurlTransport() {
    for (auto& [id, t] : impl_->transfers) impl_->Remove(*t);
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

const HttpSettings& CurlTransport::Settings() const { return impl_->settings; }

std::unique_ptr<engine::HttpTransport> MakeHttpTransport(HttpSettings settings) {
    return std::make_unique<CurlTransport>(settings);
}

void CurlTransport::Start(HttpExchangeId id, const engine::HttpRequest& request) {
    auto refuse = [&](std::string text) { impl_->refused.emplace_back(id, NetworkError(std::move(text))); };
    if (!impl_->multi) return refuse("libcurl could not be set up");
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->easy.reset(curl_easy_init());
    if (!t->easy) return refuse("libcurl could not make a transfer");
    t->url = engine::ResolveSchemeRelativeUrl(request.url);
    t->body = request.body;
    t->limit = impl_->settings.maxAnswerBytes;
    if (std::string failed = impl_->Configure(*t, request); !failed.empty()) return refuse(std::move(failed));
    if (CURLMcode added = curl_multi_add_handle(impl_->multi, t->easy.get()); added != CURLM_OK)
        return refuse(curl_multi_strerror(added));
    impl_->transfers.emplace(id, std::move(t));
}

void CurlTransport::Cancel(HttpExchangeId id) {
    if (auto it = impl_->transfers.find(id); it != impl_->transfers.end()) {
        impl_->Remove(*it->second);
        impl_->transfers.erase(it);
    }
    auto& refused = impl_->refused;
    refused.erase(std::remove_if(refused.begin(), refused.end(), [&](const auto& r) { return r.first == id; }),
                  refused.end());
}

size_t CurlTransport::InFlight() const { return impl_->transfers.size() + impl_->refused.size(); }

void CurlTransport::Pump(const engine::HttpReport& report) {
    std::vector<std::pair<HttpExchangeId, HttpResponse>> done = std::move(impl_->refused);
    impl_->refused.clear();
    if (impl_->multi && !impl_->transfers.empty()) {
        int running = 0;
        const CURLMcode performed = curl_multi_perform(impl_->multi, &running);
        if (performed != CURLM_OK) {
            // The multi handle itself failed: none of its transfers can go on.
            for (auto& [id, t] : impl_->transfers) {
                impl_->Remove(*t);
                done.emplace_back(id, NetworkError(curl_multi_strerror(performed)));
            }
            impl_->transfers.clear();
        } else {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                // The message does not outlive the removal of its handle.
                CURL* easy = message->easy_handle;
                const CURLcode result = message->data.result;
                void* owner = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
                const auto* mine = static_cast<const Transfer*>(owner);
                auto it = mine ? impl_->transfers.find(mine->id) : impl_->transfers.end();
                if (it == impl_->transfers.end()) {
                    curl_multi_remove_handle(impl_->multi, easy);
                    continue;
                }
                Transfer& t = *it->second;
                HttpResponse response = impl_->Finish(t, result);
                impl_->Remove(t);
                done.emplace_back(t.id, std::move(response));
                impl_->transfers.erase(it);
            }
        }
    }
    // Reported last, so that whatever a report does, it finds this transport in one piece.
    for (auto& [id, response] : done) report(id, std::move(response));
}

}  // namespace platform
