#include "platform/asset_pack.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kHeader = "dejiny-pack 1\n";

// Relative, '/'-separated, no empty, "." or ".." parts and no control bytes or backslashes: a
// pack's file never lands outside the asset folder.
bool SafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

PackContents Failed(std::string why) {
    PackContents contents;
    contents.error = std::move(why);
    return contents;
}

}  // namespace

PackContents ReadPack(std::string_view pack) {
    if (!pack.starts_with(kHeader)) return Failed("it does not start with \"dejiny-pack 1\"");
    pack.remove_prefix(kHeader.size());
    struct Entry {
        std::string path;
        size_t size;
    };
    std::vector<Entry> entries;
    size_t total = 0;
    for (;;) {
        const size_t end = pack.find('\n');
        if (end == std::string_view::npos) return Failed("its list of files has no end");
        const std::string_view line = pack.substr(0, end);
        pack.remove_prefix(end + 1);
        if (line.empty()) break;
        const size_t space = line.find(' ');
        size_t size = 0;
        const std::string_view digits = line.substr(0, space);
        const auto [rest, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        if (space == std::string_view::npos || digits.empty() || fault != std::errc() ||
            rest != digits.data() + digits.size())
            return Failed("line " + std::to_string(entries.size() + 1) + " of its list is not \"SIZE PATH\"");
        const std::string_view path = line.substr(space + 1);
        if (!SafeRelativePath(path))
            return Failed("line " + std::to_string(entries.size() + 1) +
                          " of its list names no path inside the asset folder");
        if (size > pack.size() || total > pack.size() - size)
            return Failed("it is shorter than its list of files says");
        total += size;
        entries.push_back({std::string(path), size});
    }
    if (total != pack.size())
        return Failed(total < pack.size() ? "it is longer than its list of files says"
                                          : "it is shorter than its list of files says");
    PackContents contents;
    contents.files.reserve(entries.size());
    for (Entry& entry : entries) {
        contents.files.push_back({std::move(entry.path), pack.substr(0, entry.size)});
        pack.remove_prefix(entry.size);
    }
    return contents;
}

std::vector<std::string> UnpackTo(const std::string& root, const PackContents& contents) {
    std::vector<std::string> failed;
    for (const PackedFile& file : contents.files) {
        const std::filesystem::path target = std::filesystem::path(root) / file.path;
        std::error_code ignored;
        std::filesystem::create_directories(target.parent_path(), ignored);
        // C's files, not the streams: the web build carries no iostreams otherwise.
        std::FILE* out = std::fopen(target.c_str(), "wb");
        bool written = out != nullptr && std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size();
        if (out != nullptr && std::fclose(out) != 0) written = false;
        if (!written) failed.push_back(file.path);
    }
    return failed;
}

}  // namespace platform
