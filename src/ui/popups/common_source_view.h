#pragma once

#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One place where an item can be had; a tap goes there. The jump itself (`OnGoBtn`) is the view's `Go`, which alone
/// holds the opener's callback; the row keeps no `jumpId`, `onClick` or `callback2` of its own, and the list's cells
/// come from a `CellList`, so the view has no `OnGetItemByIndex` (the mask closes it directly: `OnClickClose`). Its
/// `Init` and `OnDestroy` are the base's, which take and let go of the node and the companion; the button is bound
/// with each row.
class CommonSourceItem : public ListItem {
public:
    /// No index, which the row never read.
    void SetItemData(int jumpId, Action onGo);
};

/// Shows an item and where to get it. Arguments: the item id, and optionally an action that runs before a jump.
class CommonSourceView : public UIWindowBase {
public:
    void InitList();
    /// The item's jumps (its `sourceDataList`), in the table's order.
    std::vector<int> GetSourceDataList() const;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void Go(int jumpId);

    Child<PropItem> propItem{this, "win/Top/PropItem"};
    /// The list control, which the template knows as `scroll` and `sourceList`.
    CellList<CommonSourceItem> sources_{this, "win/Bottom/Scroll"};
    int itemId = 0;
    Action callBack;
};

}  // namespace wk
