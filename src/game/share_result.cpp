#include "game/share_result.h"

#include "engine/clipboard.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/card_generator.h"
#include "game/class_teams.h"
#include "game/deck_catalog.h"
#include "game/round/score_rules.h"
#include "game/scene_names.h"
#include "game/score_system.h"

#include <algorithm>
#include <cstdlib>

RoundTally ShareResult::Tally(const std::vector<RoundModel::Placement>& history) {
    RoundTally tally;
    for (const RoundModel::Placement& placement : history) {
        if (placement.WasDealt()) continue;
        if (placement.right) ++tally.rightCards;
        tally.longestStreak = std::max(tally.longestStreak, placement.streak);
    }
    return tally;
}

std::string ShareResult::Count(int n, const char* one, const char* few, const char* many) {
    const int magnitude = std::abs(n);
    const char* word = magnitude == 1 ? one : (magnitude >= 2 && magnitude <= 4) ? few : many;
    return std::to_string(n) + " " + word;
}

std::string ShareResult::Line(const std::string& deckName, int score, const RoundTally& tally) {
    std::string line = "Dějiny v kartách";
    if (!deckName.empty()) line += " – " + deckName;
    return line + ": " + Count(score, "bod", "body", "bodů") + ", " +
           Count(tally.rightCards, "karta", "karty", "karet") + " správně, nejdelší série " +
           std::to_string(tally.longestStreak);
}

std::string ShareResult::TeamsLine(const std::string& deckName, const std::vector<int>& scores) {
    std::string line = "Dějiny v kartách";
    if (!deckName.empty()) line += " – " + deckName;
    return line + ": " + TeamsResult(scores);
}

std::string ShareResult::TeamsResult(const std::vector<int>& scores) {
    std::string line;
    for (int team = 0; team < int(scores.size()); ++team)
        line += std::string(team ? ", " : "") + ClassTeams::LookOf(team).name + " " +
                Count(scores[size_t(team)], "bod", "body", "bodů");
    return line + ". " + ClassTeams::ResultLine(RoundModel::Winners(scores));
}

std::string ShareResult::CurrentLine() const {
    engine::Engine& engine = GetEngine();
    const CardGenerator* generator = dealer.Get() ? dealer.Get() : engine.FindObjectOfType<CardGenerator>();
    const RoundModel::Round* round = generator ? generator->CurrentRound() : nullptr;
    const ScoreSystem* shown = score.Get();
    if (!shown)
        if (engine::GameObject* canvas = engine.FindObject(names::ScoreCanvas))
            shown = canvas->GetComponent<ScoreSystem>();
    const std::string deckName = AppTexts::deckId.empty() ? std::string() : DeckCatalog::NameOf(AppTexts::deckId);
    if (shown && shown->TeamCount() > 1) return TeamsLine(deckName, shown->TeamScores());
    // The score the screen shows; the round's own where no score canvas is.
    const int points = shown ? shown->currentScore : round ? round->Score() : 0;
    const RoundTally tally = round ? Tally(round->History()) : RoundTally{};
    return Line(deckName, points, tally);
}

void ShareResult::Start() {
    if (engine::Button* button = copyButton.Get()) button->onClick.AddListener(this, &ShareResult::OnCopy);
    if (engine::Text* label = copyLabel.Get()) label->text = kCopy;
}

void ShareResult::Update() {
    if (feedbackLeft_ <= 0) return;
    feedbackLeft_ -= engine::Time::UnscaledDeltaTime();
    if (feedbackLeft_ <= 0)
        if (engine::Text* label = copyLabel.Get()) label->text = kCopy;
}

void ShareResult::OnCopy() {
    const std::string line = CurrentLine();
    const bool copied = engine::Clipboard::Write(line);
    engine::Debug::Log(copied ? "Výsledek zkopírován: " + line : "Výsledek nešel zkopírovat: " + line);
    if (engine::Text* label = copyLabel.Get()) label->text = copied ? kCopied : kNotCopied;
    feedbackLeft_ = feedbackSeconds;
}
