#pragma once
#include "engine/stores.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace platform {

// The desktop's preferences: one small JSON object of text values, preferences.json in the given
// folder (the program's configuration folder; a test's own folder in tests). The file is read at
// the first use and written, whole and atomically, by Save. A file that is not such an object is
// set aside as preferences.json.bad with an error line, and the preferences start empty.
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

    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool loaded_ = false;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace platform
