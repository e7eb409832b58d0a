#include "game/score_system.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_state.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/class_teams.h"
#include "game/deck_record.h"
#include "game/round/score_rules.h"
#include "game/scene_names.h"
#include "halvorn/core/pomvik.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The best score and the contest flag live for the run; a fresh run (and every test) starts at zero.
const bool kScoreConstantsRegistered = engine::RegisterRunState("ScoreConstants", [] {
    ScoreConstants::points_CardCorrectPlacing = RoundModel::ScoreRules{}.pointsRight;
    ScoreConstants::points_CardWrongPlacing = RoundModel::ScoreRules{}.pointsWrong;
    ScoreConstants::contestFormShowed = false;
    ScoreConstants::lastHighscore = 0;
});

struct SuccessPhrase {
    const char* text;
    int clip;
};

// Praise grows with the streak; each phrase has its spoken clip, numbered across all groups.
const std::vector<std::vector<SuccessPhrase>>& SuccessGroups() {
    static const std::vector<std::vector<SuccessPhrase>> groups = {
        {{"Dobrá práce!", 0}, {"Hm, to sedí!", 1}, {"Paráda!", 2}},
        {{"Jen tak dál!", 3}, {"Výborně!", 4}, {"To se ti povedlo!", 5}},
        {{"Zase správně!", 6}, {"Skvěle!", 7}, {"Skvělý výkon!", 8}},
        {{"Úžasné!", 9}, {"Super!", 10}, {"To je neuvěřitelné!", 11}},
        {{"Ultimátní!", 12}},
    };
    return groups;
}

engine::Text* LabelOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

void ShowUp(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    auto* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    animator->SetEnabled(true);
    animator->Play(names::ScoreShowUpState, 0);
}

}  // namespace

ScoreSystem::ScoreSystem()
    : failCatchPhrases{"Ajajajaj!",          "Ale ne, škoda.",   "Ne ne.",    "Sem to asi nepatří.",
                       "To nebylo správně.", "To není správně.", "To nesedí."} {
    (void)kScoreConstantsRegistered;
}

void ScoreSystem::Start() {
    teams.assign(size_t(ClassTeams::Count()), RoundModel::TeamTally{});
    shownTeam = 0;
    highScore = ScoreConstants::lastHighscore;
    engine::Text* label = highScoreText.Get();
    engine::Transform* display = label ? label->GetTransform().Parent() : nullptr;
    if (highScore <= 0) {
        if (display) display->GetGameObject().SetActive(false);
    } else {
        if (display) display->GetGameObject().SetActive(true);
        if (label) label->text = std::to_string(highScore);
    }
    deckRecord = DeckRecord::Read(AppTexts::deckId);
    ShowDeckRecord();
}

void ScoreSystem::ShowDeckRecord() {
    engine::Text* label = deckRecordText.Get();
    engine::Transform* display = label ? label->GetTransform().Parent() : nullptr;
    if (display) display->GetGameObject().SetActive(deckRecord > 0);
    if (label) label->text = std::to_string(deckRecord);
}

void ScoreSystem::ChangeScoreBy(int difference, int rowBonus) {
    engine::Text* phrase = LabelOf(pointCatchPhrase);
    engine::Text* points = LabelOf(pointDifferenceObj);
    if (difference > 0) {
        const std::string said = GetSuccessCatchPhrase(rowBonus);
        if (phrase) phrase->text = said;
        const int gained = RoundModel::PointsEarned(difference, rowBonus);
        currentScore += gained;
        if (points) points->text = "+ " + std::to_string(gained) + " " + GetPointWord(gained);
    } else if (difference < 0) {
        const std::string said = GetFailCatchPhrase();
        if (phrase) phrase->text = said;
        if (currentScore != 0) {
            currentScore = RoundModel::ScoreAfterPenalty(currentScore, difference);
            // The whole penalty is shown, also when less was left to lose.
            if (points) points->text = "- " + std::to_string(std::abs(difference)) + " " + GetPointWord(difference);
        } else if (points) {
            points->text.clear();
        }
    }
    ShowUp(pointDifferenceObj);
    ShowUp(pointCatchPhrase);
    if (engine::Text* score = currentScoreText.Get()) score->text = std::to_string(currentScore);
    changed.Invoke();
}

void ScoreSystem::SaveHighscore() {
    // The best score of the run and the deck's record are a single player's; a class game's teams
    // have their own scores on the play-again screen.
    if (TeamCount() > 1) return;
    ScoreConstants::lastHighscore = RoundModel::BestScore(ScoreConstants::lastHighscore, currentScore);
    deckRecord = DeckRecord::Offer(AppTexts::deckId, currentScore);
    ShowDeckRecord();
}

void ScoreSystem::ShowContestForm() {
    if (TeamCount() > 1) return;
    if (!RoundModel::OffersContest(RoundModel::ScoreRules{}, currentScore, ScoreConstants::contestFormShowed)) return;
    ScoreConstants::contestFormShowed = true;
    Halvorn::Core::Pomvik::ShowContestForm(0);
}

std::string ScoreSystem::GetSuccessCatchPhrase(int rowBonus) {
    const auto& groups = SuccessGroups();
    const int group = std::clamp(rowBonus, 1, int(groups.size())) - 1;
    const auto& candidates = groups[size_t(group)];
    const SuccessPhrase& chosen = candidates[size_t(GetEngine().Rng().Range(0, int(candidates.size())))];
    if (chosen.clip < int(successAudios.size()) && successAudios[size_t(chosen.clip)]) {
        if (auto* source = GetComponent<engine::AudioSource>()) {
            source->clip = successAudios[size_t(chosen.clip)];
            source->Play();
        }
    }
    return chosen.text;
}

std::string ScoreSystem::GetFailCatchPhrase() {
    if (failCatchPhrases.empty()) return {};
    std::vector<int> candidates;
    for (int i = 0; i < int(failCatchPhrases.size()); ++i)
        if (i != lastFailPhraseIndex) candidates.push_back(i);
    // With a single phrase there is nothing else to say.
    if (candidates.empty()) candidates.push_back(0);
    const int chosen = candidates[size_t(GetEngine().Rng().Range(0, int(candidates.size())))];
    lastFailPhraseIndex = chosen;
    if (chosen < int(failAudios.size()) && failAudios[size_t(chosen)]) {
        if (auto* source = GetComponent<engine::AudioSource>()) {
            source->clip = failAudios[size_t(chosen)];
            source->Play();
        }
    }
    return failCatchPhrases[size_t(chosen)];
}

std::string ScoreSystem::GetPointWord(int points) {
    const int magnitude = std::abs(points);
    if (magnitude >= 5) return "bodů";
    if (magnitude >= 2) return "body";
    return "bod";
}

bool ScoreSystem::IsCurScoreHighScore() {
    if (!RoundModel::SetsRecord(highScore, currentScore)) return false;
    highScore = currentScore;
    if (engine::Text* label = highScoreText.Get()) label->text = std::to_string(highScore);
    engine::Debug::Log("Parada, byl jsi lepsi nez posledne!");
    return true;
}

void ScoreSystem::ResetCurScore() {
    currentScore = 0;
    if (engine::Text* score = currentScoreText.Get()) score->text = "0";
}

int ScoreSystem::TeamScore(int team) const {
    if (team == shownTeam) return currentScore;
    return team >= 0 && team < TeamCount() ? teams[size_t(team)].score : 0;
}

std::vector<int> ScoreSystem::TeamScores() const {
    std::vector<int> scores;
    for (int team = 0; team < TeamCount(); ++team) scores.push_back(TeamScore(team));
    return scores;
}

int ScoreSystem::ShowTeam(int team, int streak) {
    if (team < 0 || team >= TeamCount() || team == shownTeam) return streak;
    teams[size_t(shownTeam)] = {currentScore, streak};
    shownTeam = team;
    currentScore = teams[size_t(team)].score;
    if (engine::Text* score = currentScoreText.Get()) score->text = std::to_string(currentScore);
    engine::Debug::Log(std::string("Na řadě jsou ") + ClassTeams::LookOf(team).name + " (" +
                       std::to_string(currentScore) + " b.)");
    changed.Invoke();
    return teams[size_t(team)].streak;
}
