// The gateway's two forms seen from outside: the service check, what each form writes into the
// session, what the application root does with them at start-up and on the page's
// ApplicationStart, and that no secret of a page configuration reaches the log.
#include "halvorn/network/rest_api.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/app_config.h"
#include "halvorn/network/app_state.h"
#include "halvorn/network/data/credentials.h"
#include "halvorn/network/metric.h"
#include "halvorn/network/ranking.h"
#include "halvorn/network/server_status.h"
#include "halvorn/network/token.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Halvorn::Core::AppPlatform;
using Halvorn::Core::AppPlatformTestSeam;
using Halvorn::Core::Pomvik;
using namespace Halvorn::Network;

namespace {

// Builds an application root inside a test engine and compares what the gateway leaves behind:
// services attached to the root object, session values read through RestAPI's static accessors,
// and lines in the captured log. The gateway comes about in three ways: from the root's own
// start-up inside MakeRoot, from an ApplicationStart message, or from a RestAPI constructed
// directly in a test. The direct way also needs MakeRoot first, since the services it attaches are
// counted on that root. The session values are static and outlive a local RestAPI object, so
// several tests plant a value beforehand and check whether it was replaced. The settings test at
// the end needs no engine.
constexpr const char* kUuid = "7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35";

// Members are destroyed in reverse order, so the log sink, declared before the engine, is there
// before the engine starts and until after it has gone.
class Gateway : public ::testing::Test {
protected:
    // The callback fills the configuration that the component starts with. Start-up has finished
    // when this returns: tests read restApi straight afterwards without stepping a frame.
    void MakeRoot(RestAPI::NetworkServices services, std::string uuid = kUuid) {
        root = &engine.CreateObject("Pomvik");
        root->Add<Pomvik>([&](Pomvik& p) {
            p.applicationConfig.emplace();
            p.applicationConfig->verbose = true;
            p.applicationConfig->networkServises = services;
            p.applicationConfig->serverMobileAndEditor = RestAPI::TargetServer::Test;
            p.applicationConfig->UUID = uuid;
            // 5 differs from the unset value 0 and from the keys 3, 4, 8 and 11 passed to direct
            // constructors, so a key read back tells which path set it.
            p.applicationConfig->switchTokenKey = 5;
        });
    }
    // Needs MakeRoot first, because root is null until then.
    Pomvik& Root() { return *root->GetComponent<Pomvik>(); }
    // Counts through the common base, so one attached set gives 6 and two sets give 12.
    size_t Services() const { return root->GetComponents<ServiceBase>().size(); }

    engine::CaptureSink log;
    engine::Engine engine;
    // Points to an object the engine created; the fixture does not delete it.
    engine::GameObject* root = nullptr;
};

TEST_F(Gateway, TheDesktopRootMakesTheGatewayWhenServicesAreEnabledAndItAttachesTheSixInOrder) {
    MakeRoot(RestAPI::NetworkServices::Enabled);
    ASSERT_NE(Root().restApi, nullptr);
    EXPECT_TRUE(log.ContainsPart("RestAPI Mobile and Editor init"));
    EXPECT_EQ(RestAPI::UUID(), kUuid);
    EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Test);
    EXPECT_EQ(RestAPI::SwitchTokenKey(), 5);
    EXPECT_EQ(RestAPI::Token(), std::nullopt) << "this form asks for no token";
    const auto services = root->GetComponents<ServiceBase>();
    // Stops the test here on a wrong count, because the lines below index up to 5.
    ASSERT_EQ(services.size(), 6u);
    // Compares addresses, so the static property must name this very component and not merely one
    // of the same type.
    EXPECT_EQ(services[0], RestAPI::TokenService());
    EXPECT_EQ(services[1], RestAPI::AppConfigService());
    EXPECT_EQ(services[2], RestAPI::ServerStatusService());
    EXPECT_EQ(services[3], RestAPI::AppStateService());
    EXPECT_EQ(services[4], RestAPI::RankingService());
    EXPECT_EQ(services[5], RestAPI::MetricService());
}

TEST_F(Gateway, WithServicesDisabledTheRootMakesNoGatewayButStillStartsItsOtherParts) {
    MakeRoot(RestAPI::NetworkServices::Disabled);
    EXPECT_EQ(Root().restApi, nullptr);
    EXPECT_NE(Root().startup, nullptr);
    EXPECT_NE(Root().container, nullptr);
    EXPECT_EQ(RestAPI::TokenService(), nullptr);
    EXPECT_EQ(Services(), 0u);
}

TEST_F(Gateway, TheServiceCheckTakesAUuidWithBracesAsItIsAndRefusesOneWithoutHyphens) {
    MakeRoot(RestAPI::NetworkServices::Disabled);
    // The second row has an opening brace with no closing one and still passes. The fourth has its
    // hyphens but ends in g, which is no hexadecimal digit.
    const struct {
        const char* uuid;
        bool valid;
    } cases[] = {
        {"{7D3F9A2E-5B1C-4E8A-9F60-2C4B8E1D7A35}", true},
        {"{7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35", true},
        {"7d3f9a2e5b1c4e8a9f602c4b8e1d7a35", false},
        {"7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a3g", false},
        {"", false},
    };
    // Running total over the rows: 6, then 12, then still 12 through the three refused ones.
    // Services of earlier rows stay on the root although their gateway object is gone.
    size_t attached = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uuid);
        log.Clear();
        // Taken anew in each row, since the accepted rows change it: the refused ones must leave
        // the second row's text in place.
        const auto uuidBefore = RestAPI::UUID();
        RestAPI gateway(c.uuid, 11, RestAPI::TargetServer::Test);
        // Checks both directions at once: the message must appear for a bad UUID and must be
        // absent for a good one.
        EXPECT_EQ(log.ContainsPart("UUID in Application Config is not valid!"), !c.valid);
        if (c.valid) {
            attached += 6;
            EXPECT_EQ(RestAPI::UUID(), c.uuid);
            EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Test);
        } else {
            EXPECT_EQ(RestAPI::UUID(), uuidBefore);
        }
        EXPECT_EQ(Services(), attached);
    }
}

TEST_F(Gateway, AFailedCheckLeavesServerKeyAndServicesAsTheyWere) {
    MakeRoot(RestAPI::NetworkServices::Enabled, "7d3f9a2e5b1c4e8a9f602c4b8e1d7a35");
    EXPECT_TRUE(log.ContainsPart("UUID in Application Config is not valid!"));
    EXPECT_EQ(RestAPI::TokenService(), nullptr);
    // MakeRoot asked for Test and key 5, so Production here and 0 below show that neither was
    // applied. Values left by an earlier gateway would fail these checks.
    EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Production);
    EXPECT_EQ(RestAPI::SwitchTokenKey(), 0);
    EXPECT_EQ(RestAPI::UUID(), std::nullopt);
}

// A page configuration and the session it leaves.
struct PageCase {
    const char* name;
    std::string config;
    RestAPI::TargetServer server;
    bool userLogged;
    // An absent nick gives nullopt, while a nick present but empty gives an empty text; the cases
    // keep the two apart.
    std::optional<std::string> nick;
    std::int32_t sessionTicket;
    std::optional<std::string> token;
};

TEST_F(Gateway, TheWebFormTakesServerPlayerTicketAndTokenFromThePageConfiguration) {
    MakeRoot(RestAPI::NetworkServices::Disabled);
    const PageCase cases[] = {
        {"a signed-in test deployment",
         R"({"application":{"deploymentType":"TEST"},"player":{"nick":"ema","logged":"True"},"flashvars":{"sessionTicket":99,"token":"tok"}})",
         RestAPI::TargetServer::Test, true, "ema", 99, "tok"},
        {"test in lower case is production",
         R"({"application":{"deploymentType":"test"},"player":{"logged":" tRUE "}})", RestAPI::TargetServer::Production,
         true, std::nullopt, 0, std::nullopt},
        {"an empty nick", R"({"player":{"nick":"","logged":"false"}})", RestAPI::TargetServer::Production, false, "", 0,
         std::nullopt},
        {"nothing at all", "{}", RestAPI::TargetServer::Production, false, std::nullopt, 0, std::nullopt},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Planted so that the rows without a token prove something: they expect nullopt, so the
        // web form must clear an old token and not just skip it.
        RestAPI::Token() = "earlier";
        // A text as the third argument selects the web form; a TargetServer there selects the
        // other one.
        RestAPI gateway(kUuid, 8, c.config);
        EXPECT_TRUE(log.ContainsPart("RestAPI WebGL init"));
        EXPECT_TRUE(log.ContainsPart("RestAPI ok"));
        EXPECT_EQ(RestAPI::Server(), c.server);
        EXPECT_EQ(RestAPI::SwitchTokenKey(), 8);
        EXPECT_EQ(RestAPI::UserLogged(), c.userLogged);
        // Guards the two lines below, which read through the pointer.
        ASSERT_NE(RestAPI::Credentials(), nullptr);
        EXPECT_EQ(RestAPI::Credentials()->user, c.nick);
        EXPECT_EQ(RestAPI::Credentials()->password, std::nullopt);
        EXPECT_EQ(RestAPI::SessionTicket(), c.sessionTicket);
        EXPECT_EQ(RestAPI::Token(), c.token);
        EXPECT_EQ(RestAPI::ConfigJson(), std::nullopt) << "the web form leaves the configuration text alone";
    }
}

TEST_F(Gateway, APageConfigurationTheWebFormCannotReadStopsItWhereTheFaultIs) {
    MakeRoot(RestAPI::NetworkServices::Disabled);
    // Not JSON: after the check and the key, nothing of the page is applied.
    RestAPI::Token() = "earlier";
    // The text lacks its two closing braces, so parsing fails even though the token itself is
    // complete.
    EXPECT_THROW(RestAPI(kUuid, 3, R"({"flashvars":{"token":"SECRET")"), std::runtime_error);
    // The constructor threw, so no RestAPI object exists, yet the set it had attached remains on
    // the root.
    EXPECT_EQ(Services(), 6u) << "the services stay attached";
    EXPECT_EQ(RestAPI::SwitchTokenKey(), 3);
    EXPECT_EQ(RestAPI::Token(), "earlier");
    EXPECT_FALSE(log.ContainsPart("RestAPI ok"));

    // A logged text that is no boolean: the server is set, nothing after it.
    log.Clear();
    EXPECT_THROW(
        RestAPI(
            kUuid, 4,
            R"({"application":{"deploymentType":"TEST"},"player":{"nick":"x","logged":"yes"},"flashvars":{"token":"t"}})"),
        std::runtime_error);
    EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Test);
    // The nick "x" was readable, but the logged text "yes" stops the form before any credentials
    // are stored.
    EXPECT_EQ(RestAPI::Credentials(), nullptr);
    EXPECT_EQ(RestAPI::Token(), "earlier");
    EXPECT_FALSE(log.ContainsPart("RestAPI ok"));

    // A value of the wrong type is a record the reader cannot read.
    EXPECT_THROW(RestAPI(kUuid, 4, R"({"flashvars":{"sessionTicket":"SECRET"}})"), std::runtime_error);
    // This page has no token, so a completed read would have cleared the planted one to nullopt.
    EXPECT_EQ(RestAPI::Token(), "earlier");
}

TEST_F(Gateway, EachApplicationStartAttachesANewSetAndTheServicePropertiesNameTheNewest) {
    // Set before MakeRoot, because the root's start-up runs inside that call.
    AppPlatformTestSeam web(AppPlatform::Flavour::WebGL);
    MakeRoot(RestAPI::NetworkServices::Disabled);
    EXPECT_EQ(Root().restApi, nullptr) << "a web build waits for its page";
    root->SendMessage("ApplicationStart", R"({"flashvars":{"token":"first"}})");
    ASSERT_NE(Root().restApi, nullptr) << "made even with network services disabled";
    // Kept to show below that the second start makes a new component and does not reuse this one.
    Token* first = RestAPI::TokenService();
    EXPECT_EQ(RestAPI::Token(), "first");
    root->SendMessage("ApplicationStart", R"({"flashvars":{"token":"second"}})");
    // The first set is not removed by the second start: 6 + 6.
    EXPECT_EQ(Services(), 12u);
    EXPECT_NE(RestAPI::TokenService(), first);
    EXPECT_EQ(root->GetComponents<Token>().back(), RestAPI::TokenService());
    EXPECT_EQ(RestAPI::Token(), "second");
}

TEST_F(Gateway, ApplicationStartWithAnUnreadableConfigurationStoresAndLogsNothingOfIt) {
    AppPlatformTestSeam web(AppPlatform::Flavour::WebGL);
    MakeRoot(RestAPI::NetworkServices::Disabled);
    // Three ways to fail: JSON cut short, a logged text that is no boolean, and an array where the
    // token's text belongs. Each carries SECRET, so a leak from any stage shows in the log.
    for (const char* config : {R"({"flashvars":{"token":"SECRET")", R"({"player":{"logged":"SECRET"}})",
                               R"({"flashvars":{"token":["SECRET"]}})"}) {
        SCOPED_TRACE(config);
        log.Clear();
        // The same kinds of text make the constructor throw; here the failure must end inside the
        // handler and show only as an error entry.
        root->SendMessage("ApplicationStart", config);
        EXPECT_EQ(Root().restApi, nullptr);
        EXPECT_FALSE(log.ContainsPart("ApplicationStart( "));
        bool refused = false;
        for (const auto& e : log.Entries()) {
            EXPECT_EQ(e.text.find("SECRET"), std::string::npos) << e.text;
            refused = refused || e.level == engine::LogLevel::Error;
        }
        EXPECT_TRUE(refused);
    }
}

TEST_F(Gateway, ApplicationStartMasksTheTokenAndTicketWhereverThePageConfigurationHoldsThem) {
    AppPlatformTestSeam web(AppPlatform::Flavour::WebGL);
    MakeRoot(RestAPI::NetworkServices::Disabled);
    log.Clear();
    root->SendMessage(
        "ApplicationStart",
        R"({"application":{"name":"Dějiny"},"flashvars":{"token":"tok-SECRET","sessionTicket":123456789},"player":{"nick":"ema"}})");
    ASSERT_NE(Root().restApi, nullptr);
    // The whole line is compared: key order and the accented name stay as sent. The ten-character
    // token and the nine-digit ticket both become eight asterisks, so the mask does not tell their
    // length, and the number turns into a text.
    EXPECT_TRUE(log.ContainsPart(
        R"(ApplicationStart( {"application":{"name":"Dějiny"},"flashvars":{"token":"********","sessionTicket":"********"},"player":{"nick":"ema"}} ))"));
    // Goes through every entry, because the gateway writes its own lines besides the masked one.
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.text.find("SECRET"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("123456789"), std::string::npos) << e.text;
    }
}

TEST(ServicesSettingsAsset, TheShippedSettingsReadAndBadOnesSayWhichFieldIsWrong) {
    std::string error;
    const auto shipped = ServicesSettings::Load(std::string(ServicesSettings::kAsset), &error);
    ASSERT_TRUE(shipped) << error;
    // rfind with position 0 matches only at the start, so this is a prefix test; the port may be
    // any.
    EXPECT_EQ(shipped->testHost.rfind("127.0.0.1:", 0), 0u) << "the local gateway";
    EXPECT_NE(shipped->productionHost.find(".invalid"), std::string::npos) << "a placeholder that never resolves";
    EXPECT_EQ(shipped->connectTimeout, std::chrono::seconds(10));
    EXPECT_EQ(shipped->totalTimeout, std::chrono::seconds(30));

    // The hosts "a" and "b" are accepted as they are, so in the later rows the field named in the
    // message is the one at fault.
    const struct {
        const char* text;
        const char* why;
    } bad[] = {
        {"nonsense", "the text is not valid JSON"},
        {"[]", "the settings must be a JSON object"},
        {R"({"testHost":"a","connectTimeoutSeconds":1,"totalTimeoutSeconds":1})", "productionHost is missing"},
        {R"({"productionHost":"a/b","testHost":"a","connectTimeoutSeconds":1,"totalTimeoutSeconds":1})",
         "productionHost must be a host name or address, with an optional port"},
        {R"({"productionHost":"a","testHost":5,"connectTimeoutSeconds":1,"totalTimeoutSeconds":1})",
         "testHost must be a text"},
        {R"({"productionHost":"a","testHost":"b","connectTimeoutSeconds":0,"totalTimeoutSeconds":1})",
         "connectTimeoutSeconds must be more than 0 and at most 86400 seconds"},
        {R"({"productionHost":"a","testHost":"b","connectTimeoutSeconds":1})", "totalTimeoutSeconds is missing"},
    };
    for (const auto& b : bad) {
        // Cleared so that a message left from the previous row cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(ServicesSettings::FromJson(b.text, &error)) << b.text;
        // Only the beginning must match, so a message may go on with further detail.
        EXPECT_EQ(error.rfind(b.why, 0), 0u) << b.text << ": " << error;
    }
    EXPECT_FALSE(ServicesSettings::Load("config/no_such_settings.json", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
