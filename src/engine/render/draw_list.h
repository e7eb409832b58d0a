#pragma once
// What the renderer hands to the graphics device: triangles with texture, colour and order.
// Sprite and line renderers (world space) and canvases (world or screen space) add items;
// the renderer sorts them per camera and submits them to the device.
#include "engine/math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;

// Textures are registered with the renderer's texture store; 0 is a 1x1 white texture.
using TextureId = uint32_t;
constexpr TextureId kWhiteTexture = 0;

struct DrawVertex {
    Vector3 position;  // world units for world items; screen pixels (origin bottom-left) for overlay items
    Vector2 uv;        // 0..1, v = 0 at the top of the image
    Color color;
};

enum class DrawSpace { World, ScreenOverlay };

struct DrawItem {
    TextureId texture = kWhiteTexture;
    DrawSpace space = DrawSpace::World;
    int sortingOrder = 0;              // within a camera: sorting order first ...
    float depth = 0;                   // ... then distance from the camera (far first) ...
    uint64_t sequence = 0;             // ... then the order items were added
    std::vector<DrawVertex> vertices;  // a triangle list
};

class DrawList {
public:
    // The lists are refilled every frame: the vertex storage of cleared items is kept for
    // TakeVertices, so a steady scene draws without allocating.
    void Clear() {
        for (DrawItem& item : items_)
            if (item.vertices.capacity() > 0 && spare_.size() < kMaxSpare) spare_.push_back(std::move(item.vertices));
        items_.clear();
    }
    void Add(DrawItem item) {
        item.sequence = next_++;
        items_.push_back(std::move(item));
    }
    const std::vector<DrawItem>& Items() const { return items_; }
    std::vector<DrawItem>& Items() { return items_; }
    // An empty vertex vector, with storage left over from an earlier frame when there is some.
    std::vector<DrawVertex> TakeVertices() {
        if (spare_.empty()) return {};
        std::vector<DrawVertex> v = std::move(spare_.back());
        spare_.pop_back();
        v.clear();
        return v;
    }

private:
    static constexpr size_t kMaxSpare = 1 << 16;
    std::vector<DrawItem> items_;
    std::vector<std::vector<DrawVertex>> spare_;
    uint64_t next_ = 0;
};

}  // namespace engine
