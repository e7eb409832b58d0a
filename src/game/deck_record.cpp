#include "game/deck_record.h"

#include "engine/log.h"
#include "engine/stores.h"

#include <charconv>
#include <optional>
#include <string>

namespace DeckRecord {

std::string KeyFor(const std::string& deckId) { return "rekord:" + deckId; }

namespace {
std::optional<int> ParseScore(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (fault != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}
}  // namespace

int Read(const std::string& deckId) {
    if (deckId.empty()) return 0;
    try {
        const std::optional<std::string> kept = engine::Preferences::Current().Get(KeyFor(deckId));
        if (!kept) return 0;
        if (std::optional<int> score = ParseScore(*kept)) return *score;
        engine::Debug::LogWarning("The record of the deck " + deckId + " is not a score and counts as none");
    } catch (const engine::StoreError& e) {
        engine::Debug::LogError(std::string("The record of the deck cannot be read: ") + e.what());
    }
    return 0;
}

int Offer(const std::string& deckId, int score) {
    const int kept = Read(deckId);
    if (deckId.empty() || score <= kept) return kept;
    try {
        engine::Preferences& store = engine::Preferences::Current();
        store.Set(KeyFor(deckId), std::to_string(score));
        store.Save();
    } catch (const engine::StoreError& e) {
        engine::Debug::LogError(std::string("The record of the deck cannot be kept: ") + e.what());
        return kept;
    }
    return score;
}

}  // namespace DeckRecord
