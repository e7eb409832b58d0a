#include "engine/resources.h"

#include "engine/run_state.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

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
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    for (const char* ext : {".csv", ".txt", ".json", ""}) {
        if (auto bytes = ReadBytes(std::string(name) + ext)) return std::string(bytes->begin(), bytes->end());
    }
    return std::nullopt;
}

}  // namespace engine
