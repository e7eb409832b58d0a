#include "bench_game.h"

#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/resources.h"
#include "engine/run_state.h"
#include "engine/ui/ui_system.h"
#include "game/app_texts.h"
#include "game/card.h"

#include <array>
#include <vector>

namespace bench_support {

void PrepareRun() {
    engine::RunState::ResetAll();
    engine::Resources::SetRoot(DEJINY_BENCH_ASSETS);
}

void UseGeneratedDeck(int cards) {
    AppTexts::Reset();
    std::vector<std::string> names, explanations, resources, years;
    for (int i = 0; i < cards; ++i) {
        names.push_back("Událost číslo " + std::to_string(i + 1));
        explanations.push_back("Vysvětlení události číslo " + std::to_string(i + 1) + ".");
        resources.push_back("Zdroj " + std::to_string(i + 1));
        // Spread over the axis in a scattered order, so the row grows on both sides and in the middle.
        years.push_back(std::to_string(1900 + int((int64_t(i) * 7919) % 126)));
    }
    AppTexts::SetCardsNames(std::optional(std::move(names)));
    AppTexts::SetCardsValues(std::optional(std::move(years)));
    AppTexts::SetCardsExplanations(std::optional(std::move(explanations)));
    AppTexts::SetCardResources(std::optional(std::move(resources)));
    AppTexts::isLoaded = true;
}

engine::Vector2 ScreenPointOf(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {0, 0};
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

std::optional<engine::Vector2> PressPointOn(engine::Engine& engine, const Card& card) {
    const auto* area = card.GetComponent<engine::Collider2D>();
    if (!area) return std::nullopt;
    const engine::Bounds2D b = area->WorldBounds();
    constexpr std::array<float, 5> kAt = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
    for (float fy : kAt)
        for (float fx : kAt) {
            const engine::Vector2 world = b.min + (b.max - b.min) * engine::Vector2{fx, fy};
            const engine::Vector2 screen = ScreenPointOf({world.x, world.y, 0});
            if (engine.Ui().RaycastControl(screen)) continue;
            if (engine.Physics().RaycastPointer(screen) == &card.GetGameObject()) return screen;
        }
    return std::nullopt;
}

}  // namespace bench_support
