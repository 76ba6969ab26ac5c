/*
 * Checks the way into a feature, by its unlock state or by its window's registration, and tells
 * the player when it is closed.
 */
#include "lobby/shell/lobby_navigation.h"

#include "lobby/player/func_unlock_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {

bool CheckUnlockShowTip(EFuncType function) {
    const UnlockState state = FuncUnlockManager::Instance().IsUnlock(function);
    if (!state) UIManager::OpenWindow(WindowModel::CommonMsgView, {state.text});
    return state.open;
}

void OpenFeatureWindow(WindowModel window, const Args& args) {
    // Tested first, so an unregistered id never reaches `OpenWindow`.
    if (!UIManager::IsRegistered(window)) return ViewHelper::showTipView("暂未开放");
    UIManager::OpenWindow(window, args);
}

}  // namespace wk
