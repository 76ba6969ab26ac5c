#pragma once

#include <functional>

#include "lobby/player/func_type.h"

namespace wk {

/// What a press on each lobby icon does. Most open a window by id, and need only that window to be registered.
class IconActions {
public:
    /// For an icon that does something else; it takes the place of the icon's window.
    static void Register(EFuncType function, std::function<void()> action);
    /// Whether there is a registered action, or a window that has a class.
    static bool IsAvailable(EFuncType function);
    static void Run(EFuncType function);
};

}  // namespace wk
