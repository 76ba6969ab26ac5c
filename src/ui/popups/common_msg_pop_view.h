#pragma once

#include <optional>
#include <string>

#include "ui/framework/ui_base.h"
#include "ui/popups/popup_args.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// A message to confirm. Arguments: the text, then optionally the sure action, the cancel action (which brings the
/// cancel button), a `CommonMsgPopViewToggleData`, a `CommonMsgPopViewTipsData`, and true for the live bag, whose sure
/// button leaves the window open.
class CommonMsgPopView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;
    /// Shows a text with a `<link=type|address>` in it; false if it has none.
    bool ShowLink();
    void Leave(const Action& choice);

    std::string msgStr;
    Action onSure;
    Action onCancle;
    /// The box's label and callback, its `_toggleTextStr` and `_onToggle`.
    CommonMsgPopViewToggleData toggleData_;
    /// The buttons' texts, its `_cancelTextStr` and `_sureTextStr`.
    CommonMsgPopViewTipsData buttons_;
    bool isLiveBag = false;
};

/// Confirms spending one item. Arguments: the cost as an `md::Reward`, then optionally the sure and cancel actions.
class CommonMsgPopWithIconView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void Leave(const Action& choice);

    Child<CostItem> _costItem1{this, "Win/comsumeBox/Item_0"};
    /// The cost of element 0, kept as its item and amount.
    std::optional<PropDataBase> rewardItem;
    Action onSure;
    Action onCancle;
};

}  // namespace wk
