/*
 * Stands in for a device by remembering just the screen's size and the last texture id, so that
 * code above it runs without drawing.
 */
#include "engine/render/backend.h"

namespace wk {
namespace {

/// Takes everything and shows nothing.
class NullBackend final : public RenderBackend {
public:
    bool WantsPixels() const override { return false; }
    void ResizeScreen(int width, int height) override { screen_ = {0, 0, width, height}; }
    // Ids count up from 1, so each texture's differs and none is the 0 that marks an unset one.
    TextureId CreateTexture(int, int, bool) override { return ++lastTexture_; }
    void UpdateTexture(TextureId, int, int, const Bitmap&) override {}
    void DestroyTexture(TextureId) override {}
    void Draw(const RenderPass&) override {}
    Bitmap ReadScreen() override { return {screen_.width, screen_.height}; }
    void Present(int, int) override {}

private:
    PixelRect screen_;
    TextureId lastTexture_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace wk
