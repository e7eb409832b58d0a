#pragma once

namespace Halvorn::Network {

// The services client's session and gateway. This build carries its settings types; the
// gateway itself arrives with the services.
class RestAPI {
public:
    enum class NetworkServices { Disabled = 0, Enabled = 1 };
    enum class TargetServer { Production = 0, Test = 1 };
};

}  // namespace Halvorn::Network
