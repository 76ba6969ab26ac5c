#include "activities/framework/act_change_shop_item.h"

#include "activities/framework/activity_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "core/format.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

/// The equals sign, rectChangeShopEqualItem, under the line's cells (itemsRoot); its strip "Scroll View" (scrollRect)
/// takes its own touches (no scrollGraphic).
constexpr const char* kEqualSign = "Scroll View/Viewport/Content/ChangeShopEqualItem";

/// "owned/needed", the owned count red while short of it.
std::string CostText(int itemId, int needed) {
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId);
    const char* colour = owned < needed ? "red" : "green";
    return Format("<color={0}>{1}</color>/{2}", colour, owned, needed);
}

}  // namespace

// The cells of nowProps end with the row, so there is no OnDestroy of its own to release them.
void ActChangeShopItem::OnInit() {
    ActTaskItem::OnInit();
    needShowLimitInTitle = true;
    SetActive(kEqualSign, false);
}

/// The costs stand in the line, so an item price shows no count on its button; one that costs nothing is taken free.
void ActChangeShopItem::ShowPriceButton() {
    if (!price || price->buytype() != md::SHOP_BUY_TYPE_ITEM) return ActTaskItem::ShowPriceButton();
    priceCount = price->discountnum() >= 1 ? price->discountnum() : price->num();
    SetActive(priceCount < 1 ? "rectShop/btnFree" : "rectShop/btnBuy", true);
}

void ActChangeShopItem::RefreshRewardItemList() {
    // A row not yet given a goods, or last shown a task, has no line to build.
    if (!shopGoods) return;
    dataList = ActivityManager::GetChangeShopLoopScrollDataList(*shopGoods);
    const int costs = ActivityManager::GetChangeShopItemEqualSignIndex(*shopGoods);
    // The cell list grows and hides its cells as the shared RefreshNeedPropItemList step does.
    nowProps.Show(dataList, [costs](PropItem& cell, const ChangeRewardBaseData& entry) {
        cell.SetData(entry.ItemId(), entry.ItemCount());
        if (cell.Index() < costs) cell.SetNumText(CostText(entry.ItemId(), entry.ItemCount()));
    });
    // After the hidden cell template and the costs; a goods taken for nothing starts its line with it.
    SetActive(kEqualSign, true);
    Get(kEqualSign)->SetSiblingIndex(costs + 1);
}

// Its OnbtnBuyClick, under the name of the activity row's handler that it overrides.
void ActChangeShopItem::OnBtnBuyClick() {
    if (!shopGoods || !price || price->buytype() != md::SHOP_BUY_TYPE_ITEM) return ActTaskItem::OnBtnBuyClick();
    if (!OpenAmountChoice()) SendItemPurchase(shopGoods->goodsid());
}

/// A goods that costs nothing is still bought with its item price.
void ActChangeShopItem::OnbtnFreeClick() {
    if (shopGoods) LobbyShopManager::Instance().GetUserShoppingReq(shopGoods->goodsid(), md::SHOP_BUY_TYPE_ITEM, 1);
}

}  // namespace wk
