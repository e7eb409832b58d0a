#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(Log, CaptureSinkKeepsEveryLevelWhileItLives) {
    CaptureSink outer;
    {
        CaptureSink inner;
        Debug::Log("info");
        Debug::LogWarning("warning");
        Debug::LogError("error");
        Debug::Write(LogLevel::Info, "info");
        ASSERT_EQ(inner.Entries().size(), 4u);
        EXPECT_EQ(inner.Entries()[0].level, LogLevel::Info);
        EXPECT_EQ(inner.Entries()[1].level, LogLevel::Warning);
        EXPECT_EQ(inner.Entries()[2].level, LogLevel::Error);
        EXPECT_EQ(inner.Count("info"), 2u);
        EXPECT_TRUE(inner.Contains("warning"));
        EXPECT_FALSE(inner.Contains("warn"));  // whole lines, not parts
        inner.Clear();
        EXPECT_TRUE(inner.Entries().empty());
    }
    Debug::Log("after");  // the inner sink has removed itself
    EXPECT_EQ(outer.Entries().size(), 5u);
    EXPECT_EQ(outer.Entries().back().text, "after");
}

TEST(Log, SinkMayRemoveItselfWhileWriting) {
    class OneShot : public LogSink {
    public:
        int seen = 0;
        void Write(LogLevel, std::string_view) override {
            ++seen;
            Debug::RemoveSink(this);
        }
    };
    OneShot once;
    CaptureSink capture;
    Debug::AddSink(&once);
    Debug::AddSink(&once);  // added once only
    Debug::Log("a");
    Debug::Log("b");
    EXPECT_EQ(once.seen, 1);
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST(Log, RichTextIsStrippedToItsPlainText) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<color=#A6AE3A>Ok</color>", "Ok"},
        {"Status: <b><color=#4B88CF>Other</color></b>!", "Status: Other!"},
        {"<color=#E34444FF>alpha</color>", "alpha"},
        {"\u205E\u205E\u205E Pomvik instance init", "\u205E\u205E\u205E Pomvik instance init"},
        {"a < b > c", "a < b > c"},      // not a tag
        {"<i>kept</i>", "<i>kept</i>"},  // only the colour and bold tags are known
        {"<color=#GG0000>x</color>", "<color=#GG0000>x"},
        {"<color=red>x", "<color=red>x"},
        {"unclosed <b", "unclosed <b"},
        {"", ""},
        {"Čeština <b>žluťoučký</b> kůň", "Čeština žluťoučký kůň"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.out) << c.in;

    // A long run of '<' before one tag is read in one pass (a page message of megabytes once
    // froze the frame that logged it) and still gives the same text.
    const std::string run(300000, '<');
    EXPECT_EQ(StripRichText(run + "b>x</b>"), std::string(run.size() - 1, '<') + "x");
    EXPECT_EQ(StripRichText(run + ">"), run + ">");
    EXPECT_EQ(RichTextToAnsi(run), run);
}

TEST(Log, RichTextBecomesTerminalColours) {
    EXPECT_EQ(RichTextToAnsi("<color=#A6AE3A>Ok</color>"), "\x1b[0m\x1b[38;2;166;174;58mOk\x1b[0m\x1b[0m");
    EXPECT_EQ(RichTextToAnsi("plain"), "plain");
    // Nested: closing the inner colour goes back to the outer one, still bold.
    EXPECT_EQ(RichTextToAnsi("<b><color=#FF0000>r<color=#00FF00>g</color>r</color></b>"),
              "\x1b[0m\x1b[1m"
              "\x1b[0m\x1b[1m\x1b[38;2;255;0;0mr"
              "\x1b[0m\x1b[1m\x1b[38;2;0;255;0mg"
              "\x1b[0m\x1b[1m\x1b[38;2;255;0;0mr"
              "\x1b[0m\x1b[1m"
              "\x1b[0m\x1b[0m");
}
