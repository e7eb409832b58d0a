#include "game/team_board.h"

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "game/class_teams.h"
#include "game/score_system.h"

#include <string>

void TeamBoard::Paint(const Chip& chip, int team, const std::string& name) {
    const ClassTeams::Look& look = ClassTeams::LookOf(team);
    if (engine::Image* back = chip.back.Get()) back->color = look.color;
    if (engine::VectorImage* mark = chip.mark.Get()) {
        if (mark->SpriteName() != look.shape) mark->SetSprite(look.shape);
        // White on the team's colour, its outline navy: the shape reads on every colour.
        mark->color = engine::Color::White();
    }
    if (engine::Text* label = chip.name.Get()) {
        label->text = name;
        label->color = look.text;
    }
}

void TeamBoard::ShowRoundOver() {
    roundOver_ = true;
    Refresh();
}

void TeamBoard::Start() {
    // In the same frame as the score, so that no picture shows one team's name over another's score.
    if (ScoreSystem* score = scoreSystem.Get()) score->changed.AddListener(this, &TeamBoard::Refresh);
}

void TeamBoard::Update() { Refresh(); }

void TeamBoard::Refresh() {
    const ScoreSystem* score = scoreSystem.Get();
    if (!score) return;
    const int teams = score->TeamCount();
    std::string now =
        std::string(roundOver_ ? "over:" : "") + std::to_string(teams) + ":" + std::to_string(score->shownTeam);
    for (int team = 0; team < teams; ++team) now += "," + std::to_string(score->TeamScore(team));
    if (now == shown_) return;
    shown_ = now;

    const bool classGame = teams > 1;
    for (const engine::Ref<engine::GameObject>& display : singlePlayerDisplays)
        if (engine::GameObject* d = display.Get(); d && classGame) d->SetActive(false);
    // Once the round is over no team is on turn, and the score under the banner was only the last one's.
    if (engine::GameObject* root = banner.root.Get()) root->SetActive(classGame && !roundOver_);
    if (engine::Text* shownScore = score->currentScoreText.Get(); shownScore && classGame && roundOver_)
        shownScore->GetGameObject().SetActive(false);
    if (classGame) Paint(banner, score->shownTeam, kOnTurn + std::string(ClassTeams::LookOf(score->shownTeam).upper));
    for (int place = 0; place < int(board.size()); ++place) {
        const Chip& chip = board[size_t(place)];
        engine::GameObject* root = chip.root.Get();
        if (!root) continue;
        root->SetActive(classGame && place < teams);
        if (!classGame || place >= teams) continue;
        Paint(chip, place, ClassTeams::LookOf(place).name);
        if (engine::Text* points = chip.score.Get()) {
            points->text = std::to_string(score->TeamScore(place));
            points->color = ClassTeams::LookOf(place).text;
        }
        const float scale = place == score->shownTeam && !roundOver_ ? onTurnScale : 1.0f;
        root->GetTransform().SetLocalScale({scale, scale, 1});
    }
}
