#include "game/deck_panel.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/run_state.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/card_face.h"
#include "game/round/deck_check.h"

#include <algorithm>
#include <utility>

namespace {

// The Czech noun after a number: one form for 1, one for 2 to 4, one for the rest (and for 0).
const char* Form(int count, const char* one, const char* few, const char* many) {
    if (count == 1) return one;
    if (count >= 2 && count <= 4) return few;
    return many;
}

std::string Quoted(const std::string& text) { return "„" + text + "“"; }

// The start of the message for a deck that cannot be played; the catalog's reason follows.
std::string CannotBePlayed(const std::string& deckName) { return "Balíček " + Quoted(deckName) + " se nedá hrát. "; }

std::optional<DeckChoice>& AppliedChoice() {
    static std::optional<DeckChoice> applied;
    return applied;
}

const bool kRunStateRegistered = engine::RegisterRunState("DeckPanel", [] { AppliedChoice().reset(); });

bool IsDefaultDeck(const DeckChoice& choice) { return choice.deckId == DeckChoice{}.deckId && choice.groups.empty(); }

// A shipped deck's picture is an asset; a file's own picture is named by its full path. A deck
// whose first card has no picture (or one that cannot be read) shows that card's generated face,
// as the round will.
std::optional<engine::Sprite> SamplePicture(const DeckEntry& deck) {
    std::optional<engine::Sprite> own;
    if (!deck.samplePicture.empty())
        own = deck.shipped ? engine::Sprite::LoadShared(deck.samplePicture)
                           : engine::Sprite::LoadFile(deck.samplePicture);
    if (own || deck.checked.cards.empty()) return own;
    std::vector<std::string> groups;
    groups.reserve(deck.checked.cards.size());
    for (const RoundModel::CardRecord& card : deck.checked.cards) groups.push_back(card.group);
    return engine::Sprite::LoadShared(GeneratedFaceAsset(GeneratedFaceIndex(groups.front(), groups)));
}

}  // namespace

namespace DeckWords {

std::string Cards(int count) { return std::to_string(count) + " " + Form(count, "karta", "karty", "karet"); }

std::string InChoice(int count) {
    if (count == 0) return "Ve výběru není žádná karta.";
    return std::string("Ve výběru ") + Form(count, "je ", "jsou ", "je ") + Cards(count) + ".";
}

std::string LinesLeftOut(int lines) {
    return std::to_string(lines) + " " +
           Form(lines, "řádek s chybou vynechán", "řádky s chybou vynechány", "řádků s chybou vynecháno");
}

}  // namespace DeckWords

const std::optional<DeckChoice>& DeckPanel::Applied() { return AppliedChoice(); }

void DeckPanel::SetApplied(const DeckChoice& choice) { AppliedChoice() = choice; }

void DeckPanel::Start() {
    (void)kRunStateRegistered;
    Show(false);
    // Until a choice is made here, the run plays what it started with (the game's deck loader
    // applies it): a file given on the command line, else the choice kept from an earlier run.
    if (!AppliedChoice()) AppliedChoice() = DeckCatalog::ChoiceForTheRun();
    choice_ = *AppliedChoice();
    RefreshHome();
}

void DeckPanel::Update() {
    if (open_ && GetEngine().Input().GetKeyDown(engine::Key::Escape)) Close();
}

void DeckPanel::Open() {
    decks_ = DeckCatalog::List();
    if (AppliedChoice()) choice_ = *AppliedChoice();
    RefreshHome();
    viewed_ = Find(choice_.deckId);
    std::string why;
    if (viewed_ < 0)
        why = "Vybraný balíček už tu není.";
    else
        why = DeckCatalog::WhyNotPlayable(decks_[size_t(viewed_)], choice_.groups, handSize);
    if (!why.empty()) {
        // What Apply falls back to: the shipped deck, all of it. The stored choice stays until
        // another is made, so a file put back in its folder is found again.
        const std::string name = viewed_ >= 0 ? decks_[size_t(viewed_)].name : std::string();
        choice_ = DeckChoice{.groups = {}, .noRepeats = choice_.noRepeats};
        viewed_ = Find(choice_.deckId);
        Say((name.empty() ? why : CannotBePlayed(name) + why) + " Hraje se " +
                (viewed_ >= 0 ? Quoted(decks_[size_t(viewed_)].name) : std::string("základní balíček")) + ".",
            true);
    } else {
        SayCount();
    }
    page_ = viewed_ >= 0 ? viewed_ / kRowsPerPage : 0;
    groupsPage_ = 0;
    open_ = true;
    Show(true);
    Refresh();
}

void DeckPanel::Close() {
    if (!open_) return;
    open_ = false;
    Show(false);
    ApplyChoice();
    RefreshHome();
}

bool DeckPanel::IsOpen() const { return open_; }

void DeckPanel::Show(bool shown) {
    for (const engine::Ref<engine::GameObject>& part : {dim, window})
        if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

void DeckPanel::PressRow(int place) {
    const int index = page_ * kRowsPerPage + place;
    if (place < 0 || place >= kRowsPerPage || index >= int(decks_.size())) return;
    viewed_ = index;
    groupsPage_ = 0;
    const DeckEntry& deck = decks_[size_t(index)];
    if (deck.id != choice_.deckId) {
        const std::string why = DeckCatalog::WhyNotPlayable(deck, {}, handSize);
        if (why.empty()) {
            Choose(DeckChoice{.deckId = deck.id, .groups = {}, .noRepeats = choice_.noRepeats});
            SayCount();
        } else {
            Say(CannotBePlayed(deck.name) + why, true);
        }
    } else {
        SayCount();
    }
    Refresh();
}

void DeckPanel::PressTick(int place) {
    if (viewed_ < 0 || place < 0 || place >= kGroupsPerPage) return;
    const DeckEntry& deck = decks_[size_t(viewed_)];
    const int index = groupsPage_ * kGroupsPerPage + place;
    if (index >= int(deck.groups.size())) return;
    if (deck.id != choice_.deckId) {
        Say(CannotBePlayed(deck.name) + DeckCatalog::WhyNotPlayable(deck, {}, handSize), true);
        return;
    }
    const std::string& pressed = deck.groups[size_t(index)].name;
    std::vector<std::string> groups;
    for (const DeckGroup& group : deck.groups) {
        const bool ticked = Ticked(deck, group.name);
        if (group.name == pressed ? !ticked : ticked) groups.push_back(group.name);
    }
    if (groups.empty()) {
        Say("Aspoň jedna skupina musí zůstat zaškrtnutá.", true);
        Refresh();
        return;
    }
    if (groups.size() == deck.groups.size()) groups.clear();  // all of them, kept as "all"
    const std::string why = DeckCatalog::WhyNotPlayable(deck, groups, handSize);
    if (!why.empty()) {
        Say("Takhle to nejde. " + why, true);
    } else {
        Choose(DeckChoice{.deckId = deck.id, .groups = std::move(groups), .noRepeats = choice_.noRepeats});
        SayCount();
    }
    Refresh();
}

void DeckPanel::TickAllGroups() {
    if (viewed_ < 0 || decks_[size_t(viewed_)].id != choice_.deckId) return;
    Choose(DeckChoice{.deckId = choice_.deckId, .groups = {}, .noRepeats = choice_.noRepeats});
    SayCount();
    Refresh();
}

void DeckPanel::ToggleNoRepeats() {
    DeckChoice changed = choice_;
    changed.noRepeats = !changed.noRepeats;
    Choose(std::move(changed));
    Refresh();
}

void DeckPanel::TurnPage(int by) {
    const int pages = std::max(1, (int(decks_.size()) + kRowsPerPage - 1) / kRowsPerPage);
    page_ = std::clamp(page_ + by, 0, pages - 1);
    Refresh();
}

void DeckPanel::TurnGroupsPage(int by) {
    if (viewed_ < 0) return;
    const int groups = int(decks_[size_t(viewed_)].groups.size());
    const int pages = std::max(1, (groups + kGroupsPerPage - 1) / kGroupsPerPage);
    groupsPage_ = std::clamp(groupsPage_ + by, 0, pages - 1);
    Refresh();
}

int DeckPanel::ChosenCards() const {
    const DeckEntry* deck = ChosenDeck();
    return deck ? int(DeckCatalog::CardsOf(*deck, choice_.groups).size()) : 0;
}

int DeckPanel::Find(const std::string& deckId) const {
    for (size_t i = 0; i < decks_.size(); ++i)
        if (decks_[i].id == deckId) return int(i);
    return -1;
}

const DeckEntry* DeckPanel::ChosenDeck() const {
    const int index = Find(choice_.deckId);
    return index >= 0 ? &decks_[size_t(index)] : nullptr;
}

bool DeckPanel::Ticked(const DeckEntry& deck, const std::string& group) const {
    if (deck.id != choice_.deckId || choice_.groups.empty()) return true;
    return std::find(choice_.groups.begin(), choice_.groups.end(), group) != choice_.groups.end();
}

void DeckPanel::Choose(DeckChoice choice) {
    choice_ = std::move(choice);
    choice_.Save();  // a store that fails says so in the log; the choice still plays in this run
}

void DeckPanel::Say(std::string text, bool warning) {
    messageText_ = std::move(text);
    warning_ = warning;
    if (engine::Text* label = message.Get()) {
        label->text = messageText_;
        label->color = warning ? warningColor : messageColor;
    }
}

void DeckPanel::SayCount() {
    std::string text = DeckWords::InChoice(ChosenCards());
    if (const DeckEntry* deck = ChosenDeck(); deck && !deck->checked.problems.empty())
        text += " " + DeckWords::LinesLeftOut(int(deck->checked.problems.size())) + ".";
    Say(std::move(text), false);
}

void DeckPanel::Refresh() {
    RefreshRows();
    RefreshGroups();
    if (engine::Image* box = noRepeatsBox.Get()) box->sprite = choice_.noRepeats ? tickOn : tickOff;
}

void DeckPanel::RefreshRows() {
    const int pages = std::max(1, (int(decks_.size()) + kRowsPerPage - 1) / kRowsPerPage);
    for (int place = 0; place < int(rows.size()); ++place) {
        const Row& row = rows[size_t(place)];
        engine::Button* button = row.button.Get();
        if (!button) continue;
        const int index = page_ * kRowsPerPage + place;
        const bool shown = index < int(decks_.size());
        button->GetGameObject().SetActive(shown);
        if (!shown) continue;
        const DeckEntry& deck = decks_[size_t(index)];
        const bool chosen = deck.id == choice_.deckId;
        if (engine::Image* back = row.back.Get()) back->sprite = chosen ? rowChosen : rowPlain;
        if (engine::Image* sample = row.sample.Get()) {
            const std::optional<engine::Sprite> picture = SamplePicture(deck);
            sample->sprite = picture ? picture : noPicture;
        }
        if (engine::Text* name = row.name.Get()) name->text = deck.name;
        if (engine::Text* info = row.info.Get()) {
            const std::string cards = DeckWords::Cards(int(deck.checked.cards.size()));
            info->text = deck.era.empty() ? cards : deck.era + " · " + cards;
        }
        if (engine::Text* note = row.note.Get()) {
            if (!DeckCatalog::WhyNotPlayable(deck, {}, handSize).empty())
                note->text = "Nedá se hrát, klepni a uvidíš proč.";
            else if (!deck.checked.problems.empty())
                note->text = DeckWords::LinesLeftOut(int(deck.checked.problems.size()));
            else
                note->text.clear();
        }
    }
    if (engine::Button* button = previousPage.Get()) {
        button->GetGameObject().SetActive(pages > 1);
        button->interactable = page_ > 0;
    }
    if (engine::Button* button = nextPage.Get()) {
        button->GetGameObject().SetActive(pages > 1);
        button->interactable = page_ < pages - 1;
    }
    if (engine::Text* text = pageText.Get())
        text->text = pages > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages) : std::string();
}

void DeckPanel::RefreshGroups() {
    const DeckEntry* deck = viewed_ >= 0 ? &decks_[size_t(viewed_)] : nullptr;
    const int groups = deck ? int(deck->groups.size()) : 0;
    const int pages = std::max(1, (groups + kGroupsPerPage - 1) / kGroupsPerPage);
    const bool chosen = deck && deck->id == choice_.deckId;
    if (engine::Text* title = groupsTitle.Get()) {
        // The deck in view is the one marked in the list, or the one the message line names.
        title->text = "Skupiny";
        if (pages > 1) title->text += " (" + std::to_string(groupsPage_ + 1) + "/" + std::to_string(pages) + ")";
    }
    for (int place = 0; place < int(ticks.size()); ++place) {
        const Tick& tick = ticks[size_t(place)];
        engine::Button* button = tick.button.Get();
        if (!button) continue;
        const int index = groupsPage_ * kGroupsPerPage + place;
        const bool shown = index < groups;
        button->GetGameObject().SetActive(shown);
        if (!shown) continue;
        const DeckGroup& group = deck->groups[size_t(index)];
        button->interactable = chosen;
        if (engine::Image* box = tick.box.Get()) box->sprite = Ticked(*deck, group.name) ? tickOn : tickOff;
        if (engine::Text* label = tick.label.Get())
            label->text = (group.name.empty() ? std::string("(bez skupiny)") : group.name) + "  (" +
                          std::to_string(group.cards) + ")";
    }
    if (engine::Button* button = allGroups.Get()) {
        button->GetGameObject().SetActive(groups > 1);
        button->interactable = chosen && !choice_.groups.empty();
    }
    if (engine::Button* button = previousGroups.Get()) {
        button->GetGameObject().SetActive(pages > 1);
        button->interactable = groupsPage_ > 0;
    }
    if (engine::Button* button = nextGroups.Get()) {
        button->GetGameObject().SetActive(pages > 1);
        button->interactable = groupsPage_ < pages - 1;
    }
}

void DeckPanel::RefreshHome() {
    engine::Text* label = chosenOnHome.Get();
    if (!label) return;
    if (IsDefaultDeck(choice_)) {
        label->text.clear();
        return;
    }
    std::string name;
    if (const DeckEntry* deck = ChosenDeck())
        name = deck->name;
    else if (const std::optional<DeckEntry> found = DeckCatalog::Find(choice_.deckId))
        name = found->name;
    if (name.empty()) {
        label->text.clear();
        return;
    }
    std::string groups;
    if (choice_.groups.size() == 1)
        groups = " (" + choice_.groups.front() + ")";
    else if (!choice_.groups.empty())
        groups = " (" + std::to_string(choice_.groups.size()) + " " +
                 Form(int(choice_.groups.size()), "skupina", "skupiny", "skupin") + ")";
    label->text = "Balíček: " + name + groups;
}

void DeckPanel::ApplyChoice() {
    if (AppliedChoice() && choice_ == *AppliedChoice()) return;
    if (!DeckCatalog::Apply(choice_, handSize))
        engine::Debug::LogWarning("Vybraný balíček se nedá hrát, hraje se základní balíček.");
    AppliedChoice() = choice_;
}
