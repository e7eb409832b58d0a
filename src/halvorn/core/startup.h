#pragma once

namespace Halvorn::Core {

// The platform start-up settings; making one applies them.
class Startup {
public:
    Startup();
};

}  // namespace Halvorn::Core
