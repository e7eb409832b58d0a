#pragma once
// The settings records authored beside the program (the application settings, the services'
// settings) are found and read the same way: an asset by default, a file when the path says so.
#include <cstddef>
#include <optional>
#include <string>

namespace Halvorn::Tools {

// A settings record is a few hundred bytes; anything this large is a wrong file.
inline constexpr size_t kMaxSettingsFileBytes = 1024 * 1024;

// The text of a settings record: an asset (relative to the asset folder) or, when `path` starts
// with '/', './' or '../', that file. On a fault, no value and `error` says what could not be read.
std::optional<std::string> ReadSettingsFile(const std::string& path, std::string* error);

// Reads and parses a record with `Record::FromJson(text, &why)`; a fault in the record is told
// after the path it came from.
template <class Record>
std::optional<Record> LoadSettings(const std::string& path, std::string* error) {
    const std::optional<std::string> text = ReadSettingsFile(path, error);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<Record> record = Record::FromJson(*text, &why);
    if (!record && error) *error = path + ": " + why;
    return record;
}

}  // namespace Halvorn::Tools
