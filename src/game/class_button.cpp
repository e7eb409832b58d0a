#include "game/class_button.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/class_teams.h"

#include <string>

std::string ClassButton::Word(int teams) { return teams <= 1 ? "Třída" : "Třída: " + ClassTeams::TeamsWord(teams); }

void ClassButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &ClassButton::Next);
    Show();
}

void ClassButton::Next() {
    const int teams = ClassTeams::Count() % ClassTeams::kMaxTeams + 1;
    ClassTeams::Choose(teams);
    engine::Debug::Log(teams == 1 ? std::string("Hraje jeden hráč") : "Hra třídy: " + ClassTeams::TeamsWord(teams));
    Show();
}

void ClassButton::Show() {
    if (engine::Text* word = label.Get()) word->text = Word(ClassTeams::Count());
}
