#pragma once
// The detail screen's speaker button: reads the card's name and explanation aloud in Czech.
//
// A shipped deck's card has its clip, made at build time and named by the words it says
// (CardVoice::ClipName; a web page fetches it when the card's details open); any other card is
// spoken at run time by the platform's voice (engine::Speech), off the frame. Where neither can be
// had, or no sound device would play it, the button is hidden: it never offers a silence. A press
// reads from the start, a press while reading stops; closing the screen (the button switched off
// with it) stops too.
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/speech.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
}  // namespace engine

// What a card says, and where its clip is.
class CardVoice {
public:
    // The longest text spoken, in bytes (cut at a word): a deck's line can be a megabyte, and
    // the screen shows less than this (a minute of words).
    static constexpr size_t kMostBytes = 1000;
    // The name and the explanation as one text of sentences: "Name. Explanation." on one line.
    static std::string SpokenText(std::string_view name, std::string_view explanation);
    // The clip made for the text at build time: "voice/cards/" and 16 hex digits of its FNV-1a
    // hash (scripts/make_card_voices.py names the files alike).
    static std::string ClipName(std::string_view spokenText);
};

class ReadAloud : public engine::Component {
public:
    enum class Way { None, Clip, Spoken };

    engine::Ref<engine::Button> button;  // authored: its object is shown only while there is a way
    engine::Ref<engine::Image> icon;     // authored: the speaker, or the stop sign while reading
    std::string speakerPicture = "art/btn_speaker";
    std::string stopPicture = "art/btn_speaker_stop";

    // The card now on the screen: stops whatever reads and shows the button if it can be read.
    void Show(const std::string& name, const std::string& explanation);
    void StopReading();

    Way WayOfReading() const { return way_; }
    // Pressed and not yet silent again: speaking, waiting for the clip, or sounding.
    bool Reading() const { return wanted_; }
    const std::string& Text() const { return text_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPressed();
    void Play(const engine::AudioClip& clip);
    void PlayClip();
    void GiveUp(const std::string& why);
    void ShowButton();
    void ShowIcon(bool reading);
    engine::AudioSource* Source();

    Way way_ = Way::None;
    std::string text_;
    bool wanted_ = false;  // a press asked for the words and they have not finished
    bool sounding_ = false;
    const engine::AudioClip* clip_ = nullptr;  // Way::Clip: the loaded clip (kept for the run)
    std::unique_ptr<engine::AudioClip> made_;  // Way::Spoken: the words last spoken, for made_->name
    std::unique_ptr<engine::SpeechRequest> request_;
};
