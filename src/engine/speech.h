#pragma once
// Words read aloud by a speech synthesiser the platform installs (the desktop's espeak-ng); a
// build or a machine without one has no voice, and whatever would speak says so by not offering
// to. Speaking takes longer than a frame may, so it runs off the frame: a request is started and
// asked in later frames whether its sound is ready.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Mono 16-bit samples.
struct SpokenSound {
    std::vector<int16_t> samples;
    int sampleRate = 0;
};

// One text being spoken. Dropping it cancels the speaking, and returns at once or after the
// synthesiser's next small piece of work, never after the whole text.
class SpeechRequest {
public:
    virtual ~SpeechRequest() = default;
    // True once the sound is ready or the speaking has failed; never blocks.
    virtual bool Done() = 0;
    // Once Done: the sound, or no value with `error` set (no words, the synthesiser failed).
    virtual std::optional<SpokenSound> Take(std::string& error) = 0;
};

class SpeechVoice {
public:
    virtual ~SpeechVoice() = default;
    // Starts speaking UTF-8 text; what the synthesiser cannot say (control characters, broken
    // UTF-8) is passed over, never fails the rest. The sound comes at `sampleRate` (the sound
    // device's, so that nothing has to convert it on the frame), or at the synthesiser's own
    // rate for 0.
    virtual std::unique_ptr<SpeechRequest> Speak(std::string text, int sampleRate) = 0;
};

// The run's voice. It outlives engines and scenes: the platform installs it once at start, and
// requests it made must be dropped before it is replaced.
class Speech {
public:
    static void SetVoice(std::unique_ptr<SpeechVoice> voice);  // null: no voice
    static SpeechVoice* Voice();
};

}  // namespace engine
