// Reading a large generated deck the way the game does: file, parse, hand-over to AppTexts.
#include "engine/engine.h"
#include "engine/resources.h"
#include "game/app_texts.h"
#include "game/csv_loader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
std::string GeneratedDeck(int cards) {
    std::string text = "Název,Rok,Skupina,Vysvětlení,Zdroj\n";
    for (int i = 0; i < cards; ++i) {
        text += "\"Událost číslo " + std::to_string(i) + ", tak jak byla\"," + std::to_string(1900 + i % 126) +
                ",Svět,\"Co se stalo a proč na tom záleží.\\nDruhá věta, s čárkou.\",Encyklopedie dějin\n";
    }
    return text;
}

void BM_LoadDeck(benchmark::State& state) {
    const int cards = int(state.range(0));
    const auto folder = std::filesystem::temp_directory_path() / ("dejiny-bench-deck-" + std::to_string(cards));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "karty.csv", std::ios::binary) << GeneratedDeck(cards);
    engine::Resources::SetRoot(folder.string());

    engine::Engine engine;
    engine.SetSceneList({{"bench", [](engine::Scene&) {}}});
    engine.LoadScene(0);
    engine.Step(0);
    for (auto _ : state) {
        engine::GameObject& object = engine.CreateObject("Deck");
        object.AddComponent<CSVLoader>();
        if (AppTexts::cardNames.size() != size_t(cards)) state.SkipWithError("the deck did not load");
        state.PauseTiming();
        engine.Destroy(object);
        engine.Step(0);
        AppTexts::Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cards);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadDeck)->Arg(170)->Arg(10000)->Unit(benchmark::kMillisecond);
}  // namespace
