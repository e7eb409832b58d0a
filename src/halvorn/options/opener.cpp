#include "halvorn/options/opener.h"

#include "engine/ui/vector_image.h"
#include "halvorn/options/options.h"

namespace Halvorn::Options {

void Opener::Awake() {
    if (!svgImage) svgImage = GetComponent<engine::VectorImage>();
}

void Opener::Opener_Handler() {
    Options* options = Options::Instance();
    if (!options) return;
    options->ChangeState(options->State() == Options::MenuState::Menu ? Options::MenuState::Closed
                                                                      : Options::MenuState::Menu);
}

void Opener::ChangeState(engine::Color color, const std::optional<engine::Sprite>& sprite) {
    engine::VectorImage* image = svgImage.Get();
    if (!image) return;
    image->SetColor(color);
    if (sprite) image->SetSprite(*sprite);
}

void Menu::Menu_Handler(const std::string& label) {
    Options* options = Options::Instance();
    if (!options) return;
    if (label == "user") {
        options->ChangeState(Options::MenuState::User);
    } else if (label == "sound") {
        options->ChangeState(Options::MenuState::Sound);
    } else if (label == "comfort") {
        options->ChangeState(Options::MenuState::Comfort);
    }
}

}  // namespace Halvorn::Options
