#pragma once
// The names that code and scenes share: objects that components find by name, the animator
// states they play, the tag of the main camera and the scenes of the scene list. A scene names
// an object with one of these, and the code that looks the object up uses the same constant, so
// a renamed object cannot silently break a lookup.
//
// Why here, in the game's layer: the game's components are the code that looks these names up
// (the way back finds the fade overlay; the round finds the row, its end markers, the dealer and
// the hand), and the scenes, which sit above the game, name the objects. The framework below
// looks nothing up by name: the application root is addressed by its name from the hosting page,
// not from our code, and the fades find their cover by type. The engine's own convention, the
// tag Camera::Main looks for, cannot include this header; it is repeated here for the scenes,
// and a scene test checks that the two agree.
namespace names {

// ---- scenes of the scene list
inline constexpr const char* StartScene = "0 Start";
inline constexpr const char* HomeScene = "1 Home";
inline constexpr const char* GameScene = "2 Game";
// Developer scenes, after the game's own: the game never goes past "2 Game"; a developer opens
// them with --scene.
inline constexpr const char* ExamplesScene = "3 Examples";
inline constexpr const char* ExamplesGameScene = "4 Examples Game";

// ---- every scene
inline constexpr const char* MainCamera = "Main Camera";
inline constexpr const char* MainCameraTag = "MainCamera";
// The fade overlay and its animator state that covers the screen before a scene is left.
inline constexpr const char* TransitionCanvas = "Canvas_Transition";
inline constexpr const char* FadingInState = "FadingInCanvas";

// ---- start scene
// The application root; the hosting page sends its messages to this name.
inline constexpr const char* ApplicationRoot = "Pomvik";

// ---- home scene
inline constexpr const char* PlayButton = "PlayButton";

// ---- game scene
inline constexpr const char* BackButton = "BackButton";
inline constexpr const char* GameOverCanvas = "Canvas_GameOver&Back";
inline constexpr const char* ScoreCanvas = "Canvas_Score";
inline constexpr const char* CardInfoCanvas = "Canvas_CardInfo";
// The row the cards are placed into, with its end markers and the first card on the table.
inline constexpr const char* OrderChecker = "OrderChecker";
// What plays the round with the keys, and draws the ring around the card they choose.
inline constexpr const char* KeyboardPlay = "KeyboardPlay";
inline constexpr const char* CardLeft = "Card_Left";
inline constexpr const char* CardRight = "Card_Right";
inline constexpr const char* FirstTableCard = "Card0";
inline constexpr const char* CardGenerator = "CardGenerator";
inline constexpr const char* Hand = "Hand";
// The row's child 0, whose children are the row's cards; the insertion cursor; the time axis.
inline constexpr const char* RowContainer = "PlacedCards";
inline constexpr const char* Cursor = "Cursor";
inline constexpr const char* Timeline = "Timeline";
// The animator states a card plays when it is judged right and wrong, and the score labels' pop-up.
inline constexpr const char* RotateCardState = "RotateCard";
inline constexpr const char* RotateWronglyPlacedCardState = "RotateWronglyPlacedCard";
inline constexpr const char* ScoreShowUpState = "ScoreShowUp";

// ---- controller scene (a developer scene: the touch controller kit tried by hand)
inline constexpr const char* ControllerScene = "5 Controller";
// The kit's object (GameController and TouchController), the figure it steers, the scene's
// behaviour, and the tutorial overlay made for every tutorial played.
inline constexpr const char* GameControllerObject = "GameController";
inline constexpr const char* ControllerFigure = "Figure";
inline constexpr const char* ControllerDemo = "ControllerDemo";
inline constexpr const char* HowToOverlay = "HowTo";

}  // namespace names
