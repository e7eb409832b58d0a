#pragma once
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/renderable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Engine;
class Camera;
class Renderable;

// What an unrotated camera shows of the world's xy plane; none for a turned camera (or one with
// no view), which then skips nothing.
std::optional<DrawExtent> CameraView(const Camera& camera);

// What the last frame cost; cheap to keep, read by tests and benchmarks.
struct RenderStats {
    uint64_t frames = 0;  // frames rendered so far
    int cameras = 0;      // cameras that drew
    int worldItems = 0;   // summed over the cameras
    int overlayItems = 0;
    int culledBackFaces = 0;  // renderables a camera skipped because they faced away from it
    int culledOutside = 0;    // renderables a camera skipped because they lay wholly outside its view
    int drawCalls = 0;        // triangle batches handed to the device, the last time the frame was drawn
    int triangles = 0;
    int redrawnPixels = 0;     // of the device's output, the last time the frame was drawn
    bool drawn = false;        // the device drew this frame (not when it shows what the last one showed)
    uint64_t framesDrawn = 0;  // frames the device drew so far
};

// When the sorted draw lists go to the device. A window shows every frame; a picture nobody looks
// at (headless runs, tests) needs only the frames that are saved, and rasterising the others in
// software is most of what such a run would cost. A device that keeps its last picture (a window
// drawn through an off-screen frame) need not draw a frame that would come out as the last one
// did: WhenChanged draws only when what the frame hands the device differs from what the last
// drawn frame handed it (anything moved, faded, was laid out anew, a picture or a glyph page
// changed, the screen's size changed).
enum class DeviceDrawing { EveryFrame, WhenChanged, OnRequest };

// The render step of the frame. Cameras draw in rising depth, each into its viewport: clear as
// its clear flags say, the world items of every active renderable that may be in its view
// (Renderable::WorldExtent; an unrotated camera skips what lies wholly outside), in sorting order, then far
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
    // The device as the engine's code sees it (null without one). What a camera's pre-render
    // hook draws on it goes into that camera's part of the frame, just before the camera's own
    // drawing, so it is drawn with the frame whenever the frame is drawn; pixels read from it
    // are those of the last frame, drawn first if they have not been.
    RenderDevice* Device() const;

    // EveryFrame unless set otherwise. The lists are built and sorted every frame either way.
    void SetDeviceDrawing(DeviceDrawing drawing) { drawing_ = drawing; }
    DeviceDrawing GetDeviceDrawing() const { return drawing_; }
    // With WhenChanged: a frame that differs from the one the device holds in a few places is
    // drawn only there, every pass of the frame limited to those rectangles (the rest of the
    // picture is the last frame's, which is what drawing it again would give). Only for a device
    // whose drawing limited to a clip gives the same pixels inside it as drawing it whole.
    void SetPartialRedraw(bool partial) { partialRedraw_ = partial; }

    void Render();
    // Makes the device hold the last frame, drawn as that frame saw its cameras whatever has
    // changed since; the device's output is cleared first, so nothing of an older frame shows
    // where no camera draws. Does nothing when the device holds it already (it draws every
    // frame, or the frame was drawn before) or there is no device. This is how a run that draws
    // on request gets the frames it saves.
    void DrawLastFrame();
    // The device's picture is no longer the last frame's (its render targets were lost): the
    // next frame is drawn whole, even when it is the same.
    void ForgetDrawnFrame() {
        frameDrawn_ = false;
        drawnFingerprint_ = 0;
    }

    const RenderStats& LastFrameStats() const { return stats_; }
    // Where the last frame was drawn when it was drawn in parts (the rectangles, which do not
    // overlap); empty when it was drawn whole or not at all.
    const std::vector<DeviceRect>& LastFrameRegion() const { return region_; }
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
    class HookDevice;
    // A device call of a camera's pre-render hook, kept to be made when the frame is drawn.
    struct HookCall {
        enum class Kind { Clip, Clear, Triangles, PostProcess } kind = Kind::Clip;
        DeviceRect rect;
        Color color;
        TextureId texture = kWhiteTexture;
        std::vector<DeviceVertex> vertices;
        PostProcessSettings post;
    };
    // What a camera drew in a frame, with everything the device needs to draw it again later.
    struct CameraPass {
        Ref<Camera> camera;
        std::vector<HookCall> hookCalls;  // made on the device by its pre-render hooks, in order
        DrawList list;
        std::vector<uint32_t> order;  // how the last sort of the list put its items
        DeviceRect viewport;          // empty when the camera shows nothing
        Matrix4 worldToDevice{1.0f};
        bool clear = false;
        Color clearColor;
        bool postProcess = false;
        PostProcessSettings post;
    };

    // False when its hooks switched it off. The last camera of the frame also notes the overlay's
    // drawings on its walk.
    bool CollectCamera(Camera& camera, CameraPass& pass, bool last);
    void CollectOverlay();
    enum class ClearOutput { No, Yes };
    // The whole frame, or (`region`) only inside those rectangles, which do not overlap.
    void SubmitFrame(ClearOutput clear, const std::vector<DeviceRect>* region = nullptr);
    void SubmitPasses(const DeviceRect& screen);
    // The device's clip within the region's rectangle being drawn (limit_); false, and nothing
    // drawn until the next clip, when they do not meet.
    void ClipWithinLimit(const DeviceRect& rect);

    // What a frame handed the device, kept to tell what the next one changes: per camera pass
    // (and last the overlay) everything but its items as one number, then each item's number
    // and the device pixels it may touch.
    struct ItemTrace {
        uint64_t hash = 0;
        DeviceRect box;
    };
    struct PassTrace {
        uint64_t header = 0;
        std::vector<ItemTrace> items;
    };
    // This frame's traces into traced_; the whole frame as one number.
    uint64_t TraceFrame();
    // Where this frame (traced_) differs from the one the device holds (drawnTrace_), as a few
    // rectangles that do not overlap; false when it is better drawn whole.
    bool ChangedRegion(std::vector<DeviceRect>& region);
    // Projects world items through `viewToDevice`, overlay items by flipping y, and hands them to
    // the device in batches of one texture. `clip` drops items entirely outside it.
    void Submit(const std::vector<DrawItem>& items, const Matrix4* worldToDevice, const DeviceRect& clip);
    void FlushBatch();
    enum class SortKind { Camera, Overlay };
    // `order`: the order the last sort of this list put its items in, tried first and kept up.
    void SortItems(std::vector<DrawItem>& items, SortKind kind, std::vector<uint32_t>& order);
    TextureId EnsureUploaded(TextureId texture);

    Engine& engine_;
    Registry<Camera> cameraRegistry_;
    Registry<Renderable> renderables_;
    RenderDevice* device_ = nullptr;
    std::unique_ptr<HookDevice> hookDevice_;      // what Device() hands out
    std::vector<HookCall>* recording_ = nullptr;  // where the hooks' device calls go right now
    bool frameDrawn_ = false;                     // the device holds the last frame
    uint64_t drawnFingerprint_ = 0;               // of the frame the device holds; 0 for none known
    bool partialRedraw_ = false;
    std::vector<PassTrace> traced_;      // this frame's
    std::vector<PassTrace> drawnTrace_;  // the frame the device holds
    std::vector<DeviceRect> region_;     // where the last frame was drawn in parts
    DeviceRect limit_;                   // where the frame is being drawn; empty for everywhere
    bool clippedAway_ = false;           // the current clip lies outside limit_
    DeviceDrawing drawing_ = DeviceDrawing::EveryFrame;
    int screenWidth_ = 0;  // the screen the last frame was built for
    int screenHeight_ = 0;
    std::vector<uint64_t> uploaded_;  // texture version the device holds, per id; 0 for none
    std::vector<CameraPass> passes_;  // reused frame to frame; the first passCount_ are this frame's
    size_t passCount_ = 0;
    std::vector<Camera*> cameras_;
    DrawList overlay_;
    std::vector<uint32_t> overlayOrder_;
    std::vector<Renderable*> overlays_;  // the active overlay drawings, as the last camera's walk found them
    bool overlaysFound_ = false;         // that walk saw every drawing this frame
    std::vector<DrawItem> sortScratch_;
    std::vector<DeviceVertex> batch_;
    TextureId batchTexture_ = kWhiteTexture;
    RenderStats stats_;
};

}  // namespace engine
