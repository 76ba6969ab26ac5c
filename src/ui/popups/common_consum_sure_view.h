#pragma once

#include <string>
#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/popups/popup_args.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// Confirms spending up to three items. Arguments: the `CostEntries`, a text and the sure action; then optionally an
/// action for "do not ask again", which brings its check box, and the cancel action.
class CommonConsumSureView : public UIWindowBase {
protected:
    void OnInit(const Args& args) override;
    Action OnCancel;
    /// Whether a fifth argument is read as the cancel action.
    bool takesCancel = true;

private:
    void OnLoadComplete() override;
    /// The view's `RefreshUI`.
    void OnRefresh() override;
    virtual void ShowCost(CostItem& cell, int itemId, int count) { cell.RefreshCost(itemId, count); }
    void OnSureClick();
    void OnCancelClick();

    CostEntries costs;
    std::string tipStr;
    Action OnSure;
    Action OnCancelNotice;
};

/// Confirms an exchange of up to two items, shown as plain amounts. It takes the same arguments but the last: its mask
/// and cancel button only close.
class CommonChangeSureView : public CommonConsumSureView {
public:
    CommonChangeSureView() { takesCancel = false; }

private:
    void ShowCost(CostItem& cell, int itemId, int count) override { cell.SetItemAndText(itemId, count, "x{0}", false); }
};

}  // namespace wk
