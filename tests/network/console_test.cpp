// The services test console against the real local gateway: each run's chain of steps and
// handlers in order, failures that do not stop a run, and no secret in the clear in any line.
#include "services_fixture.h"

#include "devscenes/examples/examples_rest_api.h"
#include "devscenes/examples/log_console.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/scene_names.h"
#include "halvorn/tools/trace.h"
#include "platform/sdl/video.h"
#include "scenes/scene_list.h"
#include "support/png.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace ServicesTesting {
namespace {

using Game::ExamplesRestAPI;
using TestService = ExamplesRestAPI::TestService;

// Each line of a run, in order, begins with the next of these.
struct Chain {
    TestService service;
    bool signsIn;
    std::vector<std::string> lines;
};

class Console : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Only the console's own lines (and the client's errors) from here on.
        Halvorn::Tools::Trace::SetVerbose(false);
    }
    void TearDown() override {
        Halvorn::Tools::Trace::SetVerbose(false);
        ServicesTest::TearDown();
    }

    // The information lines, as a reader sees them (without the colour tags).
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries())
            if (e.level == engine::LogLevel::Info) lines.push_back(engine::StripRichText(e.text));
        return lines;
    }
    size_t CountOf(const std::string& line) const {
        const auto lines = Lines();
        return size_t(std::count(lines.begin(), lines.end(), line));
    }

    void Run(TestService service, bool signsIn) {
        ExamplesRestAPI::Make()->Test(service, signsIn ? std::make_shared<Credentials>(kUser, kPassword) : nullptr);
    }
    static std::vector<Chain> Chains();
    bool AwaitFinishes(size_t count) {
        return StepUntil([&] { return CountOf("Finish") >= count; });
    }
};

const std::string kOk = "eventStatus: Ok";

std::vector<Chain> Console::Chains() {
    const std::string create = std::string("Token CreateToken UUID: ") + ServicesTest::kUuid;
    const std::string created = "Token CreateTokenHandler " + kOk + ", token: ********#";
    const std::string login = std::string("Token Login user: ") + ServicesTest::kUser + ", password: ********, token: ";
    const std::string loggedIn = "Token LoginHandler " + kOk + ", status: ok, code: 200";
    return {
        {TestService::Disabled, false, {"Disabled", create, created}},
        {TestService::Metric,
         false,
         {"Metric", create, created, "Metric: IncrementCounter",
          "Metric: IncrementCounterHandler " + kOk + ", code: 200, error: , status:ok", "Metric: GetCounter",
          "Metric: GetCounterHandler " + kOk + ", keyteamScore.red, count 1,code: 200", "Finish"}},
        {TestService::ServerStatus,
         false,
         {"ServerStatus", create, created, "ServerStatus: GetServerStatus token: ********#",
          "ServerStatus: GetServerStatusHandler " + kOk + ", milliseconds: ", "Finish"}},
        {TestService::AppConfig,
         false,
         {"AppConfig", create, created, "AppConfig: GetAppConfig",
          "AppConfig: GetAppConfigHandler " + kOk +
              ", playerLogged: False, playerName: , code: 200, error: , \nconfig: {",
          "Finish"}},
        {TestService::Token,
         true,
         {"Token", create, created, "Token GetStatus ********#", "Token GetStatusHandler " + kOk, login, loggedIn,
          "Token CreateSwitchUserToken secret: ******** token: ********#",
          "Token CreateSwitchUserTokenHandler " + kOk + ", switchUserToken: ********#", "Token KillToken ********#",
          "Token KillTokenHendler " + kOk, create, created,
          "Token ApplySwitchUserToken clientIdHash: ********, switchUserTokenL ********#",
          "Token ApplySwitchUserTokenHandler " + kOk,
          "Token UpdateSwitchUserToken clientIdHash: ********, switchUserToken: ********#",
          "Token UpdateSwitchUserTokenHandler " + kOk + ", switchUserTokenValid: True", "Finish"}},
        {TestService::AppState,
         true,
         {"AppState", create, created, login, loggedIn,
          "AppState: SaveAppState slotNumber: 0, metaData: Meta, slotName: Test, state: To je zase stav..., token: "
          "********#",
          "AppState: SaveAppStateHandler " + kOk + ", status: ok", "AppState: GetAppStates",
          "AppState: GetAppStatesHandler " + kOk + ", code: 200, error: , slots: \nSlotNumber: 0\nMetadata: Meta\n",
          "AppState: LoadAppState", "AppState: LoadAppStateHandler ", "AppState: RemoveAppState",
          "AppState: RemoveAppStateHandler " + kOk + ", status: ok", "Finish"}},
        {TestService::Ranking,
         true,
         {"Ranking", create, created, login, loggedIn,
          "AppState: SaveAppState slotNumber: 0, metaData: Rankeros, slotName: Rank, state: it bejby..., token: "
          "********#",
          "AppState: SaveAppStateHandler " + kOk, "Ranking: SaveRank", "Ranking: SaveRankHandler " + kOk,
          "Ranking: GetRanking", "Ranking: GetRankingHandler ", "Finish"}},
    };
}

TEST_F(Console, EachRunAloneWritesItsChainInOrder) {
    for (const Chain& chain : Chains()) {
        SCOPED_TRACE(std::string(ExamplesRestAPI::ToString(chain.service)));
        log.Clear();
        Run(chain.service, chain.signsIn);
        ASSERT_TRUE(StepUntil([&] { return Lines().size() >= chain.lines.size(); }));
        StepFrames(5);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), chain.lines.size()) << "the whole log:\n" << ::testing::PrintToString(lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind(chain.lines[i], 0), 0u) << "line " << i << ": " << lines[i];
    }
}

TEST_F(Console, TheAppStateRunLeavesSlotZeroEmptyAndTheTokenRunEndsOnItsSecondToken) {
    Run(TestService::AppState, true);
    ASSERT_TRUE(AwaitFinishes(1));
    const std::string token = SignedIn();
    const size_t before = Results<AppState_GetAppStatesEvent>().size();
    RestAPI::AppStateService()->GetAppStates(token);
    const auto listed = Await<AppState_GetAppStatesEvent>(before + 1);
    EXPECT_EQ(listed.eventStatus, ResultStatus::Ok);
    EXPECT_TRUE(listed.slots.empty()) << "slot 0 was removed at the end of the run";

    // The first token is killed on the way; the run goes on with the one it creates next.
    const size_t created = Results<Token_CreateTokenEvent>().size();
    Run(TestService::Token, true);
    ASSERT_TRUE(AwaitFinishes(2));
    ASSERT_EQ(Results<Token_CreateTokenEvent>().size(), created + 2);
    EXPECT_EQ(RestAPI::Token(), Results<Token_CreateTokenEvent>().back().token);
    ASSERT_EQ(Results<Token_KillTokenEvent>().size(), 1u);
    EXPECT_EQ(Results<Token_KillTokenEvent>().back().eventStatus, ResultStatus::Ok);
    EXPECT_EQ(Results<Token_ApplySwitchUserTokenEvent>().back().eventStatus, ResultStatus::Ok);
}

TEST_F(Console, AFailedOperationDoesNotStopARun) {
    struct Case {
        const char* service;
        const char* target;
        const char* failedLine;
        TestService run;
        bool signsIn;
    } cases[] = {
        {"Metric", "incrementCounter", "Metric: IncrementCounterHandler eventStatus: HttpError, code: 500",
         TestService::Metric, false},
        {"Token", "login", "Token LoginHandler eventStatus: HttpError, status: Http error, code: 500",
         TestService::AppState, true},
        {"Token", "killToken", "Token KillTokenHendler eventStatus: HttpError, code: 500", TestService::Token, true},
    };
    size_t finished = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failedLine);
        log.Clear();
        Fault(c.service, c.target, "status", 500);
        Run(c.run, c.signsIn);
        ASSERT_TRUE(AwaitFinishes(1));
        ++finished;
        const auto lines = Lines();
        const auto failed = std::find_if(lines.begin(), lines.end(),
                                         [&](const std::string& l) { return l.rfind(c.failedLine, 0) == 0; });
        ASSERT_NE(failed, lines.end()) << ::testing::PrintToString(lines);
        // The next step still starts.
        ASSERT_NE(failed + 1, lines.end());
        EXPECT_EQ(lines.back(), "Finish");
        ClearFaults();
    }
    EXPECT_EQ(finished, std::size(cases));
}

TEST_F(Console, WithNoGatewayEveryStepFailsAndTheLongestRunStillFinishes) {
    UseHost("127.0.0.1:" + std::to_string(ClosedPort()));
    Run(TestService::Token, true);
    ASSERT_TRUE(AwaitFinishes(1));
    const auto lines = Lines();
    size_t handlers = 0;
    for (const auto& line : lines) {
        if (line.find("Handler eventStatus: ") == std::string::npos &&
            line.find("Hendler eventStatus: ") == std::string::npos)
            continue;
        ++handlers;
        EXPECT_NE(line.find("eventStatus: NetworkError"), std::string::npos) << line;
    }
    EXPECT_EQ(handlers, 8u) << "two creations, status, login, switch-user token, kill, apply, update";
}

TEST_F(Console, AllSixRunsTogetherFinishAndNoLineHoldsASecretInTheClear) {
    Halvorn::Tools::Trace::SetVerbose(true);
    for (TestService s : {TestService::Token, TestService::AppState, TestService::Ranking}) Run(s, true);
    for (TestService s : {TestService::AppConfig, TestService::ServerStatus, TestService::Metric}) Run(s, false);
    ASSERT_TRUE(AwaitFinishes(6));
    StepFrames(10);
    EXPECT_EQ(CountOf("Finish"), 6u);

    std::vector<std::string> secrets = {kPassword, std::to_string(kSwitchTokenKey)};
    for (const auto& r : Results<Token_CreateTokenEvent>())
        if (r.token) secrets.push_back(*r.token);
    for (const auto& r : Results<Token_CreateSwitchUserTokenEvent>())
        if (r.switchUserToken) secrets.push_back(*r.switchUserToken);
    ASSERT_GE(secrets.size(), 4u) << "tokens and a switch-user token were made";
    for (const auto& e : log.Entries())
        for (const auto& secret : secrets) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
}

TEST_F(Console, TheExamplesSceneRunsAllSixAndItsPanelShowsThemFinished) {
    // The scene signs in with the test account of its setting; the gateway gets it as well.
    GatewayTesting::Json account;
    std::ifstream(std::string(DEJINY_SOURCE_DIR) + "/assets/config/test_account.json") >> account;
    const auto seeded = GatewayTesting::RunProgram(
        {"seed", "--db", db.string(), "--user", account["user"], "--password", account["pass"], "--uuid", kUuid},
        folder.path);
    ASSERT_EQ(seeded.exitCode, 0) << seeded.err;

    std::string error;
    auto video = platform::Video::CreateHeadless(1280, 720, &error);
    ASSERT_TRUE(video) << error;
    struct Detach {
        engine::Engine& e;
        ~Detach() { e.Render().SetDevice(nullptr); }
    } detach{engine};
    engine.SetScreenSize(1280, 720);
    engine.Render().SetDevice(&video->Device());
    engine.Render().SetDeviceDrawing(engine::DeviceDrawing::OnRequest);
    engine.SetSceneList(Scenes::SceneList());
    ASSERT_TRUE(engine.LoadScene(names::ExamplesScene));
    ASSERT_TRUE(AwaitFinishes(6));
    StepFrames(40);  // past the cover's fade

    // Every run signed in, where it signs in.
    const auto lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Token LoginHandler " + kOk, 0) == 0; }),
              3);
    auto* console = engine.FindObjectOfType<Game::LogConsole>();
    ASSERT_NE(console, nullptr);
    const std::string& shown = console->label.Get()->text;
    EXPECT_NE(shown.find("<color=#A6AE3A>Ok</color>"), std::string::npos);

    const std::string png = (folder.path / "console.png").string();
    engine.Render().DrawLastFrame();
    ASSERT_TRUE(video->SaveScreenshot(png, &error)) << error;
    const auto picture = testing_support::ReadPng(png, &error);
    ASSERT_TRUE(picture) << error;
    int green = 0;
    for (int y = 130; y < 700; ++y)
        for (int x = 20; x < 1260; ++x) green += picture->At(x, y).Near({0xA6, 0xAE, 0x3A}, 40) ? 1 : 0;
    EXPECT_GT(green, 20) << "the Ok statuses show in their colour";
}

TEST(ConsoleText, StatusNamesAndHeadingsTakeTheirColours) {
    const struct {
        const char* text;
        const char* colored;
    } cases[] = {
        {"Ok", "<color=#A6AE3A>Ok</color>"},
        {"Error", "<color=#E34444>Error</color>"},
        {"NetworkError", "<color=#F46C30>NetworkError</color>"},
        {"HttpError", "<color=#FFA300>HttpError</color>"},
        {"Finish", "<b><color=#4B88CF>Finish</color></b>"},
        {"ok", "<b><color=#4B88CF>ok</color></b>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Game::ColorIt(c.text), c.colored);
}

TEST(ConsoleText, MasksTellTokensApartAndHideWhatTheyMask) {
    // The mask, and a short print of the token (FNV-1a folded to 16 bits) that tells two apart.
    EXPECT_EQ(Game::MaskToken("5f0c3a8e-1111-4bbb-8ccc-000000000001"), "********#16d1");
    EXPECT_EQ(Game::MaskToken("5f0c3a8e-1111-4bbb-8ccc-000000000002"), "********#1f18");
    EXPECT_EQ(Game::MaskToken(std::nullopt), "(none)");
    EXPECT_EQ(Game::MaskToken(""), "(empty)");

    const std::string config =
        R"({"flashvars":{"token":"t-secret","sessionTicket":77123},"list":[{"password":"p-secret"}],)"
        R"("switchUserToken":"s-secret","player":{"nick":"Ema"}})";
    const std::string masked = Game::MaskConfig(config);
    for (const char* secret : {"t-secret", "77123", "p-secret", "s-secret"})
        EXPECT_EQ(masked.find(secret), std::string::npos) << masked;
    EXPECT_NE(masked.find("Ema"), std::string::npos);
    EXPECT_EQ(Game::MaskConfig("{\"token\": \"t-secret\""), "(not shown: not JSON)");
}

}  // namespace
}  // namespace ServicesTesting
