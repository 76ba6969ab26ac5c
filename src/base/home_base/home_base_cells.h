#pragma once

#include <string>
#include <vector>

#include "ui/framework/cell_list.h"
#include "ui/widgets/prop_item.h"

// Cells that several windows of the base share.

namespace wk {

/// A card the player may pick: its item, how many are owned, and whether it is the chosen one.
class HomeBaseCardItem : public ListItem {
public:
    void ShowCard(int itemId, const std::string& name, int owned, bool selected, Delegate<int, bool> onClick);

private:
    Child<PropItem> item_{this, "PropItem"};
};

/// A row of a comparison: what is now, and past an arrow what comes next (when there is a next).
class HomeBaseCompareRow : public ListItem {
public:
    void SetItemData(const std::vector<std::string>& texts);
};

}  // namespace wk
