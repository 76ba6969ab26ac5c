#include "social/guild/guild_pvp_shop_view.h"

#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "core/app_events.h"
#include "core/item/item_events.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/backpack/backpack_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

// The price is the buy button's cost widget (its costItem), "btnGroup/buyBtn/CostItem".
GuildPVPShopListItem::GuildPVPShopListItem()
    : GuildGoodsCell("btnGroup/buyBtn", "PropItem"),
      GoodsCell({"PropItem", "title", "limitTip", "btnGroup/buyBtn/CostItem", "btnGroup/buyBtn", "soldOut"}) {}

void GuildPVPShopListItem::SetItemData(const ShopGoodsPtr& data, int) {
    goodsData = data;
    if (!data) return;
    FillGoods(*this, *data);
    const bool waiting = data->IsSpecialLimitBuy();
    SetActive("btnGroup", !waiting);
    SetActive("limitText", waiting);
    if (waiting) SetText("limitText", data->GetBuyConditionTips());
}

void GuildPVPShopView::OnLoadComplete() {
    goodsList.Show(0, [](GuildPVPShopListItem&, int) {});
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("btnReturn", &GuildPVPShopView::CloseSelf);
    Listen(kOnUserShoppingRsp, [this](int) { RefreshPanel(); });
    Listen(kOnOvernight, [this] { RefreshPanel(); });
    Listen(kOnShopPanelOpen, &GuildPVPShopView::CloseSelf);
    Listen(kOnItemCountChange, [this](int item, int) {
        if (item == kCurrency) ShowCurrency();
    });
    Listen(kOnGetInstanceDataRsp, &GuildPVPShopView::ShowGoods);
}

/// The bag's record is asked for first: without its level, goods that it unlocks would show as locked.
void GuildPVPShopView::OnShow() {
    BackpackManager::Instance().ReqGetInstanceData(BackpackManager::kFunction, md::InstanceTypeBackpack);
    RefreshPanel();
}

Task<> GuildPVPShopView::RefreshPanel() {
    co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kShopType});
    // A refused request still shows what the shop last held.
    if (IsDestroy()) co_return;
    ShowGoods();
    ShowCurrency();
}

// The cells read the list taken here rather than the shop's at each cell: its goods are the shop's own records, which
// a later reply updates in place, and a longer list comes with a redraw of its own.
void GuildPVPShopView::ShowGoods() {
    const auto* goods = ShopManager::Instance().GetShopGoodsListByType(kShopType);
    goodsList.Show(goods ? *goods : ShopData::GoodsList());
}

void GuildPVPShopView::ShowCurrency() {
    SetText("currencyNum", LobbyPlayerDataManager::Instance().GetItemOwnNums(kCurrency));
}

}  // namespace wk
