#include "platform/desktop/file_preferences.h"

#include "engine/json_guard.h"
#include "engine/log.h"
#include "platform/desktop/private_files.h"

#include <stdexcept>
#include <string>

namespace platform {

FilePreferences::FilePreferences(std::filesystem::path folder)
    : folder_(std::move(folder)), path_(folder_ / kFileName) {}

std::optional<nlohmann::ordered_json> FilePreferences::ReadFile() {
    // A failure to read (not a missing file) reaches the caller: a Save after it would replace
    // values that were never seen.
    std::optional<std::string> text = ReadFileIfPresent(path_);
    if (!text) return std::nullopt;
    std::string fault;
    nlohmann::ordered_json parsed;
    try {
        if (engine::JsonNestingDepth(*text) > engine::kJsonMaxDepth)
            throw std::invalid_argument("nested deeper than " + std::to_string(engine::kJsonMaxDepth) + " levels");
        parsed = nlohmann::ordered_json::parse(*text);
        if (!parsed.is_object()) {
            fault = "it is not a JSON object";
        } else {
            for (const auto& [key, value] : parsed.items())
                if (!value.is_string()) {
                    fault = "the value under \"" + engine::Excerpt(key, 40) + "\" is not text";
                    break;
                }
        }
    } catch (const nlohmann::ordered_json::parse_error& error) {
        fault = "it is not JSON (" + engine::JsonParseFailure(*text, error) + ")";
    } catch (const nlohmann::ordered_json::exception& error) {
        fault = "it holds a value that cannot be read (" + engine::JsonParseFailure(*text, error) + ")";
    } catch (const std::invalid_argument& error) {
        fault = std::string("it is ") + error.what();
    }
    if (fault.empty()) return parsed;
    // Only once the damaged file is safe elsewhere may a Save write a new one in its place.
    const std::filesystem::path aside = SetAsideDamaged(path_);
    engine::Debug::LogError("Preferences: " + path_.string() + " cannot be read, " + fault + "; it is kept as " +
                            aside.string() + " and the preferences start empty.");
    return std::nullopt;
}

void FilePreferences::LoadOnce() {
    if (loaded_) return;
    if (std::optional<nlohmann::ordered_json> read = ReadFile()) values_ = std::move(*read);
    loaded_ = true;
}

std::optional<std::string> FilePreferences::Get(std::string_view key) {
    LoadOnce();
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->get<std::string>();
}

void FilePreferences::Set(std::string_view key, std::string_view value) {
    LoadOnce();
    // Refused here rather than at Save: kept, it would make every later Save fail.
    try {
        (void)nlohmann::ordered_json({{std::string(key), std::string(value)}}).dump();
    } catch (const nlohmann::ordered_json::type_error&) {
        throw engine::StoreError("Preferences: a key or value that is not UTF-8 text cannot be kept");
    }
    values_[std::string(key)] = std::string(value);
    changes_.emplace_back(std::string(key), std::string(value));
}

void FilePreferences::Delete(std::string_view key) {
    LoadOnce();
    values_.erase(std::string(key));
    changes_.emplace_back(std::string(key), std::nullopt);
}

bool FilePreferences::HasKey(std::string_view key) {
    LoadOnce();
    return values_.contains(key);
}

void FilePreferences::Save() {
    LoadOnce();
    MakePrivateFolder(folder_);
    const FileLock lock(folder_);
    // What another copy of the program saved since this one read the file stays; a file that has
    // gone (or was damaged) meanwhile gets everything this copy knows.
    nlohmann::ordered_json merged = values_;
    if (std::optional<nlohmann::ordered_json> onDisk = ReadFile()) {
        merged = std::move(*onDisk);
        for (const auto& [key, value] : changes_) {
            if (value) {
                merged[key] = *value;
            } else {
                merged.erase(key);
            }
        }
    }
    WriteFileAtomically(path_, merged.dump(2) + "\n");
    values_ = std::move(merged);
    changes_.clear();
}

}  // namespace platform
