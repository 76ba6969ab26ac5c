#include "activities/turtle_match/turtle_match_score_reward_panel.h"

#include <algorithm>

#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_manager.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "engine/ui/rect_transform.h"
#include "lobby/tasks/activity_task_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kFunction = ToInt(EFuncType::TurtleTouch);
constexpr const char* kTrack = "Win/rectRewardItemList";
constexpr const char* kSegment = "progressBg";
constexpr const char* kSegmentFill = "progressBg/imgProgressBar";

int NeedOf(const Configs::TaskListItem& row) { return row.NumberOfTask.ValueOr(0, 0); }

}  // namespace

// --- One marker ------------------------------------------------------------------------------------------------

// Its Init beyond the base's: the marker's rectTransform and btn (which has no action of its own) are its node's, and
// its children are found by name where they are set.
// Its redDotItem starts hidden; its propItem is the "PropItem" child's widget, made on first use.
void TurtleMatchScoreRewardItem::OnInit() { SetActive("RedDotItem", false); }

void TurtleMatchScoreRewardItem::SetTaskId(int id) {
    taskId = id;
    const auto* row = Configs::TaskList().Find(id);
    if (!row) return;
    if (!row->TaskRewards.empty()) {
        GetWidget<PropItem>("PropItem")->SetData(row->TaskRewards[0].ValueOr(0, 0), row->TaskRewards[0].ValueOr(1, 0));
    }
    needScore = NeedOf(*row);
    SetText("textNeed", needScore);
}

/// A segment of no span is empty until its reward is received; it never divides by zero.
double TurtleMatchScoreRewardItem::SegmentFill() const {
    double progress = data->processcnt();
    double span = needScore;
    const auto* row = Configs::TaskList().Find(static_cast<int>(data->taskid()));
    if (row && row->GroupId > 0 && row->PreId > 0) {
        if (const auto* previous = Configs::TaskList().Find(row->PreId)) {
            span = needScore - NeedOf(*previous);
            progress -= NeedOf(*previous);
        }
    }
    if (span <= 0) return data->rewardgetstatus() == md::REWARD_STATUS_RECEIVED ? 1 : 0;
    return std::clamp(progress / span, 0.0, 1.0);
}

void TurtleMatchScoreRewardItem::SetData(const md::TaskData& task) {
    data = task;
    const bool claimable = task.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED;
    const Ref<PropItem> reward = GetWidget<PropItem>("PropItem");
    if (claimable) {
        reward->SetClickData(false, Own<PropItem&>([this](PropItem&) { OnClick(); }));
    } else {
        reward->SetClickData(true);
    }
    if (Configs::TaskList().Find(static_cast<int>(task.taskid()))) SetFill(kSegmentFill, SegmentFill());
    SetActive("imgGot", task.rewardgetstatus() == md::REWARD_STATUS_RECEIVED);
    SetActive("RedDotItem", claimable);
}

void TurtleMatchScoreRewardItem::OnClick() {
    if (data) ActivityManager::Instance().GetTaskRewardReq(taskId, md::TASK_SYSTEM_TYPE_ACTIVITY);
}

// --- The track -------------------------------------------------------------------------------------------------

/// Its AddEventListener: heard from load to close, which is its RemoveEventListener.
void TurtleMatchScoreRewardPanel::OnLoadComplete() {
    Get(kTrack)->Children().front()->SetActive(false);
    // The host opens it over its own content, so it brings the way out.
    BindClick("Win/btnClose", [this] { CloseSelf(); });
    BindClick("mask", [this] { CloseSelf(); });
    Listen(kOnActivityListRefersh, [this](EFuncType function) {
        if (ToInt(function) != kFunction) return;
        RefreshListView();
        UpdateInfo();
    });
    Listen(kOnActivityTaskRefresh, [this](EFuncType function) {
        if (ToInt(function) == kFunction) RefreshListView();
    });
    Listen(kOnNoticeTaskDataChange, [this](EFuncType function) {
        if (ToInt(function) == kFunction) RefreshListView();
    });
    Listen(kOnTaskRewardStatusChange, [this](int) { RefreshListView(); });
    Listen(kOnGetTurtleDataRsp, &TurtleMatchScoreRewardPanel::RefreshNowNum);
    Listen(kTurtleMatchGameEndMsg, [] { TurtleMatchGameMgr::Instance().ReqGetTurtleData(); });
}

/// The total is asked for again, so that a game just ended counts.
void TurtleMatchScoreRewardPanel::OnShow() {
    actId = ActivityManager::Instance().GetRewardActId(kFunction);
    TurtleMatchGameMgr::Instance().ReqGetTurtleData();
    if (actId < 1) return;
    UpdateInfo();
    RefreshNowNum();
    RefreshListView();
}

/// Each marker sits at its need's share of the sum of all needs, down from the top of the track as tall as the layout
/// makes it, and its segment reaches up to the marker before it (the first's to the track's top), so that the
/// segments make one track whose fill reaches the total score. The track is not stretched to bring the last marker to
/// its foot: that would place the markers by the largest need. Its room ends under the furthest marker instead, so
/// that the window does not show the empty rest of the track.
void TurtleMatchScoreRewardPanel::UpdateInfo() {
    actId = ActivityManager::Instance().GetRewardActId(kFunction);
    const auto* activity = Configs::Activity().Find(actId);
    if (actId < 1 || built_ || !activity) return;
    built_ = true;
    allScore = 0;
    sortedTask.clear();
    for (const int id : activity->TaskList) {
        const auto* row = Configs::TaskList().Find(id);
        if (!row) continue;
        sortedTask.push_back(id);
        allScore += static_cast<float>(NeedOf(*row));
    }
    std::ranges::stable_sort(sortedTask, {}, [](int id) { return NeedOf(Configs::TaskList().At(id)); });
    const Ref<Node> track = Get(kTrack);
    const Ref<Node> prefab = track->Children().front();  // its rewardItemPrefab
    const float height = track->Get<RectTransform>()->Size().y;
    const auto depth = [&](int need) { return allScore > 0 ? static_cast<float>(need) / allScore * height : 0; };
    int previousNeed = 0;
    for (const int id : sortedTask) {
        const Ref<Node> marker = Instantiate(prefab, track);
        const Ref<TurtleMatchScoreRewardItem> item = GetWidget<TurtleMatchScoreRewardItem>(marker);
        item->SetTaskId(id);
        const Ref<RectTransform> rect = marker->Get<RectTransform>();
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -depth(item->needScore)});
        marker->Get(kSegment)->Get<RectTransform>()->SetHeight(depth(item->needScore) - depth(previousNeed));
        previousNeed = item->needScore;
        rewardItems.push_back(item);
    }
    track->Parent()->Get<RectTransform>()->SetHeight(depth(previousNeed) + prefab->Get<RectTransform>()->Height());
}

/// The panel's propItem is the "Win/PropItem" cell.
void TurtleMatchScoreRewardPanel::RefreshNowNum() {
    const int total = TurtleMatchGameMgr::Instance().RefData().TotalScore();
    GetWidget<PropItem>("Win/PropItem")->SetData(kTurtlePointsItem, total);
}

void TurtleMatchScoreRewardPanel::RefreshListView() {
    const auto* tasks = ActivityManager::Instance().GetActTasks(actId);
    if (rewardItems.empty() || !tasks) return;
    for (const auto& item : rewardItems) {
        if (item->taskId < 1) continue;
        if (const md::TaskData* task = FindValue(*tasks, static_cast<int64_t>(item->taskId))) item->SetData(*task);
    }
}

}  // namespace wk
