#pragma once

#include "core/args.h"
#include "lobby/player/func_type.h"
#include "ui/framework/view_ids.h"

namespace wk {

/// True when the function is open; otherwise the player is told why it is not.
bool CheckUnlockShowTip(EFuncType function);
/// Opens another feature's window, or says that it is not open yet when this build has no such window.
void OpenFeatureWindow(WindowModel window, const Args& args = {});

}  // namespace wk
