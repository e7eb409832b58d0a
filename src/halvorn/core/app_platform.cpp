#include "halvorn/core/app_platform.h"

#include <optional>

namespace Halvorn::Core {
namespace {
std::optional<AppPlatform::Flavour>& Override() {
    static std::optional<AppPlatform::Flavour> flavour;
    return flavour;
}
std::function<void()>& ExitHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

AppPlatform::Flavour AppPlatform::Current() { return Override().value_or(Built()); }

void AppPlatform::Init() {}

void AppPlatform::Exit() {
    if (WebGLPlatform()) return;
    // A failing handler lets its error pass to the caller, as the phone's call does.
    if (auto& handler = ExitHandler()) handler();
}

void AppPlatform::SetExitHandler(std::function<void()> handler) { ExitHandler() = std::move(handler); }

AppPlatformTestSeam::AppPlatformTestSeam(AppPlatform::Flavour flavour)
    : hadOverride_(Override().has_value()), previous_(Override().value_or(AppPlatform::Built())) {
    Override() = flavour;
}

AppPlatformTestSeam::~AppPlatformTestSeam() {
    if (hadOverride_)
        Override() = previous_;
    else
        Override().reset();
}

}  // namespace Halvorn::Core
