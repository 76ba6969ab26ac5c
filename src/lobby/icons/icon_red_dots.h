#pragma once

#include <string>

#include "lobby/player/func_type.h"

namespace wk {

/// The red dot of each lobby icon. The feature behind an icon registers it from its own `RegisterXxxFeature()`, and
/// links there the dots that count towards it.
class IconRedDots {
public:
    /// `overnight` is the dot that comes back every day: the icon's own, or one that then counts towards it.
    static void Register(EFuncType function, std::string dot, std::string overnight = {});
};

}  // namespace wk
