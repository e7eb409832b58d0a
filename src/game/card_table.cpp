#include "game/card_table.h"

#include "engine/engine.h"

#include <algorithm>

void CardSpriteList::Add(std::string assetName) { entries_.push_back({std::move(assetName), std::nullopt, false}); }

void CardSpriteList::Add(engine::Sprite sprite) { entries_.push_back({std::string(), sprite, true}); }

void CardSpriteList::SetNumbered(std::string prefix, int digits) {
    prefix_ = std::move(prefix);
    digits_ = std::max(0, digits);
    numbered_ = true;
}

void CardSpriteList::SetPictures(const std::vector<std::string>& pictures) {
    const bool same = !numbered_ && pictures.size() == entries_.size() &&
                      std::equal(pictures.begin(), pictures.end(), entries_.begin(),
                                 [](const std::string& name, const Entry& entry) { return name == entry.assetName; });
    if (same) return;  // a new round of the same deck keeps the pictures it has read
    numbered_ = false;
    entries_.clear();
    entries_.reserve(pictures.size());
    for (const std::string& name : pictures) {
        Entry entry{name, std::nullopt, name.empty()};
        entry.isFile = !name.empty() && name.front() == '/';
        entries_.push_back(std::move(entry));
    }
}

bool CardSpriteList::HasNoPicture(int index) const {
    if (index < 0) return true;
    if (size_t(index) >= entries_.size() && !numbered_) return true;
    if (!At(index)) {
        const Entry& entry = entries_[size_t(index)];
        return entry.tried;
    }
    return false;
}

std::optional<engine::Sprite> CardSpriteList::At(int index) const {
    if (index < 0) return std::nullopt;
    if (size_t(index) >= entries_.size()) {
        if (!numbered_) return std::nullopt;
        while (entries_.size() <= size_t(index)) {
            std::string number = std::to_string(entries_.size());
            if (int(number.size()) < digits_) number.insert(0, size_t(digits_) - number.size(), '0');
            entries_.push_back({prefix_ + number, std::nullopt, false});
        }
    }
    Entry& entry = entries_[size_t(index)];
    if (!entry.tried && entry.isFile) {
        // A teacher's file is there or not: it never arrives later.
        entry.sprite = engine::Sprite::LoadFile(entry.assetName);
        entry.tried = true;
    } else if (!entry.tried) {
        entry.sprite = engine::Sprite::LoadShared(entry.assetName);
        // A picture still on its way is asked for again next time; one missing for good is not.
        entry.tried = entry.sprite || !engine::Textures::Pending(entry.assetName);
    }
    return entry.sprite;
}

bool CardSpriteList::Pending(int index) const {
    if (index < 0) return false;
    if (size_t(index) < entries_.size()) {
        const Entry& entry = entries_[size_t(index)];
        return !entry.sprite && !entry.assetName.empty() && engine::Textures::Pending(entry.assetName);
    }
    if (!numbered_) return false;
    std::string number = std::to_string(index);
    if (int(number.size()) < digits_) number.insert(0, size_t(digits_) - number.size(), '0');
    return engine::Textures::Pending(prefix_ + number);
}

float CardTable::TapSlop(const engine::Engine& engine) {
    return std::max(6.0f, 0.02f * float(std::min(engine.ScreenWidth(), engine.ScreenHeight())));
}
