// A teacher's own deck file, given for the run as `--deck` gives it, played by the bot from home
// to the play-again screen: the cards are the file's, a card with a picture beside the file shows
// it (PNG and SVG alike), and a card without one has no picture for good, so its face is made.
#include "bot/autoplay.h"
#include "engine/render/picture_file.h"
#include "engine/ui/graphic.h"
#include "game/app_texts.h"
#include "game/card.h"
#include "game/deck_catalog.h"
#include "game/game_over.h"
#include "game/order_checker.h"
#include "game/scene_names.h"
#include "platform/flavour.h"
#include "scenes/harness.h"
#include "scenes/round_screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace fs = std::filesystem;
using testing_support::GameApp;
using testing_support::PlayAgainShown;

namespace {

std::string SmallPng() {
    std::string png;
    std::vector<uint8_t> pixels(16 * 16 * 4, 180);
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &png, 16, 16, 4, pixels.data(), 16 * 4);
    return png;
}

// Twelve Roman cards; with pictures, every third has a PNG, every third an SVG, the rest none.
std::string RomeDeck(bool pictures) {
    const char* names[] = {"Založení Říma",    "Vyhnání králů",   "Zákon dvanácti desek", "Galové v Římě",
                           "Stavba Via Appia", "Konec Kartága",   "Smrt Caesara",         "Augustus císařem",
                           "Výbuch Vesuvu",    "Stavba Koloseum", "Hadriánův val",        "Pád západní říše"};
    const int years[] = {-753, -509, -451, -390, -312, -146, -44, -27, 79, 80, 122, 476};
    std::string text =
        pictures ? "nazev,rok,skupina,vysvetleni,zdroj,obrazek\n" : "nazev,rok,skupina,vysvetleni,zdroj\n";
    for (int i = 0; i < 12; ++i) {
        text += std::string(names[i]) + "," + std::to_string(years[i]) +
                ",Starověký Řím,\"Stalo se to v Římě. Děti se o tom učí.\",Wikipedie: Řím";
        if (pictures) text += i % 3 == 0 ? ",most.png" : i % 3 == 1 ? ",hrad.svg" : ",";
        text += "\n";
    }
    return text;
}

TEST(TeacherDeck, TheBotPlaysATeachersDeckWithAndWithoutPicturesToThePlayAgainScreen) {
    for (const bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "with pictures" : "without pictures");
        GameApp::ResetRunState();
        testing_support::TempDir folder;
        std::ofstream(folder.Path() / "most.png", std::ios::binary) << SmallPng();
        std::ofstream(folder.Path() / "hrad.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 "
                                                     "10\"><rect width=\"10\" height=\"6\" fill=\"#c33\"/></svg>";
        std::ofstream(folder.Path() / "rim.csv", std::ios::binary) << RomeDeck(pictures);
        platform::InstallPictureDecoders();
        DeckCatalog::SetCommandLineDeck((folder.Path() / "rim.csv").string());

        GameApp app;
        app.Seed(11);
        app.SetDeviceDate({2026, 6, 1});
        Bot::Autoplay bot({.errorChance = 0.2f, .rounds = 1});
        app.Start();
        // Each card number as the cards showed it: its name, whether its own picture was on its
        // face, and whether it had none for good and showed a generated face.
        std::map<int, std::string> shownNames;
        std::set<int> withPicture, withoutPicture;
        bool playAgain = false;
        for (int frame = 0; frame < 60 * 240 && !playAgain; ++frame) {
            bot.BeforeFrame(app.Engine());
            app.Frames(1);
            for (Card* card : app.Engine().FindObjectsOfType<Card>()) {
                if (card->CardIndex < 0 || card->CardName.empty()) continue;
                shownNames[card->CardIndex] = card->CardName;
                const engine::Image* front = card->frontCardImage.Get();
                const engine::Transform* side = front ? front->GetTransform().Parent() : nullptr;
                const engine::Transform* pictureSlot = side ? side->GetChild(0) : nullptr;
                const engine::Image* picture =
                    pictureSlot ? pictureSlot->GetGameObject().GetComponent<engine::Image>() : nullptr;
                // A card without a picture of its own shows its group's generated face instead.
                if (picture && picture->sprite && !card->ShowsGeneratedFace()) withPicture.insert(card->CardIndex);
                if (card->HasNoPicture() && picture && picture->sprite && card->ShowsGeneratedFace())
                    withoutPicture.insert(card->CardIndex);
            }
            playAgain = PlayAgainShown(app);
        }
        ASSERT_TRUE(playAgain) << "the round did not reach the play-again screen";
        EXPECT_EQ(AppTexts::cardValues.size(), 12u);
        EXPECT_EQ(AppTexts::cardValues.front(), -753);
        ASSERT_GE(shownNames.size(), 6u);
        for (const auto& [number, name] : shownNames) EXPECT_EQ(name, AppTexts::cardNames[size_t(number)]);
        for (const auto& [number, name] : shownNames) {
            const bool named = pictures && number % 3 != 2;
            EXPECT_EQ(withPicture.count(number) == 1, named) << name;
            EXPECT_EQ(withoutPicture.count(number) == 1, !named) << name;
        }
        for (const auto& entry : app.Log().Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
        engine::PictureFiles::SetSvgRasteriser(nullptr);
    }
}

}  // namespace

namespace {

// The shipped deck with one group ticked: the round deals only that group's cards, and each shows
// the picture drawn for it, numbered by its place in the whole file, not in the choice.
TEST(TeacherDeck, AGroupOfTheShippedDeckDealsItsCardsWithTheirOwnPictures) {
    GameApp::ResetRunState();
    GameApp app;
    const std::optional<DeckEntry> shipped = DeckCatalog::Find("karty");
    ASSERT_TRUE(shipped);
    DeckChoice choice;
    choice.groups = {"Sport"};
    ASSERT_TRUE(DeckCatalog::Apply(choice, 5));
    std::map<std::string, int> placeInFile;
    for (size_t i = 0; i < shipped->checked.cards.size(); ++i) placeInFile[shipped->checked.cards[i].name] = int(i);

    app.Seed(3);
    app.SetDeviceDate({2026, 6, 1});
    app.Start(names::GameScene);
    app.Step(3.0);
    int seen = 0;
    for (Card* card : app.Engine().FindObjectsOfType<Card>()) {
        if (card->CardIndex < 0 || card->CardName.empty()) continue;
        ++seen;
        EXPECT_EQ(AppTexts::cardGroups[size_t(card->CardIndex)], "Sport") << card->CardName;
        ASSERT_EQ(placeInFile.count(card->CardName), 1u) << card->CardName;
        const std::optional<engine::Sprite> shown = card->GetCardSprite();
        char number[4];
        std::snprintf(number, sizeof number, "%03d", placeInFile[card->CardName]);
        const std::optional<engine::Sprite> drawn = engine::Sprite::LoadShared(std::string("art/cards/card_") + number);
        ASSERT_TRUE(shown && drawn) << card->CardName;
        EXPECT_EQ(shown->texture, drawn->texture) << card->CardName;
    }
    EXPECT_GE(seen, 6);  // the first card and the hand
}

}  // namespace
