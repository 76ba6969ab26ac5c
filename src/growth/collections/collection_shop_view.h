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
    void RefreshNameLabel(const BlackMarketItemData& item);
    void RefreshPropItem(const BlackMarketItemData& item);
    void RefreshLimitLabel(const BlackMarketItemData& item);
    void RefreshCostBuy(const BlackMarketItemData& item);
    void RefreshDiscountLabel(const BlackMarketItemData& item);
    void RefreshActiveBtn(const BlackMarketItemData& item);

    Child<PropItem> propItemObj{this, "PropItem"};
    Child<CostItem> costItem{this, "buyBtn/costBuy"};
};

/// The collection shop, the black market's third stall, bought with collection coins.
class CollectionShopView : public UIWindowBase {
public:
    static constexpr int kMarket = 3;
    static constexpr int kCurrency = 10201046;

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void InitBtnAndUI();
    void RefreshAll();
    void RefreshTimer();
    void OverNightToRefreshData();
    void RefreshCostLabel(const BlackMarketViewData& market);
    void RefreshGoodsList(const BlackMarketViewData& market);
    void RefresConsumeContent();
    void UpdateRefreshCount(const BlackMarketViewData& market);
    void OnBuySucess();
    void OnClickRefresh();

    CellList<CollectionShopItem> goodsList_{this, "win/bottom/goodsList"};
    std::vector<BlackMarketItemData> goodsDataList;
    Child<CostItem> costItem_{this, "win/top/refreshBtn/costBuy"};
    Child<PropItem> propItem_{this, "win/top/diamondBox/consumeItem"};
    int timerId = 0;
    int requestNum = 0;
};

}  // namespace wk
