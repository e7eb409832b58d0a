#include "halvorn/tools/trace.h"

#include "halvorn/tools/secret_mask.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <regex>
#include <string>

using Halvorn::Tools::Coder;
using Halvorn::Tools::FormatError;
using Halvorn::Tools::Trace;
using Halvorn::Tools::Validator;

namespace {

const std::string kPlainPrefix = "\u205E\u205E\u205E ";
const std::string kEditorPrefix =
    "<color=#4B88CF>\u205E</color><color=#A6AE3A>\u205E</color><color=#FFA300>\u205E</color>"
    "<color=#F46C30>\u205E</color><color=#E34444>\u205E</color> ";

class TraceTest : public ::testing::Test {
protected:
    void TearDown() override { Trace::SetVerbose(false); }
    engine::CaptureSink log;
};

}  // namespace

TEST_F(TraceTest, RoutineLinesShowOnlyWhenVerboseAndForcedLinesAlways) {
    EXPECT_FALSE(Trace::Verbose());
    Trace::Log("x");
    Trace::LogWarning("x");
    Trace::LogError("x");
    EXPECT_TRUE(log.Entries().empty());

    Trace::Log("x", true);
    Trace::LogWarning("warned", true);
    Trace::LogError("Application config is missing!", true);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].text, kPlainPrefix + "x");
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[2].text, kPlainPrefix + "Application config is missing!");
    EXPECT_EQ(log.Entries()[2].level, engine::LogLevel::Error);

    log.Clear();
    Trace::SetVerbose(true);
    Trace::Log("Pomvik instance init");
    Trace::LogWarning("w");
    Trace::LogError("e", false);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].text, kPlainPrefix + "Pomvik instance init");
    Trace::SetVerbose(false);
    Trace::Log("silent again");
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(TraceTest, EditorRunColoursTheMarksAndTheMessageGoesInUnchanged) {
    engine::Engine engine;
    engine.SetEditor(true);
    Trace::Log("<color=#A6AE3A>Ok</color> {0} 100%", true);
    engine.SetEditor(false);  // the choice is made at each call
    Trace::Log("plain", true);
    Trace::Log(std::nullopt, true);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].text, kEditorPrefix + "<color=#A6AE3A>Ok</color> {0} 100%");
    EXPECT_EQ(log.Entries()[1].text, kPlainPrefix + "plain");
    EXPECT_EQ(log.Entries()[2].text, kPlainPrefix);  // a null message is the bare prefix
    // In the editor console the prefix reads as five marks.
    EXPECT_EQ(engine::StripRichText(kEditorPrefix), "\u205E\u205E\u205E\u205E\u205E ");
}

TEST(Coder, Base64OfUtf8TextBothWays) {
    struct Case {
        const char* text;
        const char* base64;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"Dějiny v kartách", "RMSbamlueSB2IGthcnTDoWNo"},
        {"Příliš žluťoučký kůň úpěl ďábelské ódy",
         "UMWZw61sacWhIMW+bHXFpW91xI1rw70ga8WvxYggw7pwxJtsIMSPw6FiZWxza8OpIMOzZHk="},
        {"\u205E", "4oGe"},
        {"{\"slot\":1,\"state\":\"a+b/c\"}", "eyJzbG90IjoxLCJzdGF0ZSI6ImErYi9jIn0="},
        {"\xF0\x9F\x83\x8F", "8J+Djw=="},  // outside the basic plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Coder::EncodeBase64(std::string(c.text)), std::string(c.base64)) << c.text;
        EXPECT_EQ(Coder::DecodeBase64(std::string(c.base64)), std::string(c.text)) << c.base64;
    }
    EXPECT_EQ(Coder::EncodeBase64(std::nullopt), std::nullopt);
    EXPECT_EQ(Coder::DecodeBase64(std::nullopt), std::nullopt);
    // Binary-looking text survives the round trip, too.
    std::string all;
    for (int b = 1; b < 128; ++b) all += char(b);
    EXPECT_EQ(Coder::DecodeBase64(Coder::EncodeBase64(all)), all);
}

TEST(Coder, DecodingRejectsTextThatIsNotBase64) {
    for (const char* bad : {"Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm9v!A==", "Zm\u00e9v", "Zg=a"})
        EXPECT_THROW(Coder::DecodeBase64(std::string(bad)), FormatError) << bad;
    // Line breaks and blanks between groups are allowed, as senders wrap long texts.
    EXPECT_EQ(Coder::DecodeBase64(std::string("Zm9v\r\nYmFy")), "foobar");
}

TEST(Coder, DecodedBytesThatAreNotUtf8BecomeReplacementCharacters) {
    struct Case {
        const char* base64;
        const char* text;
    };
    const Case cases[] = {
        {"/w==", "\uFFFD"},              // FF
        {"YcOo", "a\u00E8"},             // valid
        {"YcM=", "a\uFFFD"},             // C3 cut short
        {"4oE=", "\uFFFD"},              // E2 81: one broken sequence, one mark
        {"wMA=", "\uFFFD\uFFFD"},        // C0 C0: overlong forms
        {"7aCA", "\uFFFD\uFFFD\uFFFD"},  // ED A0 80: a surrogate
        {"4oFh", "\uFFFDa"},             // E2 81 61: the a survives
    };
    for (const Case& c : cases) EXPECT_EQ(Coder::DecodeBase64(std::string(c.base64)), std::string(c.text)) << c.base64;
}

TEST(Validator, UuidPatternTable) {
    const std::string u = "7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35";
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {u, true},
        {"7D3F9A2E-5B1C-4E8A-9F60-2C4B8E1D7A35", true},
        {"7d3F9a2E-5B1c-4e8A-9f60-2C4b8e1D7a35", true},
        {"{" + u + "}", true},
        {"{" + u, true},
        {u + "}", true},
        {u + "\n", true},  // the end anchor also matches before one final line feed
        {"{" + u + "}\n", true},
        {u + "\n\n", false},
        {u + "\r\n", false},
        {"\n" + u, false},
        {u + " ", false},
        {" " + u, false},
        {"7d3f9a2g-5b1c-4e8a-9f60-2c4b8e1d7a35", false},  // g is beyond f
        {"7d3f9a2e5b1c4e8a9f602c4b8e1d7a35", false},      // no hyphens
        {"7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a3", false},   // one digit short
        {"7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a355", false},
        {"{{" + u + "}", false},
        {"(" + u + ")", false},
        {"", false},
        {"\u0661d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35", false},  // an Arabic-Indic digit is not 0-9
        {std::string("\xFF") + u.substr(1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Validator::IsUuid(c.text), c.accepted) << "'" << c.text << "'";
    EXPECT_FALSE(Validator::IsUuid(std::nullopt));
}

TEST(Validator, EmailPatternTable) {
    struct Case {
        std::string text;
        bool found;
    };
    const Case cases[] = {
        {"jan.novak@example.cz", true},
        {"jan@Example.cz", false},  // after the at sign an upper-case letter cannot begin
        {"Napište nám na podpora@hra.cz, děkujeme.", true},
        {"JAN@EXAMPLE.CZ", false},
        {"Jan@example.cz", true},  // unanchored: "an@example.cz" is found inside
        {"a@b", false},            // the domain needs two parts
        {"a@bc", false},
        {"a@bxc", true},    // its dot is any character, not only a full stop
        {"a@b\nc", false},  // ...except a line feed
        {"no address here", false},
        {"@example.cz", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Validator::IsEmail(c.text), c.found) << "'" << c.text << "'";
    EXPECT_FALSE(Validator::IsEmail(std::nullopt));
}

TEST(Validator, EmailSearchAgreesWithTheRegularExpressionOnShortTexts) {
    // The reference: the pattern itself, searched by the standard library on wide text.
    const std::wregex reference(
        LR"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:[^\n][a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?[^\n])+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)");
    const std::wstring alphabet = L"ab0-.@A\n !\u00E9";
    std::mt19937 rng(2024);
    int found = 0;
    for (int i = 0; i < 20000; ++i) {
        std::wstring wide;
        const size_t length = rng() % 13;
        for (size_t k = 0; k < length; ++k) wide += alphabet[rng() % alphabet.size()];
        std::string utf8;
        for (wchar_t c : wide) {
            if (c < 0x80)
                utf8 += char(c);
            else {
                utf8 += char(0xC0 | (c >> 6));
                utf8 += char(0x80 | (c & 0x3F));
            }
        }
        const bool expected = std::regex_search(wide, reference);
        found += expected;
        ASSERT_EQ(Validator::IsEmail(utf8), expected) << "'" << utf8 << "'";
    }
    EXPECT_GT(found, 100);  // the sample holds addresses, not only misses
}

TEST(Validator, LongTextsAreCheckedWithoutFailing) {
    const std::string letters(200000, 'a');
    EXPECT_FALSE(Validator::IsEmail(letters));
    EXPECT_TRUE(Validator::IsEmail(letters + "@b.cc"));
    EXPECT_FALSE(Validator::IsEmail(letters + "@"));
    EXPECT_FALSE(Validator::IsUuid(letters));
    EXPECT_FALSE(Validator::IsUuid("7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35" + letters));
}

TEST(SecretMask, AnySecretShowsAsTheSameMaskAndOnlyItsAbsenceIsTold) {
    using Halvorn::Tools::Masked;
    const std::string mask = "********";
    for (const char* secret : {"a", "x", "a much longer token 0123456789abcdef", "********", "(none)", "(empty)"})
        EXPECT_EQ(Masked(std::optional<std::string>(secret)), mask) << secret;
    EXPECT_EQ(Masked(std::int32_t{918273645}), mask);
    EXPECT_EQ(Masked(std::int32_t{0}), mask);
    EXPECT_EQ(Masked(std::nullopt), "(none)");
    EXPECT_EQ(Masked(std::optional<std::string>("")), "(empty)");
}

TEST(SecretMask, JsonSecretsAreMaskedAtAnyDepthAndNothingElseChanges) {
    using Halvorn::Tools::MaskSecretsInJson;
    const std::string masked = MaskSecretsInJson(
        R"({"flashvars":{"token":"t0k3n","sessionTicket":123456},"bodies":[{"data":[{"switchUserToken":"sw1tch",)"
        R"("password":"heslo","nick":"Ema","token":null}]}]})");
    EXPECT_EQ(masked, R"({"flashvars":{"token":"********","sessionTicket":"********"},"bodies":[{"data":[{)"
                      R"("switchUserToken":"********","password":"********","nick":"Ema","token":null}]}]})");
    for (const char* bad : {"not json { token: secret-value", "[\"secret-value\"]", ""}) {
        try {
            MaskSecretsInJson(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).find("secret-value"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Halvorn::Tools::OneLine("Ema\nZ\r\tx"), "Ema?Z??x");
}
