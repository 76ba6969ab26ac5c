#pragma once

#include "lobby/tasks/task_base_view.h"
#include "lobby/tasks/task_item.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// A score chest: a tap opens it when it is earned, and otherwise shows what is inside. Its Init and OnDestroy are
/// the base's; its taps are bound with each chest.
class ExtraTaskItem : public ListItem {
public:
    void SetItemData(const TaskPtr& chest);

private:
    void RefreshNeedCntText(const std::string& text);
    void RefreshRedDotItemVisible(bool visible);
    void RefreshBoxImgVisible(bool visible);
    void OnClickExtraItem(const TaskSingleData& chest);
    void OnClickOpenBox(const TaskSingleData& chest);
};

/// Lists the tasks of one period. Any row's button claims all that can be claimed.
class TaskListPage : public TaskBaseView {
protected:
    /// `pointsIcon` names the image under "win/TitlePanel/barBox" that shows the points item, empty for none.
    TaskListPage(md::REFRESH_TYPE period, int pointsItemId, std::string pointsIcon)
        : period_(period), pointsItemId_(pointsItemId), pointsIcon_(std::move(pointsIcon)) {}
    void OnInit() override;
    /// Counts down to the period's end, once a second; pages without a period have none.
    virtual void InitTimer() {}
    virtual void UpdateAll() { UpdateTaskList(); }
    void OnNoticeTaskChangeWithRepeat() { UpdateAll(); }
    /// What a claimed reward redraws.
    virtual void ReceiveTaskReward() { UpdateAll(); }
    void UpdateTaskList();

    const md::REFRESH_TYPE period_;

private:
    /// The points item's icon over the list.
    void InitImg();
    void OnClickReward();

    const int pointsItemId_;
    const std::string pointsIcon_;
    /// Set up by its first Show, which the pages' isInit and isInitTaskList marked.
    CellList<TaskItem> rows_{this, "win/rankScroll"};
};

/// A list whose tasks start afresh at a set time, and whose points open chests.
class PeriodTaskPage : public TaskListPage {
protected:
    using TaskListPage::TaskListPage;

private:
    void UpdateAll() override;
    Task<> UpdateExtraTaskList();
    void InitTimer() override;
    Task<> Tick();
    bool IsDaily() const { return period_ == md::REFRESH_EVERY_DAY; }
    int64_t EndOfPeriod() const;

    /// Copies of the chest template (extraTaskBoxItem) under extraContentNode.
    CellList<ExtraTaskItem> extraItemViewList{this, "win/TitlePanel/extraTaskContent/extraTaskList/extraContentNode"};
    int64_t arriveTime_ = 0;
};

struct DailyTaskView : PeriodTaskPage {
    DailyTaskView();
};

struct WeeklyTaskView : PeriodTaskPage {
    WeeklyTaskView();
};

class AchivementView : public TaskListPage {
public:
    AchivementView();

private:
    /// A claim may reveal the next achievement of its chain.
    void ReceiveTaskReward() override { RefreshAllTaskByReward(); }
    Task<> RefreshAllTaskByReward();
};

}  // namespace wk
