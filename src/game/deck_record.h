#pragma once
// The best score ever played with a deck, kept in the preferences from run to run (beside the
// best score of the run, which starts again with every run). The key is "rekord:" and the deck's
// id ("rekord:karty", "rekord:soubor:/path/deck.csv").
#include <string>

namespace DeckRecord {

std::string KeyFor(const std::string& deckId);
// The kept record; 0 when there is none, for no deck (an empty id), or when the stored value is
// not a score (which is logged and left for the next record to replace).
int Read(const std::string& deckId);
// Keeps `score` when it beats the kept record and saves the preferences; the record after.
// A store that fails is logged, and the run goes on with the record it had.
int Offer(const std::string& deckId, int score);

}  // namespace DeckRecord
