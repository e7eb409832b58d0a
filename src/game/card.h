#pragma once
// One playing card of the game scene. A card is built from a template with this structure, which
// the code relies on by child position:
//   the card object: Card, a polygon collider (a trigger area once the card is in the row), an
//     audio source, a sprite renderer, optionally an animator;
//   child 0, the body, with child 0 the front side and child 1 the back side, each drawn by its
//     own world-space canvas;
//   child 1, the dot: a small sprite with a line renderer whose point 0 follows the dot and whose
//     point 1 lies on the time axis.
// The front side has the picture at child 0, the name at child 1, at child 2 the name written
// large over the picture, shown only on a generated face, and at child 3 the plate with the line
// of a card the game dealt into the row itself; the back side the picture at child 0,
// the years-ago text at child 1, the year at child 2, the wrong card's mark at child 3, the
// event's name, small, on a plate at child 4 (the text its child 0) and, at child 5, the plate
// with the line shown on a card the game dealt into the row itself (kDealtByGameLine).
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/routine.h"
#include "game/card_table.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Image;
struct AudioClip;
class Collider2D;
}  // namespace engine

// What the back of a card the game itself dealt into the row says, so a child knows it was not theirs.
inline constexpr const char* kDealtByGameLine = "Tuhle kartu přidala hra";

class Card : public engine::Component {
public:
    enum class CardState {
        InHand = 0,            // in the hand, may be picked up
        Placed = 1,            // part of the table row
        Busy = 2,              // let go by the player and being judged
        Moving = 3,            // being dragged
        Destroyed = 4,         // placed wrongly, about to disappear
        None = 5,              // not used by any rule
        GeneratedToTable = 6,  // dealt straight onto the table by the dealer
    };

    CardState cardState = CardState::InHand;  // authored on the template
    int CardIndex = -1;                       // the card's number in the deck; -1: none
    int CardValue = 0;                        // the event's year, from the deck when the card starts
    std::string CardYearsAgo;
    std::string CardName;
    std::string CardExplanation;
    std::string CardResource;
    int cardPositionInRowId = -1000;               // index among the row's children; -1000 while not in a row
    engine::Ref<engine::Image> frontCardImage;     // authored: an image on the front side
    engine::Ref<engine::Image> backCardImage;      // authored: an image on the back side
    engine::Transform* cardBody = nullptr;         // child 0, looked up when the card starts
    engine::Vector3 movingPosition{0, 0, 0};       // drag target in world space
    int initialSortOrderIndex = 1;                 // drawing order while in the hand
    engine::Vector3 newDotPosition{0, 0, 0};       // last world position of the dot
    int clickedCardSortOrderIndex = 5;             // drawing order while dragged
    engine::Vector2 XBorderValues{0, 0};           // authored: lowest and highest world x while dragged
    engine::Vector2 YBorderValues{0, 0};           // authored: lowest and highest world y while dragged
    const engine::AudioClip* takenCard = nullptr;  // authored: picked up
    bool isCardShifting = false;
    bool isCardRotating = false;
    float cardShiftingSpeed = 4;  // glide progress per second
    float cardRotatingSpeed = 4;
    engine::Vector3 goalShiftingPosition{0, 0, 0};   // local
    engine::Quaternion goalRotation{1, 0, 0, 0};     // world
    engine::Vector3 startShiftingPosition{0, 0, 0};  // local
    engine::Quaternion startRotation{1, 0, 0, 0};    // world
    float shiftingParameter = 0;
    float rotatingParameter = 0;
    const engine::Quaternion zeroRotation{1, 0, 0, 0};  // the identity
    engine::Ref<CardTable> orderManager;                // the row, found by name when the card starts
    engine::Transform* cardsInHandParent = nullptr;     // the parent when the card started

    const std::string& GetCardName() const { return CardName; }
    const std::string& GetCardExplanation() const { return CardExplanation; }
    const std::string& GetCardYearsAgo() const { return CardYearsAgo; }
    const std::string& GetCardResource() const { return CardResource; }
    // The card's picture from the row's list; none when CardIndex is -1 or there is no row.
    std::optional<engine::Sprite> GetCardSprite() const;
    // What the card shows as its picture: its own, or, when it has none for good (a teacher's
    // card without one, or one that cannot be read), its group's generated face (game/card_face.h).
    std::optional<engine::Sprite> GetShownPicture() const;
    // Whether the card shows a generated face, with its name large over it.
    bool ShowsGeneratedFace() const { return generatedFace_; }
    // The card has no picture for good (its deck names none, or the one named cannot be read), so
    // its face is made from its group and name; false while a picture is still on its way.
    bool HasNoPicture() const;

    void ChangeCardSortingOrderTo(int order);
    void SetClickedSortOrder(int index) { clickedCardSortOrderIndex = index; }
    void ShiftCardToLocalPosition(engine::Vector3 goalPosition);
    void ShiftCardToLocalPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation);
    engine::Vector3 GetCardGoalPosition() const { return goalShiftingPosition; }
    void SetCardAsCorrectlyPlaced();
    void SetCardAsDestroyed(engine::GameObject* timelineDot);
    void SetCardAsReturnedToHand();
    // The back says that the game dealt this card into the row, not the player.
    void ShowDealtByGame();
    bool ShowsDealtByGame() const;
    void RedrawLineToTimeLine();
    // Takes a hand card out of the hand to be carried (what a press on it does); nothing for a
    // card in any other state.
    void PickUp(bool withSound);
    // Lets a carried card go over the row, to be judged at the row's insertion point (what the
    // release of a drag does); nothing for a card not being carried.
    void LetGo();
    void PlayTakenSound();
    static bool IsPointerOverControl();
    static std::string GetAYearWorld(int year);
    // Takes the name, year, explanation and resource text from the deck at CardIndex. The card
    // does this when it starts; the row calls it for a card it judges before its first frame (a
    // card dealt to the table is placed at the end of the frame it was made in).
    void TakeDeckTexts();
    // How many years before the device's current year the card's event lies, as the back shows it.
    static std::string YearsAgoText(int years);

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void FillFaces();
    // No picture of its own, and none on its way.
    bool HasNoPictureForGood() const;
    std::optional<engine::Sprite> GeneratedFace() const;
    void OverlapChanged(engine::Collider2D& other, bool isEntering);
    engine::Routine CorrectPlacementSequence();
    engine::Routine WrongPlacementSequence(engine::Ref<engine::GameObject> timelineDot);

    int textsTakenFor_ = -1;  // the CardIndex whose texts are in the fields
    bool pictureMissing_ = false;
    bool generatedFace_ = false;
    uint64_t arrivalsSeen_ = 0;
    // Where the pointer pressed the card in the hand, and whether it has moved away since (a
    // press and release that stays near is a tap, not a drag).
    engine::Vector2 pressPointer_{0, 0};
    bool movedSincePress_ = true;
    int handIndexAtPress_ = -1;  // engine::Resources::Arrivals() when the faces were filled
};
