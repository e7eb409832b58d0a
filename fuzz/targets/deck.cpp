// The deck reader: any text, any line endings, any quoting.
#include "game/csv_loader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)CSVLoader::Parse(text);
    return 0;
}
