#include "game/class_teams.h"

#include "engine/log.h"
#include "engine/run_state.h"
#include "engine/stores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

namespace ClassTeams {
namespace {

// Dark blue, red, green and yellow: each about twice as light as the one before, so that they
// differ for a child who does not see red from green, and each with its own shape. Their words
// reach 4.5:1 on them (white on the dark two, navy on the light two).
const engine::Color kWhite = engine::Color::White();
const engine::Color kNavy = engine::Color::FromHex(0x1F2A44);
const std::array<Look, kMaxTeams>& Looks() {
    static const std::array<Look, kMaxTeams> looks = {{
        {"Červení", "ČERVENÍ", "art/team_circle", engine::Color::FromHex(0xD32F2F), kWhite},
        {"Modří", "MODŘÍ", "art/team_square", engine::Color::FromHex(0x17408A), kWhite},
        {"Zelení", "ZELENÍ", "art/team_triangle", engine::Color::FromHex(0x7CB342), kNavy},
        {"Žlutí", "ŽLUTÍ", "art/team_star", engine::Color::FromHex(0xFDD835), kNavy},
    }};
    return looks;
}

std::optional<int>& ForTheRun() {
    static std::optional<int> teams;
    return teams;
}

const bool kRunStateRegistered = engine::RegisterRunState("ClassTeams", [] { ForTheRun().reset(); });

int Clamped(int teams) { return std::clamp(teams, 1, kMaxTeams); }

}  // namespace

const Look& LookOf(int team) { return Looks()[size_t(std::clamp(team, 0, kMaxTeams - 1))]; }

int Count() {
    (void)kRunStateRegistered;
    if (ForTheRun()) return *ForTheRun();
    try {
        const std::string kept = engine::Preferences::Current().GetString(kPreferenceKey, "1");
        int teams = 1;
        const auto [end, fault] = std::from_chars(kept.data(), kept.data() + kept.size(), teams);
        if (fault != std::errc() || end != kept.data() + kept.size() || teams < 1 || teams > kMaxTeams) {
            engine::Debug::LogWarning("Počet týmů v nastavení (" + kept + ") neplatí, hraje jeden hráč");
            return 1;
        }
        return teams;
    } catch (const engine::StoreError& error) {
        engine::Debug::LogWarning(std::string("Počet týmů nejde přečíst z nastavení: ") + error.what());
        return 1;
    }
}

void Choose(int teams) {
    teams = Clamped(teams);
    ForTheRun() = teams;
    try {
        engine::Preferences& store = engine::Preferences::Current();
        if (teams == 1)
            store.Delete(kPreferenceKey);
        else
            store.Set(kPreferenceKey, std::to_string(teams));
        store.Save();
    } catch (const engine::StoreError& error) {
        engine::Debug::LogError(std::string("Počet týmů nejde uložit do nastavení: ") + error.what());
    }
}

void SetForTheRun(int teams) { ForTheRun() = Clamped(teams); }

std::string TeamsWord(int teams) {
    return std::to_string(teams) + (teams == 1 ? " tým" : teams < 5 ? " týmy" : " týmů");
}

std::string ResultLine(const std::vector<int>& winners) {
    if (winners.empty()) return {};
    if (winners.size() == 1) return std::string("Vyhráli ") + LookOf(winners.front()).name + "!";
    std::string line = "Remíza: ";
    for (size_t i = 0; i < winners.size(); ++i) {
        if (i > 0) line += i + 1 == winners.size() ? " a " : ", ";
        line += LookOf(winners[i]).name;
    }
    return line;
}

}  // namespace ClassTeams
