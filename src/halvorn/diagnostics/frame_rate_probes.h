#pragma once
// Frame-rate probes placed on scene objects by the authors: FPSChecker saves rendering time on a
// slow device, FPSInfo shows the rate to a developer.
#include "engine/object.h"
#include "engine/routine.h"

#include <functional>

namespace engine {
class Text;
}

namespace Halvorn::Diagnostics {

// The frame rate of the current frame: the reciprocal of its real (unscaled) duration, truncated
// towards zero. A frame of no length, or of one so short that the rate does not fit, counts as
// the fastest rate there is.
int FrameRateSample();

// The start-up probe: a sample every 0.2 s until one exceeds 20 frames per second (the device
// passes) or three in a row have not, which switches off the main camera's post-processing.
// `onSample(f, i)` hears each sample with the count of slow samples before it.
engine::Routine StartupProbe(std::function<void(int sample, int slowBefore)> onSample = {});

// Runs the start-up probe once its scene has started.
class FPSChecker : public engine::Component {
public:
    void Start() override;
};

// Shows the frame rate in the text label of its own object.
class FPSInfo : public engine::Component {
public:
    // true: the start-up probe, showing "f, i: n" at each sample; false: the current rate every
    // 0.3 s for as long as the object lives.
    bool initialFPS = false;

    void Awake() override;
    void Start() override;

private:
    engine::Routine ContinuousDisplay();
    void Show(const std::string& text);

    engine::Ref<engine::Text> label_;
};

}  // namespace Halvorn::Diagnostics
