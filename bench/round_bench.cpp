// Whole rounds played by the autoplay bot from the home scene, headless on a fixed 1/60 s step:
// the wall time of a round and its frames per second against the game time it covers; and a
// soak of many rounds in a row, with the memory the process holds after round 10 and after the
// last one.
#include "bench_game.h"
#include "bot/autoplay.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "game/order_checker.h"
#include "game/scene_names.h"
#include "scenes/scene_list.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Played {
    long frames = 0;
    bool finished = false;
};

// Plays `rounds` rounds in a fresh engine; `onRoundStart` hears the number of each new round.
template <class OnRoundStart>
Played PlayRounds(uint32_t seed, int rounds, OnRoundStart onRoundStart) {
    auto engine = std::make_unique<engine::Engine>();
    engine->SetScreenSize(1280, 720);
    engine->SetSceneList(Scenes::SceneList());
    engine->Rng().Seed(seed);
    engine->SetDeviceDate(engine::CalendarDate{2026, 6, 1});
    engine->LoadScene(0);
    Bot::Autoplay bot({.rounds = rounds});
    Played played;
    const engine::GameObject* row = nullptr;
    int round = 0;
    const long limit = long(rounds) * 120L * 60L;
    while (!bot.Finished() && played.frames < limit) {
        bot.BeforeFrame(*engine);
        engine->Step(kFrame);
        ++played.frames;
        const engine::GameObject* now = engine->FindObject(names::OrderChecker);
        if (now && now != row) {
            row = now;
            onRoundStart(++round);
        }
    }
    played.finished = bot.Finished();
    return played;
}

void BM_BotRound(benchmark::State& state) {
    const uint32_t seed = uint32_t(state.range(0));
    long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::PrepareRun();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const Played played = PlayRounds(seed, 1, [](int) {});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += played.frames;
        if (!played.finished) state.SkipWithError("the bot did not finish its round");
    }
    const double gameSeconds = double(frames) * kFrame;
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["fps"] = double(frames) / seconds;
    state.counters["x_realtime"] = gameSeconds / seconds;
}
BENCHMARK(BM_BotRound)->Arg(1)->Arg(7)->Arg(42)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_SoakMemory(benchmark::State& state) {
    const int rounds = int(state.range(0));
    double atRound10 = 0, atEnd = 0;
    long frames = 0;
    for (auto _ : state) {
        bench_support::PrepareRun();
        const Played played = PlayRounds(99, rounds, [&](int round) {
            if (round == 10) atRound10 = ResidentMegabytes();
        });
        atEnd = ResidentMegabytes();
        frames = played.frames;
        if (!played.finished) state.SkipWithError("the bot did not finish its rounds");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // What the pictures and glyph pages kept for the run hold.
    double textureBytes = 0;
    for (size_t id = 0; id < engine::Textures::Count(); ++id)
        if (const engine::TextureData* data = engine::Textures::Get(engine::TextureId(id)))
            textureBytes += double(data->rgba.size());
    state.counters["textures"] = double(engine::Textures::Count());
    state.counters["texture_MB"] = textureBytes / (1024.0 * 1024.0);
    state.counters["rounds"] = rounds;
    state.counters["game_s"] = double(frames) * kFrame;
    state.counters["rss_round10_MB"] = atRound10;
    state.counters["rss_end_MB"] = atEnd;
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SoakMemory)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
