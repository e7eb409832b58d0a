#pragma once
// A player that is not a person, for developers and tests: it plays the game with the pointer
// alone, exactly as a child at the screen would, and reads only what the screen shows a child
// (the public state of the scene's objects) to decide.
//
// On the home scene it presses play. In a round it picks up a hand card, drags it over the row to
// a gap and lets go there: at a gap where the card's year fits, or, with the chance the options
// give, at one where it does not. It waits while the row is busy, drags the row when the gap it
// wants is off to the side, and now and then drags the row for a look or opens a card's detail
// screen, reads it, perhaps browses, and closes it. On the play-again screen it presses play
// again until it has played its rounds; after the last one it stays there.
//
// Every choice it makes is drawn from the engine's random source, so a seeded run is replayed
// exactly, the bot's choices with the game's.
#include "bot/pointer_gesture.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"

#include <optional>

namespace engine {
class Engine;
}
class Card;
class OrderChecker;

namespace Bot {

// How the bot works the game: the pointer (drags, presses on buttons), the keys alone (arrows,
// Enter and Space on the round, I and Escape for the detail screen, Tab and Enter on buttons), or
// taps alone (a tap lifts a hand card, a tap on the row lays it; no drag at all).
enum class PlayWith { Pointer, Keyboard, Taps };

struct AutoplayOptions {
    float errorChance = 0.2f;  // chance that a card is let go at a gap where its year does not fit
    int rounds = 1;            // rounds to play before staying on the play-again screen
    // Now and then, when the bot could place a card, it does something else instead: the chance
    // of opening a card's detail screen (at most detailsPerRound times a round), and of dragging
    // the row for a look along it.
    float detailsChance = 0.06f;
    int detailsPerRound = 2;
    float rowLookChance = 0.07f;
    PlayWith playWith = PlayWith::Pointer;
};

// What the bot has done so far.
struct AutoplayStats {
    int roundsPlayed = 0;   // play-again screens reached
    int placements = 0;     // cards let go over the row
    int aimedWrong = 0;     // of them, aimed at a gap where the year does not fit
    int rowDrags = 0;       // presses on a placed card that dragged the row
    int detailScreens = 0;  // detail screens opened
    int keyPresses = 0;     // keys pressed (with PlayWith::Keyboard)
};

class Autoplay {
public:
    explicit Autoplay(AutoplayOptions options = {});

    // Looks at the scene and feeds this frame's pointer input; call it before every frame, once
    // the platform has fed its own events.
    void BeforeFrame(engine::Engine& engine);

    const AutoplayStats& Stats() const { return stats_; }
    // Every round played; the play-again screen is showing.
    bool Finished() const { return finished_; }

private:
    // A card the bot means to put into a gap of the row: after the row child `gap`.
    struct Placement {
        engine::Ref<Card> card;
        int gap = 0;
        bool wrong = false;
        int scrolls = 0;  // row drags made to bring the gap into reach
    };
    enum class Details { Closed, Opening, Reading, Browsed, Closing };
    // How far a placement got this time: a card on its way to the gap, the row dragged to bring
    // the gap into reach, or nothing to be done.
    enum class PlaceStep { CardDragged, RowDragged, Failed };

    void Decide(engine::Engine& engine, double now);
    void OnHome(engine::Engine& engine, double now);
    void OnGame(engine::Engine& engine, double now);
    bool OnDetails(engine::Engine& engine, double now);
    bool OnPlayAgain(engine::Engine& engine, double now);
    void Play(engine::Engine& engine, OrderChecker& row, double now);
    PlaceStep Place(engine::Engine& engine, OrderChecker& row, Placement& placement);
    void TryPlacing(engine::Engine& engine, OrderChecker& row);
    bool DragRowBy(engine::Engine& engine, OrderChecker& row, float worldDx);
    bool OpenDetails(engine::Engine& engine, OrderChecker& row);
    bool Tap(engine::Engine& engine, engine::GameObject& control);
    void Begin(PointerGesture gesture);
    // With the keys: the key goes down before this frame and up before the next.
    void PressKey(engine::Engine& engine, engine::Key key);
    // Tab until `button` is selected, then Enter; false when it is not on the screen.
    bool PressWithKeys(engine::Engine& engine, engine::GameObject& button);
    bool WithKeys() const { return options_.playWith == PlayWith::Keyboard; }
    void PlayWithKeys(engine::Engine& engine, OrderChecker& row, double now);
    void PlayWithTaps(engine::Engine& engine, OrderChecker& row, double now);
    // A tap at a point of the screen, with the mouse or a finger.
    void TapAt(engine::Engine& engine, engine::Vector2 at);
    void PauseFor(engine::Engine& engine, double now, float minSeconds, float maxSeconds);
    PointerGesture::Options Hand(engine::Engine& engine);
    // A gap for `card` in the row: one where its year fits, or (wrong) one where it does not;
    // nothing when there is no such gap.
    std::optional<int> ChooseGap(engine::Engine& engine, const OrderChecker& row, const Card& card, bool wrong) const;
    // A card of the hand and its gap, drawn at random: wrong as often as the error chance says,
    // right when no gap is wrong for it (an empty row, or equal years all round); nothing when it
    // has no gap at all.
    std::optional<Placement> ChoosePlacement(engine::Engine& engine, const OrderChecker& row,
                                             const std::vector<Card*>& hand) const;

    AutoplayOptions options_;
    AutoplayStats stats_;
    bool finished_ = false;
    std::optional<PointerGesture> gesture_;
    std::optional<engine::Key> heldKey_;
    double resumeAt_ = 0;  // no new decision before this time
    // No card is picked up before the outcome of the last one let go has been seen.
    double outcomeSeenAt_ = 0;
    bool outcomeAfterGesture_ = false;
    // What tells one scene from the next, even a reload of the same one: an object of it.
    engine::Ref<engine::GameObject> sceneAnchor_;
    bool roundCounted_ = false;
    std::optional<Placement> placement_;
    Details details_ = Details::Closed;
    double detailsUntil_ = 0;
    int detailsThisRound_ = 0;
};

}  // namespace Bot
