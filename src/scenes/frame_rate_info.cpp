/*
 * Puts one text label on a canvas of its own and adds the frame rate component to the label's
 * object.
 */
#include "scenes/frame_rate_info.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "halvorn/diagnostics/frame_rate_probes.h"
#include "scenes/scene_parts.h"

namespace Scenes {

void MakeFrameRateInfo(engine::Scene& scene) {
    // Leaves before anything is created, so a scene builder can call this unconditionally.
    if (!engine::Engine::Current().IsEditor()) return;
    // 900 draws above the detail screen's 30 and the play-again screen's 20.
    engine::Canvas& canvas = MakeOverlayCanvas(scene, {.name = "Canvas_FPS", .sortingOrder = 900});
    // With y pointing up, -5 lies below the top edge.
    engine::Text& label = MakeLabel(canvas, {.name = "FPSInfo",
                                             .anchor = {0.0f, 1.0f},
                                             .offset = {40, -5},
                                             .size = {120, 24},
                                             .fontSize = 18,
                                             .color = engine::Color::FromHex(0xFFF6E0)});
    label.alignment = engine::TextAnchor::UpperLeft;
    label.GetGameObject().Add<Halvorn::Diagnostics::FPSInfo>();
}

}  // namespace Scenes
