#include "platform/web/web_asset_stream.h"

#include "engine/log.h"
#include "platform/asset_pack.h"

#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace platform::web {
namespace {

std::string Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return std::string(line);
}

}  // namespace

WebAssetStream::WebAssetStream(std::string assetRoot, std::string baseUrl, std::string_view list)
    : root_(std::move(assetRoot)), baseUrl_(std::move(baseUrl)) {
    while (!list.empty()) {
        const size_t end = list.find('\n');
        std::string line = Trimmed(list.substr(0, end));
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        const size_t space = line.find(' ');
        if (line.empty() || line.front() == '#' || space == std::string::npos) continue;
        const std::string when = line.substr(0, space);
        std::string path = Trimmed(line.substr(space + 1));
        // The list is the build's own, but a path out of the asset folder is never fetched.
        if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) continue;
        if (when != "soon" && when != "later" && when != "asked" && when != "home") continue;
        if (!pending_.insert(path).second) continue;
        if (when == "home")
            packFiles_.push_back(std::move(path));
        else if (when == "soon")
            queue_.push_back(std::move(path));
        else if (when == "later")
            later_.push_back(std::move(path));
        else
            onDemand_.insert(std::move(path));
    }
    engine::Resources::SetStream(this);
}

WebAssetStream::~WebAssetStream() { engine::Resources::SetStream(nullptr); }

bool WebAssetStream::Pending(std::string_view relativePath) {
    auto it = pending_.find(relativePath);
    if (it == pending_.end()) return false;
    // A file fetched on demand is fetched now, before everything else (what the game waits for
    // does not wait for the background downloads to be let in). The background's files keep
    // their turn: a clip made while its file is on the way asks too, and waits.
    auto demanded = onDemand_.find(relativePath);
    if (demanded == onDemand_.end()) return true;
    std::string path = *demanded;
    onDemand_.erase(demanded);
    asked_.insert(path);
    StartDownload(std::move(path));
    return true;
}

void WebAssetStream::FetchPack(const std::string& url) {
    if (packAsked_ || packFiles_.empty()) return;
    packAsked_ = true;
    // The stream outlives the download: the host keeps it for the page's lifetime.
    emscripten_async_wget_data(
        url.c_str(), this,
        [](void* stream, void* bytes, int size) {
            static_cast<WebAssetStream*>(stream)->PackLanded(
                std::string_view(static_cast<const char*>(bytes), size_t(size)), {});
        },
        [](void* stream) { static_cast<WebAssetStream*>(stream)->PackLanded({}, "no answer, or not found"); });
}

void WebAssetStream::PackLanded(std::string_view pack, std::string_view failure) {
    std::string why(failure);
    if (why.empty()) {
        const PackContents contents = ReadPack(pack);
        why = contents.error;
        if (why.empty()) {
            for (const std::string& path : UnpackTo(root_, contents))
                engine::Debug::LogError("The asset " + path + " of the home scene's pack could not be stored");
            if (contents.files.size() != packFiles_.size())
                engine::Debug::LogWarning("The home scene's pack holds " + std::to_string(contents.files.size()) +
                                          " files, its list " + std::to_string(packFiles_.size()));
        }
    }
    if (!why.empty())
        engine::Debug::LogError("The home scene's pictures and sounds could not be had (" + why +
                                "); the game goes on without them");
    // Landed or missing for good: those waiting on them hear so, as on any arrival.
    for (std::string& path : packFiles_) {
        if (auto it = pending_.find(path); it != pending_.end()) pending_.erase(it);
        arrived_.push_back(std::move(path));
    }
    packFiles_.clear();
}

void WebAssetStream::Begin() {
    begun_ = true;
    StartMore();
}

void WebAssetStream::StartMore() {
    while (begun_ && running_ < kParallel && !queue_.empty()) {
        std::string path = std::move(queue_.front());
        queue_.pop_front();
        StartDownload(std::move(path));
    }
}

void WebAssetStream::StartDownload(std::string path) {
    const std::string file = root_ + "/" + path;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    ++running_;
    // The stream outlives every download it starts: the host keeps it for the page's lifetime.
    const int handle = emscripten_async_wget2(
        (baseUrl_ + path).c_str(), file.c_str(), "GET", "", this,
        [](unsigned handle, void* stream, const char*) { static_cast<WebAssetStream*>(stream)->Landed(handle, 0); },
        [](unsigned handle, void* stream, int status) {
            static_cast<WebAssetStream*>(stream)->Landed(handle, status == 0 ? -1 : status);
        },
        nullptr);
    downloads_.emplace(unsigned(handle), std::move(path));
}

void WebAssetStream::Landed(unsigned handle, int failure) {
    auto download = downloads_.find(handle);
    if (download == downloads_.end()) return;
    const std::string path = std::move(download->second);
    downloads_.erase(download);
    --running_;
    if (failure != 0)
        engine::Debug::LogWarning("The asset " + path + " could not be downloaded (" +
                                  (failure > 0 ? "HTTP " + std::to_string(failure) : std::string("no answer")) +
                                  "); the game goes on without it");
    if (auto it = pending_.find(path); it != pending_.end()) pending_.erase(it);
    if (auto it = asked_.find(path); it != asked_.end()) {
        asked_.erase(it);
        // The first file the game waited for is there: the background may take the rest.
        while (!later_.empty()) {
            queue_.push_back(std::move(later_.front()));
            later_.pop_front();
        }
    }
    // A file that failed is missing for good now; those that wait on it hear so as on an arrival.
    arrived_.push_back(path);
    StartMore();
}

void WebAssetStream::DeliverArrivals() {
    if (arrived_.empty()) return;
    std::vector<std::string> arrived = std::move(arrived_);
    arrived_.clear();
    for (const std::string& path : arrived) engine::Resources::Arrived(path);
}

}  // namespace platform::web
