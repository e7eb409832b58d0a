#include "engine/resources.h"

#include "engine/run_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>

namespace engine {
namespace {
std::string& RootFolder() {
    static std::string root = "assets";
    return root;
}

struct Streaming {
    AssetStream* stream = nullptr;
    uint64_t arrivals = 0;
    int nextListener = 1;
    std::map<int, Resources::ArrivalListener> listeners;
};
Streaming& TheStreaming() {
    static Streaming streaming;
    return streaming;
}
// A stream belongs to its run (the web host's lives as long as the page); a reset forgets it. The
// listeners stay: their owners remove them.
const bool kStreamReset = RegisterRunState("Resources.Stream", [] { TheStreaming().stream = nullptr; });
}  // namespace

void Resources::SetStream(AssetStream* stream) { TheStreaming().stream = stream; }

bool Resources::IsPending(std::string_view relativePath) {
    AssetStream* stream = TheStreaming().stream;
    return stream && stream->Pending(relativePath);
}

void Resources::Arrived(std::string_view relativePath) {
    Streaming& s = TheStreaming();
    ++s.arrivals;
    for (auto& [id, listener] : s.listeners) listener(relativePath);
}

uint64_t Resources::Arrivals() { return TheStreaming().arrivals; }

int Resources::AddArrivalListener(ArrivalListener listener) {
    Streaming& s = TheStreaming();
    const int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Resources::RemoveArrivalListener(int id) { TheStreaming().listeners.erase(id); }

void Resources::SetRoot(std::string folder) { RootFolder() = std::move(folder); }
const std::string& Resources::Root() { return RootFolder(); }

std::string Resources::PathOf(std::string_view relativePath) {
    std::string path = RootFolder();
    if (!path.empty() && path.back() != '/') path += '/';
    path += relativePath;
    return path;
}

std::optional<std::vector<uint8_t>> Resources::ReadBytes(std::string_view relativePath) {
    // Asset names never climb out of the asset folder.
    if (relativePath.empty() || relativePath.front() == '/' || relativePath.find("..") != std::string_view::npos)
        return std::nullopt;
    const std::string path = PathOf(relativePath);
    // A folder opens like a file and reports an absurd size: it is not an asset.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    std::optional<std::string> text = ReadFile(path, size_t(size));
    if (!text || text->size() != size) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

// C stdio rather than iostreams: the web build would otherwise carry all of the latter's locale
// machinery for these few reads.
std::optional<std::string> Resources::ReadFile(const std::string& path, size_t limit) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[16384];
    while (text.size() < limit) {
        const size_t read = std::fread(buffer, 1, std::min(sizeof buffer, limit - text.size()), file.get());
        text.append(buffer, read);
        if (read == 0) break;
    }
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    for (const char* ext : {".csv", ".txt", ".json", ""}) {
        if (auto bytes = ReadBytes(std::string(name) + ext)) return std::string(bytes->begin(), bytes->end());
    }
    return std::nullopt;
}

}  // namespace engine
