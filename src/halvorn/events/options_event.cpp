#include "halvorn/events/options_event.h"

#include <ostream>

namespace Halvorn::Options::Events {
namespace {
OptionsMenuFinder& Finder() {
    static OptionsMenuFinder find = nullptr;
    return find;
}
}  // namespace

void SetOptionsMenuFinder(OptionsMenuFinder find) { Finder() = find; }

engine::GameObject* Shapes::Options::FindHost() { return Finder() ? Finder()() : nullptr; }

std::string_view ToString(OptionsStatus status) {
    switch (status) {
        case OptionsStatus::Ok:
            return "Ok";
        case OptionsStatus::Error:
            return "Error";
        case OptionsStatus::Network_Error:
            return "Network_Error";
        case OptionsStatus::Http_Error:
            return "Http_Error";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, OptionsStatus status) { return out << ToString(status); }

}  // namespace Halvorn::Options::Events
