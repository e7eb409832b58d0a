// A teacher's deck file as the checker reads it: any bytes, any quoting, any picture names; the
// pictures beside it answer by their names, so that both answers are reached.
#include "game/round/deck_check.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RoundModel::DeckCheckOptions options;
    options.checkPicture = [](const std::string& name) {
        // A plain name is all that may get here.
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            __builtin_trap();
        return name.size() % 2 ? std::string() : std::string("soubor vedle balíčku není");
    };
    const RoundModel::CheckedDeck deck = RoundModel::CheckDeck(bytes, options);
    if (!deck.refusal.empty() && !deck.cards.empty()) __builtin_trap();
    if (deck.cards.size() != deck.lines.size()) __builtin_trap();
    for (const RoundModel::CardRecord& card : deck.cards) {
        if (card.year == 0 || card.name.empty() || card.group.empty()) __builtin_trap();
        (void)RoundModel::YearText(card.year);
        (void)RoundModel::YearsBetween(card.year, 2026);
    }
    // Without a way to ask about pictures, and read as the shipped deck's loader reads a text.
    (void)RoundModel::CheckDeck(bytes);
    (void)RoundModel::YearLeaks(bytes, size ? int(data[0]) - 128 : 1);
    return 0;
}
