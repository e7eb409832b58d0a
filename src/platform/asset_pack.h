#pragma once
// A few asset files sent as one download. On a slow network every request costs a round trip of
// its own, so the files the home scene needs come as one pack right after the first frame:
//
//   "dejiny-pack 1\n", a line "SIZE PATH\n" for each file, an empty line, then the files' bytes in
//   the order of their lines.
//
// Paths are relative to the asset root, with '/' between folders; scripts/web_assets.sh writes
// the packs.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PackedFile {
    std::string path;
    std::string_view bytes;  // a view into the pack
};

struct PackContents {
    std::vector<PackedFile> files;
    std::string error;  // empty when the pack was read whole; then `files` is empty
};

// The files of a pack. A pack that is cut short, longer than its list says, or names a path that
// would leave the asset folder is not read at all: its error says why.
PackContents ReadPack(std::string_view pack);

// Writes the pack's files under `root`, making their folders. Returns the paths that could not be
// written (the rest are in place).
std::vector<std::string> UnpackTo(const std::string& root, const PackContents& contents);

}  // namespace platform
