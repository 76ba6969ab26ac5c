#pragma once

#include <vector>

#include "core/item/prop_data.h"
#include "growth/equipment/views/grid_columns.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The item bag of the equipment tab: every shown item that the player holds, in the table's display order.
class BackpackPanel : public UIPanel {
public:
    /// Any count: the list is rebuilt whole.
    void OnItemCountChange(int itemId, int count);
    void RefreshAllList();
    void OnGetItemByRowColumn(ListItem& cell, const PropDataBase& item);
    void GetAllShowList();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;

    CellList<> loopScrollView{this, "grid"};
    GridColumns columns_{this, "grid"};
    std::vector<PropDataBase> allNeedShowItems;
};

}  // namespace wk
