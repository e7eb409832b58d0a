// The contest form, asked for through the root and answered by the page (or, without a page, at
// once): what reaches a listener of the form's hub, and what is logged.
#include "halvorn/core/integrative_container.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/events/integrative_container_event.h"
#include "halvorn/tools/trace.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Halvorn::Core::AppPlatform;
using Halvorn::Core::AppPlatformTestSeam;
using Halvorn::Core::IntegrativeContainer;
using Halvorn::Core::Pomvik;
using Halvorn::Events::IntegrativeContainerEvent;
using Halvorn::Events::IntegrativeContainerStatus;
using Halvorn::Tools::Trace;

namespace {

using Form = IntegrativeContainerEvent;
const std::string kPrefix = "\u205E\u205E\u205E ";

class ContestForm : public ::testing::Test {
protected:
    ContestForm() {
        root = &engine.CreateObject("Pomvik");
        root->Add<Pomvik>([](Pomvik& p) {
            p.applicationConfig.emplace();
            p.applicationConfig->verbose = true;
        });
        Form::AddEventListener(Form::Type::ContestFormClosed, [this](const Form::Response& r) {
            EXPECT_EQ(r.status, IntegrativeContainerStatus::Ok);
            answers.push_back(r.shown);
        });
        log.Clear();
    }
    ~ContestForm() override { IntegrativeContainer::SetPageRequest(nullptr); }

    size_t Errors() const {
        size_t n = 0;
        for (const auto& e : log.Entries()) n += e.level == engine::LogLevel::Error ? 1 : 0;
        return n;
    }

    engine::CaptureSink log;
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    std::vector<bool> answers;
};

TEST_F(ContestForm, WithoutAPageTheAnswerNotShownComesBeforeTheRequestReturns) {
    struct Case {
        AppPlatform::Flavour flavour;
        bool verbose;
    };
    for (const Case c : {Case{AppPlatform::Flavour::Standalone, true}, Case{AppPlatform::Flavour::Mobile, true},
                         Case{AppPlatform::Flavour::Standalone, false}}) {
        AppPlatformTestSeam platform(c.flavour);
        Trace::SetVerbose(c.verbose);
        log.Clear();
        answers.clear();
        bool returned = false;
        Form::AddEventListener(Form::Type::ContestFormClosed,
                               [&](const Form::Response&) { EXPECT_FALSE(returned) << "answered after returning"; });
        Pomvik::ShowContestForm(120);
        returned = true;
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(log.Count(kPrefix + "ShowContestForm( 120 )"), c.verbose ? 1u : 0u);
        EXPECT_EQ(log.Entries().size(), c.verbose ? 1u : 0u);
    }
}

TEST_F(ContestForm, ThePagesAnswerRaisesWhetherTheFormWasShown) {
    struct Case {
        const char* value;
        bool shown;
    };
    const Case cases[] = {{"true", true},   {"TRUE", true},   {"  True ", true}, {"\ttrue\r\n", true},
                          {"false", false}, {"FALSE", false}, {"fAlSe", false},  {" False\n", false}};
    for (const Case& c : cases) {
        log.Clear();
        answers.clear();
        EXPECT_TRUE(root->SendMessage("ContestFormClosed", c.value));
        EXPECT_EQ(answers, std::vector<bool>{c.shown}) << c.value;
        EXPECT_TRUE(log.Contains(kPrefix + (c.shown ? "ContestFormClosed( True )" : "ContestFormClosed( False )")))
            << c.value;
    }
    // Answers are not matched to requests: each one raises.
    answers.clear();
    root->SendMessage("ContestFormClosed", "true");
    root->SendMessage("ContestFormClosed", "false");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(ContestForm, AnAnswerThatIsNoBooleanIsLoggedShortAndRaisesNothing) {
    std::string huge = "true";
    for (int i = 0; i < 2000; ++i) huge += i % 50 == 0 ? "\n" : "ž";
    for (const std::string& value : {std::string(), std::string("yes"), std::string("1"), std::string("truee"),
                                     std::string("tr ue"), std::string("\"true\""), huge}) {
        log.Clear();
        answers.clear();
        EXPECT_NO_THROW(root->SendMessage("ContestFormClosed", value));
        EXPECT_TRUE(answers.empty()) << value.substr(0, 20);
        ASSERT_EQ(Errors(), 1u) << value.substr(0, 20);
        const std::string& line = log.Entries().back().text;
        EXPECT_LT(line.size(), 200u) << "a long value is cut to an excerpt";
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_NE(line.find(value.substr(0, 4)), std::string::npos) << line;
    }
    // The program goes on: the next good answer is heard.
    root->SendMessage("ContestFormClosed", "false");
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ContestForm, OnAWebPageTheRequestGoesToThePageAndItsAnswerBringsTheResult) {
    AppPlatformTestSeam web(AppPlatform::Flavour::WebGL);
    std::vector<int> onPage;
    IntegrativeContainer::SetPageRequest([&](int score) { onPage.push_back(score); });
    Pomvik::ShowContestForm(120);
    EXPECT_EQ(onPage, std::vector<int>{120});
    EXPECT_TRUE(answers.empty()) << "the page answers later";
    EXPECT_FALSE(log.ContainsPart("ShowContestForm( 120 )"));
    root->SendMessage("ContestFormClosed", "True");
    EXPECT_EQ(answers, std::vector<bool>{true});

    // A web build that lost its link to the page still answers, and says why.
    IntegrativeContainer::SetPageRequest(nullptr);
    answers.clear();
    Pomvik::ShowContestForm(7);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Errors(), 1u);
}

TEST(ContestFormWithoutRoot, TheRequestIsAClearErrorAndNothingElse) {
    engine::CaptureSink log;
    engine::Engine engine;
    Trace::SetVerbose(true);
    struct Case {
        const char* name;
        bool root;
    };
    for (const Case c : {Case{"no root", false}, Case{"a root without its settings", true}}) {
        log.Clear();
        if (c.root) engine.CreateObject("Pomvik").AddComponent<Pomvik>();  // stops at the missing settings
        log.Clear();
        EXPECT_NO_THROW(Pomvik::ShowContestForm(80)) << c.name;
        ASSERT_EQ(log.Entries().size(), 1u) << c.name;
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error) << c.name;
        EXPECT_FALSE(log.ContainsPart("ShowContestForm( 80 )")) << c.name;
        if (c.root) {
            log.Clear();
            EXPECT_NO_THROW(Pomvik::Instance()->ContestFormClosed("true"));
            EXPECT_EQ(log.Entries().size(), 1u) << "the answer has nowhere to go";
        }
    }
}

}  // namespace
