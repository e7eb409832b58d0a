#pragma once
#include <functional>

namespace Halvorn::Core {

// Which platform the program was built for. Exactly one flag is true; the build chooses it.
class AppPlatform {
public:
    enum class Flavour { Mobile, WebGL, Standalone };

    static void Init();
    // Leaves the application: on a phone the task goes to the background, on the desktop the
    // program ends at the end of the frame, in a web page nothing happens (the page owns it).
    static void Exit();

    static bool MobilePlatform() { return Current() == Flavour::Mobile; }
    static bool WebGLPlatform() { return Current() == Flavour::WebGL; }
    static bool StandalonePlatform() { return Current() == Flavour::Standalone; }
    static Flavour Current();
    static constexpr Flavour Built();

    // How each flavour leaves the application; the platform layer installs the real ones.
    static void SetExitHandler(std::function<void()> handler);
};

// Lets tests walk the other flavours' paths; never used by the program itself.
class AppPlatformTestSeam {
public:
    explicit AppPlatformTestSeam(AppPlatform::Flavour flavour);
    ~AppPlatformTestSeam();
    AppPlatformTestSeam(const AppPlatformTestSeam&) = delete;
    AppPlatformTestSeam& operator=(const AppPlatformTestSeam&) = delete;

private:
    bool hadOverride_;
    AppPlatform::Flavour previous_;
};

constexpr AppPlatform::Flavour AppPlatform::Built() {
#if defined(DEJINY_PLATFORM_PHONE)
    return Flavour::Mobile;
#elif defined(DEJINY_PLATFORM_WEB)
    return Flavour::WebGL;
#else
    return Flavour::Standalone;
#endif
}

}  // namespace Halvorn::Core
