#pragma once

#include "engine/render/backend.h"

namespace wk {

/// A picture with a depth buffer that a camera draws into and a raw image shows. Hold it by `std::shared_ptr`.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture() { Release(); }

    /// The device's texture, made on first use.
    TextureId Id();
    /// Frees the device's memory; the next use starts from a transparent picture.
    void Release();

    const int width;
    const int height;

private:
    TextureId id_ = 0;
    std::weak_ptr<RenderBackend> owner_;
};

}  // namespace wk
