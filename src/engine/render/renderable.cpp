#include "engine/render/renderable.h"

#include "engine/render/camera.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Renderable*>& Registry() {
    static std::vector<Renderable*> all;
    return all;
}
}  // namespace

Renderable::Renderable() { Registry().push_back(this); }

Renderable::~Renderable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Renderable*>& Renderable::All() { return Registry(); }

bool Renderable::FacesAwayFrom(const Camera& camera) const {
    return glm::dot(GetTransform().Forward(), camera.GetTransform().Forward()) < 0.0f;
}

}  // namespace engine
