#include "commerce/limit_packs/limit_pack_purchase.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/recharge_activity.h"
#include "core/log/log.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/view_helper.h"

namespace wk::LimitPackPurchase {

bool IsKnownRecharge(int rechargeId) {
    if (Configs::RechargeActivity().Contains(rechargeId)) return true;
    Log::LogError("LimitPackKSMainView___充值id:{0}不存在", rechargeId);
    return false;
}

void Buy(const LimitPackDataCell& pack, int index, Action onConfirm) {
    if (pack.isExpire()) return;
    const auto [priceId, priceNum, kind] = pack.getConsume();
    const int packId = pack.getPackID();
    if (kind == LimitPackDataCell::kMoneyPrice) {
        if (!IsKnownRecharge(priceId)) return;
        // The pack may have gone meanwhile: the server's list says whether it is still there to pay for. The ids are
        // held by this check alone (savePriceId, savePackId), so nothing is left to reset once it has answered.
        LimitPackManager::Instance().GetKSLimitGiftPack(
            pack.getFuncID(),
            [savePriceId = priceId, savePackId = packId](bool ok, const LimitPackManager::PackIds& ids) {
                if (ok && std::ranges::find(ids, savePackId) != ids.end()) {
                    PurchaseManager::PayHandleFlow({.goodsId = savePriceId});
                } else {
                    // After the refused list's own words, if the server gave any.
                    ViewHelper::showTipViewAfterOthers("支付失败");
                }
            },
            index);
        return;
    }
    if (priceId < 1) return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughTip(priceId, priceNum).empty()) {
        return LobbyShopManager::CheckShowQuickRechargePop();
    }
    if (!onConfirm) onConfirm = [packId] { LimitPackManager::Instance().BuyLimitGiftPack(packId); };
    ViewHelper::ShowConsumeSure({{priceId, priceNum}}, "购买", std::move(onConfirm));
}

}  // namespace wk::LimitPackPurchase
