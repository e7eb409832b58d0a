// One headless frame of a busy scene: updates, routines, trigger overlaps and the draw list.
// N sprites, N/5 moving trigger areas and N/5 running routines; the cost should grow linearly.
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
using namespace engine;

// Drifts back and forth so that trigger overlaps start and end all the time.
class Drifter : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += Time::DeltaTime();
        Vector3 p = GetTransform().LocalPosition();
        p.x += std::sin(phase * 3.0f) * 0.05f;
        GetTransform().SetLocalPosition(p);
    }
    void OnTriggerEnter2D(Collider2D&) override { ++overlaps; }
    void OnTriggerExit2D(Collider2D&) override { --overlaps; }
    int overlaps = 0;
};

class Ticker : public Component {
public:
    int ticks = 0;
    void Start() override { StartRoutine(Tick()); }
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

void BuildScene(int objects) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 5;
    const int triggers = objects / 5;
    const int side = int(std::ceil(std::sqrt(double(objects))));
    for (int i = 0; i < objects; ++i) {
        GameObject& o = GameObject::Create("Sprite");
        o.GetTransform().SetLocalPosition({float(i % side) * 0.4f - 8, float(i / side) * 0.4f - 4.5f, 0});
        auto& sprite = o.AddComponent<SpriteRenderer>();
        sprite.sprite = Sprite{};
        sprite.size = Vector2(0.35f, 0.35f);
        sprite.sortingOrder = i % 7;
        if (i < triggers) {
            auto& box = o.AddComponent<BoxCollider2D>();
            box.isTrigger = true;
            box.size = {0.5f, 0.5f};
            o.AddComponent<Drifter>().phase = float(i);
        }
        if (i % 5 == 1) o.AddComponent<Ticker>();
    }
}

void BM_Frame(benchmark::State& state) {
    const int objects = int(state.range(0));
    Engine engine;
    engine.SetSceneList({{"bench", [objects](Scene&) { BuildScene(objects); }}});
    engine.LoadScene(0);
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["objects"] = objects;
    state.counters["routines"] = double(engine.RunningRoutineCount());
    state.counters["ns_per_object"] = benchmark::Counter(
        double(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
