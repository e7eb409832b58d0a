#include "halvorn/tools/settings_file.h"

#include "engine/resources.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace Halvorn::Tools {
namespace {

std::optional<std::string> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadSettingsFile(const std::string& path, std::string* error) {
    const bool isFile = !path.empty() && (path[0] == '/' || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0);
    if (!isFile) {
        auto bytes = engine::Resources::ReadBytes(path);
        if (!bytes) return Refuse(error, "cannot read " + engine::Resources::PathOf(path));
        return std::string(bytes->begin(), bytes->end());
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return Refuse(error, path + " is a folder, not a settings file");
    // Read at most one byte past the limit: a device or a pipe may never end.
    std::optional<std::string> text = engine::Resources::ReadFile(path, kMaxSettingsFileBytes + 1);
    if (!text) return Refuse(error, "cannot read " + path);
    if (text->size() > kMaxSettingsFileBytes)
        return Refuse(error, path + " is larger than " + std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) +
                                 " MB, too large for a settings file");
    return text;
}

}  // namespace Halvorn::Tools
