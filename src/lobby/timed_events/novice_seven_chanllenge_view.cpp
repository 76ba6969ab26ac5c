#include "lobby/timed_events/novice_seven_chanllenge_view.h"

#include "core/format.h"
#include "engine/ui/rect_transform.h"
#include "lobby/timed_events/novice_seven_activity_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

/// The chest track's length (totalWidth).
constexpr float kTrackWidth = 800;
/// The chests, counted from 1, that show their first reward above them.
constexpr int kPreviewedChests[] = {3, 8};

NoviceSevenActivityManager& Manager() { return NoviceSevenActivityManager::Instance(); }
/// The manager's challenge page (the view's panelData), read afresh rather than kept.
const NoviceSevenActivityChallengePanelData& Challenge() { return Manager().GetChallengePanelData(); }

}  // namespace

// Neither the track's maximum (maxExp) nor whether the chest is the last (isLastItem, SetIsLastItem) changes its look.
void NoviceSevenActivityProgressRewardItem::UpdateView(const NoviceSevenActivityTaskData& chest, float averageWidth) {
    const int position = Index() + 1;  // its curIndex, from 1
    const auto rect = Get<RectTransform>();
    rect->SetAnchoredPosition({averageWidth * static_cast<float>(position), rect->AnchoredPosition().y});
    SetText("desc", chest.TargetProgress());

    const std::vector<PropData> rewards = PropHelper::GetPropDatasWithCfgs(chest.GetRewardCfg());
    // A chest whose row names no reward has none to preview.
    SetActive("RewardItem", !rewards.empty() && std::ranges::count(kPreviewedChests, position) > 0);
    // The chest's propItemView, showing its first reward.
    if (!rewards.empty()) GetWidget<PropItem>("RewardItem/PropItem")->SetItemData(rewards.front());

    for (const char* mark : {"RewardItem/RedDotItem", "btnCloseBox/effectNode"})
        SetActive(mark, chest.IsCanReceveiReward());
    for (const char* mark : {"RewardItem/alreadyGet", "btnOpenBox"}) SetActive(mark, chest.IsHaveReceivedReward());
    SetActive("btnCloseBox", !chest.IsHaveReceivedReward());
    for (const char* box : {"btnCloseBox", "btnOpenBox"}) BindClick(box, [this, chest] { OnClick(chest); });
}

void NoviceSevenActivityProgressRewardItem::OnClick(const NoviceSevenActivityTaskData& chest) {
    if (chest.IsCanReceveiReward()) {
        Manager().GetTaskRewardList(chest.GetTaskSystem(), Manager().GetProgressTaskCanGetRewardIDList());
    } else {
        UIManager::OpenWindow(WindowModel::MainBoxRewardTipView, {Get("posTip")->Position(), chest.GetRewardCfg()});
    }
}

void NoviceSevenTaskTabItem::SetItemData(const NoviceSevenActivityChallengePanelTabData& day, Delegate<int> onChosen) {
    SetActive("normalContent", !day.isSelected);
    SetActive("selectContent", day.isSelected);
    SetText("normalContent/titleName", day.GetTabName());
    SetText("selectContent/titleName2", day.GetTabName());
    SetActive("lockIcon", !day.GetIsUnLock());
    SetActive("RedDotItem", day.HasRedDot());
    BindClick("", [onChosen, open = day.GetIsUnLock(), number = day.dayCount] {
        open ? onChosen(number) : ViewHelper::showTipView("暂未解锁");
    });
}

void NoviceSevenActivityTaskListItem::SetItemData(const NoviceSevenActivityTaskData& task, int day) {
    const int target = task.TargetProgress();
    const int progress = std::min(task.CurProgress(), target);
    SetText("bg_1/taskDesc", task.GetDesc());
    SetFill("progressBarContent/progressBg/progressBar", progress, target);
    SetText("progressBarContent/progressText", Format("{0}/{1}", progress, target));
    GetWidget<PropStrip>("rewardList")->ShowEntries(task.GetRewardCfg());

    using enum NoviceSevenActivityTaskStatus;
    SetActive("gotoBtn", task.GetTaskStatus() == OnProgress);
    SetActive("receiveBtn", task.GetTaskStatus() == CanGetReward);
    SetActive("alreadyGetBtn", task.GetTaskStatus() == AlreadyGet);
    SetText("gotoBtn/gotoText", task.GetProgressDesc());
    BindClick("gotoBtn", [jumpId = task.GetJumpID()] {
        if (jumpId > 0) ViewHelper::jumpTo(jumpId);
    });
    // The button shows only while the task can be claimed, so its tap needs no second look at the status.
    BindClick("receiveBtn", [system = task.GetTaskSystem(), day] {
        Manager().GetTaskRewardList(system, Manager().GetDayDatasCanGetRewardIDListByDayCount(day));
    });
}

void NoviceSevenChanllengeView::OnLoadComplete() {
    for (const char* button : {"content/Bot/btnReturn", "btnMark"})
        BindClick(button, &NoviceSevenChanllengeView::CloseSelf);
    Listen(kGetNoviceSevenTaskInfoSuccess, &NoviceSevenChanllengeView::OnGetInfoHandle);
    // Closed when the event's icon runs out of time (its OnIconTimeEnd), with the left time written every second by the
    // shared countdown (its OnSecondTimer and secondTimerId).
    CloseWhenOver(Challenge());
    ShowCountdown(*this, "content/topContent/leftTime", Challenge());
}

// The first showing draws day 1 (`UpdateView(1)`, as `curDayCount` holds none yet); a later showing redraws the day
// chosen, as a fresh task list does, so that what changed while the window was hidden is seen.
void NoviceSevenChanllengeView::OnRefresh() { OnGetInfoHandle(); }

/// A fresh task list redraws the chosen day and the chests.
void NoviceSevenChanllengeView::OnGetInfoHandle() { UpdateView(std::max(curDayCount, 1)); }

void NoviceSevenChanllengeView::UpdateView(int day) {
    OnTabClick(day, true);
    UpdateProgressTask();
}

/// A tap on the tab already chosen redraws nothing; a fresh task list forces it.
void NoviceSevenChanllengeView::OnTabClick(int day, bool force) {
    if (day == curDayCount && !force) return;
    curDayCount = day;
    Manager().SetChallengePanelDaliySelect(curDayCount);
    const Delegate<int> choose = Own<int>([this](int chosen) { OnTabClick(chosen); });
    tabs_.Show(Challenge().dayDataList, [choose](auto& tab, const auto& day) { tab.SetItemData(day, choose); });
    if (const auto* curDayData = Challenge().GetDayDataByDayIndex(curDayCount)) {
        tasks_.Show(curDayData->listData,
                    [number = curDayCount](auto& row, const auto& task) { row.SetItemData(task, number); });
    }
}

void NoviceSevenChanllengeView::UpdateProgressTask() {
    const ChallengeTasks& chests = Challenge().progressTaskList;
    if (chests.empty()) return;
    SetText(track_->Get("rewardItemContent/expContent/expCount"),
            std::min(chests.back().CurProgress(), chests.back().TargetProgress()));
    SetFill(track_->Get("progressBg/progressBar"), Challenge().TrackFill());
    const float averageWidth = kTrackWidth / static_cast<float>(chests.size());
    // Every chest the page holds, one that came after the window opened too, rather than those of the first draw
    // (isInitProgressRewards): left out, it could not be seen earned.
    chests_.Show(chests, [averageWidth](auto& cell, const auto& chest) { cell.UpdateView(chest, averageWidth); });
}

}  // namespace wk
