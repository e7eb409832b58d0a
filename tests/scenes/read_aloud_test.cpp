// The details screen's speaker: shown only where a voice can read the card (a shipped card's
// clip, a teacher's card spoken by espeak-ng) and a device would play it; a press reads, a press
// again stops, closing the screen stops; the larger-text choice grows the screen's words.
#include "game/read_aloud.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/speech.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/app_texts.h"
#include "game/button_keys.h"
#include "game/card.h"
#include "game/detail_canvas.h"
#include "game/scene_names.h"
#include "halvorn/options/comfort.h"
#include "platform/desktop/espeak_voice.h"
#include "scenes/harness.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using testing_support::GameApp;

namespace {

// The run's voice for one test, and none after it (the app, declared later, goes first).
struct VoiceForTheTest {
    explicit VoiceForTheTest(bool installed) {
        std::string error;
        if (installed) {
            auto voice = platform::EspeakVoice::Open("", error);
            EXPECT_NE(voice, nullptr) << error;
            engine::Speech::SetVoice(std::move(voice));
        }
    }
    ~VoiceForTheTest() { engine::Speech::SetVoice(nullptr); }
};

// A teacher's deck: none of its cards has a clip made at build time.
RoundModel::Deck TeachersDeck() {
    RoundModel::Deck deck;
    for (int i = 0; i < 12; ++i)
        deck.push_back(
            {.name = "Událost číslo " + std::to_string(i + 1),
             .year = 1500 + 20 * i,
             .group = "Dějiny",
             .explanation = "Tohle se stalo v roce " + std::to_string(1500 + 20 * i) + ". Žáci si to pamatují.",
             .source = "Učitelka",
             .picture = ""});
    return deck;
}

class ReadAloudInARound : public ::testing::Test {
protected:
    // The deck is put in before the scene starts: the dealer reads it as the round begins.
    void StartRound(bool teachersDeck) {
        GameApp::ResetRunState();
        if (teachersDeck) AppTexts::SetDeck(TeachersDeck(), "soubor:/ucitel/dejiny.csv");
        app = std::make_unique<GameApp>(Scenes::StartOptions{}, picture);
        app->Seed(11);
        app->SetDeviceDate({2026, 6, 1});
        app->Start(names::GameScene);
        app->Step(3.0);  // the deal
    }
    void TearDown() override {
        app.reset();
        GameApp::ResetRunState();
    }

    std::vector<Card*> HandCards() {
        std::vector<Card*> cards;
        engine::Transform& hand = app->Find("Hand")->GetTransform();
        for (int i = 0; i < hand.ChildCount(); ++i)
            if (Card* c = hand.GetChild(i)->GetGameObject().GetComponent<Card>()) cards.push_back(c);
        return cards;
    }
    DetailCanvas& Details() { return *app->Find(names::CardInfoCanvas)->GetComponent<DetailCanvas>(); }
    ReadAloud& Speaker() { return *Details().readAloud.Get(); }
    bool SpeakerShown() { return Speaker().GetGameObject().ActiveInHierarchy(); }
    void OpenDetailsOf(Card& card) {
        engine::Transform* info = card.GetTransform().Find("Info");
        ASSERT_NE(info, nullptr);
        app->ClickAt(app->ScreenPointOf(info->GetGameObject()));
        app->Frames(2);
        ASSERT_TRUE(Details().GetTransform().GetChild(0)->GetGameObject().ActiveInHierarchy());
    }
    void PressSpeaker() {
        app->ClickAt(app->ScreenCentreOf("ReadAloudButton"));
        app->Frames(1);
    }
    // What the speaker's voice plays now; null when silent.
    const engine::AudioClip* Sounding() {
        const auto& silent = dynamic_cast<const engine::SilentAudioBackend&>(app->Engine().Audio().Backend());
        const auto* source = Speaker().GetComponent<engine::AudioSource>();
        if (!source || !source->IsPlaying()) return nullptr;
        for (const auto& [id, voice] : silent.Voices())
            if (voice.clip == source->clip) return voice.clip;
        return nullptr;
    }
    // Frames go on until the words sound; speaking runs on a thread of its own, so real time
    // passes between the frames. Gives up after a long while, which only a fault reaches.
    const engine::AudioClip* WaitForTheWords() {
        for (int i = 0; i < 3000 && Speaker().Reading() && !Sounding(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            app->Frames(1);
        }
        return Sounding();
    }

    // With DEJINY_SCREENSHOT_DIR set, the screens are drawn and kept there, to be looked at.
    void Shoot(const std::string& name) {
        const char* dir = std::getenv("DEJINY_SCREENSHOT_DIR");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(app->SaveScreenshot((std::filesystem::path(dir) / name).string(), &error)) << error;
    }

    GameApp::Picture picture =
        std::getenv("DEJINY_SCREENSHOT_DIR") ? GameApp::Picture::Software : GameApp::Picture::None;
    std::unique_ptr<GameApp> app;
};

// Where the button stands, for every way a voice can or cannot be had.
TEST_F(ReadAloudInARound, TheSpeakerShowsOnlyWhereAVoiceCanReadTheCardAndADevicePlaysIt) {
    struct Case {
        const char* what;
        bool teachersDeck, voice, device;
        ReadAloud::Way way;
    } cases[] = {
        {"a shipped card reads its clip", false, false, true, ReadAloud::Way::Clip},
        {"a shipped card, voice or not, reads its clip", false, true, true, ReadAloud::Way::Clip},
        {"no sound device: nobody would hear it", false, true, false, ReadAloud::Way::None},
        {"a teacher's card is spoken", true, true, true, ReadAloud::Way::Spoken},
        {"a teacher's card without espeak-ng", true, false, true, ReadAloud::Way::None},
        {"a teacher's card without a device", true, true, false, ReadAloud::Way::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoiceForTheTest voice(c.voice);
        StartRound(c.teachersDeck);
        if (!c.device) app->Engine().Audio().SetBackend(std::make_unique<engine::SilentAudioBackend>(false));
        OpenDetailsOf(*HandCards().front());
        EXPECT_EQ(Speaker().WayOfReading(), c.way);
        EXPECT_EQ(SpeakerShown(), c.way != ReadAloud::Way::None);
        app.reset();
    }
    // Without espeak-ng's data there is no voice to install at all.
    const testing_support::TempDir empty;
    std::string error;
    EXPECT_EQ(platform::EspeakVoice::Open(empty.Path().string(), error), nullptr);
    EXPECT_NE(error, "");
}

// A shipped card: the press plays the clip of its words; again stops; again starts over; closing
// the screen stops it.
TEST_F(ReadAloudInARound, TheSpeakerPlaysTheShippedCardsClipAndStopsOnASecondPressAndOnClose) {
    StartRound(false);
    Card& card = *HandCards().front();
    OpenDetailsOf(card);
    ASSERT_TRUE(SpeakerShown());
    Shoot("details_speaker.png");
    PressSpeaker();
    Shoot("details_reading.png");
    const engine::AudioClip* clip = Sounding();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, CardVoice::ClipName(CardVoice::SpokenText(card.CardName, card.CardExplanation)));
    EXPECT_GT(clip->length, 3.0f);
    app->Step(1.0);
    PressSpeaker();
    EXPECT_EQ(Sounding(), nullptr) << "a second press stops";
    PressSpeaker();
    ASSERT_NE(Sounding(), nullptr);
    EXPECT_LT(Speaker().GetComponent<engine::AudioSource>()->PlaybackTime(), 0.1f) << "from the start again";
    app->Click("CloseButton");
    app->Frames(1);
    EXPECT_EQ(Sounding(), nullptr) << "closing the screen stops the voice";
    EXPECT_FALSE(Speaker().Reading());
}

// A web page's clip is asked for as the card's details open; one that cannot be had hides the
// speaker rather than leave it silent.
TEST_F(ReadAloudInARound, AStreamedClipIsAskedForAsTheDetailsOpenAndOneThatFailsHidesTheSpeaker) {
    struct Stream : engine::AssetStream {
        std::set<std::string, std::less<>> onTheWay;
        std::vector<std::string> asked;
        bool Pending(std::string_view path) override {
            asked.emplace_back(path);
            return onTheWay.count(path) > 0;
        }
    } stream;
    StartRound(true);  // a card with no clip in the build: its file is the stream's to bring
    Card& card = *HandCards().front();
    const std::string file = CardVoice::ClipName(CardVoice::SpokenText(card.CardName, card.CardExplanation)) + ".ogg";
    stream.onTheWay.insert(file);
    engine::Resources::SetStream(&stream);
    OpenDetailsOf(card);
    EXPECT_NE(std::find(stream.asked.begin(), stream.asked.end(), file), stream.asked.end());
    EXPECT_EQ(Speaker().WayOfReading(), ReadAloud::Way::Clip);
    PressSpeaker();
    EXPECT_TRUE(Speaker().Reading()) << "waiting for its clip";
    EXPECT_EQ(Sounding(), nullptr);
    // The download fails: the file is missing for good, which is told as an arrival.
    stream.onTheWay.clear();
    engine::Resources::Arrived(file);
    app->Frames(2);
    engine::Resources::SetStream(nullptr);
    EXPECT_FALSE(SpeakerShown());
    EXPECT_FALSE(Speaker().Reading());
}

// A teacher's card is spoken at run time into real samples, played through the game's audio,
// and the icon goes back once the words have ended.
TEST_F(ReadAloudInARound, ATeachersCardIsSpokenAtRunTimeIntoSoundThatPlaysToItsEnd) {
    const VoiceForTheTest voice(true);
    StartRound(true);
    Card& card = *HandCards().front();
    OpenDetailsOf(card);
    ASSERT_EQ(Speaker().WayOfReading(), ReadAloud::Way::Spoken);
    PressSpeaker();
    EXPECT_TRUE(Speaker().Reading());
    const engine::AudioClip* words = WaitForTheWords();
    ASSERT_NE(words, nullptr);
    ASSERT_FALSE(words->samples.empty());
    EXPECT_GT(words->length, 2.0f);
    const auto loudest = std::max_element(words->samples.begin(), words->samples.end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 1000) << "speech, not silence";
    app->Step(words->length + 0.5);
    EXPECT_EQ(Sounding(), nullptr);
    EXPECT_FALSE(Speaker().Reading()) << "the words ended: the speaker is ready again";
}

// What a teacher may write: characters espeak-ng cannot say, broken UTF-8, a text of 64 KiB,
// and a card changing while its words are being spoken. None crashes, hangs or plays the wrong
// card's words.
TEST_F(ReadAloudInARound, OddLongAndChangingTextsOfATeachersCardNeverCrashAndSpeakTheCardShown) {
    const VoiceForTheTest voice(true);
    StartRound(true);
    const std::vector<Card*> hand = HandCards();
    ASSERT_GE(hand.size(), 2u);
    Card& odd = *hand[0];
    std::string huge;
    while (huge.size() < 64 * 1024) huge += "Velmi dlouhé vyprávění \x01\x7f\xc3 o \xf0\x9f\x8f\xb0 hradu. ";
    odd.CardName = "Zvláštní <b>znaky</b> & \"uvozovky\"\t\xff";
    odd.CardExplanation = huge;
    Details().SetCardDetails(odd);
    app->Frames(1);
    ASSERT_TRUE(SpeakerShown());
    EXPECT_LE(Speaker().Text().size(), CardVoice::kMostBytes);
    PressSpeaker();
    // Another card while the first is being spoken: its words, never the first card's.
    Details().SetCardDetails(*hand[1]);
    app->Frames(1);
    EXPECT_FALSE(Speaker().Reading()) << "another card stops the reading";
    PressSpeaker();
    const engine::AudioClip* words = WaitForTheWords();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->name, CardVoice::SpokenText(hand[1]->CardName, hand[1]->CardExplanation));

    Details().SetCardDetails(odd);
    app->Frames(1);
    PressSpeaker();
    words = WaitForTheWords();
    ASSERT_NE(words, nullptr);
    EXPECT_GT(words->length, 30.0f) << "the long text is spoken up to its cut, not given up";
    app->Click("CloseButton");
    app->Frames(1);
    EXPECT_EQ(Sounding(), nullptr);
}

// What the synthesiser is given: text it can say, every odd byte a blank.
TEST(EspeakVoice, GivesTheSynthesiserOnlyTextItCanSay) {
    struct Case {
        std::string written, given;
    } cases[] = {
        {"Karel IV.", "Karel IV."},
        {"řádek\njiný\r\n\tdalší", "řádek jiný další"},
        {"zvonek\x07 a\x7f konec", "zvonek a konec"},
        {"půl\xc5 písmene", "půl písmene"},
        {"\xc0\xaf přes dlouhé", "přes dlouhé"},
        {"\xed\xa0\x80 náhradník", "náhradník"},
        {"hrad \xf0\x9f\x8f\xb0!", "hrad \xf0\x9f\x8f\xb0!"},
        {"konec uprostřed \xe2\x82", "konec uprostřed"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::EspeakVoice::Sayable(c.written), c.given) << c.written;
}

// Words made at the synthesiser's rate, played at the device's: as long, and the same shape.
TEST(EspeakVoice, CarriesTheWordsToTheDevicesRateKeepingTheirLengthAndShape) {
    const std::vector<int16_t> ramp = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
    struct Case {
        int from, to;
    } cases[] = {{22050, 44100}, {22050, 48000}, {48000, 22050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        const std::vector<int16_t> out = platform::EspeakVoice::Resampled(ramp, c.from, c.to);
        EXPECT_EQ(out.size(), ramp.size() * size_t(c.to) / size_t(c.from));
        // Every sample lies on the ramp, at its own time.
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], std::min(9000.0, 1000.0 * double(i) * c.from / c.to), 1.0) << i;
    }
    EXPECT_EQ(platform::EspeakVoice::Resampled(ramp, 22050, 22050), ramp);
    EXPECT_TRUE(platform::EspeakVoice::Resampled({}, 22050, 44100).empty());
}

// The speaker is one of the buttons Tab goes through, and Enter presses it.
TEST_F(ReadAloudInARound, TabReachesTheSpeakerAndEnterReadsTheCard) {
    StartRound(false);
    OpenDetailsOf(*HandCards().front());
    auto press = [&](engine::Key key) {
        app->Engine().Input().Key(key, true);
        app->Frames(1);
        app->Engine().Input().Key(key, false);
        app->Frames(1);
    };
    const engine::Selectable* speaker = Speaker().button.Get();
    for (int i = 0; i < 8 && app->Engine().Ui().Selected() != speaker; ++i) press(engine::Key::Tab);
    ASSERT_EQ(app->Engine().Ui().Selected(), speaker);
    Shoot("details_speaker_chosen_by_tab.png");
    EXPECT_GT(Speaker().GetTransform().LocalScale().x, 1.0f) << "the chosen button stands out";
    press(engine::Key::Return);
    EXPECT_NE(Sounding(), nullptr);
}

// The larger-text choice grows the screen's name and explanation, inside their boxes.
TEST_F(ReadAloudInARound, LargerTextGrowsTheDetailsNameAndExplanationWithinThePanel) {
    struct Shown {
        int name = 0, explanation = 0, longExplanation = 0;
        bool fits = true;
    };
    auto shown = [&](bool largeText) {
        Shown s;
        StartRound(false);
        // As the options menu's comfort panel sets it; the labels follow at once.
        Halvorn::Options::ComfortChoices choices;
        choices.largeText = largeText;
        Halvorn::Options::ComfortSettings::SetCurrent(choices);
        Card& card = *HandCards().front();
        card.CardName = "Krátké jméno";
        card.CardExplanation = "Krátký výklad.";
        Details().SetCardDetails(card);
        app->Frames(2);
        Shoot(largeText ? "details_large_text.png" : "details_normal_text.png");
        engine::Text& name = *Details().cardName.Get();
        engine::Text& explanation = *Details().detailInfo.Get();
        s.name = name.CurrentLayout().fontSize;
        s.explanation = explanation.CurrentLayout().fontSize;
        s.fits = name.CurrentLayout().fits && explanation.CurrentLayout().fits;
        std::string longText;
        while (longText.size() < 450) longText += "Dlouhé vysvětlení toho, co se tehdy stalo. ";
        card.CardExplanation = longText;
        Details().SetCardDetails(card);
        app->Frames(2);
        s.longExplanation = explanation.CurrentLayout().fontSize;
        Shoot(largeText ? "details_large_long_text.png" : "details_normal_long_text.png");
        s.fits = s.fits && explanation.CurrentLayout().fits;
        app.reset();
        return s;
    };
    const Shown normal = shown(false);
    const Shown large = shown(true);
    Halvorn::Options::ComfortSettings::SetCurrent({});
    EXPECT_TRUE(normal.fits) << normal.name << " " << normal.explanation << " " << normal.longExplanation;
    EXPECT_TRUE(large.fits) << "larger words still fit the panel";
    EXPECT_GE(large.name, normal.name * 6 / 5) << normal.name << " -> " << large.name;
    EXPECT_GE(large.explanation, normal.explanation * 6 / 5) << normal.explanation << " -> " << large.explanation;
    EXPECT_GE(large.longExplanation, normal.longExplanation);
}

}  // namespace
