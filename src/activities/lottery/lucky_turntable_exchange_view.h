#pragma once

#include "commerce/shop/goods_cell.h"
#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "commerce/shop/shop_manager.h"
#include "engine/task/task.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The goods of the turntables' exchange shop, fetched once and then kept current by the shop service.
/// The list is looked up in the shop service at each use and never kept: the service forgets its lists at a return
/// to login, and the next opening then fetches them again.
class LuckyTurntableExchangeData {
public:
    explicit LuckyTurntableExchangeData(ShopEnum::ShopType shopIndex) : m_ShopIndex(shopIndex) {}
    /// A copy of the goods, fetched when the shop service has none of this shop.
    Task<ShopData::GoodsList> OnGetShopGoodsListAsync();
    int GetGoodsCount() const;
    ShopGoodsPtr GetShopGoodsData(int index) const;

private:
    /// The shop service's own list (the `m_GoodsList` of this shop), or null before a fetch has brought any goods.
    const ShopData::GoodsList* LiveGoodsList() const;

    ShopEnum::ShopType m_ShopIndex;
};

/// One goods: what it gives, its price, its limit and the buy button or the sold-out mark.
class LuckyTurntableExchangeItem : public ListItem, protected GoodsCell {
public:
    LuckyTurntableExchangeItem();
    /// The row index is the cell's own; a goods reads the same in any row.
    void SetItemData(const ShopGoodsPtr& goods);
    void OnBuy() const;
    void OnSetPropItem(const PropData& item);
    void OnSetPropNameText(ShopGoodsBaseData& goods) { FillName(*this, goods); }
    void OnSetLimitText(const ShopGoodsBaseData& goods) { FillLimit(*this, goods); }
    void OnSetSoldOutBtn(bool soldOut) { FillSoldOut(*this, soldOut); }
    void OnSetBuyBtn(bool shown) { SetActive("RightBox/buyBtn", shown); }
    void OnSetCostItem(ShopGoodsBaseData& goods) { FillPrice(*this, goods); }

protected:
    void OnInit() override;

private:
    ShopGoodsPtr m_GoodsData;
    Ref<PropItem> m_PropItem;
};

/// The exchange shop of the lucky turntables.
class LuckyTurntableExchangeView : public UIWindowBase {
public:
    void RefreshRankList();
    void OnGoodsItemRefresh(LuckyTurntableExchangeItem& row, int index);

private:
    void OnLoadComplete() override;
    Task<> FetchThenShow();

    /// Each `Show` sets the row count and redraws the rows in view, the first also sets the list up: no `isInit`.
    CellList<LuckyTurntableExchangeItem> goodsList{this, "Win/goodsList"};
};

}  // namespace wk
