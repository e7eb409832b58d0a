#include "game/read_aloud.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/speech.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

// The text on one line, blanks run together.
std::string OneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::string CardVoice::SpokenText(std::string_view name, std::string_view explanation) {
    const std::string n = OneLine(name), e = OneLine(explanation);
    std::string text;
    if (n.empty() || e.empty())
        text = n.empty() ? e : n;
    else if (n.back() == '.' || n.back() == '!' || n.back() == '?')
        text = n + " " + e;
    else
        text = n + ". " + e;
    if (text.size() > kMostBytes) {
        // At the last blank before the limit, which never splits a letter.
        const size_t cut = text.rfind(' ', kMostBytes - 1);
        size_t end = cut != std::string::npos && cut > 0 ? cut : kMostBytes;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.resize(end);
    }
    return text;
}

std::string CardVoice::ClipName(std::string_view spokenText) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : spokenText) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("voice/cards/") + hex;
}

void ReadAloud::Awake() {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(this, &ReadAloud::OnPressed);
}

engine::AudioSource* ReadAloud::Source() { return GetComponent<engine::AudioSource>(); }

void ReadAloud::Show(const std::string& name, const std::string& explanation) {
    StopReading();
    const std::string text = CardVoice::SpokenText(name, explanation);
    if (text != text_) clip_ = nullptr;
    text_ = text;
    way_ = Way::None;
    // Nobody would hear it: no sound device (the silence the desktop falls back to), or nothing to say.
    if (!text_.empty() && GetEngine().Audio().Backend().HasDevice()) {
        const std::string clip = CardVoice::ClipName(text_);
        const std::string file = clip + ".ogg";
        std::error_code ec;
        // Asking whether it is on its way sends a web page for it.
        if (engine::Resources::IsPending(file) ||
            std::filesystem::is_regular_file(engine::Resources::PathOf(file), ec)) {
            if (!clip_) clip_ = engine::AudioClips::Load(clip);
            if (clip_) way_ = Way::Clip;
        }
        if (way_ == Way::None && engine::Speech::Voice()) way_ = Way::Spoken;
    }
    ShowButton();
}

void ReadAloud::StopReading() {
    request_.reset();
    if (engine::AudioSource* source = Source()) source->Stop();
    wanted_ = false;
    sounding_ = false;
    ShowIcon(false);
}

void ReadAloud::OnPressed() {
    if (wanted_) {
        StopReading();
        return;
    }
    if (way_ == Way::None) return;
    wanted_ = true;
    ShowIcon(true);
    if (way_ == Way::Clip) {
        if (clip_ && !clip_->arriving) PlayClip();
        return;  // else once the clip has come (Update)
    }
    if (made_ && made_->name == text_) {
        Play(*made_);
    } else if (engine::SpeechVoice* voice = engine::Speech::Voice()) {
        request_ = voice->Speak(text_, GetEngine().Audio().Backend().DeviceSampleRate());
    }
}

void ReadAloud::Update() {
    if (!wanted_) return;
    if (sounding_) {
        engine::AudioSource* source = Source();
        if (!source || !source->IsPlaying()) {
            wanted_ = sounding_ = false;
            ShowIcon(false);
        }
        return;
    }
    if (way_ == Way::Clip && clip_ && !clip_->arriving) {
        PlayClip();
    } else if (way_ == Way::Spoken && request_ && request_->Done()) {
        std::string error;
        std::optional<engine::SpokenSound> sound = request_->Take(error);
        request_.reset();
        if (engine::AudioSource* source = Source()) source->Stop();  // nothing may play the clip replaced
        made_ = sound ? engine::AudioClips::FromSamples(text_, std::move(sound->samples), sound->sampleRate) : nullptr;
        if (made_)
            Play(*made_);
        else
            GiveUp(error.empty() ? "no sound" : error);
    }
}

void ReadAloud::PlayClip() {
    // A streamed file that could not be had arrives as a clip of no sound.
    if (clip_->length <= 0)
        GiveUp("its clip " + clip_->name + " has no sound");
    else
        Play(*clip_);
}

void ReadAloud::GiveUp(const std::string& why) {
    // Never a button that stays silent: this card is not offered again.
    engine::Debug::LogWarning("The card cannot be read aloud: " + why);
    way_ = Way::None;
    StopReading();
    ShowButton();
}

void ReadAloud::Play(const engine::AudioClip& clip) {
    engine::AudioSource* source = Source();
    if (!source) return;
    source->clip = &clip;
    source->Play();
    sounding_ = source->IsPlaying();
    if (!sounding_) {
        wanted_ = false;
        ShowIcon(false);
    }
}

void ReadAloud::ShowButton() {
    if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(way_ != Way::None);
}

void ReadAloud::ShowIcon(bool reading) {
    if (engine::Image* image = icon.Get()) image->sprite = engine::Sprite::Load(reading ? stopPicture : speakerPicture);
}

void ReadAloud::OnDisable() { StopReading(); }

void ReadAloud::OnDestroy() {
    // No voice may go on naming the clip made here once it is freed.
    StopReading();
    made_.reset();
}
