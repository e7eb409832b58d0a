#include "engine/render/renderable.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {
Renderable::Renderable() { GetEngine().Render().Renderables().Add(*this); }

Renderable::~Renderable() { GetEngine().Render().Renderables().Remove(*this); }

std::vector<Renderable*> Renderable::All() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Render().Renderables().Snapshot() : std::vector<Renderable*>{};
}

bool Renderable::FacesAwayFrom(const Camera& camera) const {
    return glm::dot(GetTransform().Forward(), camera.GetTransform().Forward()) < 0.0f;
}

}  // namespace engine
