#pragma once

#include "engine/base/enum.h"

namespace wk {

// After Linear, each curve comes as in, out and in-out.
WK_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
        OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
        InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce)

inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Maps progress in [0, 1] through the curve; 0 and 1 stay exact.
float ApplyEase(Ease ease, float t);

/// An elastic ease out with its own swing: `amplitude` below 1 counts as 1; `period` is the share of the time that one
/// swing takes.
float OutElastic(float t, float amplitude, float period);

}  // namespace wk
