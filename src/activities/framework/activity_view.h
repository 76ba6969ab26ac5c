#pragma once

#include <string>
#include <vector>

#include "activities/framework/act_menue_item.h"
#include "activities/framework/act_task_item.h"
#include "activities/framework/activity_enum.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct ActivityItem;
}  // namespace wk::Configs

namespace wk {

/// The activity window: one page of activities as tabs, the chosen one's text and time, and its tasks or the goods of
/// its shop page. Argument: the page (1 by default).
class ActivityView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    /// `reset` chooses the first activity again and asks for the goods too.
    void RefreshPage(bool reset);
    void RedrawAll();
    void RefreshTabs();
    void RefreshDesc();
    void RefreshList(bool toTop);
    void OnMenuClick(int activityId);
    void OnTaskRewardStatusChange(int taskId);
    void OnActivityEvent(EFuncType function, bool wholePage);
    void Select(int activityId);
    std::vector<int> ListedIds() const;

private:
    /// The tabs under the tab column's content (its menueItemsRoot), reused in order.
    CellList<ActMenueItem> menueItemsList{this, "Win/menueScrollView"};
    /// Each cell keeps its own row widget (the taskItemsDic of rows).
    CellList<ActTaskItem> taskListView{this, "Win/taskScrollView"};
    int actPageId = 1;
    int curSelectActID = 0;
    const Configs::ActivityItem* curSelectActCfg = nullptr;
    std::vector<int> actIdList;
};

}  // namespace wk
