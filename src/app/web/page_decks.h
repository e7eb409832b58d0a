#pragma once
// A teacher's own decks in the web build. The hosting page keeps them in the browser and writes
// each one into the in-memory file system before the game starts (and again whenever a teacher
// brings one while it runs): the CSV file and its pictures side by side in kPageDecksFolder, a
// PNG for every picture (the page draws an SVG into a PNG itself and writes it under the SVG's
// name, so the deck's lines need no change). That folder is the game's user
// decks folder, so the deck list finds them as it finds a desktop's.
//
// The page asks the game's own checker about a deck before it keeps it, through the exported
// functions below (called with ccall):
//   dejiny_check_deck(bytes, length, pictures) -> JSON text, see CheckDeckForPage
//   dejiny_choose_deck(fileName)               -> 1 when the deck of that file in the folder is
//                                                 now the player's choice, 0 when it cannot be
#include <string>
#include <string_view>

namespace App::Web {

inline constexpr const char* kPageDecksFolder = "/decks";

// Makes the folder the user decks folder of the run (the pictures named .svg there are the PNGs
// the page made of them, which the engine reads as PNGs).
void UsePageDecks();

// What the page shows of a deck file: the checker's verdict as JSON,
//   {"refusal": "", "cards": 152, "needed": 10, "era": "863–1899",
//    "problems": [{"line": 7, "message": "..."}], "pictures": ["hrad.png"],
//    "groups": [{"name": "Sport", "cards": 12}]}
// `pictures` is a JSON object of the pictures the page has for the deck, name to "" when the page
// could read it or to why not (Czech); then a card naming a picture that is not among them is a
// bad line. Null or empty: pictures are not looked at, and "pictures" lists every name the
// playable cards give, so the page knows what to fetch. Bad JSON in `pictures` counts as none.
std::string CheckDeckForPage(std::string_view fileBytes, const char* pictures);

}  // namespace App::Web
