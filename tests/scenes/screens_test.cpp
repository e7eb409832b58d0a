// The screens of the game as a player meets them: the music across scenes, the card detail
// screen, the play-again screen.
#include "engine/audio.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio_helpers.h"
#include "game/camera_movement.h"
#include "game/card.h"
#include "game/detail_canvas.h"
#include "game/order_checker.h"
#include "game/score_system.h"
#include "scenes/harness.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using testing_support::GameApp;

namespace {

const engine::SilentAudioBackend& Silent(GameApp& app) {
    return dynamic_cast<const engine::SilentAudioBackend&>(app.Engine().Audio().Backend());
}

// The voices playing the music loop right now.
int MusicVoices(GameApp& app) {
    int count = 0;
    for (const auto& [id, voice] : Silent(app).Voices())
        if (voice.clip && voice.clip->name == "music/music_loop") ++count;
    return count;
}

TEST(Screens, TheMusicPlaysOnFromHomeThroughTheGameAndBackWithOneInstance) {
    GameApp app;
    app.Start();
    app.Step(3.5);  // past the intro
    ASSERT_EQ(app.ActiveScene(), "1 Home");
    std::vector<AudioNotDestroyable*> music = app.Engine().FindObjectsOfType<AudioNotDestroyable>();
    ASSERT_EQ(music.size(), 1u);
    AudioNotDestroyable* first = music[0];
    EXPECT_EQ(MusicVoices(app), 1);

    app.Click("PlayButton");
    app.Frames(3);
    ASSERT_EQ(app.ActiveScene(), "2 Game");
    EXPECT_EQ(app.Engine().FindObjectsOfType<AudioNotDestroyable>(), std::vector<AudioNotDestroyable*>{first});
    EXPECT_EQ(MusicVoices(app), 1);
    const float inGame = first->curVolume;

    app.Click("BackButton");
    app.Step(1.0);
    ASSERT_EQ(app.ActiveScene(), "1 Home");
    EXPECT_EQ(app.Engine().FindObjectsOfType<AudioNotDestroyable>(), std::vector<AudioNotDestroyable*>{first});
    EXPECT_EQ(AudioNotDestroyable::audioInstance.Get(), first);
    EXPECT_EQ(MusicVoices(app), 1) << "one loop, never a second one over it";
    EXPECT_GT(first->curVolume, inGame) << "the fade went on, it did not start again";

    app.Step(3.0);
    EXPECT_EQ(first->curVolume, 1.0f);
    EXPECT_EQ(MusicVoices(app), 1);
}

// ---- a round in the game scene ---------------------------------------------------------------

class ScreensInARound : public ::testing::Test {
protected:
    GameApp app;

    void SetUp() override {
        app.Seed(11);
        app.SetDeviceDate({2026, 6, 1});
        app.Start("2 Game");
        app.Step(3.0);  // the deal
        ASSERT_EQ(HandCards().size(), 5u);
    }

    OrderChecker& Row() { return *app.Find("OrderChecker")->GetComponent<OrderChecker>(); }
    std::vector<Card*> ChildCards(engine::Transform& parent) {
        std::vector<Card*> cards;
        for (int i = 0; i < parent.ChildCount(); ++i)
            if (Card* c = parent.GetChild(i)->GetGameObject().GetComponent<Card>()) cards.push_back(c);
        return cards;
    }
    std::vector<Card*> HandCards() { return ChildCards(app.Find("Hand")->GetTransform()); }
    std::vector<Card*> RowCards() { return ChildCards(*Row().RowContainer()); }
    engine::GameObject& Panel() { return app.Find("Canvas_CardInfo")->GetTransform().GetChild(0)->GetGameObject(); }
    DetailCanvas& Details() { return *app.Find("Canvas_CardInfo")->GetComponent<DetailCanvas>(); }
    // The detail screen's labels, as the screen links them (cards have labels of the same names).
    std::string Shown(engine::Ref<engine::Text> DetailCanvas::*label) { return (Details().*label)->text; }
    std::string Label(const std::string& name) { return app.Find(name)->GetComponent<engine::Text>()->text; }
    bool Interactable(const std::string& name) { return app.Find(name)->GetComponent<engine::Button>()->interactable; }
    void PressInfoOf(Card& card) {
        engine::Transform* info = card.GetTransform().Find("Info");
        ASSERT_NE(info, nullptr);
        app.ClickAt(app.ScreenPointOf(info->GetGameObject()));
    }
    void WaitUntilTheRowIsFree() {
        for (int i = 0; i < 600 && Row().isInMovement; ++i) app.Frames(1);
        app.Step(0.4);  // the hand re-fans
    }

    // Drags the first hand card over the gap where its year belongs, holds it there until the
    // card has caught up with the pointer and the cursor shows, and lets go; the judging is
    // still under way when this returns.
    void PlaceFirstHandCardRightly() {
        Card& card = *HandCards().front();
        const std::vector<Card*> row = RowCards();
        size_t after = 0;
        while (after + 2 < row.size() && row[after + 1]->CardValue <= card.CardValue) ++after;
        const engine::Vector3 left = row[after]->GetTransform().Position();
        const engine::Vector3 right = row[after + 1]->GetTransform().Position();
        const engine::Vector2 from = app.ScreenPointOf(card.GetGameObject());
        const engine::Vector2 to = app.ScreenPointOf((left + right) * 0.5f);
        app.PointerDown(from);
        for (int i = 1; i <= 20; ++i) app.PointerMove(from + (to - from) * (float(i) / 20.0f));
        for (int i = 0; i < 60; ++i) app.PointerMove(to);
        app.PointerUp(to);
    }
};

TEST_F(ScreensInARound, TheDetailScreenOfAHandCardKeepsItsYearAndBrowsesTheHand) {
    std::vector<Card*> hand = HandCards();
    ASSERT_FALSE(Panel().ActiveSelf());
    PressInfoOf(*hand[0]);
    ASSERT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Shown(&DetailCanvas::cardName), hand[0]->CardName);
    EXPECT_EQ(Shown(&DetailCanvas::detailInfo), hand[0]->CardExplanation);
    EXPECT_EQ(Shown(&DetailCanvas::resource), hand[0]->CardResource);
    EXPECT_EQ(Shown(&DetailCanvas::value), "");
    EXPECT_EQ(Shown(&DetailCanvas::yearsAgo), "");
    EXPECT_EQ(hand[0]->cardState, Card::CardState::InHand) << "the press went to the button, not the card";
    // The first child: "next" would go before it.
    EXPECT_TRUE(Interactable("PreviousButton"));
    EXPECT_FALSE(Interactable("NextButton"));

    for (size_t i = 1; i < hand.size(); ++i) {
        app.Click("PreviousButton");
        EXPECT_EQ(Shown(&DetailCanvas::cardName), hand[i]->CardName);
        EXPECT_EQ(Shown(&DetailCanvas::value), "");
    }
    EXPECT_FALSE(Interactable("PreviousButton")) << "the hand's last child";
    EXPECT_TRUE(Interactable("NextButton"));
    app.Click("PreviousButton");
    EXPECT_EQ(Shown(&DetailCanvas::cardName), hand.back()->CardName) << "a disabled button does nothing";

    app.Click("CloseButton");
    EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(ScreensInARound, TheDetailScreenShowsTheCardsOwnPictureAsItsFileHoldsIt) {
    Card& card = *HandCards()[0];
    PressInfoOf(card);
    ASSERT_TRUE(Panel().ActiveSelf());
    const std::optional<engine::Sprite>& shown = Details().detailImage->sprite;
    ASSERT_TRUE(shown.has_value());
    EXPECT_NE(shown->hold, nullptr) << "the deck's pictures are shared, and held while shown";
    EXPECT_EQ(shown->texture, card.GetCardSprite()->texture);

    std::string file = std::to_string(card.CardIndex);
    file = "art/cards/card_" + std::string(file.size() < 3 ? 3 - file.size() : 0, '0') + file + ".png";
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(engine::Resources::PathOf(file).c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << file;
    const std::vector<uint8_t> decoded(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    const engine::TextureData* data = engine::Textures::Get(shown->texture);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->width, width);
    EXPECT_EQ(data->height, height);
    EXPECT_TRUE(data->rgba == decoded) << "the picture at the size and sharpness of its file";
}

TEST_F(ScreensInARound, TheDetailScreenOfAPlacedCardShowsItsYearOnOneLine) {
    Card& first = *app.Find("Card0")->GetComponent<Card>();
    ASSERT_EQ(first.cardState, Card::CardState::Placed);
    PressInfoOf(first);
    ASSERT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Shown(&DetailCanvas::cardName), first.CardName);
    EXPECT_EQ(Shown(&DetailCanvas::value), std::to_string(first.CardValue));
    const std::string yearsAgo = Shown(&DetailCanvas::yearsAgo);
    EXPECT_EQ(yearsAgo.find('\n'), std::string::npos);
    EXPECT_EQ(yearsAgo, "(PŘED " + std::to_string(2026 - first.CardValue) + " LETY)");
    // The only card between the markers: nowhere to browse.
    EXPECT_FALSE(Interactable("PreviousButton"));
    EXPECT_FALSE(Interactable("NextButton"));
}

TEST_F(ScreensInARound, ThePlayAgainScreenComesAfterTheCameraMoveWithBothScoresAndLeadsToAFreshRound) {
    ScoreConstants::lastHighscore = 40;  // an earlier round's
    engine::GameObject& screen =
        app.Find("Canvas_GameOver&Back")->GetTransform().Find("PlayAgainScreen")->GetGameObject();
    CameraMovement& move = *app.Find("Main Camera")->GetComponent<CameraMovement>();
    for (int placed = 0; placed < 12 && !HandCards().empty(); ++placed) {
        EXPECT_FALSE(screen.ActiveSelf());
        PlaceFirstHandCardRightly();
        if (!HandCards().empty()) WaitUntilTheRowIsFree();
    }
    ASSERT_TRUE(HandCards().empty());
    bool sawTheMove = false;
    for (int frame = 0; frame < 600 && !screen.ActiveSelf(); ++frame) {
        sawTheMove = sawTheMove || move.isMoving;
        EXPECT_FALSE(app.Log().Contains("Hura! Konec kola!"));
        app.Frames(1);
    }
    ASSERT_TRUE(screen.ActiveSelf());
    EXPECT_TRUE(sawTheMove);
    EXPECT_FALSE(move.isMoving) << "shown once the move has ended";
    EXPECT_TRUE(app.Log().Contains("Hura! Konec kola!"));

    const int score = app.Find("Canvas_Score")->GetComponent<ScoreSystem>()->currentScore;
    EXPECT_GT(score, 40);
    EXPECT_EQ(Label("RoundScore"), std::to_string(score));
    EXPECT_EQ(Label("NewRecord"), "Nový rekord!") << "this round beat the earlier best";
    EXPECT_EQ(app.Find("BestScoreColumn"), nullptr) << "in place of the earlier best";

    engine::Ref<OrderChecker> oldRow = &Row();
    app.Click("PlayAgainButton");
    EXPECT_TRUE(app.Log().Contains("Kliknuto na Play Again"));
    app.Step(0.3);
    EXPECT_TRUE(oldRow) << "the fade comes first";
    app.Step(0.3);
    EXPECT_FALSE(oldRow) << "a fresh round replaced the old one";
    EXPECT_EQ(app.ActiveScene(), "2 Game");
    EXPECT_EQ(app.Find("Canvas_Score")->GetComponent<ScoreSystem>()->currentScore, 0);
    EXPECT_EQ(ScoreConstants::lastHighscore, score);
    app.Step(3.0);
    EXPECT_EQ(HandCards().size(), 5u);
    EXPECT_EQ(app.Find("PlayAgainScreen"), nullptr) << "hidden again in the new round";
}

// The deck's pictures on their way, as a web page streams them: the build's assets, but the card
// pictures arrive only when the test delivers them.
class StreamedPictures : public ::testing::Test, public engine::AssetStream {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        shipped = engine::Resources::Root();
        const fs::path root = scratch.Path();
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "art") fs::create_symlink(entry.path(), root / entry.path().filename());
        fs::create_directories(root / "art/cards");
        for (const auto& entry : fs::directory_iterator(fs::path(shipped) / "art"))
            if (entry.path().filename() != "cards")
                fs::create_symlink(entry.path(), root / "art" / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(fs::path(shipped) / "art/cards"))
            onTheWay.insert("art/cards/" + entry.path().filename().string());
        engine::Resources::SetRoot(root.string());
        engine::Resources::SetStream(this);
    }
    void TearDown() override {
        engine::Resources::SetStream(nullptr);
        engine::Resources::SetRoot(shipped);
    }
    bool Pending(std::string_view relativePath) override {
        asked.emplace(relativePath);
        return onTheWay.count(std::string(relativePath)) > 0;
    }
    static std::string PictureOf(const Card& card) {
        std::string number = std::to_string(card.CardIndex);
        return "art/cards/card_" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number + ".png";
    }
    void Deliver(const std::string& file) {
        std::filesystem::create_symlink(std::filesystem::path(shipped) / file, scratch.Path() / file);
        onTheWay.erase(file);
        engine::Resources::Arrived(file);
    }
    // The picture and the name on the card's front, as FillFaces puts them.
    static engine::Image* FrontPicture(Card& card) {
        return card.frontCardImage->GetTransform().Parent()->GetChild(0)->GetGameObject().GetComponent<engine::Image>();
    }
    static engine::Text* FrontName(Card& card) {
        return card.frontCardImage->GetTransform().Parent()->GetChild(1)->GetGameObject().GetComponent<engine::Text>();
    }

    std::string shipped;
    testing_support::TempDir scratch;
    std::set<std::string> onTheWay;
    std::set<std::string> asked;
    engine::CaptureSink logLines;
};

TEST_F(StreamedPictures, ACardDealtBeforeItsPictureShowsItsNameAndTakesThePictureWhenItArrives) {
    GameApp app;
    app.Seed(11);
    app.Start("2 Game");
    app.Step(3.0);  // the deal
    engine::GameObject* hand = app.Find("Hand");
    ASSERT_NE(hand, nullptr);
    std::vector<Card*> cards;
    for (int i = 0; i < hand->GetTransform().ChildCount(); ++i)
        if (Card* card = hand->GetTransform().GetChild(i)->GetGameObject().GetComponent<Card>()) cards.push_back(card);
    ASSERT_GE(cards.size(), 2u);
    for (Card* card : cards) {
        EXPECT_FALSE(FrontPicture(*card)->sprite.has_value()) << card->CardName;
        EXPECT_EQ(FrontName(*card)->text, card->CardName);
        EXPECT_FALSE(card->CardName.empty());
        EXPECT_EQ(asked.count(PictureOf(*card)), 1u) << "the card asked for its picture";
    }
    EXPECT_FALSE(logLines.ContainsPart("Cannot load the picture")) << "a picture on its way is no fault";

    Deliver(PictureOf(*cards[0]));
    app.Frames(1);
    ASSERT_TRUE(FrontPicture(*cards[0])->sprite.has_value()) << "the picture is put in when it arrives";
    EXPECT_EQ(FrontPicture(*cards[0])->sprite->texture, cards[0]->GetCardSprite()->texture);
    EXPECT_FALSE(FrontPicture(*cards[1])->sprite.has_value()) << "the others still wait for theirs";
}

}  // namespace
