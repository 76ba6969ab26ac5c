#pragma once

#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The collection trial's entry: the next level to challenge or the one before it to sweep, with rewards and tickets.
class CollectTrialLevelPreView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> RefreshPass();
    void RefreshPanel();
    void OnClickArrBtn(int offset);
    void OnSweep() const;
    void OnChallenge() const;
    std::string CostShortage() const;
    /// The level a sweep takes: the one shown, or the one before it while the shown one is still to be challenged.
    int SweptLevel() const;

    CellList<PropItem> itemViewList{this, "content/win/rewardContent/rewardList", "PropItem"};
    /// The rewards of the level shown.
    std::vector<PropData> propDataList;
    int curSelectLevel = 1;
};

}  // namespace wk
