// The three sign-in scenarios end to end against the local gateway: what the menu is told, what
// is kept on the device, and the lines they log, with the gateway failing at each step.
#include "services_fixture.h"

#include "engine/run_state.h"
#include "engine/stores.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/options/services.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace ServicesTesting {
namespace {

using Halvorn::Core::AppPlatform;
using Halvorn::Core::AppPlatformTestSeam;
using Halvorn::Options::Services;
using Halvorn::Options::SignInReceiver;
using Scenario = Services::Scenario;

// Stands where the menu will: what it was told, in order.
class Recorder final : public SignInReceiver {
public:
    void Ready() override { calls.emplace_back("Ready"); }
    void UserSigned(bool state) override { calls.emplace_back(state ? "UserSigned(true)" : "UserSigned(false)"); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;
const std::string kKey = Services::keyUserSwitchToken;

std::optional<std::string> Kept() { return engine::SecureStore::Current().Lookup(kKey); }
bool PlainCopyLeft() { return engine::Preferences::Current().HasKey(kKey); }

// A gateway fault as the tables name it, and the status its step's handler then logs.
struct Failure {
    const char* name;
    const char* kind;
    int value;
    int count;
    const char* loggedStatus;
};
const Failure kRefused{"refused", "drop", 0, 2, "<color=#F46C30>NetworkError</color>"};
const Failure kServerError{"500", "status", 500, 1, "<color=#FFA300>HttpError</color>"};
const Failure kFail{"fail", "fail", 0, 1, "<color=#E34444>Error</color>"};
// Longer than the test's time-out: the call ends as a network error.
const Failure kStall{"stall", "stall", 3, 1, "<color=#F46C30>NetworkError</color>"};
const Failure kForbidden{"403", "status", 403, 1, "<color=#FFA300>HttpError</color>"};
const Failure kNotJson{"not-json", "not-json", 0, 1, "<color=#E34444>Error</color>"};

class SignIn : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        if (HasFatalFailure()) return;
        // Short, so a stalled step ends soon; far above what a loopback answer takes.
        UseTimeouts(std::chrono::seconds(1), std::chrono::seconds(1));
    }

    void TearDown() override {
        // Connections kept alive would hold the gateway's stop for its keep-alive time.
        engine.Http().SetTransport(nullptr);
        ServicesTest::TearDown();
    }

    // Steps until the menu has been told `count` things and no step is waiting, then a few more
    // frames, so that anything told after the end shows too.
    void Settle(const Services& services, const Recorder& menu, size_t count) {
        const bool settled = StepUntil([&] { return menu.calls.size() >= count && !services.Busy(); });
        EXPECT_TRUE(settled) << "the chain did not end; the menu was told " << menu.calls.size() << " things";
        StepFrames(5);
    }

    // A new run on the same device: the session is gone, the stores stay.
    static void NewRun() {
        RestAPI::Token().reset();
        RestAPI::SwitchUserToken().reset();
        RestAPI::UserLogged() = false;
        RestAPI::Credentials().reset();
    }

    // A new device: nothing kept.
    static void NewDevice() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>());
        engine::SecureStore::Install(std::make_unique<engine::MemorySecureStore>());
    }

    // A switch-user token of the seeded user, issued outside the chains.
    std::string IssueSwitchUserToken() {
        SignedIn();
        const size_t before = Results<Token_CreateSwitchUserTokenEvent>().size();
        RestAPI::TokenService()->CreateSwitchUserToken(kSwitchTokenKey, RestAPI::Token());
        const auto r = Await<Token_CreateSwitchUserTokenEvent>(before + 1);
        EXPECT_EQ(r.eventStatus, ResultStatus::Ok);
        NewRun();
        return r.switchUserToken.value_or("");
    }

    void Inject(const char* target, const Failure& f) {
        Fault(target == std::string("getAppConfig") ? "AppConfig" : "Token", target, f.kind, f.value, f.count);
    }

    // The lines of the sign-in's steps and handlers, in order.
    std::vector<std::string> StepLines() const {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries())
            if (e.level == engine::LogLevel::Info &&
                (e.text.starts_with("Token ") || e.text.starts_with("AppConfig: ")))
                lines.push_back(e.text);
        return lines;
    }

    bool Logged(const std::string& part) const { return log.ContainsPart(part); }
};

// ---- MobileForm --------------------------------------------------------------------------------

TEST_F(SignIn, AFreshDeviceShowsTheFormAndCallsNothingUntilItIsSubmitted) {
    Recorder menu;
    Services services(menu);
    EXPECT_EQ(services.CurrentScenario(), Scenario::MobileForm);
    EXPECT_EQ(menu.calls, Calls{"Ready"});
    StepFrames(10);
    EXPECT_EQ(TotalResults(), 0u);
    EXPECT_TRUE(StepLines().empty());
}

TEST_F(SignIn, TheFormSignsInKeepsTheSwitchUserTokenAndTheNextStartSignsInWithoutThePassword) {
    {
        Recorder menu;
        Services services(menu);
        services.SignInUser(Credentials(kUser, kPassword));
        Settle(services, menu, 2);
        EXPECT_EQ(menu.calls, (Calls{"Ready", "UserSigned(true)"}));
        ASSERT_TRUE(RestAPI::SwitchUserToken());
        EXPECT_EQ(Kept(), RestAPI::SwitchUserToken());
        EXPECT_FALSE(PlainCopyLeft());
        EXPECT_TRUE(RestAPI::UserLogged());

        const std::vector<std::string> lines = StepLines();
        const std::string ok = "<color=#A6AE3A>Ok</color>";
        const std::vector<std::string> expected = {
            std::string("Token CreateToken UUID: ") + kUuid,
            "Token CreateTokenHandler eventStatus: " + ok + ", token: ********, code: 200, error: ",
            std::string("Token Login user: ") + kUser + ", password: ********, token: ********",
            "Token LoginHandler eventStatus: " + ok + ", status: ok, code: 200, error: ",
            "Token CreateSwitchUserToken secret: ******** token: ********",
            "Token CreateSwitchUserTokenHandler eventStatus: " + ok + ", switchUserToken: ********, code: 200, error: ",
            "AppConfig: GetAppConfig",
            "AppConfig: GetAppConfigHandler eventStatus: " + ok + ", playerLogged: True, playerName: " + kUser +
                ", code: 200, error: , \nconfig: {",
        };
        ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
        for (size_t i = 0; i + 1 < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
        EXPECT_TRUE(lines.back().starts_with(expected.back())) << lines.back();
        // The configuration is shown with its token and ticket masked.
        EXPECT_NE(lines.back().find(R"("token":"********")"), std::string::npos) << lines.back();
    }

    NewRun();
    log.Clear();
    Recorder menu;
    Services services(menu);
    EXPECT_EQ(services.CurrentScenario(), Scenario::MobileAuto);
    EXPECT_TRUE(menu.calls.empty()) << "the automatic sign-in runs before the menu is told anything";
    Settle(services, menu, 1);
    EXPECT_EQ(menu.calls, Calls{"UserSigned(true)"});
    EXPECT_TRUE(Kept());
    ASSERT_TRUE(RestAPI::Credentials());
    EXPECT_EQ(RestAPI::Credentials()->user, kUser);

    const std::string ok = "<color=#A6AE3A>Ok</color>";
    const std::vector<std::string> lines = StepLines();
    const std::vector<std::string> expected = {
        std::string("Token CreateToken UUID: ") + kUuid,
        "Token CreateTokenHandler eventStatus: " + ok + ", token: ********, code: 200, error: ",
        "Token UpdateSwitchUserToken clientIdHash: ********, switchUserToken: ********, token: ********",
        "Token UpdateSwitchUserTokenHandler eventStatus: " + ok + ", switchUserTokenValid: True, code: 200, error: ",
        "Token ApplySwitchUserToken clientIdHash: ********, switchUserTokenL ********, token: ********",
        "Token ApplySwitchUserTokenHandler eventStatus: " + ok + ", code: 200, error: ",
        "AppConfig: GetAppConfig",
    };
    ASSERT_EQ(lines.size(), expected.size() + 1) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
}

TEST_F(SignIn, TheFormFailingAtEachStepTellsTheMenuAndKeepsOnlyWhatASignInEarned) {
    struct Case {
        const char* target;
        Failure failure;
        const char* told;  // the menu's last call
        bool keeps;        // a switch-user token kept afterwards
    };
    std::vector<Case> cases;
    for (const Failure& f : {kRefused, kServerError, kFail, kStall}) {
        cases.push_back({"createToken", f, "UserSigned(false)", false});
        cases.push_back({"login", f, "UserSigned(false)", false});
        cases.push_back({"createSwitchUserToken", f, "UserSigned(false)", false});
        // The login has succeeded: signed in, with the token kept, whatever the configuration does.
        cases.push_back({"getAppConfig", f, "UserSigned(true)", true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.failure.name);
        NewDevice();
        NewRun();
        ClearFaults();
        log.Clear();
        Inject(c.target, c.failure);
        Recorder menu;
        Services services(menu);
        services.SignInUser(Credentials(kUser, kPassword));
        Settle(services, menu, 2);
        EXPECT_EQ(menu.calls, (Calls{"Ready", c.told}));
        EXPECT_EQ(Kept().has_value(), c.keeps);
        EXPECT_FALSE(PlainCopyLeft());
        EXPECT_TRUE(Logged(std::string("eventStatus: ") + c.failure.loggedStatus));
        // A failed login forgets the token, so the next submission starts with a new one.
        if (std::string(c.target) == "login") {
            EXPECT_FALSE(RestAPI::Token());
        }
    }
}

TEST_F(SignIn, AFailedLoginLeavesTheFormReadyForASecondSubmissionOnANewToken) {
    Recorder menu;
    Services services(menu);
    services.SignInUser(Credentials(kUser, "wrong password"));
    Settle(services, menu, 2);
    EXPECT_EQ(menu.calls, (Calls{"Ready", "UserSigned(false)"}));
    EXPECT_TRUE(Logged("Token LoginHandler eventStatus: <color=#E34444>Error</color>, status: fail, code: 200"));
    EXPECT_FALSE(RestAPI::Token());
    EXPECT_FALSE(Kept());

    const size_t tokensBefore = Results<Token_CreateTokenEvent>().size();
    services.SignInUser(Credentials(kUser, kPassword));
    Settle(services, menu, 3);
    EXPECT_EQ(menu.calls.back(), "UserSigned(true)");
    EXPECT_EQ(Results<Token_CreateTokenEvent>().size(), tokensBefore + 1) << "the second attempt makes a new token";
    EXPECT_TRUE(Kept());
}

TEST_F(SignIn, ASubmissionWhenATokenExistsLogsInOnItWithTheNewlyTypedPair) {
    // A switch-user token creation that failed leaves the session's token in place.
    Fault("Token", "createSwitchUserToken", "status", 500);
    Recorder menu;
    Services services(menu);
    services.SignInUser(Credentials(kUser, kPassword));
    Settle(services, menu, 2);
    ASSERT_EQ(menu.calls.back(), "UserSigned(false)");
    ASSERT_TRUE(RestAPI::Token());
    const std::string token = *RestAPI::Token();

    const size_t tokensBefore = Results<Token_CreateTokenEvent>().size();
    services.SignInUser(Credentials(kUser, kPassword));
    Settle(services, menu, 3);
    EXPECT_EQ(menu.calls.back(), "UserSigned(true)");
    EXPECT_EQ(Results<Token_CreateTokenEvent>().size(), tokensBefore);
    EXPECT_EQ(RestAPI::Token(), token);
    EXPECT_TRUE(Kept());
}

// ---- MobileAuto --------------------------------------------------------------------------------

TEST_F(SignIn, TheAutomaticSignInFailingAtEachStepDeletesTheKeptTokenOnlyWhenTheGatewayCallsItInvalid) {
    const std::string switchUserToken = IssueSwitchUserToken();
    ASSERT_FALSE(switchUserToken.empty());
    struct Case {
        const char* target;
        Failure failure;
        const char* told;
        bool keeps;
    };
    std::vector<Case> cases;
    for (const Failure& f : {kRefused, kServerError, kFail, kStall}) {
        // No token, no attempt: the form is shown, and the kept token waits for the next start.
        cases.push_back({"createToken", f, "Ready", true});
        cases.push_back({"getAppConfig", f, "UserSigned(false)", true});
    }
    for (const char* target : {"updateSwitchUserTokens", "applySwitchUserToken"}) {
        // No network or a gateway in trouble says nothing about the token.
        cases.push_back({target, kRefused, "UserSigned(false)", true});
        cases.push_back({target, kStall, "UserSigned(false)", true});
        cases.push_back({target, kServerError, "UserSigned(false)", true});
        cases.push_back({target, kNotJson, "UserSigned(false)", true});
        // The gateway's word against it.
        cases.push_back({target, kFail, "UserSigned(false)", false});
        cases.push_back({target, kForbidden, "UserSigned(false)", false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.failure.name);
        NewDevice();
        NewRun();
        ClearFaults();
        log.Clear();
        engine::SecureStore::Current().Store(kKey, switchUserToken);
        Inject(c.target, c.failure);
        Recorder menu;
        Services services(menu);
        Settle(services, menu, 1);
        EXPECT_EQ(menu.calls, Calls{c.told});
        EXPECT_EQ(Kept().has_value(), c.keeps);
        if (c.keeps) {
            EXPECT_EQ(Kept(), switchUserToken);
        }
        EXPECT_TRUE(Logged(std::string("eventStatus: ") + c.failure.loggedStatus));
        // The kept token stays for the next start, but not in this run's session.
        if (std::string(c.target) == "updateSwitchUserTokens" && c.failure.kind != std::string("not-json")) {
            EXPECT_TRUE(Logged("switchUserTokenValid: False"));
            EXPECT_FALSE(RestAPI::SwitchUserToken());
        }
    }
}

TEST_F(SignIn, AKeptTokenTheGatewayDoesNotKnowIsDeletedAndTheNextStartShowsTheForm) {
    engine::SecureStore::Current().Store(kKey, "a-token-from-another-gateway");
    {
        Recorder menu;
        Services services(menu);
        EXPECT_EQ(services.CurrentScenario(), Scenario::MobileAuto);
        Settle(services, menu, 1);
        EXPECT_EQ(menu.calls, Calls{"UserSigned(false)"});
        EXPECT_TRUE(
            Logged("Token UpdateSwitchUserTokenHandler eventStatus: <color=#A6AE3A>Ok</color>, "
                   "switchUserTokenValid: False, code: 200, error: "));
        EXPECT_FALSE(Kept());
        EXPECT_FALSE(RestAPI::SwitchUserToken());
        EXPECT_EQ(Results<Token_ApplySwitchUserTokenEvent>().size(), 0u);
    }
    NewRun();
    Recorder menu;
    Services services(menu);
    EXPECT_EQ(services.CurrentScenario(), Scenario::MobileForm);
    EXPECT_EQ(menu.calls, Calls{"Ready"});
}

TEST_F(SignIn, ATokenAnOlderVersionLeftInThePreferencesIsMovedIntoTheSecureStoreAndUsed) {
    const std::string switchUserToken = IssueSwitchUserToken();
    engine::Preferences::Current().Set(kKey, switchUserToken);
    Recorder menu;
    Services services(menu);
    EXPECT_FALSE(PlainCopyLeft());
    EXPECT_EQ(Kept(), switchUserToken);
    EXPECT_EQ(services.CurrentScenario(), Scenario::MobileAuto);
    Settle(services, menu, 1);
    EXPECT_EQ(menu.calls, Calls{"UserSigned(true)"});
    EXPECT_EQ(Kept(), switchUserToken);
}

// A submission while the scenario is MobileAuto, at each moment it can come: while the token is
// being made, while the kept token is being checked, and after the automatic sign-in failed.
TEST_F(SignIn, AFormSubmissionDuringTheAutomaticSignInRunsAsTheFormDoesAndEndsInUserSigned) {
    const std::string switchUserToken = IssueSwitchUserToken();
    struct Case {
        const char* name;
        std::string kept;
        const char* stalled;  // the step the automatic chain waits on at submission; none: it has ended
        int stallSeconds;
        int timeOutSeconds;
        Calls before;  // what the menu was told before the submission
    };
    const std::vector<Case> cases = {
        // The token creation answers in time and serves the form's login.
        {"while the token is made", switchUserToken, "createToken", 1, 5, {}},
        // The check never answers in time; its late end is dropped.
        {"while the kept token is checked", switchUserToken, "updateSwitchUserTokens", 3, 1, {}},
        {"after it failed", "unknown-token", nullptr, 0, 1, {"UserSigned(false)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDevice();
        NewRun();
        ClearFaults();
        UseTimeouts(std::chrono::seconds(c.timeOutSeconds), std::chrono::seconds(c.timeOutSeconds));
        engine::SecureStore::Current().Store(kKey, c.kept);
        if (c.stalled) Fault("Token", c.stalled, "stall", c.stallSeconds);
        const size_t updatesBefore = Results<Token_UpdateSwitchUserTokensEvent>().size();
        const size_t tokensBefore = Results<Token_CreateTokenEvent>().size();
        Recorder menu;
        Services services(menu);
        if (c.stalled) {
            // The token's creation comes first; the check goes out in its handler.
            if (std::string(c.stalled) == "updateSwitchUserTokens") {
                ASSERT_TRUE(StepUntil([&] { return Results<Token_CreateTokenEvent>().size() > tokensBefore; }));
            }
            StepFrames(3);
            ASSERT_TRUE(services.Busy());
        } else {
            Settle(services, menu, 1);
        }
        ASSERT_EQ(menu.calls, c.before);
        services.SignInUser(Credentials(kUser, kPassword));
        EXPECT_EQ(services.CurrentScenario(), Scenario::MobileForm);
        Settle(services, menu, c.before.size() + 1);
        // A late answer of the abandoned step tells the menu nothing more.
        if (c.stalled && std::string(c.stalled) == "updateSwitchUserTokens") {
            EXPECT_TRUE(StepUntil([&] { return Results<Token_UpdateSwitchUserTokensEvent>().size() > updatesBefore; }));
        }
        StepFrames(5);
        Calls expected = c.before;
        expected.emplace_back("UserSigned(true)");
        EXPECT_EQ(menu.calls, expected);
        EXPECT_TRUE(RestAPI::UserLogged());
        ASSERT_TRUE(Kept());
        // The form's new token is the one kept. (A late failure of the abandoned check still
        // clears the session's copy, as every failed switch-user operation does.)
        EXPECT_EQ(Kept(), Results<Token_CreateSwitchUserTokenEvent>().back().switchUserToken);
        EXPECT_NE(Kept(), switchUserToken);
    }
}

// ---- Web ---------------------------------------------------------------------------------------

TEST_F(SignIn, TheWebBuildChecksTheFormOnThePagesTokenAndKeepsNothing) {
    AppPlatformTestSeam web(AppPlatform::Flavour::WebGL);
    struct Case {
        const char* name;
        std::optional<Failure> failure;
        const char* password;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"signed in", std::nullopt, kPassword, "UserSigned(true)"},
        {"wrong password", std::nullopt, "wrong password", "UserSigned(false)"},
        {"refused", kRefused, kPassword, "UserSigned(false)"},
        {"500", kServerError, kPassword, "UserSigned(false)"},
        {"fail", kFail, kPassword, "UserSigned(false)"},
        {"stall", kStall, kPassword, "UserSigned(false)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        ClearFaults();
        NewToken();  // as the page's configuration hands it over
        if (c.failure) Inject("login", *c.failure);
        const size_t tokensBefore = Results<Token_CreateTokenEvent>().size();
        Recorder menu;
        Services services(menu);
        EXPECT_EQ(services.CurrentScenario(), Scenario::Web);
        EXPECT_EQ(menu.calls, Calls{"Ready"});
        services.SignInUser(Credentials(kUser, c.password));
        Settle(services, menu, 2);
        EXPECT_EQ(menu.calls, (Calls{"Ready", c.told}));
        const bool signedIn = std::string(c.told) == "UserSigned(true)";
        EXPECT_EQ(RestAPI::Token().has_value(), signedIn) << "a failed login forgets the page's token";
        EXPECT_EQ(Results<Token_CreateTokenEvent>().size(), tokensBefore) << "the web build makes no token";
        EXPECT_EQ(Results<Token_CreateSwitchUserTokenEvent>().size(), 0u);
        EXPECT_FALSE(Kept());
    }
}

// The page's token is gone after a failed login; the next attempt of the same page makes a new
// one and signs in, and a token that cannot be made ends the attempt with the menu told.
TEST_F(SignIn, TheWebBuildSignsInAfterAFailedLoginOnATokenItMakes) {
    AppPlatformTestSeam web(AppPlatform::Flavour::WebGL);
    NewRun();
    ClearFaults();
    NewToken();
    Recorder menu;
    Services services(menu);
    services.SignInUser(Credentials(kUser, "wrong password"));
    Settle(services, menu, 2);
    ASSERT_EQ(menu.calls, (Calls{"Ready", "UserSigned(false)"}));
    ASSERT_FALSE(RestAPI::Token());
    const size_t tokensBefore = Results<Token_CreateTokenEvent>().size();

    Fault("Token", "createToken", "status", 503);
    services.SignInUser(Credentials(kUser, kPassword));
    Settle(services, menu, 3);
    EXPECT_EQ(menu.calls, (Calls{"Ready", "UserSigned(false)", "UserSigned(false)"}));
    EXPECT_EQ(Results<Token_CreateTokenEvent>().size(), tokensBefore + 1);

    services.SignInUser(Credentials(kUser, kPassword));
    Settle(services, menu, 4);
    EXPECT_EQ(menu.calls, (Calls{"Ready", "UserSigned(false)", "UserSigned(false)", "UserSigned(true)"}));
    EXPECT_EQ(Results<Token_CreateTokenEvent>().size(), tokensBefore + 2);
    EXPECT_TRUE(RestAPI::Token());
    EXPECT_TRUE(RestAPI::UserLogged());
    EXPECT_EQ(Results<Token_CreateSwitchUserTokenEvent>().size(), 0u) << "the web build keeps nothing";
    EXPECT_FALSE(Kept());
}

// ---- Secrets -----------------------------------------------------------------------------------

TEST_F(SignIn, NoLineOfTheSignInsShowsAPasswordTokenSwitchUserTokenOrKeyInTheClear) {
    {
        Recorder menu;
        Services services(menu);
        services.SignInUser(Credentials(kUser, "wrong password"));
        Settle(services, menu, 2);
        services.SignInUser(Credentials(kUser, kPassword));
        Settle(services, menu, 3);
    }
    NewRun();
    {
        Recorder menu;
        Services services(menu);
        Settle(services, menu, 1);
        ASSERT_EQ(menu.calls, Calls{"UserSigned(true)"});
    }
    NewRun();
    {
        Fault("Token", "applySwitchUserToken", "status", 503);
        Recorder menu;
        Services services(menu);
        Settle(services, menu, 1);
    }

    std::vector<std::string> secrets = {kPassword, "wrong password", std::to_string(kSwitchTokenKey)};
    for (const auto& r : Results<Token_CreateTokenEvent>()) {
        if (r.token) secrets.push_back(*r.token);
        // A short ticket could turn up in any number by chance.
        const std::string ticket = std::to_string(r.sessionTicket);
        if (ticket.size() >= 6) secrets.push_back(ticket);
    }
    for (const auto& r : Results<Token_CreateSwitchUserTokenEvent>())
        if (r.switchUserToken) secrets.push_back(*r.switchUserToken);
    ASSERT_GE(secrets.size(), 8u);
    ASSERT_GE(StepLines().size(), 20u);
    for (const auto& e : log.Entries())
        for (const auto& secret : secrets) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
}

// ---- Without services --------------------------------------------------------------------------

// No gateway to talk to: no application root, services switched off, or an application UUID
// the client refuses. Constructing never fails, and a chain stops where its step cannot start.
TEST(SignInWithoutServices, ConstructingNeverFailsAndTheChainStopsWithTheMenuUnchanged) {
    static constexpr const char* kUuid = "5c0ffee0-1234-4abc-8def-0123456789ab";
    enum class Setting { NoRoot, Disabled, InvalidUuid, DisabledAfterStart };
    struct Case {
        const char* name;
        Setting setting;
    };
    const std::vector<Case> cases = {
        {"no application root", Setting::NoRoot},
        {"services disabled", Setting::Disabled},
        {"no valid UUID", Setting::InvalidUuid},
        {"services switched off after the gateway was made", Setting::DisabledAfterStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CaptureSink log;
        engine::Engine engine;
        engine::SecureStore::Install(std::make_unique<engine::MemorySecureStore>());
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>());
        if (c.setting != Setting::NoRoot) {
            engine::GameObject& root = engine.CreateObject("Pomvik");
            root.Add<Pomvik>([&](Pomvik& p) {
                p.applicationConfig.emplace();
                p.applicationConfig->networkServises = c.setting == Setting::Disabled
                                                           ? RestAPI::NetworkServices::Disabled
                                                           : RestAPI::NetworkServices::Enabled;
                p.applicationConfig->UUID =
                    c.setting == Setting::InvalidUuid ? "5c0ffee012344abc8def0123456789ab" : kUuid;
            });
            if (c.setting == Setting::DisabledAfterStart) {
                ASSERT_NE(RestAPI::TokenService(), nullptr);
                root.GetComponent<Pomvik>()->applicationConfig->networkServises = RestAPI::NetworkServices::Disabled;
            }
        }

        // A kept token: the automatic sign-in cannot start, and the menu hears nothing.
        engine::SecureStore::Current().Store(kKey, "kept-switch-user-token");
        {
            Recorder menu;
            std::optional<Services> services;
            ASSERT_NO_THROW(services.emplace(menu));
            EXPECT_EQ(services->CurrentScenario(), Scenario::MobileAuto);
            for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60.0);
            EXPECT_TRUE(menu.calls.empty());
            EXPECT_TRUE(log.Contains(std::string("Token CreateToken UUID: ") +
                                     (RestAPI::UUID() ? *RestAPI::UUID() : std::string())));
        }
        EXPECT_TRUE(Kept()) << "a chain that could not start deletes nothing";

        // None kept: the form is shown, and a submission goes nowhere.
        engine::SecureStore::Current().Remove(kKey);
        Recorder menu;
        Services services(menu);
        EXPECT_EQ(menu.calls, Calls{"Ready"});
        ASSERT_NO_THROW(services.SignInUser(Credentials("ema", "heslo")));
        for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60.0);
        EXPECT_EQ(menu.calls, Calls{"Ready"});
        for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("heslo"), std::string::npos) << e.text;
        engine::RunState::ResetAll();
    }
}

// A secure store that cannot be written (a locked keyring): the older plain copy must stay.
class UnwritableSecureStore final : public engine::SecureStore {
public:
    void Store(std::string_view, std::string_view) override { throw engine::StoreError("the keyring is locked"); }
    std::optional<std::string> Lookup(std::string_view) override { return std::nullopt; }
    void Remove(std::string_view) override { throw engine::StoreError("the keyring is locked"); }
};

TEST(SignInWithoutServices, AnOlderPlainTokenStaysWhereItIsWhenTheSecureStoreCannotTakeItAndIsStillUsed) {
    engine::CaptureSink log;
    engine::Engine engine;
    engine::SecureStore::Install(std::make_unique<UnwritableSecureStore>());
    engine::Preferences::Current().Set(kKey, "plain-switch-user-token");
    Recorder menu;
    std::optional<Services> services;
    ASSERT_NO_THROW(services.emplace(menu));
    EXPECT_EQ(services->CurrentScenario(), Scenario::MobileAuto);
    EXPECT_EQ(RestAPI::SwitchUserToken(), "plain-switch-user-token");
    EXPECT_EQ(engine::Preferences::Current().Get(kKey), "plain-switch-user-token");
    EXPECT_TRUE(log.ContainsPart("the switch-user token cannot be moved into the secure store: the keyring is locked"));
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("plain-switch-user-token"), std::string::npos);
    engine::RunState::ResetAll();
}

TEST(SignInColours, EachStatusHasItsColourAndAnythingElseIsBoldBlue) {
    struct Case {
        const char* text;
        const char* coloured;
    };
    const std::vector<Case> cases = {
        {"Ok", "<color=#A6AE3A>Ok</color>"},
        {"Error", "<color=#E34444>Error</color>"},
        {"NetworkError", "<color=#F46C30>NetworkError</color>"},
        {"HttpError", "<color=#FFA300>HttpError</color>"},
        {"ok", "<b><color=#4B88CF>ok</color></b>"},
        {"", "<b><color=#4B88CF></color></b>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Services::ColorIt(c.text), c.coloured) << c.text;
}

}  // namespace
}  // namespace ServicesTesting
