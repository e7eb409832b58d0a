// The shipped cards read aloud: every card of every shipped deck, as the game reads the deck, has
// the clip the details screen's speaker plays, and the clip holds the whole of its words.
#include "engine/audio.h"
#include "engine/resources.h"
#include "game/read_aloud.h"
#include "game/round/deck_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

TEST(CardVoices, EveryCardOfTheShippedDecksHasAMonoClipAsLongAsItsWords) {
    std::set<std::string> clips;
    size_t cards = 0;
    for (const char* deck : {"karty.csv", "ceske_zeme.csv"}) {
        SCOPED_TRACE(deck);
        const std::optional<std::string> text = engine::Resources::LoadText(deck);
        ASSERT_TRUE(text.has_value());
        const RoundModel::CheckedDeck checked = RoundModel::CheckDeck(*text);
        ASSERT_TRUE(checked.Playable()) << checked.refusal;
        for (const RoundModel::CardRecord& card : checked.cards) {
            const std::string words = CardVoice::SpokenText(card.name, card.explanation);
            const std::string clip = CardVoice::ClipName(words);
            std::string error;
            const auto read = engine::AudioClips::ReadOggVorbis(engine::Resources::PathOf(clip + ".ogg"), error);
            ASSERT_NE(read, nullptr) << card.name << ": " << clip << ": " << error;
            EXPECT_EQ(read->channels, 1) << card.name;
            EXPECT_EQ(read->sampleRate, 16000) << card.name;
            // Czech at 150 words a minute is some 12 to 16 letters a second: a clip cut short, or
            // one of other words, falls outside this.
            const double lettersPerSecond = double(words.size()) / read->length;
            EXPECT_GT(lettersPerSecond, 8.0) << card.name << ": " << read->length << " s";
            EXPECT_LT(lettersPerSecond, 30.0) << card.name << ": " << read->length << " s";
            clips.insert(clip);
            ++cards;
        }
    }
    EXPECT_GT(cards, 300u);
    // The build's index names one clip for every card, and no clip lies there for no card.
    std::ifstream index(engine::Resources::PathOf("voice/cards/index.txt"));
    ASSERT_TRUE(index.good());
    size_t lines = 0;
    for (std::string line; std::getline(index, line);) {
        std::istringstream fields(line);
        std::string hash;
        fields >> hash;
        EXPECT_EQ(clips.count("voice/cards/" + hash), 1u) << line;
        ++lines;
    }
    EXPECT_EQ(lines, cards);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::PathOf("voice/cards")))
        files += entry.path().extension() == ".ogg";
    EXPECT_EQ(files, clips.size());
}

// What a card says: its name and explanation as sentences on one line, a long one cut at a word.
TEST(CardVoices, TheSpokenTextJoinsNameAndExplanationAsSentences) {
    struct Case {
        std::string name, explanation, spoken;
    } cases[] = {
        {"Vznik republiky", "Byla vyhlášena\nrepublika.", "Vznik republiky. Byla vyhlášena republika."},
        {"Konec války!", "Mír.", "Konec války! Mír."},
        {"  Jen jméno ", "", "Jen jméno"},
        {"", "Jen výklad.", "Jen výklad."},
        {"", " \n ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CardVoice::SpokenText(c.name, c.explanation), c.spoken) << c.name;

    std::string longText;
    while (longText.size() < 3 * CardVoice::kMostBytes) longText += "Žluťoučký kůň ";
    const std::string cut = CardVoice::SpokenText("Dlouhá", longText);
    EXPECT_LE(cut.size(), CardVoice::kMostBytes);
    EXPECT_GT(cut.size(), CardVoice::kMostBytes - 20);
    EXPECT_TRUE(cut.ends_with("kůň")) << "cut at a word, never inside a letter: " << cut.substr(cut.size() - 8);
}

}  // namespace
