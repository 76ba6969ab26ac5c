#pragma once

#include <optional>
#include <vector>

#include "activities/black_market/black_market_manager.h"
#include "commerce/shop/goods_cell.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One goods of the black market: a tap asks to confirm the purchase. No OnDestroy of its own: its item cell and cost
/// widget are nodes of the row.
class BlackShopItem : public ListItem, protected GoodsCell {
public:
    BlackShopItem();
    void SetItemData(const BlackMarketItemData& data, int index);
    void OnClick();

private:
    void OnInit() override;

    std::optional<BlackMarketItemData> itemData_;
};

/// The shop tab's black-market page: the goods of its stall and the countdown to their renewal.
class BlackMarket : public ListItem {
public:
    void RefreshAll();

    // No OnDestroy of its own: its rows, listeners and countdown end with the section.
    void OnInit() override;
    void RefreshTimer();
    /// Starts the countdown, whose helper owns the tick each second: the label, and at the end the one renewal.
    void TimeToDo();

private:
    /// Under itemContent; what it shows is the last refresh's shopGoodsList.
    CellList<BlackShopItem> itemList_{this, "Content", "BlackShopItem"};
    BlackMarketViewData* viewData_ = nullptr;
    int timer_ = 0;
    /// The automatic asks for a new stall made in the section's life: at most one.
    int requestNum_ = 0;
};

/// Confirms buying one black-market goods, paid with its price. Argument: the `BlackMarketItemData`.
class BuySureView : public UIWindowBase {
public:
    void OnClick();
    // Its OnHide and OnDestroy are the base steps: the item and price widgets are nodes of the window.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

private:
    Child<PropItem> propItem1{this, "Win/Bottom/Scroll/Viewport/Content/PropItem"};
    Child<CostItem> costItem_{this, "Win/btnSure/costBuy"};
    std::optional<BlackMarketItemData> itemData_;
};

}  // namespace wk
