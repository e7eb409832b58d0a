// "2 Game": the table, the deck loader, the back button and, until the round is dealt, a line
// telling how much of the deck was read.
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/back_button.h"
#include "game/csv_loader.h"
#include "game/scene_names.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {
namespace {
// Until the table is dealt, the game scene says how much of the deck it has read.
class DeckSummary : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    void Start() override {
        if (engine::Text* text = label.Get()) text->text = Describe();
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

void BuildGame(engine::Scene& scene) {
    MakeTable(scene);
    MakeObject(scene, {.name = "CSVLoader"}).Add<CSVLoader>();

    engine::Canvas& canvas = MakeOverlayCanvas(scene, {.name = names::GameOverCanvas, .sortingOrder = 20});
    engine::Text& summary =
        MakeLabel(canvas, {.name = "DeckSummary", .anchor = {0.5f, 0.5f}, .size = {1000, 120}, .fontSize = 56});
    canvas.GetGameObject().Add<DeckSummary>([&](DeckSummary& d) { d.label = summary; });
    engine::Button& back = MakeButton(canvas, {.name = names::BackButton,
                                               .picture = "art/btn_back",
                                               .anchor = {0.0f, 1.0f},
                                               .offset = {90, -90},
                                               .size = {120, 120}});
    back.GetGameObject().Add<BackButton>();

    MakeTransitionOverlay(scene);
}

}  // namespace Scenes
