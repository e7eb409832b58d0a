// The web form of the gateway, fed the page configuration the hosting page sends with
// ApplicationStart, on a root of its own for every input (each form attaches its services).
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_state.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/tools/trace.h"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        engine::Engine engine;
        engine::BuildScope scope(engine);
        auto& root = engine.CreateObject("Pomvik").AddComponent<Halvorn::Core::Pomvik>();
        root.applicationConfig.emplace();
        root.applicationConfig->UUID = "7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35";
        try {
            Halvorn::Network::RestAPI web(root.applicationConfig->UUID, 3,
                                          std::string(reinterpret_cast<const char*>(data), size));
        } catch (const std::runtime_error&) {
            // A configuration the form cannot read stops it, as it stops ApplicationStart.
        }
    }
    engine::RunState::ResetAll();  // the session state is the run's; the next input starts afresh
    return 0;
}
