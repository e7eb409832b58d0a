#pragma once
// The hosting page's side of the web build: the functions the page defines on window.DejinyPage
// before it creates the game (ready, showContestForm, frame, scene, textInput, copyText, say, log). Each call first
// checks that the page has the function; a missing one is reported once, as an error in the log, and the call does
// nothing, so a page of an older shape still runs the game.
#include "engine/log.h"

#include <string>
#include <string_view>

namespace platform::web {

// The root object exists and listens: the page answers with ApplicationStart.
void PageReady();
// The contest form; the page answers with ContestFormClosed.
void PageShowContestForm(int score);
// The CPU milliseconds the frame took inside the game.
void PageFrame(double milliseconds);
// A scene has become active.
void PageScene(const std::string& name);
// A text field of the game edits (or no longer does): the page puts a text input of its own at
// `area` (the caret, in canvas pixels from the top-left; empty when not known), where the typing
// goes, a phone's keyboard opens and an IME composes, and it hands the text back to the game
// (dejiny_type_text and its kin). A canvas can take none of that itself.
// `masked` while the field hides its text (a password): so does the page's input.
void PageTextInput(bool editing, bool masked, int x, int y, int width, int height);
// Puts a plain text on the clipboard through the browser; false when the page cannot take it.
bool PageCopyText(const std::string& text);
// One line of what the game does, in Czech words, for the page's live region that a screen
// reader reads out.
void PageSay(const std::string& line);

// Where the page has the file `name` of the build (relative to the page): the page's build gives
// the large files content-hashed names, so that a browser keeps each version apart; `name` itself
// when the page names none (a developer's page).
std::string PageFileUrl(const std::string& name);

// Every log line goes to the page's log (DejinyPage.log(level, text), level "info", "warning" or
// "error"); without one, to the browser's console.
class PageLogSink final : public engine::LogSink {
public:
    PageLogSink();
    ~PageLogSink() override;
    PageLogSink(const PageLogSink&) = delete;
    PageLogSink& operator=(const PageLogSink&) = delete;
    void Write(engine::LogLevel level, std::string_view text) override;
};

}  // namespace platform::web
