#pragma once
#include <optional>
#include <string_view>

namespace Halvorn::Tools {

// "True" or "False" in any letter case, blanks around allowed; no value for anything else.
std::optional<bool> ParseBoolean(std::string_view text);

}  // namespace Halvorn::Tools
