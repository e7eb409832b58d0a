#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/back_button.h"
#include "game/csv_loader.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {
namespace {
// Until the table is dealt, the game scene says how much of the deck it has read.
class DeckSummary : public engine::Component {
public:
    engine::Text* label = nullptr;

    void Start() override {
        if (label) label->text = Describe();
    }

    static std::string Describe() {
        if (!AppTexts::isLoaded) return "Balíček karet se nepodařilo načíst.";
        const size_t n = AppTexts::cardNames.size();
        // Czech counts: 1 karta, 2–4 karty, 0 and 5 or more karet.
        if (n == 1) return "Načtena 1 karta.";
        if (n >= 2 && n <= 4) return "Načteny " + std::to_string(n) + " karty.";
        return "Načteno " + std::to_string(n) + " karet.";
    }
};
}  // namespace

void BuildGame(engine::Scene& /*scene*/) {
    MakeMainCamera(engine::Color::FromHex(0x16574B));
    MakeSprite("Table", "art/table", {0, 0, 10}, {kCameraSize * 2 * 16.0f / 9.0f, kCameraSize * 2}, 0);
    engine::GameObject::Create("CSVLoader").AddComponent<CSVLoader>();

    engine::Canvas& canvas = MakeOverlayCanvas("Canvas_GameOver&Back", 20);
    engine::Text& summary = MakeLabel(canvas.GetTransform(), "DeckSummary", "", {0.5f, 0.5f}, {0, 0}, {1000, 120}, 56);
    canvas.GetGameObject().AddComponent<DeckSummary>().label = &summary;

    engine::Button& back =
        MakeButton(canvas.GetTransform(), "BackButton", "art/btn_back", {0.0f, 1.0f}, {90, -90}, {120, 120});
    back.GetGameObject().AddComponent<BackButton>();

    MakeTransitionOverlay();
}

}  // namespace Scenes
