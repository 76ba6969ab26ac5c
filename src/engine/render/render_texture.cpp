/*
 * Makes the device's texture on demand and ties it to the backend that made it, so that a change
 * of backend leads to a new one.
 */
#include "engine/render/render_texture.h"

#include "engine/render/graphics.h"

namespace wk {
namespace {

constexpr int kMaxSide = 4096;

}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width(Clamp(width, 1, kMaxSide)), height(Clamp(height, 1, kMaxSide)) {}

TextureId RenderTexture::Id() {
    // Before first use and after `Release` the owner locks to null, which also leads here.
    if (owner_.lock() != Graphics::Backend()) {
        Release();
        owner_ = Graphics::Backend();
        id_ = Graphics::Backend()->CreateTexture(width, height, true);
    }
    return id_;
}

void RenderTexture::Release() {
    if (const auto backend = owner_.lock()) backend->DestroyTexture(id_);
    owner_.reset();
}

}  // namespace wk
