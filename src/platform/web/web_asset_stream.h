#pragma once
// The web build's streamed assets: the files not in the first download (the deck's pictures, the
// music, the voices), fetched into the in-memory file system under the asset root, a few at a
// time. Each line of the list names a file and when it comes:
//   soon PATH    in the background, once Begin has been called (the music of "1 Home")
//   later PATH   in the background, once the first file asked for has landed (the voices, which
//                the first placed card needs, come after its picture)
//   asked PATH   only when something asks for it (the deck's pictures: a round shows a few)
//   home PATH    in the pack of the first download's second part (FetchPack), which "1 Home" needs
//                and which comes right after the first frame, before everything else
// An "asked" file that something asks for (Pending) is fetched at once, before all others. Each
// arrival is told to engine::Resources::Arrived in the frame's input step.
#include "engine/resources.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

class WebAssetStream final : public engine::AssetStream {
public:
    // `list`: relative paths, one a line, as under the asset root and under `baseUrl`.
    WebAssetStream(std::string assetRoot, std::string baseUrl, std::string_view list);
    ~WebAssetStream() override;
    WebAssetStream(const WebAssetStream&) = delete;
    WebAssetStream& operator=(const WebAssetStream&) = delete;

    bool Pending(std::string_view relativePath) override;
    // Fetches the pack of the "home" files from `url` (relative to the page) and unpacks it under
    // the asset root. Its files arrive together; a pack that cannot be had or read leaves them
    // missing, with an error line, and the game goes on.
    void FetchPack(const std::string& url);
    // True until the pack has landed or failed (false when the list names no "home" files).
    bool PackPending() const { return !packFiles_.empty(); }
    // Lets the background downloads begin (those asked for begin at once anyway).
    void Begin();
    // Hands the files that have arrived since the last call to engine::Resources::Arrived.
    void DeliverArrivals();

    size_t Waiting() const { return pending_.size(); }
    static constexpr int kParallel = 3;

    // The browser's download callbacks: `failure` is 0 when the file has landed, else the HTTP
    // status (or -1 for no answer).
    void Landed(unsigned handle, int failure);
    void PackLanded(std::string_view pack, std::string_view failure);

private:
    void StartMore();
    void StartDownload(std::string path);

    std::string root_;
    std::string baseUrl_;
    std::deque<std::string> queue_;                // what is fetched in the background, in order
    std::deque<std::string> later_;                // joins the queue once the first asked-for file has landed
    std::set<std::string, std::less<>> onDemand_;  // fetched when asked for, not asked yet
    std::set<std::string, std::less<>> asked_;     // asked for, not yet landed
    std::set<std::string, std::less<>> pending_;   // queued or running
    std::vector<std::string> packFiles_;           // in the pack, not landed yet
    bool packAsked_ = false;
    std::vector<std::string> arrived_;
    std::map<unsigned, std::string> downloads_;  // by the browser's handle
    int running_ = 0;
    bool begun_ = false;
};

}  // namespace platform::web
