#pragma once

#include <map>
#include <string>
#include <vector>

#include "commerce/recharge/cumulate_recharge_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One task of the cumulative recharge: its text, progress, rewards, and the one button its status allows.
class CumulateRechargeTaskListItem : public ListItem {
public:
    void SetItemData(CumulateRechargeTaskData* task, int index);
    void UpdateBtns();
    void UpdateRewards();
    void OnGotoBtn();
    void OnGetBtn();

private:
    // Its Init. There is no OnDestroy: the reward cells are nodes of the row and go with it.
    void OnInit() override;

    CumulateRechargeTaskData* itemData = nullptr;
    CellList<PropItem> rewardList{this, "rewardList/Viewport/propContent", "PropItem"};
};

/// A progress reward of the strip: the first reward of its task, claimed here once the task is done.
class CumulateRechargeProgressRewardItem : public UIResBase {
public:
    void UpdateView(int taskId);
    void OnBtnClick();

private:
    // Its Init; its item widget is a node of it and goes with it, so it needs no OnDestroy.
    void OnInit() override;

    int taskID = 0;
};

/// The cumulative recharge window: tabs for its two activities, sub-tabs and progress rewards under the first, and the
/// tasks of the selected one.
class CumulateRechargeView : public UIWindowBase {
public:
    // Its OnInit and OnHide are the base steps alone, and it has no OnDestroy: the timer, the listener and the rows
    // end with the window.
    void OnLoadComplete() override;
    void OnShow() override;
    void OnTabClick(int activityId, int subActivityId, bool force);
    void OnSubTabClick(int activityId, bool force);
    void OnTaskUpdate();
    void onSecondTimer(int timerId);
    void UpdateTabsView();
    void UpdateSubTabsView();
    void UpdateView();
    void UpdateTopView();
    void UpdateTaskList();
    void UpdateDailyProgressTask();
    const std::vector<int>* GetCurShowSubActivityIDPropgressTaskList();
    static void UpdateTabButtons(const std::map<int, std::string>& buttons, int selected, UIElement& view);

private:
    /// The tab buttons of the activities that ran when the window opened, by activity id.
    std::map<int, std::string> tabGoDic;
    std::map<int, std::string> subTabGoDic;
    /// On the three progress reward nodes, which progressRewardGoList would list.
    std::vector<Ref<CumulateRechargeProgressRewardItem>> progressRewardItemList;
    CellList<CumulateRechargeTaskListItem> taskList{this, "content/taskList", "CumulateRechargeTaskListItem"};
    CumulateRechargeActivityPanelData* curTaskPanleData = nullptr;
    int curShowActivityID = -1;
    int curShowSubActivityID = -1;
    /// The tab selected on show; its sub-tab then defaults to the first.
    int initShowActivityID = CumulateRechargeManager::kTotalTab;
    int secondTimerId = -1;
    /// An expired tab asks for the activity list at most this many more times in one opening.
    int expireRetryCount = 3;
};

}  // namespace wk
