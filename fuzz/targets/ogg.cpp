// Ogg Vorbis headers and last pages, as the sound loader reads them.
#include "engine/audio.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    (void)engine::AudioClips::ReadOggVorbisBytes(std::vector<uint8_t>(data, data + size), error);
    return 0;
}
