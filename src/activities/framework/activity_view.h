#pragma once

#include <string>
#include <vector>

#include "activities/framework/act_task_item.h"
#include "activities/framework/activity_enum.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct ActivityItem;
}  // namespace wk::Configs

namespace wk {

/// A tab of an activity list: the activity's page name, selected or not, and its red dot.
class ActMenueItem : public ListItem {
public:
    void SetData(int activityId, int selectedId);
    void RefreshUI(int selectedId);
    int ItemId() const { return itemId; }

    /// Gets the activity id of a tap.
    Delegate<int> onClick;
    /// Taps are reported only while this holds.
    bool showDesc = true;

    void bindRedDot(int activityId);
    void OnClick();

protected:
    void OnInit() override;

private:
    int itemId = 0;
    /// The dot the marker shows, which changes with the tab's activity: a reused tab rebinds, where a hasBindRedDot
    /// flag would keep the dot of the first activity it showed.
    std::string boundRedDotId_;
};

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
