#include "engine/speech.h"

namespace engine {
namespace {
std::unique_ptr<SpeechVoice>& TheVoice() {
    static std::unique_ptr<SpeechVoice> voice;
    return voice;
}
}  // namespace

void Speech::SetVoice(std::unique_ptr<SpeechVoice> voice) { TheVoice() = std::move(voice); }

SpeechVoice* Speech::Voice() { return TheVoice().get(); }

}  // namespace engine
