#include "platform/desktop/espeak_voice.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// As the clips are made.
constexpr const char* kVoice = "cs+f2";
constexpr int kWordsPerMinute = 150;
constexpr int kPitch = 56;
// The longest a request may speak; a text longer than that (a deck's line can be a megabyte)
// stops there.
constexpr double kMostSeconds = 300;

// The library's one state, and the request it speaks for.
std::mutex& Library() {
    static std::mutex library;
    return library;
}
bool initialized = false;
std::string initError;

struct Work {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::vector<int16_t> samples;
    int sampleRate = 0;
    std::string error;
};
Work* speaking = nullptr;  // under Library()

int OnSamples(short* wav, int count, espeak_EVENT* /*events*/) {
    Work* work = speaking;
    if (!work || work->cancelled.load()) return 1;  // stop
    if (wav && count > 0) work->samples.insert(work->samples.end(), wav, wav + count);
    if (double(work->samples.size()) > kMostSeconds * double(work->sampleRate)) return 1;
    return 0;
}

std::string Message(espeak_ng_STATUS status) {
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return text;
}

// Loads the data and the voice once, on the first request's thread; under Library().
bool Initialize(std::string& error) {
    if (initialized) return true;
    if (!initError.empty()) {
        error = initError;
        return false;
    }
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (context) espeak_ng_ClearErrorContext(&context);
    if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status == ENS_OK) status = espeak_ng_SetVoiceByName(kVoice);
    if (status == ENS_OK) status = espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
    if (status == ENS_OK) status = espeak_ng_SetParameter(espeakPITCH, kPitch, 0);
    if (status != ENS_OK) {
        initError = error = "espeak-ng does not start: " + Message(status);
        return false;
    }
    espeak_SetSynthCallback(&OnSamples);
    initialized = true;
    return true;
}

class EspeakRequest final : public engine::SpeechRequest {
public:
    EspeakRequest(std::string text, int sampleRate) : rate_(sampleRate) {
        thread_ = std::thread([this, text = std::move(text)] { Run(text); });
    }
    ~EspeakRequest() override {
        work_.cancelled = true;
        thread_.join();
    }
    bool Done() override { return work_.done.load(); }
    std::optional<engine::SpokenSound> Take(std::string& error) override {
        if (!Done()) {
            error = "still speaking";
            return std::nullopt;
        }
        if (!work_.error.empty() || work_.samples.empty()) {
            error = work_.error.empty() ? "no words to speak" : work_.error;
            return std::nullopt;
        }
        return engine::SpokenSound{std::move(work_.samples), work_.sampleRate};
    }

private:
    void Run(const std::string& text) {
        {
            std::lock_guard<std::mutex> lock(Library());
            if (!work_.cancelled && Initialize(work_.error)) {
                work_.sampleRate = espeak_ng_GetSampleRate();
                speaking = &work_;
                const espeak_ng_STATUS status = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                                     espeakCHARS_UTF8, nullptr, nullptr);
                if (status == ENS_OK) espeak_ng_Synchronize();
                speaking = nullptr;
                // A stopped synthesis leaves the rest of its text queued: clear it for the next.
                espeak_ng_Cancel();
                if (status != ENS_OK && !work_.cancelled) work_.error = "espeak-ng cannot speak: " + Message(status);
            }
        }
        if (rate_ > 0 && work_.sampleRate > 0 && rate_ != work_.sampleRate && !work_.cancelled) {
            work_.samples = EspeakVoice::Resampled(work_.samples, work_.sampleRate, rate_);
            work_.sampleRate = rate_;
        }
        work_.done = true;
    }

    Work work_;
    int rate_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<EspeakVoice> EspeakVoice::Open(const std::string& dataFolder, std::string& error) {
    std::lock_guard<std::mutex> lock(Library());
    espeak_ng_InitializePath(dataFolder.empty() ? nullptr : dataFolder.c_str());
    const char* path = nullptr;
    espeak_Info(&path);
    std::error_code ec;
    const std::filesystem::path data = path ? path : "";
    if (!path || !std::filesystem::is_regular_file(data / "phontab", ec)) {
        error = "no espeak-ng data in " + data.string();
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(data / "cs_dict", ec)) {
        error = "espeak-ng has no Czech in " + data.string();
        return nullptr;
    }
    return std::make_unique<EspeakVoice>(Opened());
}

EspeakVoice::~EspeakVoice() = default;

std::unique_ptr<engine::SpeechRequest> EspeakVoice::Speak(std::string text, int sampleRate) {
    return std::make_unique<EspeakRequest>(Sayable(text), sampleRate);
}

std::vector<int16_t> EspeakVoice::Resampled(const std::vector<int16_t>& samples, int from, int to) {
    if (from <= 0 || to <= 0 || from == to || samples.empty()) return samples;
    const auto count = size_t(double(samples.size()) * double(to) / double(from));
    std::vector<int16_t> out(count);
    const double step = double(from) / double(to);
    for (size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        const auto k = size_t(at);
        const double t = at - double(k);
        const double a = samples[std::min(k, samples.size() - 1)];
        const double b = samples[std::min(k + 1, samples.size() - 1)];
        out[i] = int16_t(std::lround(a + (b - a) * t));
    }
    return out;
}

std::string EspeakVoice::Sayable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    auto blank = [&] {
        if (!out.empty() && out.back() != ' ') out += ' ';
    };
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && length > 1) {
            // Overlong forms, surrogates and code points past Unicode's end are not text.
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            valid = !(length == 2 && c < 0xC2) && !(length == 3 && c == 0xE0 && c1 < 0xA0) &&
                    !(length == 3 && c == 0xED && c1 >= 0xA0) && !(length == 4 && c == 0xF0 && c1 < 0x90) &&
                    !(length == 4 && (c > 0xF4 || (c == 0xF4 && c1 >= 0x90)));
        }
        if (!valid) {
            blank();
            ++i;
            continue;
        }
        if (length == 1 && (c < 0x20 || c == 0x7F || c == ' ')) {
            blank();
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace platform
