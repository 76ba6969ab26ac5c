#pragma once

#include <functional>

#include "core/args.h"
#include "lobby/player/func_type.h"
#include "ui/framework/view_ids.h"

namespace wk {

/// What a press on each lobby icon does, as the feature behind the icon registers it from its `RegisterXxxFeature()`.
class IconActions {
public:
    /// For an icon that opens a window, told these arguments. The icon shows once the window has a class.
    static void Register(EFuncType function, WindowModel window, Args args = {});
    /// For an icon that does something else; it takes the place of the icon's window.
    static void Register(EFuncType function, std::function<void()> action);
    /// Whether there is a registered action, or a window that has a class.
    static bool IsAvailable(EFuncType function);
    static void Run(EFuncType function);
    /// A press on the lobby icon of a function id; an id that names no function only logs so.
    static void Press(int functionId);
};

}  // namespace wk
