/*
 * Gives result statuses their names, for use as text and in streams.
 */
#include "halvorn/network/events/network_event.h"

#include <ostream>

namespace Halvorn::Network::Events {

std::string_view ToString(ResultStatus status) {
    switch (status) {
        case ResultStatus::Ok:
            return "Ok";
        case ResultStatus::Error:
            return "Error";
        case ResultStatus::NetworkError:
            return "NetworkError";
        case ResultStatus::HttpError:
            return "HttpError";
    }
    // Reached only by a value outside the four names, such as a cast from 7.
    return "?";
}

std::ostream& operator<<(std::ostream& out, ResultStatus status) { return out << ToString(status); }

}  // namespace Halvorn::Network::Events
