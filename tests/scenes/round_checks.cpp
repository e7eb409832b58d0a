#include "scenes/round_checks.h"

#include "game/app_texts.h"
#include "game/card.h"
#include "game/card_generator.h"
#include "game/order_checker.h"
#include "game/round/round.h"
#include "game/scene_names.h"
#include "game/score_system.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace testing_support {
namespace {

bool IsMarker(const Card& card) {
    const std::string& name = card.GetGameObject().Name();
    return name == names::CardLeft || name == names::CardRight;
}

template <class T>
T* FindOn(engine::Engine& engine, const char* name) {
    engine::GameObject* object = engine.FindObject(name);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

std::vector<std::string> RoundFaults(engine::Engine& engine) {
    std::vector<std::string> faults;
    auto fault = [&](auto... parts) {
        std::ostringstream out;
        (out << ... << parts);
        faults.push_back(out.str());
    };
    OrderChecker* row = FindOn<OrderChecker>(engine, names::OrderChecker);
    CardGenerator* dealer = FindOn<CardGenerator>(engine, names::CardGenerator);
    engine::GameObject* hand = engine.FindObject(names::Hand);
    if (!row || !dealer || !hand) return faults;
    engine::Transform* container = row->RowContainer();
    if (!container) {
        fault("the row has no container");
        return faults;
    }

    // The row's years, index for index with its cards; the markers bracket every year.
    const std::vector<int>& years = row->addedCardsValues;
    const int children = container->ChildCount();
    if (int(years.size()) != children) fault("the row holds ", children, " cards but ", years.size(), " years");
    std::vector<Card*> cards;
    for (int i = 0; i < children; ++i) cards.push_back(container->GetChild(i)->GetGameObject().GetComponent<Card>());
    for (int i = 0; i < children && i < int(years.size()); ++i) {
        const Card* card = cards[size_t(i)];
        if (!card) {
            fault("row child ", i, " is not a card");
            continue;
        }
        const bool first = i == 0, last = i == children - 1;
        if (first != (card->GetGameObject().Name() == names::CardLeft) ||
            last != (card->GetGameObject().Name() == names::CardRight))
            fault("row child ", i, " is ", card->GetGameObject().Name());
        if (IsMarker(*card)) continue;
        // A card reads its year from the deck on its first frame; until then it is the deck's.
        const bool deckYear =
            !card->HasStarted() && card->CardIndex >= 0 && card->CardIndex < int(AppTexts::cardValues.size());
        const int year = deckYear ? AppTexts::cardValues[size_t(card->CardIndex)] : card->CardValue;
        if (years[size_t(i)] != year)
            fault("row child ", i, " (", card->GetGameObject().Name(), ", deck number ", card->CardIndex,
                  card->HasStarted() ? "" : ", not started", ") is of ", year, " but the row has ", years[size_t(i)],
                  " there");
        if (years.front() >= year) fault("the left marker's year ", years.front(), " is not below ", year);
        if (years.back() < year) fault("the right marker's year ", years.back(), " is below ", year);
    }

    // The cards that stay (not the one fading out after a wrong placement) stand in order.
    int previous = -1;
    const Card* previousCard = nullptr;
    for (const Card* card : cards) {
        if (!card || IsMarker(*card) || card->cardState == Card::CardState::Destroyed) continue;
        if (previousCard && card->CardValue < previous)
            fault(card->GetGameObject().Name(), " of ", card->CardValue, " stands after ",
                  previousCard->GetGameObject().Name(), " of ", previous);
        previous = card->CardValue;
        previousCard = card;
    }

    // Every deck number in exactly one place: free, destroyed (waiting after a wrong placement),
    // left out (dealt in an earlier round of the run), in the hand (a card being dragged or judged is still the
    // player's) or in the row. A card fading out of the row has already given its number back, so it is counted there.
    std::map<int, std::vector<std::string>> places;
    for (int n : dealer->freeCardIndexes) places[n].push_back("free");
    for (int n : dealer->destroyedCardIndexes) places[n].push_back("destroyed");
    for (int n : dealer->leftOutCardIndexes) places[n].push_back("left out");
    for (Card* card : engine.FindObjectsOfType<Card>(true)) {
        if (card->CardIndex < 0 || card->GetGameObject().IsDestroyed()) continue;
        const engine::Transform* parent = card->GetTransform().Parent();
        const Card::CardState state = card->cardState;
        if (parent == container) {
            if (state != Card::CardState::Destroyed) places[card->CardIndex].push_back("row");
        } else if (parent == &hand->GetTransform()) {
            places[card->CardIndex].push_back("hand");
        } else if (!parent && card->GetGameObject().ActiveInHierarchy() &&
                   (state == Card::CardState::Moving || state == Card::CardState::Busy)) {
            places[card->CardIndex].push_back("hand (held)");
        } else if (!parent && card->GetGameObject().ActiveInHierarchy() && state == Card::CardState::GeneratedToTable) {
            places[card->CardIndex].push_back("row (being dealt)");
        } else if (state != Card::CardState::Destroyed || card->GetGameObject().ActiveInHierarchy()) {
            fault("card ", card->CardIndex, " (", card->GetGameObject().Name(), ") is nowhere the game keeps cards");
        }
    }
    const int deck = int(AppTexts::cardValues.size());
    for (int n = 0; n < deck; ++n) {
        const auto found = places.find(n);
        if (found == places.end()) {
            fault("deck number ", n, " is nowhere");
        } else if (found->second.size() != 1) {
            std::string where;
            for (const std::string& p : found->second) where += " " + p;
            fault("deck number ", n, " is in more than one place:", where);
        }
    }
    for (const auto& [n, where] : places)
        if (n < 0 || n >= deck) fault("deck number ", n, " is not in the deck of ", deck);

    const ScoreSystem* score = FindOn<ScoreSystem>(engine, names::ScoreCanvas);
    if (score && score->currentScore < 0) fault("the score is ", score->currentScore);

    // The round itself, and the scene showing what it says: its pools, its row in order of place
    // (a card fading out is no longer the round's; one being dealt is, before it reaches the row),
    // its hand, its streak and its score.
    const RoundModel::Round* round = dealer->CurrentRound();
    if (!round) return faults;
    for (const std::string& f : RoundModel::Faults(*round)) fault("the round: ", f);
    if (dealer->freeCardIndexes != round->Pool().free) fault("the dealer's free pool is not the round's");
    if (dealer->destroyedCardIndexes != round->Pool().returned) fault("the dealer's returned pool is not the round's");
    if (dealer->leftOutCardIndexes != round->Pool().leftOut) fault("the dealer's left-out cards are not the round's");
    std::vector<int> shownRow;
    for (const Card* card : cards)
        if (card && !IsMarker(*card) && card->cardState != Card::CardState::Destroyed)
            shownRow.push_back(card->CardIndex);
    std::set<int> shownHand;
    for (const Card* card : engine.FindObjectsOfType<Card>(true)) {
        if (card->CardIndex < 0 || card->GetGameObject().IsDestroyed()) continue;
        const engine::Transform* parent = card->GetTransform().Parent();
        const Card::CardState state = card->cardState;
        const bool held = !parent && card->GetGameObject().ActiveInHierarchy() &&
                          (state == Card::CardState::Moving || state == Card::CardState::Busy);
        if (parent == &hand->GetTransform() || held) shownHand.insert(card->CardIndex);
    }
    std::vector<int> roundRow;
    for (int n : round->Row())
        if (places[n] != std::vector<std::string>{"row (being dealt)"}) roundRow.push_back(n);
    if (shownRow != roundRow) fault("the row shows other cards than the round's, or in another order");
    if (shownHand != std::set<int>(round->Hand().begin(), round->Hand().end()))
        fault("the hand shows other cards than the round's");
    // Each team's score and streak (a single player is one team): the team on turn's in the
    // score canvas and the row, the others' kept by the score canvas.
    if (score && score->TeamCount() != round->Teams())
        fault("the score canvas keeps ", score->TeamCount(), " teams but the round has ", round->Teams());
    for (int team = 0; score && team < std::min(score->TeamCount(), round->Teams()); ++team) {
        const RoundModel::TeamTally& tally = round->Tallies()[size_t(team)];
        const bool shown = team == score->shownTeam;
        const int shownScore = score->TeamScore(team);
        const int shownStreak = shown ? row->successRowCount : score->teams[size_t(team)].streak;
        if (shownScore != tally.score)
            fault("the score of team ", team + 1, " shows ", shownScore, " but the round's is ", tally.score);
        if (shownStreak != tally.streak)
            fault(shown ? "the row" : "the score canvas", " counts a streak of ", shownStreak, " for team ", team + 1,
                  " but the round's is ", tally.streak);
    }
    if (score && round->Teams() == 1 && score->currentScore != round->Score())
        fault("the score shows ", score->currentScore, " but the round's is ", round->Score());
    return faults;
}

}  // namespace testing_support
