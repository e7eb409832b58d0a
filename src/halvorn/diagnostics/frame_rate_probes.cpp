#include "halvorn/diagnostics/frame_rate_probes.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/ui/text.h"
#include "halvorn/tools/trace.h"

#include <climits>
#include <cmath>
#include <string>

namespace Halvorn::Diagnostics {
namespace {
// Samples at or below this many frames per second count as slow.
constexpr int kSlowFrameRate = 20;
constexpr int kSlowSamplesToGiveUp = 3;
constexpr float kProbeInterval = 0.2f;
constexpr float kDisplayInterval = 0.3f;
}  // namespace

int FrameRateSample() {
    const double frame = engine::Time::UnscaledDeltaTime();
    // Without this a zero-length frame (a host that stepped no time) would divide by zero and
    // overflow the conversion to int.
    if (!(frame > 0)) return INT_MAX;
    const double rate = std::trunc(1.0 / frame);
    return rate >= double(INT_MAX) ? INT_MAX : int(rate);
}

engine::Routine StartupProbe(std::function<void(int sample, int slowBefore)> onSample) {
    int i = 0;
    while (true) {
        co_await engine::WaitSeconds(kProbeInterval);
        const int f = FrameRateSample();
        if (onSample) onSample(f, i);
        if (f > kSlowFrameRate) co_return;
        ++i;
        if (i >= kSlowSamplesToGiveUp) {
            if (engine::Camera* camera = engine::Camera::Main())
                if (engine::PostProcessing* effects = camera->GetPostProcessing()) effects->SetEnabled(false);
            co_return;
        }
    }
}

void FPSChecker::Start() { StartRoutine(StartupProbe()); }

void FPSInfo::Awake() {
    label_.Reset(GetComponent<engine::Text>());
    if (!label_) Tools::Trace::LogError("FPSInfo on " + GetGameObject().Name() + " has no text label to show in", true);
}

void FPSInfo::Start() {
    if (initialFPS) {
        StartRoutine(StartupProbe([this](int f, int i) { Show(std::to_string(f) + ", i: " + std::to_string(i)); }));
    } else {
        StartRoutine(ContinuousDisplay());
    }
}

engine::Routine FPSInfo::ContinuousDisplay() {
    while (true) {
        co_await engine::WaitSeconds(kDisplayInterval);
        Show(std::to_string(FrameRateSample()));
    }
}

void FPSInfo::Show(const std::string& text) {
    if (label_) label_->text = text;
}

}  // namespace Halvorn::Diagnostics
