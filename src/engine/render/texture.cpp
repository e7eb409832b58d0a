#include "engine/render/texture.h"

#include "engine/log.h"
#include "engine/render/picture_file.h"
#include "engine/resources.h"

#include <stb/stb_image.h>

#include <limits>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// A picture loaded with LoadShared while the store may free it.
struct SharedPicture {
    std::string path;
    std::weak_ptr<const TextureHold> hold;  // the live hold, when something holds the picture
    std::list<TextureId>::iterator idleAt;  // its place in Store::idle while idle
    size_t idleBytes = 0;                   // its pixels as it went idle
    bool idle = false;
};

struct Store {
    // unique_ptr so that pointers handed out by Get stay valid while the store grows; null for
    // a freed texture, whose id waits in freeIds for a new one.
    std::vector<std::unique_ptr<TextureData>> textures;
    std::vector<TextureId> freeIds;
    std::unordered_map<std::string, TextureId> byPath;  // loaded and kept for the run
    // Kept pictures whose files are on their way, by their file (relative to the root), each with
    // its full path: the store fills them when Resources hears of the file.
    std::unordered_map<std::string, std::pair<TextureId, std::string>> arriving;
    int arrivalListener = 0;
    std::unordered_map<std::string, TextureId> sharedByPath;
    std::unordered_map<TextureId, SharedPicture> shared;
    std::list<TextureId> idle;  // idle shared pictures, the one idle longest last
    size_t idleBytes = 0;
    size_t idleBudget = Textures::kDefaultIdleBudget;
    size_t decoded = 0, freed = 0;
    // Survives Reset: a renderer that uploaded an id before must see the id's new texture as new.
    uint64_t nextVersion = 2;
    // What holds see of the store; replaced on Reset. Last, so it is gone first when the store goes.
    std::shared_ptr<const int> token = std::make_shared<const int>(0);

    Store() { AddWhite(); }
    void AddWhite() {
        auto white = std::make_unique<TextureData>();
        white->width = 1;
        white->height = 1;
        white->rgba = {255, 255, 255, 255};
        white->version = 1;
        textures.push_back(std::move(white));
    }
    TextureData* At(TextureId id) { return id < textures.size() ? textures[id].get() : nullptr; }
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
    if (!store.freeIds.empty()) {
        const TextureId id = store.freeIds.back();
        store.freeIds.pop_back();
        store.textures[id] = std::move(data);
        return id;
    }
    store.textures.push_back(std::move(data));
    return TextureId(store.textures.size() - 1);
}

void Textures::Update(TextureId id, int width, int height, std::vector<uint8_t> rgba) {
    Store& store = TheStore();
    if (id == kWhiteTexture || !store.At(id)) {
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
    TextureData* data = id == kWhiteTexture ? nullptr : store.At(id);
    return data ? data->rgba.data() : nullptr;
}

void Textures::Changed(TextureId id) {
    Store& store = TheStore();
    TextureData* data = id == kWhiteTexture ? nullptr : store.At(id);
    if (data) data->version = store.nextVersion++;
}

const TextureData* Textures::Get(TextureId id) { return TheStore().At(id); }

size_t Textures::Count() { return TheStore().textures.size(); }

void Textures::Reset() {
    Store& store = TheStore();
    store.textures.clear();
    store.freeIds.clear();
    store.byPath.clear();
    store.arriving.clear();
    store.sharedByPath.clear();
    store.shared.clear();
    store.idle.clear();
    store.idleBytes = 0;
    store.decoded = 0;
    store.freed = 0;
    store.token = std::make_shared<const int>(0);
    store.AddWhite();
}

namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The pixels of a PNG asset; no value, with an error line, when it cannot be read, or silently
// when the file is still on its way.
std::optional<Pixels> ReadPicture(const std::string& file) {
    const auto bytes = Resources::ReadBytes(file);
    // A picture still on its way is no fault: it is filled, or tried again, once it has arrived.
    if (!bytes && Resources::IsPending(file)) return std::nullopt;
    if (!bytes) {
        Debug::LogError("Cannot load the picture \"" + file + "\": there is no such file under " + Resources::Root());
        return std::nullopt;
    }
    if (bytes->size() > size_t(std::numeric_limits<int>::max())) {
        Debug::LogError("Cannot load the picture \"" + file + "\": the file is too large");
        return std::nullopt;
    }
    Pixels out;
    int channels = 0;
    // The header first: the size it declares decides whether the pixels are unpacked at all.
    if (!stbi_info_from_memory(bytes->data(), int(bytes->size()), &out.width, &out.height, &channels)) {
        Debug::LogError("Cannot load the picture \"" + file + "\": " + stbi_failure_reason());
        return std::nullopt;
    }
    if (out.width > Textures::kMaxPictureSide || out.height > Textures::kMaxPictureSide ||
        size_t(out.width) * size_t(out.height) > Textures::kMaxPicturePixels) {
        Debug::LogError("Cannot load the picture \"" + file + "\": it is " + std::to_string(out.width) + "x" +
                        std::to_string(out.height) + " pixels, more than a picture may have (at most " +
                        std::to_string(Textures::kMaxPictureSide) + " a side and " +
                        std::to_string(Textures::kMaxPicturePixels) + " in all)");
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), int(bytes->size()), &out.width, &out.height, &channels, 4);
    if (!pixels) {
        Debug::LogError("Cannot load the picture \"" + file + "\": " + stbi_failure_reason());
        return std::nullopt;
    }
    out.rgba.assign(pixels, pixels + size_t(out.width) * size_t(out.height) * 4);
    stbi_image_free(pixels);
    return out;
}

// The pixels of a PNG asset as a new texture.
std::optional<TextureId> Decode(const std::string& file) {
    std::optional<Pixels> pixels = ReadPicture(file);
    if (!pixels) return std::nullopt;
    const TextureId id = Textures::Create(pixels->width, pixels->height, std::move(pixels->rgba));
    if (id == kWhiteTexture) return std::nullopt;  // Create has said why
    return id;
}

// Fills a kept picture that was on its way. A file that arrives broken leaves the clear texture,
// with its error line, and is not waited for again.
void FillArrived(std::string_view relativePath) {
    Store& store = TheStore();
    auto it = store.arriving.find(std::string(relativePath));
    if (it == store.arriving.end()) return;
    const auto [id, path] = it->second;
    store.arriving.erase(it);
    // Reset forgets the picture with the store; a root changed since asks for another file.
    if (Resources::PathOf(relativePath) != path || !store.At(id)) return;
    std::optional<Pixels> pixels = ReadPicture(std::string(relativePath));
    if (!pixels) {
        if (Resources::IsPending(relativePath)) store.arriving.emplace(std::string(relativePath), std::pair(id, path));
        return;
    }
    Textures::Update(id, pixels->width, pixels->height, std::move(pixels->rgba));
}

void LeaveIdle(Store& store, SharedPicture& picture) {
    if (!picture.idle) return;
    store.idle.erase(picture.idleAt);
    store.idleBytes -= picture.idleBytes;
    picture.idle = false;
    picture.idleBytes = 0;
}

}  // namespace

std::optional<TextureId> Textures::Load(std::string_view assetName) {
    Store& store = TheStore();
    const std::string file = FileNameOf(assetName);
    const std::string path = Resources::PathOf(file);
    if (auto it = store.byPath.find(path); it != store.byPath.end()) return it->second;

    // A shared picture asked for as one to keep: kept from now on, its holds free nothing.
    if (auto it = store.sharedByPath.find(path); it != store.sharedByPath.end()) {
        const TextureId id = it->second;
        LeaveIdle(store, store.shared.at(id));
        store.shared.erase(id);
        store.sharedByPath.erase(it);
        store.byPath.emplace(path, id);
        return id;
    }
    std::optional<TextureId> id = Decode(file);
    if (!id && Resources::IsPending(file)) {
        if (store.arrivalListener == 0) store.arrivalListener = Resources::AddArrivalListener(FillArrived);
        id = Textures::Create(1, 1, {0, 0, 0, 0});
        store.arriving.insert_or_assign(file, std::pair(*id, path));
    }
    if (id) store.byPath.emplace(path, *id);
    return id;
}

bool Textures::Arriving(TextureId id) {
    for (const auto& [file, entry] : TheStore().arriving)
        if (entry.first == id) return true;
    return false;
}

std::shared_ptr<const TextureHold> Textures::SharedByPath(const std::string& path,
                                                          const std::function<std::optional<TextureId>()>& decode) {
    Store& store = TheStore();
    if (auto it = store.byPath.find(path); it != store.byPath.end())
        return std::make_shared<const TextureHold>(TextureHold::Key{}, it->second, std::weak_ptr<const void>());

    if (auto it = store.sharedByPath.find(path); it != store.sharedByPath.end()) {
        SharedPicture& picture = store.shared.at(it->second);
        if (auto live = picture.hold.lock()) return live;
        LeaveIdle(store, picture);
        auto hold = std::make_shared<const TextureHold>(TextureHold::Key{}, it->second, store.token);
        picture.hold = hold;
        return hold;
    }

    const std::optional<TextureId> id = decode();
    if (!id) return nullptr;
    ++store.decoded;
    auto hold = std::make_shared<const TextureHold>(TextureHold::Key{}, *id, store.token);
    SharedPicture& picture = store.shared[*id];
    picture.path = path;
    picture.hold = hold;
    store.sharedByPath.emplace(path, *id);
    return hold;
}

std::shared_ptr<const TextureHold> Textures::LoadShared(std::string_view assetName) {
    const std::string file = FileNameOf(assetName);
    return SharedByPath(Resources::PathOf(file), [&] { return Decode(file); });
}

std::shared_ptr<const TextureHold> Textures::LoadSharedFile(const std::string& path) {
    return SharedByPath(path, [&]() -> std::optional<TextureId> {
        const std::optional<PictureFormat> format = PictureFiles::FormatOf(path);
        if (!format) {
            Debug::LogError("Cannot load the picture \"" + path + "\": it is neither a PNG nor an SVG");
            return std::nullopt;
        }
        const std::optional<std::string> bytes = Resources::ReadFile(path, PictureFiles::kMaxFileBytes + 1);
        if (!bytes) {
            Debug::LogError("Cannot load the picture \"" + path + "\": the file cannot be read");
            return std::nullopt;
        }
        PictureFault fault = PictureFault::None;
        std::optional<DecodedPicture> pixels = PictureFiles::Decode(*bytes, *format, &fault);
        if (!pixels) {
            const char* why = fault == PictureFault::TooLarge       ? "it is larger than a picture may be"
                              : fault == PictureFault::NoSvgSupport ? "this build cannot draw an SVG"
                                                                    : "it is not a picture it says it is";
            Debug::LogError("Cannot load the picture \"" + path + "\": " + why);
            return std::nullopt;
        }
        const TextureId id = Textures::Create(pixels->width, pixels->height, std::move(pixels->rgba));
        if (id == kWhiteTexture) return std::nullopt;
        return id;
    });
}

bool Textures::Pending(std::string_view assetName) { return Resources::IsPending(FileNameOf(assetName)); }

void Textures::LetGo(TextureId id) {
    Store& store = TheStore();
    auto it = store.shared.find(id);
    if (it == store.shared.end() || it->second.idle) return;
    SharedPicture& picture = it->second;
    const TextureData* data = store.At(id);
    picture.idle = true;
    picture.idleBytes = data ? data->rgba.size() : 0;
    store.idle.push_front(id);
    picture.idleAt = store.idle.begin();
    store.idleBytes += picture.idleBytes;
}

void Textures::NewFrame() {
    Store& store = TheStore();
    while (store.idleBytes > store.idleBudget && !store.idle.empty()) {
        const TextureId id = store.idle.back();
        auto it = store.shared.find(id);
        LeaveIdle(store, it->second);
        store.sharedByPath.erase(it->second.path);
        store.shared.erase(it);
        store.textures[id].reset();
        store.freeIds.push_back(id);
        ++store.freed;
    }
}

void Textures::SetIdleBudget(size_t bytes) { TheStore().idleBudget = bytes; }
size_t Textures::IdleBudget() { return TheStore().idleBudget; }

Textures::SharedStats Textures::Shared() {
    const Store& store = TheStore();
    SharedStats stats;
    stats.idle = store.idle.size();
    stats.held = store.shared.size() - stats.idle;
    stats.idleBytes = store.idleBytes;
    stats.decoded = store.decoded;
    stats.freed = store.freed;
    return stats;
}

TextureHold::~TextureHold() {
    if (!store_.expired()) Textures::LetGo(id_);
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
    sprite.whole = Textures::Arriving(*id);
    return sprite;
}

Rect Sprite::PixelRect() const {
    if (!whole) return pixelRect;
    const TextureData* data = Textures::Get(texture);
    return data ? Rect{0, 0, float(data->width), float(data->height)} : pixelRect;
}

std::optional<Sprite> Sprite::LoadShared(std::string_view assetName, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) {
        Debug::LogError("Cannot make a sprite of \"" + std::string(assetName) + "\": pixels per unit must be positive");
        return std::nullopt;
    }
    std::shared_ptr<const TextureHold> hold = Textures::LoadShared(assetName);
    if (!hold) return std::nullopt;
    const TextureData* data = Textures::Get(hold->Id());
    Sprite sprite(hold->Id(), {0, 0, float(data->width), float(data->height)}, {0.5f, 0.5f}, pixelsPerUnit);
    sprite.hold = std::move(hold);
    return sprite;
}

std::optional<Sprite> Sprite::LoadFile(const std::string& path, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) {
        Debug::LogError("Cannot make a sprite of \"" + path + "\": pixels per unit must be positive");
        return std::nullopt;
    }
    std::shared_ptr<const TextureHold> hold = Textures::LoadSharedFile(path);
    if (!hold) return std::nullopt;
    const TextureData* data = Textures::Get(hold->Id());
    Sprite sprite(hold->Id(), {0, 0, float(data->width), float(data->height)}, {0.5f, 0.5f}, pixelsPerUnit);
    sprite.hold = std::move(hold);
    return sprite;
}

}  // namespace engine
