#pragma once
#include "game/round/deck.h"

#include <optional>
#include <string>
#include <vector>

// The deck's texts, as parallel lists indexed by card number. Filled once per run by the deck
// loader, or by the deck the player chose (DeckCatalog::Apply, through SetDeck); scene changes
// keep them. A round reads them once, as its deck, when its deal begins.
class AppTexts {
public:
    static inline std::vector<std::string> cardNames;
    static inline std::vector<int> cardValues;
    static inline std::vector<std::string> cardGroups;  // a card's group: its face's colour and motif
    static inline std::vector<std::string> cardExplanations;
    static inline std::vector<std::string> cardResources;
    // Each card's picture when the deck names them (SetDeck): an asset name ("art/cards/card_007"),
    // a picture file's full path, or empty for a card that has none and gets a generated face.
    static inline std::vector<std::string> cardPictures;
    // The pictures come from cardPictures, not from the row's numbering of the shipped deck's art.
    static inline bool picturesByRecord = false;
    // The deck the lists hold ("karty", "ceske-zeme", "soubor:/path/deck.csv"); empty before a
    // deck is in. With deckGroups it tells whether the lists are still the same choice.
    static inline std::string deckId;
    static inline std::vector<std::string> deckGroups;  // the groups the lists were chosen from; empty: all
    static inline bool noRepeats = true;                // the chosen deck's setting: see DeckChoice
    static inline bool isLoaded = false;

    // A missing list (no value) changes nothing.
    static void SetCardsNames(const std::optional<std::vector<std::string>>& list);
    // The same, taking the lists over instead of copying them (the deck loader's way).
    static void SetCardsNames(std::optional<std::vector<std::string>>&& list);
    static void SetCardsExplanations(std::optional<std::vector<std::string>>&& list);
    static void SetCardResources(std::optional<std::vector<std::string>>&& list);
    // Appends the years to the ones already there. Throws std::invalid_argument on the first
    // text that is not a year (not a whole number, or beyond 32 bits); the years before it are
    // appended by then, so callers check every year first.
    static void SetCardsValues(const std::optional<std::vector<std::string>>& list);
    static void SetCardGroups(const std::optional<std::vector<std::string>>& list);
    static void SetCardsExplanations(const std::optional<std::vector<std::string>>& list);
    static void SetCardResources(const std::optional<std::vector<std::string>>& list);

    // Every list at once from a deck's records, pictures included; the deck counts as loaded.
    static void SetDeck(const RoundModel::Deck& deck, std::string id);

    // The lists as a round's deck: card i of each list is record i. A list shorter than the years
    // gives empty texts.
    static RoundModel::Deck AsDeck();

    // A year as the deck writes it: blanks around allowed, an optional sign, digits only.
    static std::optional<int> ParseYear(const std::string& text);

    // Back to the state of a fresh run, for tests and tools that read several decks.
    static void Reset();
};
