#pragma once
// The desktop's voice: libespeak-ng, speaking Czech with the voice the shipped cards' clips and the
// game's phrases are made with (scripts/make_card_voices.py, scripts/make_sounds.sh), into memory.
// Each request speaks on a thread of its own, one at a time (the library keeps one state for the
// process); dropping a request stops its speaking within one piece of the synthesiser's work.
#include "engine/speech.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class EspeakVoice final : public engine::SpeechVoice {
public:
    // Finds espeak-ng's data (`dataFolder`, or the library's own place when empty) and its Czech
    // voice, without loading them: that happens on the first request's thread. Null, with
    // `error` set, when either is missing.
    static std::unique_ptr<EspeakVoice> Open(const std::string& dataFolder, std::string& error);
    ~EspeakVoice() override;

    std::unique_ptr<engine::SpeechRequest> Speak(std::string text, int sampleRate) override;

    // What the synthesiser is given for `text`: valid UTF-8 without control characters (each
    // passed-over byte a space), blanks run together.
    static std::string Sayable(const std::string& text);
    // Mono samples carried from one rate to another, along straight lines between them (speech is
    // made at 22 kHz, below what a device plays: nothing is lost).
    static std::vector<int16_t> Resampled(const std::vector<int16_t>& samples, int from, int to);

    class Opened {
        friend class EspeakVoice;
        Opened() = default;
    };
    explicit EspeakVoice(Opened) {}
};

}  // namespace platform
