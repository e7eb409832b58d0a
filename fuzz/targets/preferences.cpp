// The preferences file as the program finds it on the device: any bytes in preferences.json.
#include "engine/log.h"
#include "platform/desktop/file_preferences.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("dejiny-fuzz-preferences-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / platform::FilePreferences::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    try {
        platform::FilePreferences preferences(folder);
        (void)preferences.Get("user");
        (void)preferences.HasKey("password");
    } catch (const engine::StoreError&) {
        // A store fault reaches the caller by design; the program reports it.
    }
    return 0;
}
