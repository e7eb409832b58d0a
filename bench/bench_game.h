#pragma once
// The real game scenes for the benchmarks: the program's asset folder, a deck of any size made
// up from the shipped one, and finding what a benchmark drives.
#include "engine/engine.h"
#include "engine/math.h"

#include <optional>
#include <string>

class Card;

namespace bench_support {

// Points the engine's resources at the build's assets and forgets the run-wide state.
void PrepareRun();
// A deck of `cards` events: the shipped deck's texts over and over, with years spread evenly
// over the time axis, handed to the game as if it had been read from its file.
void UseGeneratedDeck(int cards);
// A screen point where a press lands on the card itself (not on its info button).
std::optional<engine::Vector2> PressPointOn(engine::Engine& engine, const Card& card);
engine::Vector2 ScreenPointOf(engine::Vector3 world);

template <class T>
T* FindOn(engine::Engine& engine, const char* name) {
    engine::GameObject* object = engine.FindObject(name);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace bench_support
