#pragma once

#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"

namespace wk {

/// An image that takes touches only where its sprite is opaque enough. It is an `Image`, so `SetSprite` fills it as any
/// other, with no `setFilterImgResWithPath` of its own.
class AlphaRaycastFilterImage : public Image {
public:
    /// The sprite covers the whole rectangle, which is what the hit test assumes.
    AlphaRaycastFilterImage() { preserveAspect = false; }

    bool Raycast(Vec2 screenPoint) const override {
        const Rect rect = GetRectTransform().GetRect();
        // A rectangle without area has no texel to look at, and would divide by zero below.
        if (!GetSprite() || rect.Empty()) return false;
        return GetSprite()->AlphaAt((GetRectTransform().ScreenToLocal(screenPoint) - rect.min) / rect.Size()) >=
               alphaThreshold;
    }

    float alphaThreshold = 0.2f;
};

}  // namespace wk
