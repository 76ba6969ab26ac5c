#pragma once

#include "activities/black_market/black_market_manager.h"
#include "engine/task/task.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// A goods of the black market: its item, limit, value mark, and price or sold-out mark.
class BlackMarketItem : public ListItem {
public:
    void SetItemData(const BlackMarketItemData& data);

protected:
    void OnInit() override;

private:
    void OnClick();

    BlackMarketItemData itemData;
};

/// The black market's own stall: a grid of goods, the countdown to its renewal, paid refreshes and the premium
/// currency. It fetches the stall when it is missing or due, and decides on the reply whether it can open.
class BlackMarketMainView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    /// The stall shown; null while it has never come.
    static BlackMarketViewData* viewData();
    void InitBtnAndUI();
    void AddEvent();
    /// A reply that comes after the window has closed leaves it alone.
    Task<> FetchThenShow();
    /// Shows an open stall, or says that it is closed and closes.
    void ShowOrClose();
    void RefreshAll();
    void RefreshTimer();
    void TimeToDo();
    void OverNightToRefreshData();
    void RefreshCostLabel();
    void RefreshGoodsList();
    static void OnGetItemByIndex2(BlackMarketItem& cell, const BlackMarketItemData& goods);
    void RefreshDiamondCount();
    void UpdateRefreshCount();
    void OnClickRefresh();
    void OnClickAdd();

    Child<CostItem> costItem{this, "win/top/refreshBtn/costBuy"};
    Child<CostItem> diamondCostItem{this, "win/top/diamondBox/diamondCostBuy"};
    CellList<BlackMarketItem> goodsList{this, "win/bottom/goodsList"};
    int timer = 0;
    int requestNum = 0;
};

}  // namespace wk
