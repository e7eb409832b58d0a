#include "game/round_narration.h"

#include "engine/engine.h"
#include "engine/time.h"
#include "game/card_generator.h"
#include "game/class_teams.h"
#include "game/keyboard_play.h"
#include "game/order_checker.h"
#include "game/round/deck_check.h"
#include "game/score_system.h"
#include "game/share_result.h"

#include <algorithm>
#include <utility>

namespace {

RoundNarration::Listener& TheListener() {
    static RoundNarration::Listener listener;
    return listener;
}

std::string Capitalised(std::string text) {
    // Every phrase starts with a plain Latin letter.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

std::string Quoted(const std::string& name) { return "„" + name + "“"; }

}  // namespace

void RoundNarration::SetListener(Listener listener) { TheListener() = std::move(listener); }

bool RoundNarration::Listening() { return static_cast<bool>(TheListener()); }

std::string RoundNarration::GapPhrase(const std::vector<int>& rowYears, int gap) {
    const int size = int(rowYears.size());
    if (size == 0) return "do prázdné řady";
    if (gap <= 0) return "na začátek řady, před rokem " + RoundModel::YearText(rowYears.front());
    if (gap >= size) return "na konec řady, po roce " + RoundModel::YearText(rowYears.back());
    return "mezi roky " + RoundModel::YearText(rowYears[size_t(gap - 1)]) + " a " +
           RoundModel::YearText(rowYears[size_t(gap)]);
}

std::string RoundNarration::JudgedLine(const RoundModel::CardRecord& card, const RoundModel::Placement& placement,
                                       const std::vector<int>& rowYears) {
    const std::string year = RoundModel::YearText(placement.year);
    if (placement.WasDealt()) return "Hra přidala do řady kartu " + Quoted(card.name) + " z roku " + year + ".";
    if (placement.right) return "Správně! " + Quoted(card.name) + ", rok " + year + ".";
    return "Špatně. " + Quoted(card.name) + " je z roku " + year + ". Patří " +
           GapPhrase(rowYears, placement.rightGap) + ".";
}

std::string RoundNarration::PointsLine(int change, int total) {
    const std::string now = "celkem " + ShareResult::Count(total, "bod", "body", "bodů") + ".";
    if (change == 0) return "Bez bodů, " + now;
    const std::string points = ShareResult::Count(change < 0 ? -change : change, "bod", "body", "bodů");
    return std::string(change < 0 ? "Mínus " : "Plus ") + points + ", " + now;
}

void RoundNarration::Say(const std::string& line) {
    if (const Listener& listener = TheListener()) listener(line);
}

RoundModel::Round* RoundNarration::CurrentRound() const {
    const OrderChecker* table = row.Get();
    const CardGenerator* dealer = table ? table->cardGenerator.Get() : nullptr;
    return dealer ? dealer->CurrentRound() : nullptr;
}

int RoundNarration::ShownScore(const RoundModel::Round* round) const {
    if (const ScoreSystem* shown = score.Get()) return shown->currentScore;
    return round ? round->Score() : 0;
}

void RoundNarration::Update() {
    if (!Listening()) return;
    OrderChecker* table = row.Get();
    if (!table) return;
    const RoundModel::Round* round = CurrentRound();
    if (round != roundSeen_) {
        // A new deal: what the round held before it is not news.
        roundSeen_ = round;
        historySeen_ = round ? round->History().size() : 0;
        rowYearsBefore_ = round ? round->RowYears() : std::vector<int>{};
        scoreSeen_ = ShownScore(round);
        // A class game's first team is said as well.
        teamSeen_ = -1;
    }

    // The card taken, and the gap it would go to while it is held.
    Card* moving = nullptr;
    for (Card* card : GetEngine().FindObjectsOfType<Card>())
        if (card->cardState == Card::CardState::Moving) moving = card;
    // A card lifted by a tap or with the keys is held as well, though it stands in the hand.
    if (!moving)
        if (const KeyboardPlay* lift = GetEngine().FindObjectOfType<KeyboardPlay>()) moving = lift->Lifted();
    Card* before = held_.Get();
    if (moving && moving != before) {
        Say("Držíš kartu " + Quoted(moving->GetCardName()) + ".");
        seenGap_ = saidGap_ = -1;
        gapLine_.clear();
    } else if (!moving && before && before->cardState == Card::CardState::InHand) {
        gapLine_.clear();
        Say("Karta " + Quoted(before->GetCardName()) + " je zpátky v ruce.");
    }
    held_ = moving ? engine::Ref<Card>(moving) : engine::Ref<Card>();
    // A gap is said once the card has rested over it a moment: a quick drag, or the arrow key
    // held down, passes many gaps, and a reader that said each would lag far behind the card.
    if (moving && round) {
        const int child = table->cursorIdForNewPotentialCard;
        const int gap = child >= 0 ? table->GapAfterChild(child) : -1;
        if (gap != seenGap_) {
            seenGap_ = gap;
            restedSeconds_ = 0;
            gapLine_ = gap == saidGap_ ? std::string()
                       : gap >= 0      ? Capitalised(GapPhrase(round->RowYears(), gap)) + "."
                       : saidGap_ >= 0 ? "Mimo řadu."
                                       : std::string();
        } else {
            restedSeconds_ += engine::Time::UnscaledDeltaTime();
        }
        if (!gapLine_.empty() && restedSeconds_ >= gapSettleSeconds) {
            Say(gapLine_);
            gapLine_.clear();
            saidGap_ = gap;
        }
    }

    // Each judged card, in the order the round judged them, then what the score did.
    bool judgedOne = false;  // a card of the player's: its points are said even when there are none
    if (round) {
        const std::vector<RoundModel::Placement>& history = round->History();
        for (; historySeen_ < history.size(); ++historySeen_) {
            const RoundModel::Placement& placement = history[historySeen_];
            if (placement.card < 0 || placement.card >= int(round->Cards().size())) continue;
            // The gap the card was let go at, if it had no time to be said.
            if (!placement.WasDealt() && !gapLine_.empty()) Say(gapLine_);
            gapLine_.clear();
            Say(JudgedLine(round->Cards()[size_t(placement.card)], placement, rowYearsBefore_));
            judgedOne = judgedOne || !placement.WasDealt();
            // The row the next card is judged against: this one in it when it stayed.
            if (placement.right) {
                const int at = std::clamp(placement.gap, 0, int(rowYearsBefore_.size()));
                rowYearsBefore_.insert(rowYearsBefore_.begin() + at, placement.year);
            }
        }
        rowYearsBefore_ = round->RowYears();
    }
    const int shown = ShownScore(round);
    // In a class game the next team comes up with its own score: that is no change of points.
    const ScoreSystem* teams = score.Get();
    const int onTurn = teams ? teams->shownTeam : 0;
    if (onTurn != teamSeen_) {
        teamSeen_ = onTurn;
        if (teams && teams->TeamCount() > 1 && !judgedOne) {
            Say(std::string("Na řadě jsou ") + ClassTeams::LookOf(onTurn).name + ", mají " +
                ShareResult::Count(shown, "bod", "body", "bodů") + ".");
            scoreSeen_ = shown;
        }
    }
    if (shown != scoreSeen_ || judgedOne) {
        Say(PointsLine(shown - scoreSeen_, shown));
        scoreSeen_ = shown;
    }

    if (table->IsVictory() && !victorySaid_) {
        victorySaid_ = true;
        const RoundTally tally = round ? ShareResult::Tally(round->History()) : RoundTally{};
        if (teams && teams->TeamCount() > 1) {
            // Every team's score and who won, as the play-again screen shows them.
            Say("Hurá! Konec kola! " + ShareResult::TeamsResult(teams->TeamScores()));
            return;
        }
        Say("Hurá! Konec kola! " + ShareResult::Count(shown, "bod", "body", "bodů") + ", " +
            ShareResult::Count(tally.rightCards, "karta", "karty", "karet") + " správně, nejdelší série " +
            std::to_string(tally.longestStreak) + ".");
    }
}
