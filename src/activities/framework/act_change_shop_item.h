#pragma once

#include <vector>

#include "activities/framework/act_task_item.h"
#include "activities/framework/change_reward_base_data.h"
#include "ui/framework/cell_list.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The row of an exchange shop: its goods as one line of cells that reads costs = goods and extras, each cost with
/// the player's count against the count needed; the name with its limit, and the button of its price kind. The
/// server judges whether the costs are owned. It is the activity row with another line: the goods face (title,
/// buttons, ads, its SetData) is that row's, so neither it nor `RefreshRewardItemList` takes the row index, which is
/// the cell's own.
class ActChangeShopItem : public ActTaskItem {
public:
    /// Rebuilds the line of the current goods.
    void RefreshRewardItemList();
    const std::vector<ChangeRewardBaseData>& DataList() const { return dataList; }
    void OnBtnBuyClick() override;
    void OnbtnFreeClick() override;

protected:
    void OnInit() override;

private:
    void ShowPriceButton() override;
    void ShowGoodsItems() override { RefreshRewardItemList(); }

    std::vector<ChangeRewardBaseData> dataList;
    CellList<PropItem> nowProps{this, "Scroll View/Viewport/Content", "PropItem"};
};

}  // namespace wk
