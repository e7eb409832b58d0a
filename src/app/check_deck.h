#pragma once
// `dejiny --check-deck FILE`: a teacher's deck checked as the game would read it, with no window
// and no sound, every bad line said on the terminal in Czech.
#include <cstdio>
#include <string>

namespace App {

// Prints one line per problem ("FILE:7: rok „17a“ není celé číslo") and a summary to `out`; 0
// when the deck can be played, 1 when it cannot.
int CheckDeckFile(const std::string& path, std::FILE* out);

// Why the deck file given with `--deck` cannot be played (its refusal, or too few cards for a
// round); empty when it can. Its bad lines are left out and do not stop it.
std::string WhyDeckFileCannotBePlayed(const std::string& path);

}  // namespace App
