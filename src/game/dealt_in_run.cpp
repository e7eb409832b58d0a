#include "game/dealt_in_run.h"

#include "engine/log.h"
#include "engine/run_state.h"
#include "engine/stores.h"
#include "game/round/round.h"

#include <set>
#include <string>
#include <utility>

namespace {

using CardKey = std::pair<std::string, int>;

std::set<CardKey>& Dealt() {
    static std::set<CardKey> dealt;
    return dealt;
}

CardKey KeyOf(const RoundModel::CardRecord& card) { return {card.name, card.year}; }

const bool kRunStateRegistered = engine::RegisterRunState("DealtInRun", [] { DealtInRun::Reset(); });

}  // namespace

bool DealtInRun::Enabled() {
    try {
        return engine::Preferences::Current().GetString(kPreferenceKey, "1") != "0";
    } catch (const engine::StoreError& error) {
        engine::Debug::LogWarning(std::string("Nastavení opakování karet nejde přečíst: ") + error.what());
        return true;
    }
}

std::vector<int> DealtInRun::LeaveOut(const RoundModel::Deck& deck) {
    std::vector<int> numbers;
    const std::set<CardKey>& dealt = Dealt();
    for (size_t i = 0; i < deck.size(); ++i)
        if (dealt.count(KeyOf(deck[i]))) numbers.push_back(int(i));
    return numbers;
}

void DealtInRun::Remember(const RoundModel::Round& round) {
    std::set<CardKey>& dealt = Dealt();
    const RoundModel::Deck& deck = round.Cards();
    if (round.StartedOver())
        for (const RoundModel::CardRecord& card : deck) dealt.erase(KeyOf(card));
    for (int number : round.Drawn()) dealt.insert(KeyOf(deck[size_t(number)]));
}

size_t DealtInRun::Count() { return Dealt().size(); }

void DealtInRun::Reset() {
    (void)kRunStateRegistered;
    Dealt().clear();
}
