#include "halvorn/core/startup.h"

#include "engine/time.h"

namespace Halvorn::Core {

Startup::Startup() {
    // iPhones would get a fixed 60 frames per second here; no build targets them.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace Halvorn::Core
