#pragma once

#include "engine/base/math.h"

namespace wk {

/// The portrait screen. The game measures in design units, from the bottom left corner, whatever the window's size.
class Screen {
public:
    static constexpr int width = 1080;
    static constexpr int height = 2340;

    static Vec2 Size() { return {width, height}; }
    static Rect Bounds() { return {{0, 0}, Size()}; }
    /// The part that no notch or home bar covers: all of it on a desktop.
    static Rect SafeArea() { return Bounds(); }

    /// The window paces its frames to this.
    static inline int targetFrameRate = 45;
};

}  // namespace wk
