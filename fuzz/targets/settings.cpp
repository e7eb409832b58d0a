// The application settings record, as --config gives it.
#include "halvorn/core/application_config.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto config =
        Halvorn::Core::ApplicationConfig::FromJson(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (config) (void)Halvorn::Core::ApplicationConfig::FromJson(config->ToJson(), &error);
    return 0;
}
