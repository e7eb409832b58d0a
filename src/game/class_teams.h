#pragma once
// A class on one screen ("Třída"): how many teams play a round at the class projector, and how
// each team looks. The teams take turns at the same hand and row (RoundModel::RoundRules::teams);
// one team, the default, is the game of a single player.
//
// The choice made on "1 Home" is kept in the preferences under "class.teams" ("2" to "4"; absent
// or "1": one player). A run may be given its own count instead (the program's --teams), which
// holds until a choice is made on home and is never written.
#include "engine/math.h"

#include <string>
#include <vector>

namespace ClassTeams {

inline constexpr int kMaxTeams = 4;
inline constexpr const char* kPreferenceKey = "class.teams";

// A team's look: its name, its colour, and a shape of its own, so that the teams are told apart
// also without telling their colours apart (the colours differ in lightness too).
struct Look {
    const char* name;   // "Červení"
    const char* upper;  // "ČERVENÍ", for the banner
    const char* shape;  // the drawing of its mark, "art/team_circle"
    engine::Color color;
    engine::Color text;  // words on the colour: white or navy, whichever reads better on it
};

// Team 0 to kMaxTeams - 1; a number outside is clamped.
const Look& LookOf(int team);

// The number of teams the next round is played by, 1 to kMaxTeams.
int Count();
// Keeps a choice made on home (clamped to 1..kMaxTeams) and saves the preferences; a store
// that fails is logged, and the choice still holds for the run.
void Choose(int teams);
// The count for this run only (the program's --teams), until a choice is made on home.
void SetForTheRun(int teams);

// Czech words with the number: "1 tým", "2 týmy", "4 týmy".
std::string TeamsWord(int teams);
// What the play-again screen says of the winners: "Vyhráli Modří!", or for a tie between
// teams "Remíza: Červení a Modří" ("Remíza: Červení, Modří a Zelení").
std::string ResultLine(const std::vector<int>& winners);

}  // namespace ClassTeams
