/*
 * Fills a shop box with one limited pack and starts its purchase. The box remembers just the
 * pack's id and looks the pack up again for each step, so what it draws and what it buys come from
 * the manager's current data. `SetData` is the way in: it checks that the pack exists, then draws
 * the name, the rewards and the price.
 */
#include "commerce/limit_packs/shop_limit_pack_box_item.h"

#include <algorithm>

#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/limit_packs/limit_pack_purchase.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace wk {
namespace {

// Five rewards take 5 × 160 = 800; six would need 960, so the list stops growing at 840.
constexpr float kRewardWidth = 160;
constexpr float kMaxRewardsWidth = 840;

const LimitPackDataCell* PackOf(int packId) {
    return LimitPackManager::Instance().getPackData(LobbyShopManager::LevelShopFunctionId(), packId);
}

}  // namespace

void ShopLimitPackBoxItem::OnInit() { BindClick("buyBtn", &ShopLimitPackBoxItem::onBuyBtn); }

void ShopLimitPackBoxItem::SetData(int id) {
    if (id < 1) return;
    packId = id;
    const LimitPackDataCell* pack = PackOf(packId);  // its packData
    if (!pack) return;
    SetText("textName", pack->getName());
    updateRewardListView();
    initBtnView();
}

// Dereferences the lookup unchecked, as `initBtnView` does: call either one after `packId` is
// known to have a pack.
void ShopLimitPackBoxItem::updateRewardListView() {
    const auto list = PackOf(packId)->getRewardList();
    Get<RectTransform>("itemContent/ListScroll")
        ->SetWidth(std::min(kRewardWidth * static_cast<float>(list.size()), kMaxRewardsWidth));
    rewards.Show(list,
                 [](PropItem& item, const std::array<int, 2>& reward) { item.SetData(reward[0], reward[1], ""); });
}

void ShopLimitPackBoxItem::initBtnView() {
    const auto [priceId, priceNum, kind] = PackOf(packId)->getConsume();
    if (kind == LimitPackDataCell::kItemPrice) return priceCostItem->SetItemAndText(priceId, priceNum, "", false);
    // Any other kind of price, or an unknown recharge, leaves the price widget as it was.
    if (kind != LimitPackDataCell::kMoneyPrice || !LimitPackPurchase::IsKnownRecharge(priceId)) return;
    const float fontSize = priceCostItem->Get<Text>("textCost")->FontSize();
    priceCostItem->SetCostText(LobbyShopManager::Instance().GetRechargePriceStr(priceId, fontSize), true);
}

void ShopLimitPackBoxItem::onBuyBtn() {
    // The purchase holds the pack and its price while a money purchase is confirmed (savePackId, savePriceId).
    if (const LimitPackDataCell* pack = PackOf(packId)) LimitPackPurchase::Buy(*pack, 0);
}

}  // namespace wk
