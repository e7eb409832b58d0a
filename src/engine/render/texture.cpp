#include "engine/render/texture.h"

#include "engine/log.h"
#include "engine/resources.h"

#include <stb/stb_image.h>

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct Store {
    // unique_ptr so that pointers handed out by Get stay valid while the store grows.
    std::vector<std::unique_ptr<TextureData>> textures;
    std::unordered_map<std::string, TextureId> byPath;
    // Survives Reset: a renderer that uploaded an id before must see the id's new texture as new.
    uint64_t nextVersion = 2;

    Store() { AddWhite(); }
    void AddWhite() {
        auto white = std::make_unique<TextureData>();
        white->width = 1;
        white->height = 1;
        white->rgba = {255, 255, 255, 255};
        white->version = 1;
        textures.push_back(std::move(white));
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

bool ValidPixels(int width, int height, const std::vector<uint8_t>& rgba, std::string_view what) {
    if (width <= 0 || height <= 0 || size_t(width) > std::numeric_limits<size_t>::max() / 4 / size_t(height)) {
        Debug::LogError(std::string(what) + ": a texture needs a positive size, not " + std::to_string(width) + "x" +
                        std::to_string(height));
        return false;
    }
    if (rgba.size() != size_t(width) * size_t(height) * 4) {
        Debug::LogError(std::string(what) + ": " + std::to_string(width) + "x" + std::to_string(height) +
                        " RGBA pixels need " + std::to_string(size_t(width) * size_t(height) * 4) + " bytes, got " +
                        std::to_string(rgba.size()));
        return false;
    }
    return true;
}

std::string FileNameOf(std::string_view assetName) {
    std::string file(assetName);
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    return file;
}

}  // namespace

TextureId Textures::Create(int width, int height, std::vector<uint8_t> rgba) {
    if (!ValidPixels(width, height, rgba, "Textures::Create")) return kWhiteTexture;
    Store& store = TheStore();
    auto data = std::make_unique<TextureData>();
    data->width = width;
    data->height = height;
    data->rgba = std::move(rgba);
    data->version = store.nextVersion++;
    store.textures.push_back(std::move(data));
    return TextureId(store.textures.size() - 1);
}

void Textures::Update(TextureId id, int width, int height, std::vector<uint8_t> rgba) {
    Store& store = TheStore();
    if (id == kWhiteTexture || id >= store.textures.size()) {
        // The white texture is shared by everything untextured; changing it would recolour them all.
        Debug::LogError("Textures::Update: no texture " + std::to_string(id) + " can be changed");
        return;
    }
    if (!ValidPixels(width, height, rgba, "Textures::Update")) return;
    TextureData& data = *store.textures[id];
    data.width = width;
    data.height = height;
    data.rgba = std::move(rgba);
    data.version = store.nextVersion++;
}

uint8_t* Textures::PixelsToChange(TextureId id) {
    Store& store = TheStore();
    if (id == kWhiteTexture || id >= store.textures.size()) return nullptr;
    return store.textures[id]->rgba.data();
}

void Textures::Changed(TextureId id) {
    Store& store = TheStore();
    if (id == kWhiteTexture || id >= store.textures.size()) return;
    store.textures[id]->version = store.nextVersion++;
}

const TextureData* Textures::Get(TextureId id) {
    Store& store = TheStore();
    return id < store.textures.size() ? store.textures[id].get() : nullptr;
}

size_t Textures::Count() { return TheStore().textures.size(); }

void Textures::Reset() {
    Store& store = TheStore();
    store.textures.clear();
    store.byPath.clear();
    store.AddWhite();
}

std::optional<TextureId> Textures::Load(std::string_view assetName) {
    Store& store = TheStore();
    const std::string file = FileNameOf(assetName);
    const std::string path = Resources::PathOf(file);
    if (auto it = store.byPath.find(path); it != store.byPath.end()) return it->second;

    const auto bytes = Resources::ReadBytes(file);
    if (!bytes) {
        Debug::LogError("Cannot load the picture \"" + file + "\": there is no such file under " + Resources::Root());
        return std::nullopt;
    }
    if (bytes->size() > size_t(std::numeric_limits<int>::max())) {
        Debug::LogError("Cannot load the picture \"" + file + "\": the file is too large");
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), int(bytes->size()), &width, &height, &channels, 4);
    if (!pixels) {
        Debug::LogError("Cannot load the picture \"" + file + "\": " + stbi_failure_reason());
        return std::nullopt;
    }
    std::vector<uint8_t> rgba(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    const TextureId id = Create(width, height, std::move(rgba));
    store.byPath.emplace(path, id);
    return id;
}

std::optional<Sprite> Sprite::Load(std::string_view assetName, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) {
        Debug::LogError("Cannot make a sprite of \"" + std::string(assetName) + "\": pixels per unit must be positive");
        return std::nullopt;
    }
    const auto id = Textures::Load(assetName);
    if (!id) return std::nullopt;
    const TextureData* data = Textures::Get(*id);
    Sprite sprite;
    sprite.texture = *id;
    sprite.pixelRect = {0, 0, float(data->width), float(data->height)};
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

}  // namespace engine
