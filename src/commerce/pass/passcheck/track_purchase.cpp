/*
 * Splits a track sale in two: SellTrackForItems decides between recharge and confirmation, and
 * OnTrackUnlocked builds the handler for the reply.
 */
#include "commerce/pass/passcheck/track_purchase.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {

void SellTrackForItems(int priceId, int priceNum, const std::string& name, std::function<void()> unlock) {
    // An empty tip means the price can be paid.
    if (!LobbyPlayerDataManager::Instance().CheckEnoughTip(priceId, priceNum).empty()) {
        LobbyShopManager::CheckShowQuickRechargePop();
        return;
    }
    ViewHelper::ShowConsumeSure({{priceId, priceNum}}, "解锁" + name, std::move(unlock));
}

Delegate<bool> OnTrackUnlocked(std::string name, WindowModel window) {
    // Both values are captured by copy, so the handler holds nothing of its caller's.
    return [name = std::move(name), window](bool ok) {
        if (!ok) return;
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"成功激活" + name});
        UIManager::CloseWindow(window);
    };
}

}  // namespace wk
