// The developer scenes as a developer opens them: the examples home with its test console and its
// on-screen log, the example game scene, and the buttons that step through the scene list. No
// transport is installed here, so every service call of the console ends as a network error.
#include "devscenes/examples/examples.h"
#include "devscenes/examples/log_console.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene_names.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/core/integrative_container.h"
#include "halvorn/events/integrative_container_event.h"
#include "halvorn/safe_frame/safe_frame.h"
#include "halvorn/tools/trace.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using testing_support::GameApp;

namespace {

class Examples : public ::testing::Test {
protected:
    void TearDown() override { Halvorn::Tools::Trace::SetVerbose(false); }

    static std::vector<std::string> InfoLines(const GameApp& app) {
        std::vector<std::string> lines;
        for (const auto& e : app.Log().Entries())
            if (e.level == engine::LogLevel::Info) lines.push_back(engine::StripRichText(e.text));
        return lines;
    }
    static size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
        size_t n = 0;
        for (const auto& l : lines) n += l.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }
    static Game::LogConsole& ConsoleOf(GameApp& app) {
        engine::GameObject* panel = app.Find("Console");
        EXPECT_NE(panel, nullptr);
        return *panel->GetComponent<Game::LogConsole>();
    }
    static const std::string& ShownText(GameApp& app) { return ConsoleOf(app).label.Get()->text; }
};

TEST_F(Examples, TheDeveloperScenesComeAfterTheGameOnes) {
    GameApp app;
    engine::Engine& e = app.Engine();
    EXPECT_EQ(e.SceneIndex(names::GameScene), 2);
    EXPECT_EQ(e.SceneIndex(names::ExamplesScene), 3);
    EXPECT_EQ(e.SceneIndex(names::ExamplesGameScene), 4);
}

TEST_F(Examples, TheConsoleRunsSixChainsThatAllFinishThoughEveryCallFails) {
    GameApp app;
    app.Start(names::ExamplesScene);
    app.Step(0.7);
    const auto lines = InfoLines(app);
    // The six runs start in order, each under its heading.
    const std::vector<std::string> names = {"Token", "AppState", "Ranking", "AppConfig", "ServerStatus", "Metric"};
    std::vector<std::string> headings;
    for (const auto& l : lines)
        if (std::find(names.begin(), names.end(), l) != names.end()) headings.push_back(l);
    EXPECT_EQ(headings,
              (std::vector<std::string>{"Token", "AppState", "Ranking", "AppConfig", "ServerStatus", "Metric"}));
    EXPECT_EQ(CountStartingWith(lines, "Finish"), 6u);
    size_t handlers = 0;
    for (const auto& l : lines) {
        if (l.find("andler eventStatus: ") == std::string::npos && l.find("Hendler eventStatus: ") == std::string::npos)
            continue;
        ++handlers;
        EXPECT_NE(l.find("eventStatus: NetworkError"), std::string::npos) << l;
    }
    EXPECT_GT(handlers, 20u);
    EXPECT_EQ(CountStartingWith(lines, "Transition Fade Out Home Complete"), 1u);

    // The panel shows the newest lines, with their colours, the last one at the bottom.
    Game::LogConsole& console = ConsoleOf(app);
    const std::string& shown = ShownText(app);
    ASSERT_FALSE(console.Lines().empty());
    EXPECT_EQ(shown.substr(shown.size() - console.Lines().back().size()), console.Lines().back());
    EXPECT_NE(shown.find("<color=#F46C30>NetworkError</color>"), std::string::npos);
    EXPECT_TRUE(console.label.Get()->CurrentLayout().fits);
    EXPECT_LT(shown.size(), [&] {
        size_t all = 0;
        for (const auto& l : console.Lines()) all += l.size() + 1;
        return all;
    }()) << "more lines were logged than fit the panel";

    // Scrolled back, the newest lines go below; scrolled forward again, they come back.
    app.Click("OlderLinesButton");
    EXPECT_EQ(console.ScrolledBack(), console.scrollStep);
    EXPECT_NE(ShownText(app).substr(ShownText(app).size() - 6), "Finish");
    app.Click("NewerLinesButton");
    EXPECT_EQ(console.ScrolledBack(), 0);
    EXPECT_EQ(ShownText(app).substr(ShownText(app).size() - console.Lines().back().size()), console.Lines().back());
}

TEST_F(Examples, WithServicesOffOrNoIdentifierNoRunStartsAndTheCoverStillLifts) {
    const struct {
        const char* what;
        const char* services;
        const char* uuid;
    } cases[] = {{"services off", "Disabled", "7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35"},
                 {"no identifier", "Enabled", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testing_support::TempDir folder;
        const std::string file = folder.File("settings.json");
        std::ofstream(file) << R"({"verbose": false, "networkServises": ")" << c.services
                            << R"(", "serverMobileAndEditor": "Test", "UUID": ")" << c.uuid
                            << R"(", "switchTokenKey": 3, "playback": "Enabled", "playInEditor": true})";
        Scenes::StartOptions options;
        options.configPath = file;
        GameApp app(options);
        app.Start(names::ExamplesScene);
        app.Step(0.7);
        const auto lines = InfoLines(app);
        EXPECT_EQ(CountStartingWith(lines, "Token CreateToken"), 0u);
        EXPECT_EQ(CountStartingWith(lines, "Finish"), 0u);
        EXPECT_EQ(CountStartingWith(lines, "Transition Fade Out Home Complete"), 1u);
    }
}

TEST_F(Examples, BothScenesScaleTheirContentWithTheSafeFrame) {
    const struct {
        const char* scene;
        const char* content;
    } cases[] = {{names::ExamplesScene, "Examples"}, {names::ExamplesGameScene, "Game"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        GameApp app({}, GameApp::Picture::None, 960, 720);  // 4:3: the 16:9 frame is narrower than the view
        app.Start(c.scene);
        app.Frames(2);
        auto* frame = app.Engine().FindObjectOfType<Halvorn::SafeFrame::SafeFrame>();
        ASSERT_NE(frame, nullptr);
        ASSERT_LT(frame->Scale(), 0.99f);
        const engine::Vector3 scale = app.Find(c.content)->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, frame->Scale());
        EXPECT_FLOAT_EQ(scale.y, frame->Scale());
        // The controls stay inside the 16:9 frame in the middle of the screen: 960 x 540 from y 90.
        for (const char* control : {"NextButton_Test", "BackButton_Test", "Console"}) {
            if (std::string(c.scene) != names::ExamplesScene && std::string(control) == "Console") continue;
            const auto corners = app.Find(control)->GetComponent<engine::RectTransform>()->GetWorldCorners();
            EXPECT_GE(corners[0].x, -0.5f) << control;
            EXPECT_GE(corners[0].y, 89.5f) << control;
            EXPECT_LE(corners[2].x, 960.5f) << control;
            EXPECT_LE(corners[2].y, 630.5f) << control;
        }
    }
}

TEST_F(Examples, GoingOnFadesInFirstThenTheGameSceneLiftsItsCover) {
    GameApp app;
    app.Start(names::ExamplesScene);
    app.Step(0.6);
    app.Click("NextSceneButton");
    EXPECT_EQ(app.ActiveScene(), names::ExamplesScene) << "the fade comes first";
    EXPECT_FALSE(app.Log().Contains("Transition Fade In Home Complete"));
    app.Step(0.6);
    EXPECT_TRUE(app.Log().Contains("Transition Fade In Home Complete"));
    EXPECT_EQ(app.ActiveScene(), names::ExamplesGameScene);
    app.Step(0.6);
    EXPECT_TRUE(app.Log().Contains("Transition Fade Out Scene Game Complete"));
}

TEST_F(Examples, TheContestFormButtonAsksTheRoot) {
    using Form = Halvorn::Events::IntegrativeContainerEvent;
    std::vector<bool> answers;
    const auto listen = [&answers] {
        Form::AddEventListener(Form::Type::ContestFormClosed,
                               [&answers](const Form::Response& r) { answers.push_back(r.shown); });
    };
    {
        // On the desktop the root answers at once that no form was shown.
        GameApp app;
        app.Start(names::ExamplesScene);
        app.Step(0.6);
        listen();
        Halvorn::Tools::Trace::SetVerbose(true);
        app.Click("ContestFormButton");
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(app.Log().Count("\u205E\u205E\u205E ShowContestForm( 0 )"), 1u);
    }
    {
        // In a web page the request, with the score 0, reaches the page, which answers later.
        Halvorn::Core::AppPlatformTestSeam web(Halvorn::Core::AppPlatform::Flavour::WebGL);
        std::vector<int> onPage;
        Halvorn::Core::IntegrativeContainer::SetPageRequest([&](int score) { onPage.push_back(score); });
        answers.clear();
        GameApp app;
        app.Start(names::ExamplesScene);
        app.Step(0.6);
        listen();
        app.Click("ContestFormButton");
        Halvorn::Core::IntegrativeContainer::SetPageRequest(nullptr);
        EXPECT_EQ(onPage, std::vector<int>{0});
        EXPECT_TRUE(answers.empty());
    }
}

TEST_F(Examples, TestButtonsStepByBuildOrderAndStayAtTheEnds) {
    {
        GameApp app;
        app.Start(names::ExamplesScene);
        app.Frames(1);
        app.Click("BackButton_Test");
        app.Frames(1);
        EXPECT_EQ(app.ActiveScene(), names::GameScene);
    }
    {
        GameApp app;
        app.Start(names::ExamplesScene);
        app.Frames(1);
        app.Click("NextButton_Test");
        app.Frames(1);
        EXPECT_EQ(app.ActiveScene(), names::ExamplesGameScene);
    }
    // The first scene has none before it, the last none after it.
    const struct {
        bool first;
        bool next;
    } ends[] = {{true, false}, {false, true}};
    for (const auto& end : ends) {
        GameApp app;
        const int index = end.first ? 0 : app.Engine().SceneCount() - 1;
        app.Engine().LoadScene(index);
        app.Frames(1);
        auto& button = app.Engine().CreateObject("TestButton_Added").AddComponent<Game::TestButton>();
        if (end.next) {
            button.ButtonNextHandler_Inspector();
        } else {
            button.ButtonBackHandler_Inspector();
        }
        EXPECT_FALSE(app.Engine().HasPendingLoad()) << "scene " << index;
        app.Frames(1);
        EXPECT_EQ(app.Engine().ActiveScene()->BuildIndex(), index);
    }
}

TEST_F(Examples, AScreenshotOfTheConsoleShowsItsColouredLines) {
    GameApp app({}, GameApp::Picture::Software);
    app.Start(names::ExamplesScene);
    app.Step(0.7);
    const testing_support::TempDir folder;
    const std::string png = folder.File("examples.png");
    std::string error;
    ASSERT_TRUE(app.SaveScreenshot(png, &error)) << error;
    const auto picture = testing_support::ReadPng(png, &error);
    ASSERT_TRUE(picture) << error;
    // Inside the panel (its dark backdrop in a corner), the status and heading colours of the lines.
    using testing_support::Rgba;
    EXPECT_LT(picture->At(40, 700).r + picture->At(40, 700).g + picture->At(40, 700).b, 120) << picture->At(40, 700);
    const struct {
        const char* what;
        Rgba colour;
    } inks[] = {{"NetworkError", {0xF4, 0x6C, 0x30}}, {"headings", {0x4B, 0x88, 0xCF}}};
    for (const auto& ink : inks) {
        int found = 0;
        for (int y = 130; y < 700; ++y)
            for (int x = 20; x < 1260; ++x) found += picture->At(x, y).Near(ink.colour, 40) ? 1 : 0;
        EXPECT_GT(found, 20) << ink.what;
    }
}

}  // namespace
