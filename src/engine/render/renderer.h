#pragma once
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"

#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class Camera;
class Renderable;

// What the last frame cost; cheap to keep, read by tests and benchmarks.
struct RenderStats {
    uint64_t frames = 0;  // frames rendered so far
    int cameras = 0;      // cameras that drew
    int worldItems = 0;   // summed over the cameras
    int overlayItems = 0;
    int culledBackFaces = 0;  // renderables a camera skipped because they faced away from it
    int drawCalls = 0;        // triangle batches handed to the device
    int triangles = 0;
};

// The render step of the frame. Cameras draw in rising depth, each into its viewport: clear as
// its clear flags say, the world items of every active renderable in sorting order, then far
// to near, then in the order they were added; then the camera's post-processing pass when it is
// switched on. Screen-overlay items come last, over everything, by sorting order and then order
// added. Without a device the draw lists are still built and sorted.
class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The device must outlive its use here (set null before it goes). Attaching one makes the
    // engine's screen the size of the device's output.
    void SetDevice(RenderDevice* device);
    RenderDevice* Device() const { return device_; }

    void Render();

    const RenderStats& LastFrameStats() const { return stats_; }
    // The cameras that drew in the last frame, in drawing order.
    std::vector<const Camera*> LastFrameCameras() const;
    // The sorted items `camera` drew in the last frame; empty when it did not draw.
    const std::vector<DrawItem>& LastFrameItems(const Camera& camera) const;
    const std::vector<DrawItem>& LastFrameOverlayItems() const { return overlay_.Items(); }

    // Every camera and every renderable of this engine, in creation order; they register
    // themselves when made and leave when freed.
    Registry<Camera>& Cameras() { return cameraRegistry_; }
    const Registry<Camera>& Cameras() const { return cameraRegistry_; }
    Registry<Renderable>& Renderables() { return renderables_; }

private:
    struct CameraPass {
        Ref<Camera> camera;
        DrawList list;
    };

    bool DrawCamera(Camera& camera, CameraPass& pass);  // false when its hooks switched it off
    void DrawOverlay();
    // Projects world items through `viewToDevice`, overlay items by flipping y, and hands them to
    // the device in batches of one texture. `clip` drops items entirely outside it.
    void Submit(const std::vector<DrawItem>& items, const Matrix4* worldToDevice, const DeviceRect& clip);
    void FlushBatch();
    enum class SortKind { Camera, Overlay };
    void SortItems(std::vector<DrawItem>& items, SortKind kind);
    TextureId EnsureUploaded(TextureId texture);

    Engine& engine_;
    Registry<Camera> cameraRegistry_;
    Registry<Renderable> renderables_;
    RenderDevice* device_ = nullptr;
    std::vector<uint64_t> uploaded_;  // texture version the device holds, per id; 0 for none
    std::vector<CameraPass> passes_;  // reused frame to frame; the first passCount_ are this frame's
    size_t passCount_ = 0;
    std::vector<Camera*> cameras_;
    DrawList overlay_;
    std::vector<DeviceVertex> batch_;
    TextureId batchTexture_ = kWhiteTexture;
    RenderStats stats_;
};

}  // namespace engine
