#include "engine/render/renderer.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderable.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

constexpr float kFarPixels = float(1 << 20);

uint8_t ToByte(float channel) { return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

DeviceColor ToDevice(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The camera's viewport in device pixels (top-left origin); empty when nothing of it is on screen.
DeviceRect ViewportOf(const Camera& camera, int screenHeight) {
    const Rect r = camera.PixelRect();
    const int x0 = int(std::lround(r.x)), x1 = int(std::lround(r.x + r.width));
    const int yTop = screenHeight - int(std::lround(r.y + r.height)), yBottom = screenHeight - int(std::lround(r.y));
    if (x1 <= x0 || yBottom <= yTop) return {};
    return {x0, yTop, x1 - x0, yBottom - yTop};
}

// World to device pixels for one camera: into the camera's frame, scaled so the orthographic
// half-height fills half the viewport, y flipped for the device.
Matrix4 WorldToDevice(const Camera& camera, int screenHeight) {
    const Transform& t = camera.GetTransform();
    const Rect r = camera.PixelRect();
    const float halfH = camera.orthographicSize;
    const float halfW = halfH * camera.Aspect();
    const Matrix4 view = glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(Matrix4(1.0f), -t.Position());
    Matrix4 toPixels(1.0f);
    // device x = r.x + (local.x / (2 halfW) + 0.5) * r.width
    // device y = H - (r.y + (local.y / (2 halfH) + 0.5) * r.height)
    toPixels[0][0] = r.width / (2.0f * halfW);
    toPixels[1][1] = -r.height / (2.0f * halfH);
    toPixels[3][0] = r.x + 0.5f * r.width;
    toPixels[3][1] = float(screenHeight) - (r.y + 0.5f * r.height);
    return toPixels * view;
}

// What a walk over the renderables reads of each one's object: its flags and its transform.
void PrefetchObjectOf(const Renderable& r) {
    const GameObject& o = r.GetGameObject();
    Prefetch(&o, 2);
    Prefetch(&o.GetTransform(), 3);
}

}  // namespace

// What an unrotated camera shows of the world's xy plane; none for a turned camera, which then
// skips nothing.
std::optional<DrawExtent> CameraView(const Camera& camera) {
    const Quaternion q = camera.GetTransform().Rotation();
    constexpr float kEps = 1e-6f;
    if (std::abs(q.x) > kEps || std::abs(q.y) > kEps || std::abs(q.z) > kEps) return std::nullopt;
    const float halfH = camera.orthographicSize, halfW = halfH * camera.Aspect();
    if (!(halfH > 0) || !std::isfinite(halfW)) return std::nullopt;
    const Vector3 c = camera.GetTransform().Position();
    return DrawExtent{{c.x - halfW, c.y - halfH}, {c.x + halfW, c.y + halfH}};
}

// The device as the engine's code is handed it. Calls made while a camera's hooks run are kept
// with that camera's pass and made when the frame is drawn, in their place before the camera's
// own drawing; any other call goes straight to the device. Reading pixels draws the last frame
// first if the device does not hold it yet.
class Renderer::HookDevice final : public RenderDevice {
public:
    explicit HookDevice(Renderer& renderer) : renderer_(renderer) {}

    int Width() const override { return Target().Width(); }
    int Height() const override { return Target().Height(); }
    void BeginFrame() override { Target().BeginFrame(); }
    void EndFrame() override { Target().EndFrame(); }
    void UploadTexture(TextureId id, const TextureData& data) override { Target().UploadTexture(id, data); }
    void SetClip(const DeviceRect& rect) override {
        if (HookCall* call = Record(HookCall::Kind::Clip)) {
            call->rect = rect;
            return;
        }
        Target().SetClip(rect);
    }
    void Clear(const DeviceRect& rect, Color color) override {
        if (HookCall* call = Record(HookCall::Kind::Clear)) {
            call->rect = rect;
            call->color = color;
            return;
        }
        Drawn();
        Target().Clear(rect, color);
    }
    void DrawTriangles(TextureId texture, std::span<const DeviceVertex> vertices) override {
        if (HookCall* call = Record(HookCall::Kind::Triangles)) {
            call->texture = texture;
            call->vertices.assign(vertices.begin(), vertices.end());
            return;
        }
        Drawn();
        Target().DrawTriangles(texture, vertices);
    }
    void PostProcess(const DeviceRect& rect, const PostProcessSettings& settings) override {
        if (HookCall* call = Record(HookCall::Kind::PostProcess)) {
            call->rect = rect;
            call->post = settings;
            return;
        }
        Drawn();
        Target().PostProcess(rect, settings);
    }
    bool ReadPixels(const DeviceRect& rect, std::vector<uint8_t>& rgba) override {
        renderer_.DrawLastFrame();
        return Target().ReadPixels(rect, rgba);
    }

private:
    RenderDevice& Target() const { return *renderer_.device_; }
    // Drawn on outside a frame: the device no longer holds just the last frame's picture.
    void Drawn() { renderer_.drawnFingerprint_ = 0; }
    // A new call kept for the frame while a camera's hooks run; null otherwise.
    HookCall* Record(HookCall::Kind kind) {
        std::vector<HookCall>* calls = renderer_.recording_;
        if (!calls) return nullptr;
        calls->emplace_back().kind = kind;
        return &calls->back();
    }
    Renderer& renderer_;
};

Renderer::Renderer(Engine& engine) : engine_(engine), hookDevice_(std::make_unique<HookDevice>(*this)) {}
Renderer::~Renderer() = default;

void Renderer::SetDevice(RenderDevice* device) {
    device_ = device;
    uploaded_.clear();
    frameDrawn_ = false;
    drawnFingerprint_ = 0;
    if (device_) engine_.SetScreenSize(device_->Width(), device_->Height());
}

RenderDevice* Renderer::Device() const { return device_ ? hookDevice_.get() : nullptr; }

std::vector<const Camera*> Renderer::LastFrameCameras() const {
    std::vector<const Camera*> out;
    for (size_t i = 0; i < passCount_; ++i)
        if (const Camera* c = passes_[i].camera.Get()) out.push_back(c);
    return out;
}

const std::vector<DrawItem>& Renderer::LastFrameItems(const Camera& camera) const {
    for (size_t i = 0; i < passCount_; ++i)
        if (passes_[i].camera.Get() == &camera) return passes_[i].list.Items();
    static const std::vector<DrawItem> none;
    return none;
}

void Renderer::Render() {
    RenderStats stats;
    stats.frames = stats_.frames + 1;
    stats.framesDrawn = stats_.framesDrawn;
    stats_ = stats;
    screenWidth_ = engine_.ScreenWidth();
    screenHeight_ = engine_.ScreenHeight();

    // A snapshot: a camera's pre-render hooks may add or remove cameras.
    cameras_ = Camera::InDrawingOrder(engine_);

    passCount_ = 0;
    overlaysFound_ = false;
    for (size_t i = 0; i < cameras_.size(); ++i) {
        if (passes_.size() <= passCount_) passes_.emplace_back();
        CameraPass& pass = passes_[passCount_];
        pass.camera.Reset(cameras_[i]);
        pass.list.Clear();
        if (CollectCamera(*cameras_[i], pass, i + 1 == cameras_.size())) ++passCount_;
    }
    // Passes left over from frames with more cameras give their storage back too.
    for (size_t i = passCount_; i < passes_.size(); ++i) {
        passes_[i].camera.Reset();
        passes_[i].hookCalls.clear();
        passes_[i].list.Clear();
    }
    CollectOverlay();
    if (drawing_ == DeviceDrawing::WhenChanged && device_) {
        const uint64_t fingerprint = TraceFrame();
        region_.clear();
        // The same frame again: the device holds its picture already.
        if (frameDrawn_ && fingerprint == drawnFingerprint_) return;
        if (partialRedraw_ && frameDrawn_ && drawnFingerprint_ != 0 && ChangedRegion(region_)) {
            if (!region_.empty()) SubmitFrame(ClearOutput::No, &region_);
        } else {
            region_.clear();
            SubmitFrame(ClearOutput::No);
        }
        drawnFingerprint_ = fingerprint;
        drawnTrace_.swap(traced_);
        return;
    }
    frameDrawn_ = false;
    drawnFingerprint_ = 0;
    if (drawing_ == DeviceDrawing::EveryFrame) SubmitFrame(ClearOutput::No);
}

void Renderer::DrawLastFrame() {
    if (!frameDrawn_) SubmitFrame(ClearOutput::Yes);
}

bool Renderer::CollectCamera(Camera& camera, CameraPass& pass, bool last) {
    // Hooks first: they may move the camera or what it looks at, or draw on the device.
    pass.hookCalls.clear();
    recording_ = &pass.hookCalls;
    const auto& components = camera.GetGameObject().Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->IsActiveAndEnabled()) components[i]->OnPreRender();
    recording_ = nullptr;
    if (!camera.IsActiveAndEnabled()) return false;

    ++stats_.cameras;
    const std::optional<DrawExtent> view = CameraView(camera);
    // The last camera's walk also notes the overlay drawings: every camera's hooks have run by
    // then, and drawing world items changes no drawing's space or state, so the overlay needs
    // no walk of its own over thousands of renderables.
    overlays_.clear();
    const uint64_t changes = renderables_.Changes();
    renderables_.ForEach(
        [&](Renderable& r) {
            if (!r.IsActiveAndEnabled()) return;
            const DrawSpace space = r.Space();
            if (space == DrawSpace::ScreenOverlay && last) overlays_.push_back(&r);
            if (space != DrawSpace::World) return;
            // The cheap box test first: working out which way a drawing faces walks up its hierarchy.
            if (view) {
                if (const std::optional<DrawExtent> extent = r.WorldExtent(); extent && !extent->Overlaps(*view)) {
                    ++stats_.culledOutside;
                    return;
                }
            }
            if (r.cullBackFace && r.FacesAwayFrom(camera)) {
                ++stats_.culledBackFaces;
                return;
            }
            r.CollectDraw(pass.list, &camera);
        },
        PrefetchObjectOf);
    // Drawings made or freed on the way were not all seen by the walk.
    overlaysFound_ = last && renderables_.Changes() == changes;
    auto& items = pass.list.Items();
    SortItems(items, SortKind::Camera, pass.order);
    stats_.worldItems += int(items.size());

    // The camera as it is now: by the time the frame is drawn on request it may have moved or gone.
    pass.viewport = camera.orthographicSize > 0 ? ViewportOf(camera, screenHeight_) : DeviceRect{};
    pass.worldToDevice = pass.viewport.width > 0 ? WorldToDevice(camera, screenHeight_) : Matrix4(1.0f);
    pass.clear = camera.clearFlags == Camera::ClearFlags::SolidColor;
    pass.clearColor = camera.backgroundColor;
    const PostProcessing* post = camera.GetPostProcessing();
    pass.postProcess = post && post->IsActiveAndEnabled();
    if (pass.postProcess) {
        pass.post.vignette = std::clamp(post->vignette, 0.0f, 1.0f);
        pass.post.warmth = std::clamp(post->warmth, 0.0f, 1.0f);
    }
    return true;
}

void Renderer::CollectOverlay() {
    overlay_.Clear();
    if (overlaysFound_) {
        for (Renderable* r : overlays_) r->CollectDraw(overlay_, nullptr);
    } else {
        renderables_.ForEach(
            [&](Renderable& r) {
                if (r.Space() == DrawSpace::ScreenOverlay && r.IsActiveAndEnabled()) r.CollectDraw(overlay_, nullptr);
            },
            PrefetchObjectOf);
    }
    overlays_.clear();
    auto& items = overlay_.Items();
    SortItems(items, SortKind::Overlay, overlayOrder_);
    stats_.overlayItems = int(items.size());
}

namespace {
DeviceRect Intersect(const DeviceRect& a, const DeviceRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool IsEmpty(const DeviceRect& r) { return r.width <= 0 || r.height <= 0; }
}  // namespace

void Renderer::SubmitFrame(ClearOutput clear, const std::vector<DeviceRect>* region) {
    if (!device_) return;
    stats_.drawCalls = 0;
    stats_.triangles = 0;
    device_->BeginFrame();
    const DeviceRect screen{0, 0, screenWidth_, screenHeight_};
    if (clear == ClearOutput::Yes) {
        device_->SetClip(screen);
        device_->Clear(screen, Color::Clear());
    }
    if (region) {
        stats_.redrawnPixels = 0;
        for (const DeviceRect& rect : *region) {
            limit_ = Intersect(rect, screen);
            if (IsEmpty(limit_)) continue;
            stats_.redrawnPixels += limit_.width * limit_.height;
            SubmitPasses(screen);
        }
        limit_ = {};
        clippedAway_ = false;
    } else {
        stats_.redrawnPixels = screen.width * screen.height;
        SubmitPasses(screen);
    }
    device_->EndFrame();
    frameDrawn_ = true;
    stats_.drawn = true;
    ++stats_.framesDrawn;
}

void Renderer::ClipWithinLimit(const DeviceRect& rect) {
    if (IsEmpty(limit_)) {
        clippedAway_ = false;
        device_->SetClip(rect);
        return;
    }
    // An empty clip is none: the whole screen.
    const DeviceRect clip = Intersect(IsEmpty(rect) ? DeviceRect{0, 0, screenWidth_, screenHeight_} : rect, limit_);
    clippedAway_ = IsEmpty(clip);
    if (!clippedAway_) device_->SetClip(clip);
}

void Renderer::SubmitPasses(const DeviceRect& screen) {
    const bool limited = !IsEmpty(limit_);
    for (size_t i = 0; i < passCount_; ++i) {
        const CameraPass& pass = passes_[i];
        for (const HookCall& call : pass.hookCalls) {
            if (call.kind == HookCall::Kind::Clip) {
                ClipWithinLimit(call.rect);
                continue;
            }
            if (clippedAway_) continue;
            switch (call.kind) {
                case HookCall::Kind::Clip:
                    break;
                case HookCall::Kind::Clear:
                    if (const DeviceRect r = limited ? Intersect(call.rect, limit_) : call.rect; !IsEmpty(r))
                        device_->Clear(r, call.color);
                    break;
                case HookCall::Kind::Triangles:
                    device_->DrawTriangles(EnsureUploaded(call.texture), call.vertices);
                    break;
                case HookCall::Kind::PostProcess:
                    device_->PostProcess(call.rect, call.post);
                    break;
            }
        }
        if (IsEmpty(pass.viewport)) continue;
        ClipWithinLimit(pass.viewport);
        if (clippedAway_) continue;
        const DeviceRect inside = limited ? Intersect(pass.viewport, limit_) : pass.viewport;
        if (pass.clear) device_->Clear(inside, pass.clearColor);
        Submit(pass.list.Items(), &pass.worldToDevice, inside);
        // The pass is laid over the whole viewport; the clip keeps it to what is drawn now.
        if (pass.postProcess) device_->PostProcess(pass.viewport, pass.post);
    }
    ClipWithinLimit(screen);
    if (!clippedAway_) Submit(overlay_.Items(), nullptr, limited ? limit_ : screen);
}

namespace {
// A 64-bit running hash, a word at a time; only ever compared with itself within one run.
class FrameHash {
public:
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        uint64_t tail = bytes;
        for (size_t i = 0; i < bytes; ++i) tail = (tail << 8) | p[i];
        Mix(tail);
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return h_ == 0 ? 1 : h_; }  // 0 stands for "none"

private:
    void Mix(uint64_t word) {
        h_ ^= word + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xBF58476D1CE4E5B9ull;
        h_ ^= h_ >> 31;
    }
    uint64_t h_ = 0x243F6A8885A308D3ull;
};

void AddTexture(FrameHash& hash, TextureId texture) {
    const TextureData* data = Textures::Get(texture);
    hash.AddValue(texture);
    hash.AddValue(data ? data->version : uint64_t(0));
}

// The device pixels an item may touch, a pixel to spare on each side for the filtering; empty
// for one that is not drawn at all (see Submit).
DeviceRect DeviceBox(const DrawItem& item, const Matrix4* worldToDevice, float screenHeight) {
    const size_t count = item.vertices.size() - item.vertices.size() % 3;
    if (count == 0) return {};
    const bool world = worldToDevice && item.space == DrawSpace::World;
    float minX = kFarPixels, minY = kFarPixels, maxX = -kFarPixels, maxY = -kFarPixels;
    for (size_t i = 0; i < count; ++i) {
        const DrawVertex& v = item.vertices[i];
        float x = v.position.x, y = screenHeight - v.position.y;
        if (world) {
            const glm::vec4 p = *worldToDevice * glm::vec4(v.position, 1.0f);
            x = p.x;
            y = p.y;
        }
        if (!(std::abs(x) <= kFarPixels && std::abs(y) <= kFarPixels)) return {};
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
    const int x1 = int(std::ceil(maxX)) + 1, y1 = int(std::ceil(maxY)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

DeviceRect Union(const DeviceRect& a, const DeviceRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

int64_t Area(const DeviceRect& r) { return int64_t(r.width) * int64_t(r.height); }

// Rectangles that overlap or nearly touch become one, then the pairs that grow least when joined
// until few are left: the region is drawn one rectangle at a time, each pixel once.
void MergeRectangles(std::vector<DeviceRect>& rects) {
    constexpr size_t kMost = 6, kManyBoxes = 64;
    constexpr int kNear = 8;
    std::erase_if(rects, IsEmpty);
    if (rects.size() > kManyBoxes) {
        DeviceRect all = rects.front();
        for (const DeviceRect& r : rects) all = Union(all, r);
        rects.assign(1, all);
        return;
    }
    for (;;) {
        bool joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                const DeviceRect grown{rects[i].x - kNear, rects[i].y - kNear, rects[i].width + 2 * kNear,
                                       rects[i].height + 2 * kNear};
                if (IsEmpty(Intersect(grown, rects[j]))) continue;
                rects[i] = Union(rects[i], rects[j]);
                rects.erase(rects.begin() + std::ptrdiff_t(j));
                joined = true;
            }
        if (joined) continue;
        if (rects.size() <= kMost) return;
        size_t bestI = 0, bestJ = 1;
        int64_t bestGrowth = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t growth = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
            }
        rects[bestI] = Union(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + std::ptrdiff_t(bestJ));
    }
}

// The boxes of the items that are not in both lists in the same order. Items the lists share
// (by their numbers, the k-th of a number in one with the k-th in the other) in a longest common
// order stand as they stood: a pixel only such items cover shows what it showed.
template <class Trace>
void AddChangedBoxes(const std::vector<Trace>& before, const std::vector<Trace>& now, std::vector<DeviceRect>& boxes) {
    std::unordered_map<uint64_t, std::vector<uint32_t>> places;
    for (uint32_t j = 0; j < before.size(); ++j) places[before[j].hash].push_back(j);
    std::unordered_map<uint64_t, uint32_t> taken;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;  // (now, before), rising in now
    for (uint32_t k = 0; k < now.size(); ++k) {
        const auto found = places.find(now[k].hash);
        if (found == places.end()) continue;
        uint32_t& n = taken[now[k].hash];
        if (n < found->second.size()) pairs.emplace_back(k, found->second[n++]);
    }
    // The longest run of pairs rising in `before` too (patience sorting).
    std::vector<uint32_t> tails, previous(pairs.size(), UINT32_MAX);
    for (uint32_t p = 0; p < pairs.size(); ++p) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), pairs[p].second,
                                         [&](uint32_t t, uint32_t value) { return pairs[t].second < value; });
        if (at != tails.begin()) previous[p] = *(at - 1);
        if (at == tails.end()) {
            tails.push_back(p);
        } else {
            *at = p;
        }
    }
    std::vector<bool> keptBefore(before.size(), false), keptNow(now.size(), false);
    for (uint32_t p = tails.empty() ? UINT32_MAX : tails.back(); p != UINT32_MAX; p = previous[p]) {
        keptNow[pairs[p].first] = true;
        keptBefore[pairs[p].second] = true;
    }
    for (size_t j = 0; j < before.size(); ++j)
        if (!keptBefore[j]) boxes.push_back(before[j].box);
    for (size_t k = 0; k < now.size(); ++k)
        if (!keptNow[k]) boxes.push_back(now[k].box);
}
}  // namespace

uint64_t Renderer::TraceFrame() {
    FrameHash frame;
    frame.AddValue(screenWidth_);
    frame.AddValue(screenHeight_);
    frame.AddValue(device_->Width());
    frame.AddValue(device_->Height());
    frame.AddValue(passCount_);
    traced_.resize(passCount_ + 1);
    const float screenHeight = float(screenHeight_);
    auto traceItems = [&](const std::vector<DrawItem>& items, const Matrix4* worldToDevice, PassTrace& trace) {
        trace.items.resize(items.size());
        for (size_t k = 0; k < items.size(); ++k) {
            const DrawItem& item = items[k];
            FrameHash hash;
            AddTexture(hash, item.texture);
            hash.AddValue(item.space);
            hash.AddValue(item.vertices.size());
            hash.Add(item.vertices.data(), item.vertices.size() * sizeof(DrawVertex));
            trace.items[k] = {hash.Value(), DeviceBox(item, worldToDevice, screenHeight)};
            frame.AddValue(trace.items[k].hash);
        }
    };
    for (size_t i = 0; i < passCount_; ++i) {
        const CameraPass& pass = passes_[i];
        FrameHash header;
        header.AddValue(pass.hookCalls.size());
        for (const HookCall& call : pass.hookCalls) {
            header.AddValue(call.kind);
            header.AddValue(call.rect);
            header.AddValue(call.color);
            AddTexture(header, call.texture);
            header.AddValue(call.vertices.size());
            header.Add(call.vertices.data(), call.vertices.size() * sizeof(DeviceVertex));
            header.AddValue(call.post);
        }
        header.AddValue(pass.viewport);
        header.AddValue(pass.worldToDevice);
        header.AddValue(pass.clear);
        header.AddValue(pass.clearColor);
        header.AddValue(pass.postProcess);
        if (pass.postProcess) header.AddValue(pass.post);
        traced_[i].header = header.Value();
        frame.AddValue(traced_[i].header);
        traceItems(pass.list.Items(), &pass.worldToDevice, traced_[i]);
    }
    // The overlay's: the screen's size, so that a frame at another size (a new frame texture) is
    // drawn whole.
    FrameHash overlay;
    overlay.AddValue(screenWidth_);
    overlay.AddValue(screenHeight_);
    overlay.AddValue(device_->Width());
    overlay.AddValue(device_->Height());
    traced_[passCount_].header = overlay.Value();
    traceItems(overlay_.Items(), nullptr, traced_[passCount_]);
    return frame.Value();
}

bool Renderer::ChangedRegion(std::vector<DeviceRect>& region) {
    region.clear();
    if (drawnTrace_.size() != traced_.size()) return false;
    for (size_t i = 0; i < traced_.size(); ++i) {
        // A camera that moved, or changed how it draws, changes its whole viewport.
        if (drawnTrace_[i].header != traced_[i].header) return false;
        AddChangedBoxes(drawnTrace_[i].items, traced_[i].items, region);
    }
    const DeviceRect screen{0, 0, screenWidth_, screenHeight_};
    for (DeviceRect& r : region) r = Intersect(r, screen);
    MergeRectangles(region);
    int64_t area = 0;
    for (const DeviceRect& r : region) area += Area(r);
    // Most of the screen: drawing it whole costs less than drawing every pass several times.
    return area * 10 <= Area(screen) * 6;
}

namespace {

bool CameraOrder(const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;  // far first, so near things cover them
    return a.sequence < b.sequence;
}

bool OverlayOrder(const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.sequence < b.sequence;
}

// Puts the items in the order `order` held last frame (order[k]: the place, counted in the order
// added, of the item that came k-th) and tells whether that order is sorted. The items come in
// the order they were added, so a frame whose drawings stand as they stood comes out the same.
// The order compared is total (the sequence breaks every tie), so a sorted result is the one
// sorting would give; a depth that is not a number has no place in it and asks for a real sort.
template <class Less>
bool TryLastOrder(std::vector<DrawItem>& items, const std::vector<uint32_t>& order, std::vector<DrawItem>& scratch,
                  Less less) {
    const size_t n = items.size();
    if (order.size() != n || n == 0) return false;
    // A chain in strictly rising order holds each item once, so it is the items' sorted order.
    for (size_t k = 0; k < n; ++k) {
        if (order[k] >= n || std::isnan(items[order[k]].depth)) return false;
        if (k > 0 && !less(items[order[k - 1]], items[order[k]])) return false;
    }
    scratch.clear();
    scratch.reserve(n);
    for (const uint32_t i : order) scratch.push_back(std::move(items[i]));
    items.swap(scratch);
    scratch.clear();
    return true;
}

}  // namespace

void Renderer::SortItems(std::vector<DrawItem>& items, SortKind kind, std::vector<uint32_t>& order) {
    // Sorting was a good part of a frame, and most frames draw what the last one drew in the
    // same order: that order is tried first. Lambdas, not function pointers, so that the
    // comparisons inline.
    auto cameraOrder = [](const DrawItem& a, const DrawItem& b) { return CameraOrder(a, b); };
    auto overlayOrder = [](const DrawItem& a, const DrawItem& b) { return OverlayOrder(a, b); };
    const bool camera = kind == SortKind::Camera;
    if (camera ? TryLastOrder(items, order, sortScratch_, cameraOrder)
               : TryLastOrder(items, order, sortScratch_, overlayOrder))
        return;
    // The order is kept as places in the order added, which the sequences give from the first.
    const uint64_t first = items.empty() ? 0 : items.front().sequence;
    bool consecutive = true;
    for (size_t i = 0; i < items.size(); ++i) consecutive = consecutive && items[i].sequence - first == i;
    if (camera)
        std::sort(items.begin(), items.end(), cameraOrder);
    else
        std::sort(items.begin(), items.end(), overlayOrder);
    order.clear();
    if (consecutive)
        for (const DrawItem& item : items) order.push_back(uint32_t(item.sequence - first));
}

TextureId Renderer::EnsureUploaded(TextureId texture) {
    const TextureData* data = Textures::Get(texture);
    if (!data) {
        texture = kWhiteTexture;
        data = Textures::Get(texture);
    }
    if (uploaded_.size() <= texture) uploaded_.resize(std::max<size_t>(Textures::Count(), texture + 1), 0);
    if (uploaded_[texture] != data->version) {
        device_->UploadTexture(texture, *data);
        uploaded_[texture] = data->version;
    }
    return texture;
}

void Renderer::Submit(const std::vector<DrawItem>& items, const Matrix4* worldToDevice, const DeviceRect& clip) {
    batch_.clear();
    const float screenHeight = float(screenHeight_);
    const float clipX0 = float(clip.x), clipY0 = float(clip.y);
    const float clipX1 = float(clip.x + clip.width), clipY1 = float(clip.y + clip.height);
    Color lastColor = Color::White();
    DeviceColor lastDeviceColor = ToDevice(lastColor);
    for (const DrawItem& item : items) {
        const size_t count = item.vertices.size() - item.vertices.size() % 3;
        if (count == 0) continue;
        const TextureId texture = EnsureUploaded(item.texture);
        if (texture != batchTexture_) {
            FlushBatch();
            batchTexture_ = texture;
        }
        const size_t start = batch_.size();
        float minX = clipX1, minY = clipY1, maxX = clipX0, maxY = clipY0;
        const bool world = worldToDevice && item.space == DrawSpace::World;
        bool broken = false;
        for (size_t i = 0; i < count; ++i) {
            const DrawVertex& v = item.vertices[i];
            DeviceVertex d;
            if (world) {
                const glm::vec4 p = *worldToDevice * glm::vec4(v.position, 1.0f);
                d.x = p.x;
                d.y = p.y;
            } else {
                d.x = v.position.x;
                d.y = screenHeight - v.position.y;
            }
            // Neighbouring vertices mostly share a colour; converting it once saves most roundings.
            if (!(v.color == lastColor)) {
                lastColor = v.color;
                lastDeviceColor = ToDevice(v.color);
            }
            d.color = lastDeviceColor;
            d.u = v.uv.x;
            d.v = v.uv.y;
            broken = broken || !(std::abs(d.x) <= kFarPixels && std::abs(d.y) <= kFarPixels);
            minX = std::min(minX, d.x);
            maxX = std::max(maxX, d.x);
            minY = std::min(minY, d.y);
            maxY = std::max(maxY, d.y);
            batch_.push_back(d);
        }
        // Wholly outside the viewport, the device would clip every pixel of it anyway. Coordinates
        // that are not numbers or absurdly far away come from broken transforms; rasterisers
        // overflow on them, so such an item is not drawn at all.
        const bool outside = maxX < clipX0 || minX > clipX1 || maxY < clipY0 || minY > clipY1;
        if (outside || broken) batch_.resize(start);
    }
    FlushBatch();
}

void Renderer::FlushBatch() {
    if (batch_.empty()) return;
    device_->DrawTriangles(batchTexture_, batch_);
    ++stats_.drawCalls;
    stats_.triangles += int(batch_.size() / 3);
    batch_.clear();
}

}  // namespace engine
