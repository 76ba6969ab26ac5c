#pragma once

#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The rewards of a choose-one box. Arguments: the box's item id, then optionally whether it was opened from the bag,
/// and whether from the reward view. With neither, the player does not own it and can only browse.
class CommonItemSelectView : public UIWindowBase {
public:
    /// Given the tapped choice's item and amount, which are all that it read of the tapped `PropItem`.
    void OnClickItem(const PropDataBase& choice);
    /// Shows the chosen reward large, with its name and description; the choice is passed, as no `itemNum` is kept.
    void UpdateView(const PropDataBase& choice);
    void OnSureBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    /// On the `rectpPropItem`. Members like it are found once the template is there, with no `InitViewVar` step.
    Child<PropItem> propItem{this, "Win/Top/PropItem"};
    /// The `items`: copies of the `itemTemplate` under the list's `itemContent`.
    CellList<> cells_{this, "Win/Bottom/Scroll", "RewardSelectItem"};
    int boxItemId = 0;
    bool isFromBackPack = false;
    bool isFromCommonRewardView = false;
    /// The selected reward; its amount (`itemNum`) comes with the choice.
    int itemId = 0;
};

}  // namespace wk
