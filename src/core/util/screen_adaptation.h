#pragma once

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

// Stretches full-screen pictures, made for the design size, over a screen of another shape.

namespace wk::Utils {

inline constexpr float originWidth = 1080;
inline constexpr float originHeight = 2340;
inline const Vec2 kDesignSize{originWidth, originHeight};

/// The design's width over its height.
inline float originalRate() { return originWidth / originHeight; }
/// The screen's width over its height.
inline float curRate(Vec2 screen = Screen::Size()) { return screen.x / screen.y; }

/// How much a picture of the design's shape must grow to cover the screen; at least 1.
inline float GetAdaptScreenRate(Vec2 screen = Screen::Size()) {
    const float ratio = curRate(screen) / originalRate();
    return std::max(ratio, 1 / ratio);
}

inline void AdaptScreenByOptiamalRate(RectTransform& rect) { rect.SetSize(kDesignSize * GetAdaptScreenRate()); }

inline void AdaptRectByScreenRate(RectTransform& rect) {
    // Setting a size takes the rectangle out of automatic layout, so one that fits is left alone.
    if (const float rate = GetAdaptScreenRate(); rate > 1) rect.SetSize(rect.Size() * rate);
}

}  // namespace wk::Utils
