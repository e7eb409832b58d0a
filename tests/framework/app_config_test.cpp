#include "halvorn/core/app_platform.h"
#include "halvorn/core/application_config.h"
#include "halvorn/tools/trace.h"

#include "engine/resources.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using Halvorn::Animations::Jingle;
using Halvorn::Core::ApplicationConfig;
using Halvorn::Core::AppPlatform;
using Halvorn::Core::AppPlatformTestSeam;
using Halvorn::Network::RestAPI;

namespace {

ApplicationConfig Parse(const std::string& json) {
    std::string error;
    auto c = ApplicationConfig::FromJson(json, &error);
    EXPECT_TRUE(c) << error;
    return c.value_or(ApplicationConfig{});
}

std::string ErrorOf(const std::string& json) {
    std::string error;
    EXPECT_FALSE(ApplicationConfig::FromJson(json, &error)) << json;
    return error;
}

}  // namespace

TEST(ApplicationConfig, ShippedRecordLoadsWithAValidUuid) {
    std::string error;
    auto c = ApplicationConfig::Load("config/application_config.json", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(Halvorn::Tools::Validator::IsUuid(c->UUID)) << c->UUID;
    // The shipped settings stay quiet; the services are on, aimed at the local test gateway, and a
    // gateway that is not running only makes their calls end as network errors.
    EXPECT_FALSE(c->verbose);
    EXPECT_EQ(c->networkServises, RestAPI::NetworkServices::Enabled);
    EXPECT_EQ(c->serverMobileAndEditor, RestAPI::TargetServer::Test);
}

TEST(ApplicationConfig, FieldsAreReadByNameOrNumberAndMissingOnesKeepTheirDefaults) {
    const ApplicationConfig defaults = Parse("{}");
    EXPECT_FALSE(defaults.verbose);
    EXPECT_EQ(defaults.networkServises, RestAPI::NetworkServices::Disabled);
    EXPECT_EQ(defaults.serverMobileAndEditor, RestAPI::TargetServer::Production);
    EXPECT_EQ(defaults.UUID, "");
    EXPECT_EQ(defaults.switchTokenKey, 0);
    EXPECT_EQ(defaults.playback, Jingle::JinglePlayback::Enabled);
    EXPECT_FALSE(defaults.playInEditor);

    const ApplicationConfig named = Parse(R"({"verbose": true, "networkServises": "Enabled",
        "serverMobileAndEditor": "Test", "UUID": "{7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35}", "switchTokenKey": -4,
        "playback": "Disabled", "playInEditor": true})");
    EXPECT_TRUE(named.verbose);
    EXPECT_EQ(named.networkServises, RestAPI::NetworkServices::Enabled);
    EXPECT_EQ(named.serverMobileAndEditor, RestAPI::TargetServer::Test);
    EXPECT_EQ(named.UUID, "{7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35}");
    EXPECT_EQ(named.switchTokenKey, -4);
    EXPECT_EQ(named.playback, Jingle::JinglePlayback::Disabled);
    EXPECT_TRUE(named.playInEditor);

    EXPECT_EQ(Parse(R"({"switchTokenKey": 2147483647})").switchTokenKey, 2147483647);
    EXPECT_EQ(Parse(R"({"switchTokenKey": -2147483648})").switchTokenKey, -2147483648);

    const ApplicationConfig numbered = Parse(R"({"networkServises": 1, "serverMobileAndEditor": 1, "playback": 1})");
    EXPECT_EQ(numbered.networkServises, RestAPI::NetworkServices::Enabled);
    EXPECT_EQ(numbered.serverMobileAndEditor, RestAPI::TargetServer::Test);
    EXPECT_EQ(numbered.playback, Jingle::JinglePlayback::Disabled);

    // Written back and read again, a record is the same.
    const ApplicationConfig again = Parse(named.ToJson());
    EXPECT_EQ(again.ToJson(), named.ToJson());
    EXPECT_EQ(again.switchTokenKey, -4);
}

TEST(ApplicationConfig, FaultyRecordsSayWhichFieldIsWrong) {
    struct Case {
        const char* json;
        const char* errorContains;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"verbose\": true,", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"verbose": "yes"})", "field 'verbose' must be true or false"},
        {R"({"playInEditor": 1})", "field 'playInEditor' must be true or false"},
        {R"({"networkServises": "On"})",
         "field 'networkServises' has the value \"On\", which is not one of its choices"},
        {R"({"serverMobileAndEditor": 2})", "field 'serverMobileAndEditor' has the value 2"},
        {R"({"playback": "enabled"})", "field 'playback'"},  // names are case-sensitive
        {R"({"UUID": 5})", "field 'UUID' must be a text"},
        {R"({"switchTokenKey": "3"})", "field 'switchTokenKey' must be a whole number"},
        {R"({"switchTokenKey": 2.5})", "field 'switchTokenKey' must be a whole number"},
        {R"({"switchTokenKey": 4294967299})", "field 'switchTokenKey' does not fit in 32 bits"},
        {R"({"switchTokenKey": -2147483649})", "does not fit in 32 bits"},
        // Numbers beyond a double are a reading error like any other, not an abort.
        {R"({"verbose": 1e999})", "cannot be read"},
        {R"({"switchTokenKey": 1e999})", "cannot be read"},
    };
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.json).find(c.errorContains), std::string::npos) << c.json;
}

// The switch-token key is a secret: a record that cannot be read says where, never what it read.
TEST(ApplicationConfig, AnUnreadableKeyIsNeverQuoted) {
    const struct {
        const char* json;
        const char* errorContains;
    } cases[] = {
        {"{\"switchTokenKey\": 987654321x}",
         "not valid JSON: line 1, column 29: syntax error while parsing object - invalid literal; expected '}'"},
        {"{\"verbose\": true,\n \"switchTokenKey\": 987654321",
         "line 2, column 29: syntax error while parsing object - unexpected end of input"},
        {"{\"switchTokenKey\": 987654321e999}", "cannot be read: line 1, column 32: a number too large to be read"},
        {"{\"switchTokenKey\": 98765432100}", "field 'switchTokenKey' does not fit in 32 bits"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find(c.errorContains), std::string::npos) << error;
        EXPECT_EQ(error.find("987654321"), std::string::npos) << error;
    }
}

TEST(ApplicationConfig, HostileRecordsAreRefusedWithAShortReason) {
    // Deep nesting would overflow the stack of whatever walks the value; it is refused unread,
    // also inside a field, while strings holding brackets are only text.
    EXPECT_NE(ErrorOf(std::string(100000, '[')).find("nested deeper than 64"), std::string::npos);
    EXPECT_NE(ErrorOf(R"({"playback": )" + std::string(65, '[') + std::string(65, ']') + "}").find("nested deeper"),
              std::string::npos);
    EXPECT_EQ(Parse(R"({"UUID": ")" + std::string(500, '[') + R"("})").UUID, std::string(500, '['));

    // An offending value is named by an excerpt, never dumped whole.
    const std::string longText(100000, 'x');
    const std::string error = ErrorOf(R"({"playback": ")" + longText + R"("})");
    EXPECT_NE(error.find("field 'playback'"), std::string::npos);
    EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
    EXPECT_LT(ErrorOf(R"({"verbose": )" + std::string(100000, '9') + "}").size(), 300u);
    const std::string arrayError = ErrorOf(R"({"networkServises": [")" + longText + R"("]})");
    EXPECT_NE(arrayError.find("an array with 1 item"), std::string::npos) << arrayError.substr(0, 300);
}

TEST(ApplicationConfig, LoadReadsAnAssetOrAFileAndNamesWhatItCannotRead) {
    const testing_support::TempDir scratch;
    const std::filesystem::path& folder = scratch.Path();
    const auto file = folder / "settings.json";
    std::ofstream(file) << R"({"verbose": true, "switchTokenKey": 9})";
    std::ofstream(folder / "broken.json") << R"({"verbose": 3})";

    std::string error;
    auto fromFile = ApplicationConfig::Load(file.string(), &error);
    ASSERT_TRUE(fromFile) << error;
    EXPECT_EQ(fromFile->switchTokenKey, 9);

    EXPECT_FALSE(ApplicationConfig::Load((folder / "missing.json").string(), &error));
    EXPECT_EQ(error, "cannot read " + (folder / "missing.json").string());
    EXPECT_FALSE(ApplicationConfig::Load("config/missing.json", &error));
    EXPECT_EQ(error, "cannot read " + engine::Resources::PathOf("config/missing.json"));
    EXPECT_FALSE(ApplicationConfig::Load((folder / "broken.json").string(), &error));
    EXPECT_EQ(error, (folder / "broken.json").string() + ": field 'verbose' must be true or false");
    EXPECT_FALSE(ApplicationConfig::Load(folder.string(), &error));  // a folder is no record
    EXPECT_EQ(error, folder.string() + " is a folder, not a settings file");

    // A file that never ends (a device) or is far too large is refused after the limit.
    EXPECT_FALSE(ApplicationConfig::Load("/dev/zero", &error));
    EXPECT_NE(error.find("larger than 1 MB"), std::string::npos) << error;
    const auto huge = folder / "huge.json";
    std::ofstream(huge) << "{\"UUID\": \"" << std::string(ApplicationConfig::kMaxFileBytes, 'a') << "\"}";
    EXPECT_FALSE(ApplicationConfig::Load(huge.string(), &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST(AppPlatform, ExactlyOneFlagIsTrueForEveryFlavour) {
    using F = AppPlatform::Flavour;
    EXPECT_EQ(AppPlatform::Current(), AppPlatform::Built());
    EXPECT_EQ(AppPlatform::Built(), F::Standalone);  // this build is the desktop one
    struct Case {
        F flavour;
        bool mobile, web, standalone;
    };
    const Case cases[] = {
        {F::Mobile, true, false, false}, {F::WebGL, false, true, false}, {F::Standalone, false, false, true}};
    for (const Case& c : cases) {
        AppPlatformTestSeam seam(c.flavour);
        EXPECT_EQ(AppPlatform::MobilePlatform(), c.mobile);
        EXPECT_EQ(AppPlatform::WebGLPlatform(), c.web);
        EXPECT_EQ(AppPlatform::StandalonePlatform(), c.standalone);
    }
    {
        AppPlatformTestSeam outer(F::Mobile);
        {
            AppPlatformTestSeam inner(F::WebGL);
            EXPECT_TRUE(AppPlatform::WebGLPlatform());
        }
        EXPECT_TRUE(AppPlatform::MobilePlatform());  // seams nest
    }
    EXPECT_EQ(AppPlatform::Current(), AppPlatform::Built());
}

TEST(AppPlatform, ExitRunsTheInstalledWayOutAndLetsItsFailurePass) {
    int exits = 0;
    AppPlatform::Init();  // nothing to do anywhere
    AppPlatform::SetExitHandler([&] { ++exits; });
    AppPlatform::Exit();
    EXPECT_EQ(exits, 1);
    {
        AppPlatformTestSeam web(AppPlatform::Flavour::WebGL);
        AppPlatform::Exit();  // the page owns the application
        EXPECT_EQ(exits, 1);
    }
    AppPlatform::SetExitHandler([] { throw std::runtime_error("no activity"); });
    {
        AppPlatformTestSeam phone(AppPlatform::Flavour::Mobile);
        EXPECT_THROW(AppPlatform::Exit(), std::runtime_error);
    }
    AppPlatform::SetExitHandler({});
    EXPECT_NO_THROW(AppPlatform::Exit());
}
