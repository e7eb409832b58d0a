#include "gateway/server.h"

#include "gateway/listener.h"
#include "json_shape/json_shape.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace Gateway {

// The HTTP library's routing and request reading, on connections the Listener hands it.
class HttpRouter : public httplib::Server {
public:
    using httplib::Server::process_request;

    // The library writes an answer's body only while it believes itself listening, which it
    // tells by its own listening socket; ours is the Listener's, so it is given a stand-in (never
    // closed: the library closes it only in stop(), which is not used) until the server stops.
    void SetServing(bool serving) { svr_sock_ = serving ? 0 : INVALID_SOCKET; }
};

namespace {

// Enough workers for a client with a hundred exchanges in flight, stalled faults among them, and
// for a class's worth of logins at once: a login holds its worker while its password waits for the
// password pool, and the other requests must still find free ones.
constexpr std::size_t kWorkers = 256;
constexpr std::size_t kMaxBody = 8 * 1024 * 1024;
// Far deeper and larger than any envelope the client sends, and a bound on what a parse costs: a
// value takes up to some 80 bytes parsed, so 8 MB of empty objects would take over 200 MB, and
// this many at most some 16 MB.
constexpr int kMaxJsonDepth = 64;
constexpr std::size_t kMaxJsonValues = 200000;
// Stalls hold workers; the rest stay free for the other requests (and for clearing the switchboard).
constexpr int kMaxStalls = 64;
constexpr double kMaxStallSeconds = 60;
// A file goes out in pieces of this size, read as they are sent.
constexpr std::size_t kFileChunk = 64 * 1024;

std::mutex logMutex;

const char* KindName(Fault::Kind kind) {
    switch (kind) {
        case Fault::Kind::Status:
            return "status";
        case Fault::Kind::Stall:
            return "stall";
        case Fault::Kind::NotJson:
            return "not-json";
        case Fault::Kind::NoBody:
            return "no-body";
        case Fault::Kind::Drop:
            return "drop";
        case Fault::Kind::Fail:
            return "fail";
    }
    return "?";
}

std::optional<Fault::Kind> KindOf(std::string_view name) {
    for (auto kind : {Fault::Kind::Status, Fault::Kind::Stall, Fault::Kind::NotJson, Fault::Kind::NoBody,
                      Fault::Kind::Drop, Fault::Kind::Fail}) {
        if (name == KindName(kind)) return kind;
    }
    return std::nullopt;
}

// A readable answer in which the target refuses, in the words the client tells a refusal by:
// no flashvars for a token creation, "dead" and "noaction" for a token's status and its end,
// "fail" for a login and "ERROR" for everything else. Nothing in the store changes.
std::string RefusingAnswer(const std::string& target) {
    nlohmann::json data = nlohmann::json::object();
    if (target == "getStatus") {
        data["tokenStatus"] = "dead";
    } else if (target == "killToken") {
        data["tokenStatus"] = "noaction";
    } else if (target == "login") {
        data["status"] = "fail";
    } else if (target != "createToken") {
        data["status"] = "ERROR";
    }
    nlohmann::json body = {{"data", nlohmann::json::array({data})}};
    return nlohmann::json(
               {{"version", 3}, {"headers", nlohmann::json::array()}, {"bodies", nlohmann::json::array({body})}})
        .dump();
}

// The HTTP library hands a handler no socket, so a dropped connection is found by its two
// addresses among this process's sockets and shut down before any byte of an answer is written.
bool DropConnection(const httplib::Request& request) try {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        struct stat info {};
        if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) {
            continue;
        }
        if (ntohs(local.sin_port) == request.local_port && ntohs(peer.sin_port) == request.remote_port) {
            shutdown(fd, SHUT_RDWR);
            return true;
        }
    }
    return false;
} catch (const std::exception&) {
    // Descriptors come and go under the other workers; a listing that breaks off finds nothing.
    return false;
}

// A target name or a path as the log may show it: the request's own text only when it is plain,
// so a client cannot write lines of its own into the log.
std::string Shown(const std::string& name) {
    bool plain = !name.empty() && name.size() <= 80;
    for (char c : name) {
        plain = plain && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                          c == '_' || c == '-' || c == '.');
    }
    return plain ? name : "?";
}

// A target or a service as the log shows it: one of the gateway's own names, nothing else.
std::string ShownTarget(const std::string& target) {
    return Service::KnowsTarget(target) ? target : "(unknown target)";
}

std::string ShownService(const std::string& name) { return Service::KnowsService(name) ? name : "(unknown service)"; }

void PlainText(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text + "\n", "text/plain");
}

// A browser runs a WebAssembly module streamed from the network only when it comes as
// application/wasm, and a page's script only with a script type; the rest follows the file kinds
// a web build holds.
const char* ContentType(const std::filesystem::path& file) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".json", "application/json"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".webp", "image/webp"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
        {".mp3", "audio/mpeg"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".txt", "text/plain; charset=utf-8"},
        {".csv", "text/csv; charset=utf-8"},
    };
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const auto& [name, type] : kTypes) {
        if (extension == name) return type;
    }
    return "application/octet-stream";
}

// Whether the path names a file by its contents, as a web build names its large files: a name or
// a folder with 16 hex digits after a dot or a dash (dejiny.0123456789abcdef.wasm,
// stream-0123456789abcdef/...). Such a file never changes, so a browser may keep it.
bool ContentNamed(const std::string& path) {
    constexpr std::size_t kDigits = 16;
    for (std::size_t at = 0; at + kDigits + 1 < path.size(); ++at) {
        if (path[at] != '.' && path[at] != '-') continue;
        std::size_t digits = 0;
        while (digits < kDigits && std::isxdigit(static_cast<unsigned char>(path[at + 1 + digits])) &&
               !std::isupper(static_cast<unsigned char>(path[at + 1 + digits])))
            ++digits;
        const std::size_t end = at + 1 + digits;
        if (digits == kDigits && end < path.size() && (path[end] == '.' || path[end] == '/')) return true;
    }
    return false;
}

// Whether the request's Accept-Encoding takes br (listed, and not with a weight of 0).
bool AcceptsBrotli(const httplib::Request& request) {
    std::stringstream codings(request.get_header_value("Accept-Encoding"));
    std::string coding;
    while (std::getline(codings, coding, ',')) {
        coding.erase(std::remove_if(coding.begin(), coding.end(), [](char c) { return c == ' ' || c == '\t'; }),
                     coding.end());
        const auto semicolon = coding.find(';');
        if (coding.substr(0, semicolon) != "br") continue;
        if (semicolon == std::string::npos || coding.compare(semicolon + 1, 2, "q=") != 0) return true;
        return std::strtod(coding.c_str() + semicolon + 3, nullptr) > 0;
    }
    return false;
}

// The file a request path names inside the folder; none when the path could leave it (a ".."
// segment), names a hidden file, or holds a byte no file name of a web build has.
std::optional<std::filesystem::path> StaticFile(const std::filesystem::path& folder, const std::string& path) {
    if (path.empty() || path[0] != '/') return std::nullopt;
    std::filesystem::path file = folder;
    std::stringstream segments(path.substr(1));
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        if (segment.empty()) continue;
        if (segment[0] == '.') return std::nullopt;
        for (char c : segment) {
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7F) return std::nullopt;
        }
        file /= segment;
    }
    return file;
}

// The file itself, every link on its way resolved, when that lies inside the folder (itself
// resolved) and is a regular file: a link inside the folder may point anywhere.
std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code error;
    auto real = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
    auto [inRoot, inReal] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (inRoot != root.end()) return std::nullopt;
    return real;
}

// An open file that a response's content provider reads from as the answer goes out.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // Sends the next piece from offset on; false when the file gives less than it had (it
    // shrank, or a read failed): the answer then breaks off instead of ending short.
    bool Send(std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        chunk_.resize(kFileChunk);
        ssize_t got = pread(fd_, chunk_.data(), std::min(length, kFileChunk), static_cast<off_t>(offset));
        return got > 0 && sink.write(chunk_.data(), static_cast<std::size_t>(got));
    }

private:
    int fd_;
    std::string chunk_;
};

}  // namespace

void Log(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "gateway: %s\n", line.c_str());
    std::fflush(stderr);
}

Server::Server(Service& service, Switchboard switchboard) : service_(service), http_(std::make_unique<HttpRouter>()) {
    // Far above any envelope the client sends, and a bound on what one request can make us hold.
    http_->set_payload_max_length(kMaxBody);
    Listener::Limits limits;
    limits.workers = kWorkers;
    listener_ = std::make_unique<Listener>(
        [this](httplib::Stream& stream, bool closeAfter, bool& closedByClient) {
            return http_->process_request(stream, closeAfter, closedByClient, nullptr);
        },
        limits);
    http_->SetServing(true);
    Routes();
    if (switchboard == Switchboard::On) SwitchboardRoutes();
}

Server::~Server() = default;

int Server::Bind(int wanted, const std::string& address) {
    port_ = listener_->Bind(wanted, address);
    return port_;
}

bool Server::Serve() { return listener_->Serve(); }

void Server::Stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    // Answers still going out (a long download) break off.
    http_->SetServing(false);
    listener_->Stop();
}

bool Server::Stall(double seconds) {
    std::unique_lock lock(stopMutex_);
    if (stalls_ >= kMaxStalls) return false;
    ++stalls_;
    const unsigned clearing = clearings_;
    stopSignal_.wait_for(lock, std::chrono::duration<double>(seconds),
                         [this, clearing] { return stopping_ || clearings_ != clearing; });
    --stalls_;
    return true;
}

std::unique_ptr<Fault> Server::TakeFault(const std::string& serviceName, const std::string& target) {
    std::lock_guard lock(faultsMutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if ((!it->service.empty() && it->service != serviceName) || (!it->target.empty() && it->target != target)) {
            continue;
        }
        auto fault = std::make_unique<Fault>(*it);
        if (it->remaining > 0 && --it->remaining == 0) faults_.erase(it);
        return fault;
    }
    return nullptr;
}

void Server::ServeStatic(const std::filesystem::path& folder) {
    std::error_code unresolved;
    std::filesystem::path root = std::filesystem::canonical(folder, unresolved);
    if (unresolved) root = folder;
    http_->Get(R"(/.*)", [folder, root](const httplib::Request& request, httplib::Response& response) {
        const std::string shown = request.method + " " + Shown(request.path);
        auto file = StaticFile(folder, request.path);
        std::error_code error;
        if (file && std::filesystem::is_directory(*file, error)) {
            // A folder named without its closing slash would resolve the page's relative links
            // against its parent.
            if (request.path.back() != '/') {
                response.set_redirect(request.path + "/", 301);
                Log(shown + " -> 301");
                return;
            }
            *file /= "index.html";
        }
        std::optional<std::filesystem::path> real;
        if (file) real = FileInside(root, *file);
        if (!real) {
            Log(shown + " -> 404");
            return PlainText(response, 404, "not found");
        }
        // A host sends what it has compressed ahead, to a browser that takes it: FILE.br beside FILE.
        std::optional<std::filesystem::path> compressed;
        if (AcceptsBrotli(request)) compressed = FileInside(root, std::filesystem::path(*file) += ".br");
        const bool brotli = compressed.has_value();
        int fd = open((brotli ? *compressed : *real).c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            close(fd);
            fd = -1;
        }
        if (fd < 0) {
            Log(shown + " -> 500 unreadable");
            return PlainText(response, 500, "the file could not be read");
        }
        auto opened = std::make_shared<OpenFile>(fd);
        // A developer rebuilds and reloads: the browser asks again instead of keeping an old game;
        // only a file named by its contents is kept (for a year), as every host of a web build should.
        response.set_header("Cache-Control",
                            ContentNamed(request.path) ? "public, max-age=31536000, immutable" : "no-cache");
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_header("Vary", "Accept-Encoding");
        if (brotli) response.set_header("Content-Encoding", "br");
        // Through a provider of known length, read from the file as it goes out: the HTTP library
        // would otherwise compress text bodies itself, at its slowest setting, on every request (a
        // page's script took it 0.3 s) and a compressed sibling a second time; and a whole file in
        // memory per download would let a few downloads of a large file take gigabytes.
        response.set_content_provider(static_cast<std::size_t>(info.st_size), ContentType(*file),
                                      [opened](size_t offset, size_t length, httplib::DataSink& sink) {
                                          return opened->Send(offset, length, sink);
                                      });
        Log(shown + (brotli ? " -> 200 br" : " -> 200"));
    });
}

void Server::Routes() {
    http_->Post(R"(/rest/([A-Za-z]+)/amfJson)", [this](const httplib::Request& request, httplib::Response& response,
                                                       const httplib::ContentReader& readBody) {
        std::string serviceName = request.matches[1];
        // The body's shape is read as it comes, and one that nests too deep or holds too many
        // values is refused before the parser builds anything of it. Its rest is still read (and
        // dropped), so the connection stays in step with the client and the refusal reaches it.
        json_shape::Scan shape(kMaxJsonDepth);
        bool tooBig = false;
        std::string body;
        // Room for the body as declared; one declared too long is refused before it is read.
        const auto declared = std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10);
        if (declared <= kMaxBody) body.reserve(declared);
        const bool read = readBody([&](const char* data, size_t length) {
            if (tooBig) return true;
            shape.Feed(std::string_view(data, length));
            tooBig = shape.Deepest() > kMaxJsonDepth || shape.Values() > kMaxJsonValues;
            if (tooBig) {
                std::string().swap(body);
            } else {
                body.append(data, length);
            }
            return true;
        });
        // The library has set the status (a body too long, a broken chunk); the error handler logs it.
        if (!read) return;
        if (tooBig && Service::KnowsService(serviceName)) {
            Log(serviceName + " (unknown target) -> 400 nested too deep or too many values");
            return PlainText(response, 400,
                             "bad request: the body nests deeper than " + std::to_string(kMaxJsonDepth) +
                                 " levels or holds too many values");
        }
        Service::Request parsed = Service::Read(body);
        const std::string& target = parsed.target;
        std::string where = ShownService(serviceName) + " " + ShownTarget(target);
        if (auto fault = TakeFault(serviceName, target)) {
            switch (fault->kind) {
                case Fault::Kind::Status:
                    Log(where + " -> fault: HTTP " + std::to_string(static_cast<int>(fault->value)));
                    return PlainText(response, static_cast<int>(fault->value), "injected fault");
                case Fault::Kind::NotJson:
                    Log(where + " -> fault: not JSON");
                    response.set_content("<html><body>this is not JSON</body></html>", "text/html");
                    return;
                case Fault::Kind::NoBody:
                    Log(where + " -> fault: no body");
                    response.set_content(R"({"version":3,"headers":[],"bodies":[]})", "application/json");
                    return;
                case Fault::Kind::Fail:
                    Log(where + " -> fault: refused");
                    response.set_content(RefusingAnswer(target), "application/json");
                    return;
                case Fault::Kind::Drop:
                    Log(where + " -> fault: connection dropped");
                    if (!DropConnection(request)) Log(where + " -> the connection to drop was not found");
                    return;
                case Fault::Kind::Stall:
                    Log(where + " -> fault: stall of " + std::to_string(fault->value) + " s");
                    if (!Stall(fault->value)) {
                        Log(where + " -> the stall was left out: " + std::to_string(kMaxStalls) +
                            " stalls run already");
                    }
                    break;
            }
        }
        Reply reply = service_.Handle(serviceName, parsed, request.remote_addr);
        Log(where + " -> " + std::to_string(reply.httpStatus) + " " + reply.outcome);
        response.status = reply.httpStatus;
        response.set_content(reply.body, reply.contentType);
    });

    // Everything else (other paths, other methods) is logged as well, without its body.
    http_->set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.body.empty()) {
            Log(request.method + " " + Shown(request.path) + " -> " + std::to_string(response.status));
            PlainText(response, response.status, "HTTP " + std::to_string(response.status));
        }
    });
}

std::optional<std::string> Server::SwitchboardRefusal(const std::string& origin, const std::string& fetchSite) const {
    // A browser names the page a request comes from; a test's own client names none.
    if (!origin.empty() && origin != "http://127.0.0.1:" + std::to_string(port_) &&
        origin != "http://localhost:" + std::to_string(port_)) {
        return "the switchboard answers no other origin";
    }
    if (!fetchSite.empty() && fetchSite != "same-origin" && fetchSite != "none") {
        return "the switchboard answers no other site";
    }
    return std::nullopt;
}

void Server::SwitchboardRoutes() {
    // Each of its requests is first checked for where it comes from.
    auto guarded = [this](auto handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            if (auto refusal = SwitchboardRefusal(request.get_header_value("Origin"),
                                                  request.get_header_value("Sec-Fetch-Site"))) {
                Log(request.method + " /_faults -> 403 " + *refusal);
                return PlainText(response, 403, *refusal);
            }
            handler(request, response);
        };
    };

    http_->Post("/_faults", guarded([this](const httplib::Request& request, httplib::Response& response) {
                    // A page may send a "simple" request (a form's or text/plain body) to any origin without
                    // asking first; a JSON one it may not.
                    const std::string type = request.get_header_value("Content-Type");
                    if (type.substr(0, type.find(';')) != "application/json") {
                        Log("POST /_faults -> 415 not JSON");
                        return PlainText(response, 415, "a fault order is sent as application/json");
                    }
                    auto order = nlohmann::json::parse(request.body, nullptr, false);
                    Fault fault;
                    auto text = [&order](const char* key) {
                        auto it = order.find(key);
                        return it != order.end() && it->is_string() ? it->get<std::string>() : std::string();
                    };
                    if (!order.is_object()) return PlainText(response, 400, "a fault is a JSON object");
                    auto kind = KindOf(text("kind"));
                    if (!kind)
                        return PlainText(response, 400, "kind must be status, stall, not-json, no-body, drop or fail");
                    fault.kind = *kind;
                    fault.service = text("service");
                    fault.target = text("target");
                    if (auto value = order.find("value"); value != order.end()) {
                        if (!value->is_number()) return PlainText(response, 400, "value must be a number");
                        fault.value = value->get<double>();
                    }
                    if (auto count = order.find("count"); count != order.end()) {
                        if (!count->is_number_integer() || count->get<std::int64_t>() < 0 ||
                            count->get<std::int64_t>() > 1000000) {
                            return PlainText(response, 400, "count must be a whole number from 0 to 1000000");
                        }
                        fault.remaining = count->get<int>();
                    }
                    if (fault.kind == Fault::Kind::Status &&
                        (fault.value != std::floor(fault.value) || fault.value < 300 || fault.value > 599)) {
                        return PlainText(response, 400, "a status fault needs a value from 300 to 599");
                    }
                    if (fault.kind == Fault::Kind::Stall && !(fault.value > 0 && fault.value <= kMaxStallSeconds)) {
                        return PlainText(response, 400, "a stall needs a value in seconds, above 0 and at most 60");
                    }
                    {
                        std::lock_guard lock(faultsMutex_);
                        faults_.push_back(fault);
                    }
                    Log("faults: " + std::string(KindName(fault.kind)) + " for " +
                        (fault.service.empty() ? "*" : ShownService(fault.service)) + " " +
                        (fault.target.empty() ? "*" : ShownTarget(fault.target)));
                    response.set_content(R"({"status":"ok"})", "application/json");
                }));

    http_->Get("/_faults", guarded([this](const httplib::Request&, httplib::Response& response) {
                   nlohmann::ordered_json list = nlohmann::ordered_json::array();
                   std::lock_guard lock(faultsMutex_);
                   for (const Fault& fault : faults_) {
                       list.push_back({{"service", fault.service},
                                       {"target", fault.target},
                                       {"kind", KindName(fault.kind)},
                                       {"value", fault.value},
                                       {"count", fault.remaining}});
                   }
                   response.set_content(list.dump(), "application/json");
               }));

    // Clearing also ends the stalls in progress, so the workers they hold are free again at once.
    http_->Delete("/_faults", guarded([this](const httplib::Request&, httplib::Response& response) {
                      {
                          std::lock_guard lock(faultsMutex_);
                          faults_.clear();
                      }
                      {
                          std::lock_guard lock(stopMutex_);
                          ++clearings_;
                      }
                      stopSignal_.notify_all();
                      Log("faults: cleared");
                      response.set_content(R"({"status":"ok"})", "application/json");
                  }));
}

}  // namespace Gateway
