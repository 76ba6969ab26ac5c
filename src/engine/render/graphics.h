#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/backend.h"

namespace wk {

class DrawList;
class TextureAtlas;

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    /// What the cameras sorted: renderers, and batches of them.
    int sorted = 0;
};

/// Draws a frame: the cameras that have a target texture, the others by depth, then the overlay.
class Graphics {
public:
    /// Cameras never enter a node of this layer: it and all below it are the overlay's to draw.
    static constexpr int kOverlayLayer = 5;

    /// The null back end serves until this is called, and again after it is called with null.
    static void SetBackend(std::shared_ptr<RenderBackend> backend);
    static const std::shared_ptr<RenderBackend>& Backend();
    static TextureAtlas& Atlas();
    /// The size of the picture in device pixels; `Screen` is scaled to it.
    static void SetResolution(int width, int height);

    /// The interface draws itself here, over all cameras. World space is `Screen`'s: (0, 0) to (1080, 2340), y up.
    static void SetOverlay(std::function<void(DrawList&)> draw);

    /// Off at first: a run with no window draws only when it calls `Render` or `Capture`.
    static void DrawEveryFrame(bool on);
    static void Render();
    static const RenderStats& Stats();
    /// Draws the scene as it is now and reads it back.
    static Bitmap Capture();
    static void SaveScreenshot(const std::string& pngPath);
};

}  // namespace wk
