#pragma once

#include <memory>
#include <vector>

#include "lobby/tasks/task_single_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

class SysActivityItemInfo;

/// A tab of the recharge activity: one of its sub-activities, with its dot.
class RechargeSubTab : public ListItem {
public:
    // No OnDestroy of its own: its dot binding ends with the cell, and the record it points at is the store's.
    void SetItemData(const SysActivityItemInfo& activity);  // the record a tab is made with
    void updateView(int selectedId);
    int ActivityId() const;

private:
    const SysActivityItemInfo* itemData = nullptr;
};

/// One task of a recharge tab: its text, progress, rewards and claim, or its way to the recharge page.
class RechargeTaskListItem : public ListItem {
public:
    void SetItemData(const TaskPtr& task, int index);
    void RefreshRewardList(const std::vector<PropData>& rewards);
    void RefreshProgressBar(int current, int maximum);
    void RefreshRewardStatu();
    void OnClickReceiveBtn();
    void OnClickGotoBtn();

private:
    // Its Init. There is no OnDestroy: the reward widgets are nodes of the row and go with it.
    void OnInit() override;

    TaskPtr taskData;
    CellList<PropItem> itemViewList{this, "rewardList/Viewport/propContent", "PropItem"};
};

/// The recharge activity: a tab for each sub-activity, over the tasks that the shared task store holds for it.
class RechargeGiftView : public UIWindowBase {
public:
    /// The record of the recharge activity in the activity store.
    static constexpr int kActivityId = 3;

    void OnLoadComplete() override;
    // No OnDestroy of its own: its listener and the record it points at are let go with the window.
    void OnShow() override;
    Task<> RefreshPanel();
    void RefreshSubTab(const std::vector<std::shared_ptr<SysActivityItemInfo>>& subs);
    void CraeteTabItem(RechargeSubTab& tab, const SysActivityItemInfo& sub);
    void UpdateActivityDesc(const SysActivityItemInfo& sub);
    void UpdateRemainTime(const SysActivityItemInfo& sub);
    void UpdateActivityTitle(const SysActivityItemInfo& sub);
    void RefreshSubTabSelect();
    void OnClickSubTab(int activityId);
    void UpdateTabListView();
    void UpdateTaskList();
    void ReceiveRewardCallBack();
    void OnTasksStored();

private:
    CellList<RechargeTaskListItem> taskList{this, "Win/taskList", "RechargeTaskListItem"};
    CellList<RechargeSubTab> tabList{this, "Win/tabScroll/Viewport/tabContent", "RechargeTabBtn"};
    const SysActivityItemInfo* m_activityInfo = nullptr;
    std::vector<TaskPtr> taskArr;
    bool isFirstEnter = true;
    int curActId = 0;
};

}  // namespace wk
