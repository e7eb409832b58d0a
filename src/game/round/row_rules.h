#pragma once
// The rule of order over a row of years, oldest on the left. The years are those of the row as
// it stands, in order of place; the row's end markers may be among them or not, the rule is the
// same: a year fits at index k (it would stand before the entry now at k) when nothing before k
// is later than it and nothing from k on is earlier. Equal years fit either way round.
#include <span>
#include <vector>

namespace RoundModel {

bool FitsAt(std::span<const int> years, int index, int year);

// Where a card that is dealt, not played, goes: before the first year as late as its own or
// later, so it stands before its equals. The size of the row when every year is earlier.
int DealtIndexFor(std::span<const int> years, int year);

// Every index at which the year fits, from the first to the last.
std::vector<int> FittingIndexes(std::span<const int> years, int year);

// Inserts at `index`, held inside the row.
void InsertYearAt(std::vector<int>& years, int index, int year);

// Takes out the entry of the card that stands at `index`. A row may hold the same year more than
// once, and a wrongly placed card may stand anywhere, so the place decides, not the value: the
// first equal entry could be a right card's and would leave the row out of order. When the place
// does not hold that year (the caller's index is stale) the first equal entry goes instead.
// Whether anything was taken out.
bool RemoveYearAt(std::vector<int>& years, int index, int year);

// Takes out the first entry equal to the year; whether there was one.
bool RemoveFirstYear(std::vector<int>& years, int year);

}  // namespace RoundModel
