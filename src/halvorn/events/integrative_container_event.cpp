#include "halvorn/events/integrative_container_event.h"

#include <ostream>

namespace Halvorn::Events {

std::string_view ToString(IntegrativeContainerStatus status) {
    switch (status) {
        case IntegrativeContainerStatus::Ok:
            return "Ok";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, IntegrativeContainerStatus status) { return out << ToString(status); }

}  // namespace Halvorn::Events
