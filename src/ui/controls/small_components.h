#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/base/enum.h"
#include "engine/ui/rect_transform.h"

// Components that templates put on their nodes, each too small for a file.
namespace wk {

WK_ENUM(RedDotType, normal = 1, withNum = 2);

/// A marker that its owner switches by hand: the child "ImageBg", with the number in "ImageBg/TextNum".
class RedDot : public Widget {
public:
    /// Finds its dot "ImageBg" (the `imgBg`) and number "ImageBg/TextNum" (the `labNum`) each time: no `FindComp`.
    void RefreshState(bool hasNew, int num = 0);
    void OnCreate() override { RefreshState(false); }

    RedDotType rpType = RedDotType::normal;
};

/// Makes a background with an `AspectFitter` cover the screen, by its height or by its width.
class AutoAdapt : public Widget {
public:
    void Start() override;
};

/// Holds a curve for a view to read.
class CustomCurve : public Component {
public:
    AnimationCurve curve;
};

/// Turns its node clockwise, also while the game is paused.
class Spin : public Component {
public:
    void Update() override;

    float degreesPerSecond = 300;
};

}  // namespace wk
