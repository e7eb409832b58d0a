// Every picture and sound the game ships must be in the build's asset folder and decode: a card
// without its picture shows an empty window, a clip that does not decode plays silence.
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "game/app_texts.h"
#include "game/card_face.h"
#include "game/csv_loader.h"
#include "game/round/deck_check.h"

#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_image.h>
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

size_t DeckSize() {
    AppTexts::Reset();
    {
        engine::Engine engine;
        engine.CreateObject("CSVLoader").AddComponent<CSVLoader>();
    }
    const size_t size = AppTexts::cardValues.size();
    AppTexts::Reset();
    return size;
}

// Each shipped deck and the folder of its pictures, card_NNN.png by the card's place in the file.
struct ShippedDeckArt {
    const char* deck;
    const char* pictures;
};
constexpr ShippedDeckArt kShippedArt[] = {{"karty", "art/cards/card_"}, {"ceske_zeme", "art/cards_cz/card_"}};

size_t CardsIn(const char* deck) {
    if (std::string_view(deck) == "karty") return DeckSize();  // as the game's loader reads it
    const auto text = engine::Resources::LoadText(deck);
    return text ? RoundModel::CheckDeck(*text).cards.size() : 0;
}

std::string CardPicture(const char* prefix, size_t card) {
    char number[8];
    std::snprintf(number, sizeof number, "%03zu", card);
    return std::string(prefix) + number + ".png";
}

TEST(CardPictures, EveryCardHasItsOwnPictureAndNoPictureIsLeftOver) {
    for (const ShippedDeckArt& art : kShippedArt) {
        SCOPED_TRACE(art.deck);
        const size_t cards = CardsIn(art.deck);
        ASSERT_GT(cards, 0u) << "the deck did not load from " << engine::Resources::Root();
        std::set<size_t> looks;
        for (size_t card = 0; card < cards; ++card) {
            const std::string file = CardPicture(art.pictures, card);
            const auto bytes = engine::Resources::ReadBytes(file);
            ASSERT_TRUE(bytes) << file << " is missing";
            int width = 0, height = 0, channels = 0;
            stbi_uc* pixels = stbi_load_from_memory(bytes->data(), int(bytes->size()), &width, &height, &channels, 4);
            ASSERT_NE(pixels, nullptr) << file << ": " << stbi_failure_reason();
            const std::string image(reinterpret_cast<const char*>(pixels), size_t(width) * size_t(height) * 4);
            stbi_image_free(pixels);
            EXPECT_EQ(width, 256) << file;
            EXPECT_EQ(height, 256) << file;
            // Two cards with the very same picture could not be told apart.
            EXPECT_TRUE(looks.insert(std::hash<std::string>{}(image)).second)
                << file << " repeats another card's picture";
        }
        // A picture beyond the deck means the pictures were made for a different deck.
        EXPECT_FALSE(engine::Resources::ReadBytes(CardPicture(art.pictures, cards)))
            << CardPicture(art.pictures, cards) << " has no card";
    }
}

// A card without a picture of its own shows its group's face: one for every group the faces are
// kept for, each a 256 x 256 picture like a card's, and each looking different.
TEST(CardPictures, EveryGeneratedFaceIsThereAndDiffersFromTheOthers) {
    const size_t faces = GeneratedFaceGroups().size();
    std::set<size_t> looks;
    for (size_t face = 0; face < faces; ++face) {
        const std::string file = GeneratedFaceAsset(int(face)) + ".png";
        const auto bytes = engine::Resources::ReadBytes(file);
        ASSERT_TRUE(bytes) << file << " is missing";
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(bytes->data(), int(bytes->size()), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << file << ": " << stbi_failure_reason();
        const std::string image(reinterpret_cast<const char*>(pixels), size_t(width) * size_t(height) * 4);
        stbi_image_free(pixels);
        EXPECT_EQ(width, 256) << file;
        EXPECT_EQ(height, 256) << file;
        EXPECT_TRUE(looks.insert(std::hash<std::string>{}(image)).second) << file << " repeats another face";
    }
    EXPECT_FALSE(engine::Resources::ReadBytes(GeneratedFaceAsset(int(faces)) + ".png")) << "a face no group has";
}

// Pictures past the texture store's budget are refused unread; every picture the game ships,
// the vector drawings rendered at their own size among them, lies well inside it.
TEST(ShippedPictures, EveryOneFitsThePictureBudgetWithRoomToSpare) {
    const std::filesystem::path root = engine::Resources::Root();
    size_t pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".png") continue;
        const std::string file = std::filesystem::relative(entry.path(), root).string();
        const auto bytes = engine::Resources::ReadBytes(file);
        ASSERT_TRUE(bytes) << file;
        int width = 0, height = 0, channels = 0;
        ASSERT_TRUE(stbi_info_from_memory(bytes->data(), int(bytes->size()), &width, &height, &channels)) << file;
        EXPECT_LE(2 * width, engine::Textures::kMaxPictureSide) << file;
        EXPECT_LE(2 * height, engine::Textures::kMaxPictureSide) << file;
        EXPECT_LE(4 * size_t(width) * size_t(height), engine::Textures::kMaxPicturePixels) << file;
        ++pictures;
    }
    EXPECT_GT(pictures, 100u) << "the pictures were not found under " << root;
}

struct Clip {
    std::string file;
    double minSeconds;
    double maxSeconds;
};

std::vector<Clip> ShippedClips() {
    std::vector<Clip> clips;
    char name[40];
    // Spoken praise and comfort: a short phrase, said while the card settles.
    for (int i = 0; i < 13; ++i) {
        std::snprintf(name, sizeof name, "voice/success_%02d.ogg", i);
        clips.push_back({name, 0.3, 4.0});
    }
    for (int i = 0; i < 7; ++i) {
        std::snprintf(name, sizeof name, "voice/fail_%02d.ogg", i);
        clips.push_back({name, 0.3, 4.0});
    }
    for (const char* effect : {"card_taken", "card_to_hand", "card_to_table", "deal_start", "correct", "wrong",
                               "cursor_click", "button_click", "fanfare", "jingle"})
        clips.push_back({std::string("sfx/") + effect + ".ogg", 0.02, 6.0});
    clips.push_back({"music/music_loop.ogg", 30.0, 600.0});
    return clips;
}

void PrintTo(const Clip& clip, std::ostream* out) { *out << clip.file; }

class ShippedSound : public ::testing::TestWithParam<Clip> {};

TEST_P(ShippedSound, DecodesToAudibleSoundOfAPlausibleLength) {
    const Clip& clip = GetParam();
    const auto bytes = engine::Resources::ReadBytes(clip.file);
    ASSERT_TRUE(bytes) << clip.file << " is missing under " << engine::Resources::Root();
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes->data(), int(bytes->size()), &channels, &rate, &samples);
    ASSERT_GT(frames, 0) << clip.file << " does not decode as Ogg Vorbis";
    int peak = 0;
    for (long i = 0; i < long(frames) * channels; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    std::free(samples);
    ASSERT_GT(rate, 0);
    const double seconds = double(frames) / rate;
    EXPECT_GE(seconds, clip.minSeconds) << clip.file;
    EXPECT_LE(seconds, clip.maxSeconds) << clip.file;
    EXPECT_GT(peak, 32768 / 100) << clip.file << " is silent";
}

std::string ClipName(const ::testing::TestParamInfo<Clip>& info) {
    std::string name = info.param.file.substr(0, info.param.file.size() - 4);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedSound, ::testing::ValuesIn(ShippedClips()), ClipName);

}  // namespace
