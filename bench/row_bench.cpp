// One frame of "2 Game" with a long row: 100, 1,000 and 10,000 placed cards from a generated
// deck, with a hand card dragged to and fro over the row (its update, the trigger overlaps and
// the cursor they move), or the row itself dragged along (every card's line to the time axis
// redrawn each frame). The whole frame, draw list included; no device.
#include "bench_game.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "game/card.h"
#include "game/card_generator.h"
#include "game/order_checker.h"
#include "game/scene_names.h"
#include "scenes/scene_list.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using bench_support::FindOn;

constexpr double kFrame = 1.0 / 60.0;

// The game scene with `placed` cards in its row besides the first one, every glide and placing
// over, and the starting hand in place.
std::unique_ptr<engine::Engine> GameWithRow(int placed) {
    bench_support::PrepareRun();
    bench_support::UseGeneratedDeck(placed + 64);
    auto engine = std::make_unique<engine::Engine>();
    engine->SetScreenSize(1280, 720);
    engine->SetSceneList(Scenes::SceneList());
    engine->LoadScene(names::GameScene);
    for (int i = 0; i < 4 * 60; ++i) engine->Step(kFrame);  // the deal
    CardGenerator* dealer = FindOn<CardGenerator>(*engine, names::CardGenerator);
    OrderChecker* row = FindOn<OrderChecker>(*engine, names::OrderChecker);
    if (!dealer || !row) return nullptr;
    // Dealt straight into the row, as after correct placements, many a frame.
    const int perFrame = std::max(1, placed / 100);
    for (int dealt = 0; dealt < placed;) {
        for (int i = 0; i < perFrame && dealt < placed; ++i, ++dealt) dealer->GenerateCardToPlacedCards();
        engine->Step(kFrame);
    }
    for (int i = 0; i < 150; ++i) engine->Step(kFrame);  // every placing routine and glide ends
    return engine;
}

enum class Drag { HandCard, Row };

void RowFrame(benchmark::State& state, Drag drag) {
    const int placed = int(state.range(0));
    std::unique_ptr<engine::Engine> engine = GameWithRow(placed);
    if (!engine) {
        state.SkipWithError("the game scene has no row or dealer");
        return;
    }
    OrderChecker* row = FindOn<OrderChecker>(*engine, names::OrderChecker);
    engine::Transform* container = row->RowContainer();
    const int rowCards = container->ChildCount() - 2;

    // Press the card that is dragged: the first hand card, or a placed card of the row in view.
    Card* held = nullptr;
    if (drag == Drag::HandCard) {
        if (engine::GameObject* hand = engine->FindObject(names::Hand); hand && hand->GetTransform().ChildCount() > 0)
            held = hand->GetTransform().GetChild(0)->GetGameObject().GetComponent<Card>();
    } else {
        for (int i = 1; i + 1 < container->ChildCount() && !held; ++i) {
            Card* card = container->GetChild(i)->GetGameObject().GetComponent<Card>();
            if (card && bench_support::PressPointOn(*engine, *card)) held = card;
        }
    }
    const std::optional<engine::Vector2> press = held ? bench_support::PressPointOn(*engine, *held) : std::nullopt;
    if (!press) {
        state.SkipWithError("no card to press");
        return;
    }
    engine->Input().MouseMove(*press);
    engine->Input().MouseButton(0, true);
    engine->Step(kFrame);

    // To and fro over the middle of the screen at the row's height: the held card crosses a
    // gap every few frames, the row follows the pointer and stays within its bounds.
    const float rowY = bench_support::ScreenPointOf(row->GetTransform().Position()).y;
    const float middle = 640, reach = drag == Drag::HandCard ? 420.0f : 300.0f;
    long frame = 0;
    int cursorMoves = 0, lastCursor = row->cursorIdForNewPotentialCard;
    for (auto _ : state) {
        const float x = middle + reach * std::sin(float(frame) * 0.05f);
        engine->Input().MouseMove({x, drag == Drag::HandCard ? rowY : press->y});
        engine->Step(kFrame);
        if (row->cursorIdForNewPotentialCard != lastCursor) {
            ++cursorMoves;
            lastCursor = row->cursorIdForNewPotentialCard;
        }
        ++frame;
    }
    engine->Input().MouseButton(0, false);
    engine->Step(kFrame);

    state.counters["row_cards"] = rowCards;
    state.counters["world_items"] = engine->Render().LastFrameStats().worldItems;
    state.counters["cursor_moves"] = cursorMoves;
    engine.reset();
    bench_support::PrepareRun();
}

void BM_RowFrame_HandCardDragged(benchmark::State& state) { RowFrame(state, Drag::HandCard); }
void BM_RowFrame_RowDragged(benchmark::State& state) { RowFrame(state, Drag::Row); }

// A fixed number of frames: setting up a row of 10,000 cards takes far longer than the frames.
BENCHMARK(BM_RowFrame_HandCardDragged)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowFrame_RowDragged)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(120)->Unit(benchmark::kMicrosecond);

}  // namespace
