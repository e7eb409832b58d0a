#pragma once
#include "engine/stores.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The desktop's preferences: one small JSON object of text values, preferences.json in the given
// folder (the program's configuration folder; a test's own folder in tests). The file is read at
// the first use and written, whole and atomically, by Save. A file that is not such an object is
// set aside as preferences.json.bad with an error line, and the preferences start empty.
// Two copies of the program may run at once: Save reads the file again, puts this run's own
// changes (what was set or deleted since the last Save) over what it holds and writes that, all
// under a lock on the folder, so neither copy writes back old values over the other's newer ones.
class FilePreferences final : public engine::Preferences {
public:
    explicit FilePreferences(std::filesystem::path folder);

    std::optional<std::string> Get(std::string_view key) override;
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    bool HasKey(std::string_view key) override;
    void Save() override;

    const std::filesystem::path& Path() const { return path_; }
    static constexpr const char* kFileName = "preferences.json";

private:
    void LoadOnce();
    // The file's values; nothing when it is missing, or damaged (it is then set aside).
    std::optional<nlohmann::ordered_json> ReadFile();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool loaded_ = false;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    // This run's changes since the last Save, in the order made: a value, or nothing for a key deleted.
    std::vector<std::pair<std::string, std::optional<std::string>>> changes_;
};

}  // namespace platform
