#pragma once

#include "lobby/timed_events/event_window.h"
#include "lobby/timed_events/novice_seven_activity_data.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// A chest on the track. A tap opens all that are earned, or else shows what is inside.
class NoviceSevenActivityProgressRewardItem : public ListItem {
public:
    void UpdateView(const NoviceSevenActivityTaskData& chest, float averageWidth);

private:
    void OnClick(const NoviceSevenActivityTaskData& chest);
};

/// The tab of a day.
class NoviceSevenTaskTabItem : public ListItem {
public:
    /// `onChosen` is its click handler (mClickHandler, set by SetClickCallBack).
    void SetItemData(const NoviceSevenActivityChallengePanelTabData& day, Delegate<int> onChosen);
};

/// A task of a day. Its button claims all that the day has to give.
class NoviceSevenActivityTaskListItem : public ListItem {
public:
    /// `day` is the row's day count (SetDayCount).
    void SetItemData(const NoviceSevenActivityTaskData& task, int day);
};

/// The seven-day challenge: a track of chests, a tab for each day, and the chosen day's tasks.
class NoviceSevenChanllengeView : public EventWindow {
public:
    void OnGetInfoHandle();
    void UpdateView(int day);
    void OnTabClick(int day, bool force = false);
    void UpdateProgressTask();

private:
    void OnLoadComplete() override;
    void OnRefresh() override;

    Child<> track_{this, "content/topContent/progressRewardContent/progressBarContent"};
    /// Its progressRewardItemList.
    CellList<NoviceSevenActivityProgressRewardItem> chests_{
        this, "content/topContent/progressRewardContent/progressBarContent/rewardItemContent", "item"};
    CellList<NoviceSevenTaskTabItem> tabs_{this, "content/content/dayTabList"};
    CellList<NoviceSevenActivityTaskListItem> tasks_{this, "content/content/taskList"};
    /// The chosen day; none before the first draw.
    int curDayCount = -1;
};

}  // namespace wk
