#pragma once

#include "ui/framework/cell_list.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The limited pack that the classic shop tab offers on its box page: name, contents and a price that buys it.
class ShopLimitPackBoxItem : public UIResBase {
public:
    void SetData(int packId);

    // Its Init. There is no OnDestroy: its reward cells and price widget are nodes of the box.
    void OnInit() override;
    void updateRewardListView();
    void initBtnView();
    void onBuyBtn();

private:
    /// Its itemViewList, under listScroll: reuses its cells and ends with the box, in place of clearItemViewList and
    /// createListItem.
    CellList<PropItem> rewards{this, "itemContent/ListScroll/Viewport/itemListContent", "PropItem"};
    Child<CostItem> priceCostItem{this, "buyBtn/CostItem"};
    int packId = 0;
};

}  // namespace wk
