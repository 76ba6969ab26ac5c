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

}  // namespace wk
