#pragma once

#include "activities/framework/act_task_item.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The golden eggs' shop: the activity's goods, hammers first, bought in the activity's own cells.
class SmashGoldEggsShopView : public UIWindowBase {
public:
    void Refresh();

private:
    void OnLoadComplete() override;
    void OnShow() override;

    /// Its rows, one object per row index, kept for reuse (its taskItemsDic). Each row is as wide as the list, so the
    /// template's column lays them out as `HorizontalThenVertical` would: one to a line.
    CellList<ActTaskItem> taskListView{this, "content/taskScrollView"};
};

}  // namespace wk
