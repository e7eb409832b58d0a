#include "halvorn/events/event_hub.h"

#include "engine/log.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/tools/trace.h"

#include <string>

namespace Halvorn::Events::detail {

engine::GameObject* ApplicationRootObject() {
    Core::Pomvik* root = Core::Pomvik::Instance();
    return root ? &root->GetGameObject() : nullptr;
}

void LogMissingHost(MissingHostLog how, std::string_view text) {
    switch (how) {
        case MissingHostLog::TraceWarning:
            Tools::Trace::LogWarning(std::string(text));
            break;
        case MissingHostLog::PlatformWarning:
            engine::Debug::LogWarning(text);
            break;
        case MissingHostLog::PlatformError:
            engine::Debug::LogError(text);
            break;
    }
}

void LogAttachFailure(const std::exception& error) {
    engine::Debug::LogError(std::string("A result hub could not be attached to its host: ") + error.what());
}

engine::Component* AttachHub(engine::GameObject* host, engine::Component& (*make)(engine::GameObject& host),
                             MissingHostLog how, std::string_view missingHost) {
    engine::Component* hub = nullptr;
    if (host) {
        try {
            hub = &make(*host);
        } catch (const std::exception& error) {
            LogAttachFailure(error);
        }
    }
    if (!hub) LogMissingHost(how, missingHost);
    return hub;
}

}  // namespace Halvorn::Events::detail
