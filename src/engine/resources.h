#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Authored and generated assets, found under one root folder (the build's asset folder).
class Resources {
public:
    static void SetRoot(std::string folder);
    static const std::string& Root();
    // The full path of an asset, relative to the root.
    static std::string PathOf(std::string_view relativePath);
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view relativePath);
    // A text resource by name: "karty" finds karty.csv, karty.txt or karty.json (in that order)
    // under the root; an exact file name is found too. No value when there is none.
    static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace engine
