#include "server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <httplib.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace Gateway {

namespace {

// Enough workers for a client with a hundred exchanges in flight: the HTTP library keeps one
// worker on each kept-alive connection.
constexpr std::size_t kWorkers = 128;
constexpr std::size_t kMaxBody = 8 * 1024 * 1024;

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

}  // namespace

void Log(const std::string& line) {
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "gateway: %s\n", line.c_str());
    std::fflush(stderr);
}

Server::Server(Service& service) : service(service), http(std::make_unique<httplib::Server>()) {
    // Far above any envelope the client sends, and a bound on what one request can make us hold.
    http->set_payload_max_length(kMaxBody);
    // A client that keeps its connection open reuses it for many exchanges, as it would with the real gateway.
    http->set_keep_alive_max_count(1000);
    http->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kWorkers).release(); };
    // An answer goes out in two writes (head, then body); without this the second waits for the
    // client's delayed ACK, some 40 ms, on every exchange.
    http->set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which would let a second gateway share a busy
    // port and take half its requests; a port in use must be an error instead.
    http->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    Routes();
}

Server::~Server() = default;

int Server::Bind(int port) {
    if (port == 0) return http->bind_to_any_port("127.0.0.1");
    return http->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool Server::Serve() { return http->listen_after_bind(); }

void Server::Stop() {
    {
        std::lock_guard lock(stopMutex);
        stopping = true;
    }
    stopSignal.notify_all();
    http->stop();
}

void Server::Stall(double seconds) {
    std::unique_lock lock(stopMutex);
    stopSignal.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
}

std::unique_ptr<Fault> Server::TakeFault(const std::string& serviceName, const std::string& target) {
    std::lock_guard lock(faultsMutex);
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if ((!it->service.empty() && it->service != serviceName) || (!it->target.empty() && it->target != target)) {
            continue;
        }
        auto fault = std::make_unique<Fault>(*it);
        if (it->remaining > 0 && --it->remaining == 0) faults.erase(it);
        return fault;
    }
    return nullptr;
}

void Server::ServeStatic(const std::filesystem::path& folder) {
    http->Get(R"(/.*)", [folder](const httplib::Request& request, httplib::Response& response) {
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
        if (!file || !std::filesystem::is_regular_file(*file, error)) {
            Log(shown + " -> 404");
            return PlainText(response, 404, "not found");
        }
        // A host sends what it has compressed ahead, to a browser that takes it: FILE.br beside FILE.
        std::filesystem::path sent = *file;
        const bool brotli = AcceptsBrotli(request) && std::filesystem::is_regular_file(sent += ".br", error);
        if (!brotli) sent = *file;
        std::ifstream in(sent, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            Log(shown + " -> 500 unreadable");
            return PlainText(response, 500, "the file could not be read");
        }
        // A developer rebuilds and reloads: the browser asks again instead of keeping an old game.
        response.set_header("Cache-Control", "no-cache");
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_header("Vary", "Accept-Encoding");
        if (brotli) response.set_header("Content-Encoding", "br");
        // Through a provider of known length: the HTTP library would otherwise compress text bodies
        // itself, at its slowest setting, on every request (a page's script took it 0.3 s) and a
        // compressed sibling a second time.
        auto bytes = std::make_shared<std::string>(std::move(body));
        response.set_content_provider(bytes->size(), ContentType(*file),
                                      [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                                          return sink.write(bytes->data() + offset, length);
                                      });
        Log(shown + (brotli ? " -> 200 br" : " -> 200"));
    });
}

void Server::Routes() {
    http->Post(R"(/rest/([A-Za-z]+)/amfJson)", [this](const httplib::Request& request, httplib::Response& response) {
        std::string serviceName = request.matches[1];
        Service::Request parsed = Service::Read(request.body);
        const std::string& target = parsed.target;
        std::string where = serviceName + " " + Shown(target);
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
                    Stall(fault->value);
                    break;
            }
        }
        Reply reply = service.Handle(serviceName, parsed, request.remote_addr);
        Log(where + " -> " + std::to_string(reply.httpStatus) + " " + reply.outcome);
        response.status = reply.httpStatus;
        response.set_content(reply.body, reply.contentType);
    });

    http->Post("/_faults", [this](const httplib::Request& request, httplib::Response& response) {
        auto order = nlohmann::json::parse(request.body, nullptr, false);
        Fault fault;
        auto text = [&order](const char* key) {
            auto it = order.find(key);
            return it != order.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (!order.is_object()) return PlainText(response, 400, "a fault is a JSON object");
        auto kind = KindOf(text("kind"));
        if (!kind) return PlainText(response, 400, "kind must be status, stall, not-json, no-body, drop or fail");
        fault.kind = *kind;
        fault.service = text("service");
        fault.target = text("target");
        if (auto value = order.find("value"); value != order.end()) {
            if (!value->is_number()) return PlainText(response, 400, "value must be a number");
            fault.value = value->get<double>();
        }
        if (auto count = order.find("count"); count != order.end()) {
            if (!count->is_number_integer() || count->get<std::int64_t>() < 0 || count->get<std::int64_t>() > 1000000) {
                return PlainText(response, 400, "count must be a whole number from 0 to 1000000");
            }
            fault.remaining = count->get<int>();
        }
        if (fault.kind == Fault::Kind::Status &&
            (fault.value != std::floor(fault.value) || fault.value < 300 || fault.value > 599)) {
            return PlainText(response, 400, "a status fault needs a value from 300 to 599");
        }
        if (fault.kind == Fault::Kind::Stall && !(fault.value > 0 && fault.value <= 3600)) {
            return PlainText(response, 400, "a stall needs a value in seconds, above 0 and at most 3600");
        }
        {
            std::lock_guard lock(faultsMutex);
            faults.push_back(fault);
        }
        Log("faults: " + std::string(KindName(fault.kind)) + " for " + (fault.service.empty() ? "*" : fault.service) +
            " " + (fault.target.empty() ? "*" : fault.target));
        response.set_content(R"({"status":"ok"})", "application/json");
    });

    http->Get("/_faults", [this](const httplib::Request&, httplib::Response& response) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        std::lock_guard lock(faultsMutex);
        for (const Fault& fault : faults) {
            list.push_back({{"service", fault.service},
                            {"target", fault.target},
                            {"kind", KindName(fault.kind)},
                            {"value", fault.value},
                            {"count", fault.remaining}});
        }
        response.set_content(list.dump(), "application/json");
    });

    http->Delete("/_faults", [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(faultsMutex);
        faults.clear();
        Log("faults: cleared");
        response.set_content(R"({"status":"ok"})", "application/json");
    });

    // Everything else (other paths, other methods) is logged as well, without its body.
    http->set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.body.empty()) {
            Log(request.method + " " + Shown(request.path) + " -> " + std::to_string(response.status));
            PlainText(response, response.status, "HTTP " + std::to_string(response.status));
        }
    });
}

}  // namespace Gateway
