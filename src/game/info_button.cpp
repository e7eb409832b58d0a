#include "game/info_button.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/card.h"
#include "game/detail_canvas.h"
#include "game/scene_names.h"

#include <string>

void InfoButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &InfoButton::OnPressed);
}

// A card being judged or disappearing has nothing settled to show.
void InfoButton::OnPressed() {
    Card* shown = card.Get();
    if (!shown || (shown->cardState != Card::CardState::Placed && shown->cardState != Card::CardState::InHand)) return;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    engine::GameObject* screen = GetEngine().FindObject(names::CardInfoCanvas);
    DetailCanvas* details = screen ? screen->GetComponent<DetailCanvas>() : nullptr;
    if (!details) {
        engine::Debug::LogWarning(std::string(names::CardInfoCanvas) + " with its DetailCanvas is missing");
        return;
    }
    details->SetCardDetails(*shown);
}
