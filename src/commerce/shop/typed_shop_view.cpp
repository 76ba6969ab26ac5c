#include "commerce/shop/typed_shop_view.h"

#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "commerce/shop/shop_manager.h"
#include "config/tables/shop_config.h"
#include "core/app_events.h"
#include "core/log/log.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// Under the window's frame "content" (its `content`), which only holds the list and the buttons: no member of its own.
constexpr char closeBtn[] = "content/Bot/btnReturn";

}  // namespace

// The cell's Init: its parts are found by path as it fills, and the buy button is bound with them. The good is a
// shared pointer that goes with the cell, so no OnDestroy has anything to drop. The layout's btnAdFree, btnFree and
// redDotItem ("RedDotItem") belong to other shops' goods and are left as the layout has them.
ArenaShopListItem::ArenaShopListItem()
    : GoodsCell({"PropItem", "title", "tipText", "btnContent/btnBuy/costBuy", "btnContent/btnBuy",
                 "btnContent/imgSoldOut"}) {}

void ArenaShopListItem::SetItemData(const std::shared_ptr<ShopGoodsBaseData>& goods, int) {
    goodsData = goods;
    if (const auto& item = goods->GetItemData()) RefreshItemNode(*item);
    RefreshItemName();
    RefreshLimiteNumLabel();
    // The price, the cell's RefreshCurrencyContentAsync: the first price's item and amount, or what it showed before.
    FillPrice(*this, *goods);
    RefreshBuyState(goods->IsSoldOut());
    RefreshSpecialLimitBuy(goods->IsSpecialLimitBuy());
    BindClick("btnContent/btnBuy", &ArenaShopListItem::OnClickBuyBtn);
}

void ArenaShopListItem::RefreshItemNode(const PropData& item) { FillItem(*this, item); }
void ArenaShopListItem::RefreshItemName() { FillName(*this, *goodsData); }
void ArenaShopListItem::RefreshLimiteNumLabel() { FillLimit(*this, *goodsData); }
void ArenaShopListItem::RefreshBuyState(bool soldOut) { FillSoldOut(*this, soldOut); }

void ArenaShopListItem::RefreshSpecialLimitBuy(bool limited) {
    SetActive("btnContent", !limited);
    SetActive("limitText", limited);
    if (limited) SetText("limitText", goodsData->GetBuyConditionTips());
}

void ArenaShopListItem::OnClickBuyBtn() {
    if (!goodsData) return;
    const auto* row =
        Configs::ShopConfig().FindIf([id = goodsData->GoodsId()](const auto& r) { return r.GoodsId == id; });
    // The quantity picker buys for itself; where it is not registered a good is bought one at a time.
    if (row && row->IsManyTimes == 1 && UIManager::IsRegistered(WindowModel::FishinShopNumSelectView)) {
        UIManager::OpenWindow(WindowModel::FishinShopNumSelectView, {goodsData->shopGoods});
        return;
    }
    CurrencyData* price = goodsData->GetCurrencyData();
    if (!price || !price->PropData()) {
        Log::LogWarning("goods " + std::to_string(goodsData->GoodsId()) + " has no price");
        return;
    }
    const int goodsId = goodsData->GoodsId();
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        price->PropData()->propID, price->CurrentPrice(),
        [goodsId] { ShopManager::Instance().ReqUserShoppingAsync(goodsId, 1, md::SHOP_BUY_TYPE_ITEM); });
}

void TypedShopView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    goodsList.Clear();
    BindClick(closeBtn, &TypedShopView::OnClickCloseBtn);
    // Each listener answers an event of its own, so their order is free; the purchase reply's comes last, as the one
    // that a shop may go without.
    Listen(kOnShopPucharseReqSucc, &TypedShopView::OnShopPurchaseSuccCallback);
    Listen(kOnOvernight, &TypedShopView::OnOvernightCallback);
    Listen(kOnShopPanelOpen, &TypedShopView::OnShopView);
    if (RefetchOnShoppingReply()) Listen(kOnUserShoppingRsp, [this](int) { FetchAndRefresh(); });
}

Task<> TypedShopView::FetchAndRefresh() {
    co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({ShopType()});
    RefreshPanel();
}

/// Without a goods list from the server the grid and the title bar stay as they were.
void TypedShopView::RefreshPanel() {
    const auto* goods = ShopManager::Instance().GetShopGoodsListByType(ShopType());
    if (IsDestroy() || !goods) return;
    ShowCurrencies();
    goodsData.assign(goods->begin(), goods->end());
    RefreshGoodsList();
}

void TypedShopView::RefreshGoodsList() {
    goodsList.Show(static_cast<int>(goodsData.size()),
                   [this](ArenaShopListItem& cell, int index) { OnGetGoodsItemByIndex(cell, index); });
    if (!KeepsListPlace() && !goodsData.empty()) goodsList.ScrollTo(0);
}

// A goods record the store holds empty has nothing for its cell to show or sell.
void TypedShopView::OnGetGoodsItemByIndex(ArenaShopListItem& cell, int index) {
    if (index >= 0 && index < static_cast<int>(goodsData.size()) && goodsData[index])
        cell.SetItemData(goodsData[index], index);
}

// Every mode's shop switched the title bar to its own currencies; closed, it gives the bar back to the battle tab.
void TypedShopView::OnDestroy() {
    goodsData.clear();
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
}

}  // namespace wk
