#pragma once
// The deck button of "1 Home" and the deck panel it opens (game/deck_panel.h): the list of decks,
// the groups of the chosen one as tick boxes, and the switch that keeps cards from coming back
// before the deck is used up.
#include "engine/object.h"

namespace engine {
class Scene;
}

namespace Scenes {

// Names the tests and the bot look the panel's parts up by. A place of the list or of the groups
// is named by its number on the page: kRow + "0" ... kRow + "3", kGroup + "0" ... kGroup + "7".
namespace DeckPanelNames {
inline constexpr const char* kButton = "DeckButton";
inline constexpr const char* kButtonLabel = "DeckButtonLabel";
inline constexpr const char* kChosenOnHome = "DeckChosen";
inline constexpr const char* kRoot = "DeckPanel";
inline constexpr const char* kWindow = "DeckWindow";
inline constexpr const char* kBackground = "DeckBackground";
inline constexpr const char* kClose = "DeckClose";
inline constexpr const char* kRow = "DeckRow";
inline constexpr const char* kPreviousPage = "DeckPagePrevious";
inline constexpr const char* kNextPage = "DeckPageNext";
inline constexpr const char* kPageText = "DeckPageText";
inline constexpr const char* kGroupsTitle = "DeckGroupsTitle";
inline constexpr const char* kGroup = "DeckGroup";
inline constexpr const char* kAllGroups = "DeckGroupsAll";
inline constexpr const char* kPreviousGroups = "DeckGroupsPrevious";
inline constexpr const char* kNextGroups = "DeckGroupsNext";
inline constexpr const char* kMessage = "DeckMessage";
inline constexpr const char* kNoRepeats = "DeckNoRepeats";
}  // namespace DeckPanelNames

// The button and its label on home's canvas (`homeCanvas`, laid out for 1280x720 around its
// middle), and the panel on a canvas of its own over everything home shows, the options menu too.
void MakeDeckPanel(engine::Scene& scene, engine::Into homeCanvas);

}  // namespace Scenes
