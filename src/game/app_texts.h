#pragma once
#include "game/round/deck.h"

#include <optional>
#include <string>
#include <vector>

// The deck's texts, as parallel lists indexed by card number. Filled once per run by the deck
// loader; scene changes keep them. A round reads them once, as its deck, when its deal begins.
class AppTexts {
public:
    static inline std::vector<std::string> cardNames;
    static inline std::vector<int> cardValues;
    static inline std::vector<std::string> cardGroups;  // stays empty: nothing uses the groups
    static inline std::vector<std::string> cardExplanations;
    static inline std::vector<std::string> cardResources;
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

    // The lists as a round's deck: card i of each list is record i. A list shorter than the years
    // gives empty texts.
    static RoundModel::Deck AsDeck();

    // A year as the deck writes it: blanks around allowed, an optional sign, digits only.
    static std::optional<int> ParseYear(const std::string& text);

    // Back to the state of a fresh run, for tests and tools that read several decks.
    static void Reset();
};
