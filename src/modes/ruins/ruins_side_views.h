#pragma once

#include "lobby/tasks/task_single_data.h"
#include "modes/leaderboard/leader_board_ruins.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// One ruin task: what it asks, what it gives and whether it is done, claimable or claimed.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RuinsRewardItem : public ListItem {
public:
    /// `index` is the row's place in the list, which the row does not show.
    void SetItemData(const TaskPtr& task, int index);
    void RefreshTaskDesc(const std::string& text);
    void RefreshReward();
    void RefreshRewardStatus();
    Task<> OnClickBtnGetReward();

private:
    void OnInit() override;

    TaskPtr taskData;
    std::vector<PropData> rewardList;
    Child<PropStrip> rewardsListView{this, "Scroll View"};
};

/// The ruins' progress rewards: the ruin tasks, of which one press claims every claimable one.
class RuinsRewardView : public UIWindowBase {
public:
    Task<> RefreshPanel();
    void RefreshTaskList();
    void ReceiveRewardCallBack();

private:
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }

    CellList<RuinsRewardItem> rewardScrollView{this, "Win/rewardScrollView"};
    std::vector<TaskPtr> taskArr;
};

/// The ruins' board on its own. Its page (the `panel`) is the `ruinsRankPanel` below; the board's data (`panelData`)
/// is the leaderboard manager's, asked for where it is used rather than held twice.
class RuinsRankView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    /// The page's showPanel runs its onShow; its root, shown already, stays so.
    void OnShow() override { ruinsRankPanel->showPanel(); }
    void OnDestroy() override;

    static constexpr char rectRuinsRankPanel[] = "panelContent/RuinsRankPanel";
    Child<RuinsRankPanel> ruinsRankPanel{this, rectRuinsRankPanel};
};

}  // namespace wk
