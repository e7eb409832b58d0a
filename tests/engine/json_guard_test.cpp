// Reading JSON from outside: a failure says where and why, and never repeats the text.
#include "engine/json_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

namespace {

// The line and column in the parser's own message, which is what ours must agree with.
std::string ParserPosition(const std::string& text) {
    try {
        const auto parsed = nlohmann::ordered_json::parse(text);
        return "(parsed: " + parsed.dump() + ")";
    } catch (const nlohmann::ordered_json::parse_error& e) {
        std::smatch found;
        const std::string message = e.what();
        if (std::regex_search(message, found, std::regex("at line (\\d+), column (\\d+)")))
            return "line " + found[1].str() + ", column " + found[2].str() + ": ";
    } catch (const nlohmann::ordered_json::exception&) {
    }
    return "(no position)";
}

TEST(JsonGuard, AFailureNamesLineColumnAndReasonWithoutQuotingTheText) {
    const std::string secret = "987654321";
    struct Case {
        const char* what;
        std::string text;
        std::string failure;  // what ParseJson says after "not valid JSON: " or "cannot be read: "
    };
    const Case cases[] = {
        {"a key with a letter after it", R"({"switchTokenKey": )" + secret + "x}",
         "line 1, column 29: syntax error while parsing object - invalid literal; expected '}'"},
        {"a password cut short on the second line", "{\n  \"password\": \"" + secret,
         "line 2, column 25: syntax error while parsing value - invalid string: missing closing quote"},
        {"a literal that is not one", "{\"k\": \"" + secret + "\", \"b\": tru" + secret + "}",
         "line 1, column 28: syntax error while parsing value - invalid literal"},
        {"a number cut after its point", "[" + secret + ".x]",
         "line 1, column 12: syntax error while parsing value - invalid number; expected digit after '.'"},
        {"text that looks like the parser's own words", "{\"k\": \"" + secret + "; expected '}'; last read: '" + secret,
         "line 1, column 54: syntax error while parsing value - invalid string: missing closing quote"},
        {"no error in the text itself, only its end", "{\"k\": \"" + secret + "\"",
         "line 1, column 18: syntax error while parsing object - unexpected end of input; expected '}'"},
        {"a number beyond a double", "{\n\"switchTokenKey\": " + secret + "e99999}",
         "line 2, column 33: a number too large to be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(engine::ParseJson(c.text, &why), std::nullopt);
        EXPECT_EQ(why.find(secret), std::string::npos) << why;
        EXPECT_EQ(why.substr(why.find(": ") + 2), c.failure);
        if (c.failure.find("syntax error") != std::string::npos) {
            EXPECT_EQ(c.failure.substr(0, c.failure.find(": ") + 2), ParserPosition(c.text));
        }
    }
}

}  // namespace
