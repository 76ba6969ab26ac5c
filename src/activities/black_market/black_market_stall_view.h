#pragma once

#include "activities/black_market/black_market_manager.h"
#include "commerce/shop/goods_cell.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// Buys once the player holds the price; when short and the player goes to get more, `giveWay` closes what shows it.
void PayAtStall(const md::Reward& price, Action onEnough, Action giveWay);

/// A goods of a stall window: its item, what is left to buy, its value mark, and its price or sold-out mark. A tap
/// buys one.
class BlackMarketItem : public ListItem, protected GoodsCell {
public:
    BlackMarketItem();
    /// `giveWay` closes the stall's window when the player goes to get more; `marksShort` paints a price the player
    /// cannot pay in red.
    void SetItemData(const BlackMarketItemData& goods, Action giveWay, bool marksShort);
    void RefreshNameLabel();
    void RefreshPropItem();
    void RefreshLimitLabel();
    void RefreshCostBuy(bool marksShort);
    void RefreshDiscountLabel();
    void RefreshActiveBtn();
    void OnClick();

private:
    void OnInit() override;

    /// The goods shown, the cell's itemData.
    BlackMarketItemData goods_;
    Action giveWay_;
};

/// The window of one black-market stall: a grid of its goods, the countdown to its renewal, which the window fetches
/// once when it runs out, the paid refreshes left and the stall's currency. A stall's own window says which stall and
/// currency it shows, and when it fetches.
class BlackMarketStallView : public UIWindowBase {
public:
    void OnLoadComplete() override;
    void InitBtnAndUI();
    void RefreshAll();
    void AddEvent();
    void RefreshTimer();
    void TimeToDo();
    void OverNightToRefreshData();
    /// These three are handed the stall that RefreshAll found, rather than each looking it up again.
    void RefreshCostLabel(const BlackMarketViewData& stall);
    void RefreshGoodsList(const BlackMarketViewData& stall);
    void UpdateRefreshCount(const BlackMarketViewData& stall);
    void OnGetItemByIndex2(BlackMarketItem& cell, const BlackMarketItemData& goods);
    void OnClickRefresh();

protected:
    virtual int Market() const = 0;
    /// The currency box beside the refresh.
    virtual void RefreshCurrency() = 0;
    /// Whether a price the player cannot pay is painted in red.
    virtual bool MarksShortPrice() const { return false; }
    /// Whether the goods grid hides while the stall has no goods.
    virtual bool HidesEmptyGoodsList() const { return false; }
    /// After a purchase of the stall's goods.
    virtual void OnBuySucess() { RefreshAll(); }
    /// The stall shown (its viewData), read afresh each time; null while it has never come.
    BlackMarketViewData* Stall() const;

private:
    Child<CostItem> costItem{this, "win/top/refreshBtn/costBuy"};
    CellList<BlackMarketItem> goodsList{this, "win/bottom/goodsList"};
    /// The countdown's timer (`timer`), 0 while none runs.
    int timerId = 0;
    /// The automatic fetches of a renewal made in the window's life: at most one.
    int requestNum = 0;
};

}  // namespace wk
