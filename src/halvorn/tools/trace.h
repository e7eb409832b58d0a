#pragma once
#include <optional>
#include <stdexcept>
#include <string>

namespace Halvorn::Tools {

// The framework's log. Routine lines show only when Verbose is on; `force` lets a line through
// anyway. Every line carries the framework's prefix; inside the editor it is drawn in colour.
class Trace {
public:
    static bool Verbose();
    static void SetVerbose(bool verbose);

    // A null message logs the bare prefix.
    static void Log(const std::optional<std::string>& info, bool force = false);
    static void LogWarning(const std::optional<std::string>& info, bool force = false);
    static void LogError(const std::optional<std::string>& info, bool force = false);

private:
    static std::string ColorIt(const std::optional<std::string>& text);
};

// Text that is not Base64, handed to the caller of Coder::DecodeBase64.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base64 of UTF-8 text.
class Coder {
public:
    // No value for no value; otherwise the standard alphabet with '=' padding and no line breaks.
    static std::optional<std::string> EncodeBase64(const std::optional<std::string>& value);
    // No value for no value; throws FormatError for text that is not Base64. Bytes that are
    // not valid UTF-8 become U+FFFD.
    static std::optional<std::string> DecodeBase64(const std::optional<std::string>& value);
};

class Validator {
public:
    // The whole text is an 8-4-4-4-12 hexadecimal UUID, each brace optional by itself.
    static bool IsUuid(const std::optional<std::string>& uuid);
    // The text contains something shaped like a lower-case e-mail address.
    static bool IsEmail(const std::optional<std::string>& email);
};

}  // namespace Halvorn::Tools
