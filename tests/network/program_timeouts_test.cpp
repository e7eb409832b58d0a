// The desktop program's own way from the services settings file to the HTTP transport its engine
// talks through: each time-out lands in its own place, and a file that cannot be read leaves the
// transport's defaults.
#include "services_timeouts.h"

#include "engine/engine.h"
#include "engine/http.h"
#include "platform/desktop/curl_transport.h"
#include "platform/sdl/desktop_app.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using std::chrono::milliseconds;

platform::CommandLine Headless() {
    platform::CommandLine options;
    options.headless = true;
    options.seconds = 0.1;
    options.width = 320;
    options.height = 180;
    return options;
}

// The time-outs of the transport the app's engine got when it opened.
struct Timeouts {
    milliseconds connect{0};
    milliseconds total{0};
};
Timeouts TransportTimeouts(platform::DesktopApp& app) {
    Timeouts t;
    const bool opened = !app.Open({{"Only", [](engine::Scene&) {}}}).has_value();
    EXPECT_TRUE(opened);
    if (!opened) return t;
    auto* curl = dynamic_cast<platform::CurlTransport*>(app.GetEngine()->Http().Transport());
    EXPECT_NE(curl, nullptr) << "the desktop program talks through curl";
    if (curl) t = {curl->Settings().connectTimeout, curl->Settings().totalTimeout};
    app.Close();
    return t;
}

std::string Settings(const std::string& connect, const std::string& total) {
    return R"({"productionHost":"gateway.example","testHost":"127.0.0.1:18437","connectTimeoutSeconds":)" + connect +
           R"(,"totalTimeoutSeconds":)" + total + "}";
}

}  // namespace

TEST(ProgramTimeouts, TheSettingsFilesTimeOutsReachTheTransportEachInItsPlace) {
    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "services.json").string();
    std::ofstream(path) << Settings("1.5", "7.25");
    platform::DesktopApp app(Headless());
    EXPECT_TRUE(App::UseServicesTimeouts(app, path));
    const Timeouts t = TransportTimeouts(app);
    EXPECT_EQ(t.connect, milliseconds(1500));
    EXPECT_EQ(t.total, milliseconds(7250));
}

TEST(ProgramTimeouts, TheShippedSettingsGiveTenSecondsToConnectAndThirtyInAll) {
    platform::DesktopApp app(Headless());
    EXPECT_TRUE(App::UseServicesTimeouts(app, std::string(Halvorn::Network::ServicesSettings::kAsset)));
    const Timeouts t = TransportTimeouts(app);
    EXPECT_EQ(t.connect, milliseconds(10'000));
    EXPECT_EQ(t.total, milliseconds(30'000));
}

TEST(ProgramTimeouts, ASettingsFileThatCannotBeReadLeavesTheTransportsDefaults) {
    testing_support::TempDir dir;
    const std::string broken = (dir.Path() / "broken.json").string();
    std::ofstream(broken) << Settings("0", "7");
    for (const std::string& path : {(dir.Path() / "missing.json").string(), broken}) {
        SCOPED_TRACE(path);
        platform::DesktopApp app(Headless());
        EXPECT_FALSE(App::UseServicesTimeouts(app, path));
        const Timeouts t = TransportTimeouts(app);
        EXPECT_EQ(t.connect, milliseconds(10'000));
        EXPECT_EQ(t.total, milliseconds(30'000));
    }
}
