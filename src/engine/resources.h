#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where assets come from that arrive while the program runs: a web page downloads its larger files
// (the deck's pictures, music, voices) after the game has started.
class AssetStream {
public:
    virtual ~AssetStream() = default;
    // True while the file is on its way and not there yet. Being asked moves it to the front.
    virtual bool Pending(std::string_view relativePath) = 0;
};

// Authored and generated assets, found under one root folder (the build's asset folder).
class Resources {
public:
    static void SetRoot(std::string folder);
    static const std::string& Root();
    // The full path of an asset, relative to the root.
    static std::string PathOf(std::string_view relativePath);
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view relativePath);
    // A file by its own path (not an asset name), at most `limit` bytes of it, so that a device
    // or a pipe that never ends is not read for ever; nothing when it cannot be opened or read.
    static std::optional<std::string> ReadFile(const std::string& path, size_t limit = SIZE_MAX);
    // A text resource by name: "karty" finds karty.csv, karty.txt or karty.json (in that order)
    // under the root; an exact file name is found too. No value when there is none.
    static std::optional<std::string> LoadText(std::string_view name);

    // ---- files that arrive later (see AssetStream); without a stream every file is there or
    // missing for good, and nothing below changes anything.
    static void SetStream(AssetStream* stream);
    // The file (relative to the root) is on its way: a load that fails now may succeed later, so
    // the caller says nothing and tries again once it has arrived.
    static bool IsPending(std::string_view relativePath);
    // The platform says a streamed file has arrived, between frames or in the frame's input step;
    // every listener hears of it, in the order they were added.
    static void Arrived(std::string_view relativePath);
    // Files arrived so far: a holder of something still missing can tell that it is worth another try.
    static uint64_t Arrivals();
    using ArrivalListener = std::function<void(std::string_view relativePath)>;
    // The id serves RemoveArrivalListener; a listener may not add or remove listeners.
    static int AddArrivalListener(ArrivalListener listener);
    static void RemoveArrivalListener(int id);
};

}  // namespace engine
