#pragma once

#include <vector>

#include "core/item/prop_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The item bag of the equipment tab: every shown item that the player holds, in the table's display order.
class BackpackPanel : public UIPanel {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void OnGetItemByRowColumn(ListItem& cell, const PropDataBase& item);
    void GetAllShowList();

    CellList<> grid_{this, "grid"};
    std::vector<PropDataBase> items_;
};

}  // namespace wk
