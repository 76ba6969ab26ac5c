#include "activities/lottery/lucky_turntable_exchange_view.h"

#include "activities/lottery/lucky_turntable_manager.h"
#include "commerce/shop/shop_events.h"

namespace wk {

const ShopData::GoodsList* LuckyTurntableExchangeData::LiveGoodsList() const {
    return ShopManager::Instance().GetShopGoodsListByType(ToInt(m_ShopIndex));
}

Task<ShopData::GoodsList> LuckyTurntableExchangeData::OnGetShopGoodsListAsync() {
    if (!LiveGoodsList()) co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({ToInt(m_ShopIndex)});
    const ShopData::GoodsList* goods = LiveGoodsList();
    co_return goods ? *goods : ShopData::GoodsList();
}

int LuckyTurntableExchangeData::GetGoodsCount() const {
    const ShopData::GoodsList* goods = LiveGoodsList();
    return goods ? static_cast<int>(goods->size()) : 0;
}

ShopGoodsPtr LuckyTurntableExchangeData::GetShopGoodsData(int index) const {
    const ShopData::GoodsList* goods = LiveGoodsList();
    if (!goods || index < 0 || index >= static_cast<int>(goods->size())) return nullptr;
    return (*goods)[index];
}

// The item shows with its name, through a member of its own; the buy button has a step of its own. The cost widget
// (`m_CostItem`) is the goods cell's own, made on "LeftBox/costItem" at its first fill.
LuckyTurntableExchangeItem::LuckyTurntableExchangeItem()
    : GoodsCell({.name = "LeftBox/GoodsName",
                 .limit = "RightBox/limiteText",
                 .price = "LeftBox/costItem",
                 .soldOut = "RightBox/soldOutBg",
                 .priceLook = GoodsPriceLook::OwnedOfCost}) {}

// The item and cost widgets are nodes of the row and go with it: no OnDestroy of its own. The row's template is the
// game's own and has every child, so a missing one throws as a template fault instead of being passed over.
void LuckyTurntableExchangeItem::OnInit() {
    BindClick("RightBox/buyBtn", &LuckyTurntableExchangeItem::OnBuy);
    m_PropItem = GetWidget<PropItem>("LeftBox/itemNode");
}

void LuckyTurntableExchangeItem::SetItemData(const ShopGoodsPtr& goods) {
    m_GoodsData = goods;
    if (!goods || !goods->GetItemData()) return;
    const PropData& item = *goods->GetItemData();
    OnSetPropItem(item);
    OnSetPropNameText(*goods);
    OnSetLimitText(*goods);
    OnSetSoldOutBtn(goods->IsSoldOut());
    OnSetBuyBtn(!goods->IsSoldOut());
    OnSetCostItem(*goods);
}

void LuckyTurntableExchangeItem::OnSetPropItem(const PropData& item) { m_PropItem->SetItemData(item); }

/// The server judges price and limit; the button is only hidden once the goods is sold out.
void LuckyTurntableExchangeItem::OnBuy() const {
    if (m_GoodsData) ShopManager::Instance().ReqUserShoppingAsync(m_GoodsData->GoodsId(), 1, md::SHOP_BUY_TYPE_ITEM);
}

void LuckyTurntableExchangeView::OnLoadComplete() {
    BindClick("btnMask", &LuckyTurntableExchangeView::CloseSelf);
    BindClick("Win/closeBtn", &LuckyTurntableExchangeView::CloseSelf);
    // Purchases are heard from the load on, with the other listeners: before it there are no rows to redraw. The
    // listener ends with the window (its OnDestroy).
    Listen(kOnShopPucharseReqSucc, &LuckyTurntableExchangeView::RefreshRankList);
    WaitFor(FetchThenShow());
}

Task<> LuckyTurntableExchangeView::FetchThenShow() {
    co_await LuckyTurntableManager::Instance().GetExchangeData().OnGetShopGoodsListAsync();
    RefreshRankList();
}

void LuckyTurntableExchangeView::RefreshRankList() {
    // The manager's exchange data (`m_ExchangeData`), looked up at each use as it outlives the window.
    goodsList.Show(LuckyTurntableManager::Instance().GetExchangeData().GetGoodsCount(),
                   [this](LuckyTurntableExchangeItem& row, int index) { OnGoodsItemRefresh(row, index); });
}

void LuckyTurntableExchangeView::OnGoodsItemRefresh(LuckyTurntableExchangeItem& row, int index) {
    // No goods for an index outside the list, or before the list has come.
    if (const ShopGoodsPtr good = LuckyTurntableManager::Instance().GetExchangeData().GetShopGoodsData(index))
        row.SetItemData(good);
}

}  // namespace wk
