#include "game/app_texts.h"

#include "engine/run_state.h"

#include <cctype>
#include <climits>
#include <stdexcept>

void AppTexts::SetCardsNames(const std::optional<std::vector<std::string>>& list) {
    if (list) cardNames = *list;
}

void AppTexts::SetCardsValues(const std::optional<std::vector<std::string>>& list) {
    if (!list) return;
    for (const std::string& text : *list) {
        const auto year = ParseYear(text);
        if (!year) throw std::invalid_argument("The year '" + text + "' is not a whole number");
        cardValues.push_back(*year);
    }
}

void AppTexts::SetCardsNames(std::optional<std::vector<std::string>>&& list) {
    if (list) cardNames = std::move(*list);
}

void AppTexts::SetCardsExplanations(std::optional<std::vector<std::string>>&& list) {
    if (list) cardExplanations = std::move(*list);
}

void AppTexts::SetCardResources(std::optional<std::vector<std::string>>&& list) {
    if (list) cardResources = std::move(*list);
}

void AppTexts::SetCardGroups(const std::optional<std::vector<std::string>>& list) {
    if (list) cardGroups = *list;
}

void AppTexts::SetDeck(const RoundModel::Deck& deck, std::string id) {
    Reset();
    for (auto* list : {&cardNames, &cardGroups, &cardExplanations, &cardResources, &cardPictures})
        list->reserve(deck.size());
    cardValues.reserve(deck.size());
    for (const RoundModel::CardRecord& card : deck) {
        cardNames.push_back(card.name);
        cardValues.push_back(card.year);
        cardGroups.push_back(card.group);
        cardExplanations.push_back(card.explanation);
        cardResources.push_back(card.source);
        cardPictures.push_back(card.picture);
    }
    picturesByRecord = true;
    deckId = std::move(id);
    isLoaded = true;
}

void AppTexts::SetCardsExplanations(const std::optional<std::vector<std::string>>& list) {
    if (list) cardExplanations = *list;
}

void AppTexts::SetCardResources(const std::optional<std::vector<std::string>>& list) {
    if (list) cardResources = *list;
}

RoundModel::Deck AppTexts::AsDeck() {
    auto at = [](const std::vector<std::string>& list, size_t i) { return i < list.size() ? list[i] : std::string(); };
    RoundModel::Deck deck;
    deck.reserve(cardValues.size());
    for (size_t i = 0; i < cardValues.size(); ++i) {
        RoundModel::CardRecord card;
        card.name = at(cardNames, i);
        card.year = cardValues[i];
        card.group = at(cardGroups, i);
        card.explanation = at(cardExplanations, i);
        card.source = at(cardResources, i);
        card.picture = at(cardPictures, i);
        deck.push_back(std::move(card));
    }
    return deck;
}

std::optional<int> AppTexts::ParseYear(const std::string& text) {
    size_t i = 0, end = text.size();
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (i < end && blank(text[i])) ++i;
    while (end > i && blank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end) return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

namespace {
// The deck is read once per run; a fresh run (or test) starts without it.
const bool kRunStateRegistered = engine::RegisterRunState("AppTexts", [] { AppTexts::Reset(); });
}  // namespace

void AppTexts::Reset() {
    cardNames.clear();
    cardValues.clear();
    cardGroups.clear();
    cardExplanations.clear();
    cardResources.clear();
    cardPictures.clear();
    picturesByRecord = false;
    deckId.clear();
    deckGroups.clear();
    noRepeats = true;
    isLoaded = false;
}
