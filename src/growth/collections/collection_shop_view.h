#pragma once

#include "activities/black_market/black_market_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One goods of the collection shop: its item, what is left to buy, its price and its value mark.
class CollectionShopItem : public ListItem {
public:
    void SetItemData(const BlackMarketItemData& item);

private:
    Child<PropItem> propItemObj_{this, "PropItem"};
    Child<CostItem> costItem_{this, "buyBtn/costBuy"};
};

/// The collection shop, the black market's third stall, bought with collection coins.
class CollectionShopView : public UIWindowBase {
public:
    static constexpr int kMarket = 3;
    static constexpr int kCurrency = 10201046;

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshAll();
    void RefreshTimer();
    void OnClickRefresh();

    CellList<CollectionShopItem> goodsList_{this, "win/bottom/goodsList"};
    Child<CostItem> costItem_{this, "win/top/refreshBtn/costBuy"};
    Child<PropItem> propItem_{this, "win/top/diamondBox/consumeItem"};
    int timerId = 0;
    int requestNum = 0;
};

}  // namespace wk
