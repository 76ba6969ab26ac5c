#include "activities/fishing/fishing_score_reward_panel.h"

#include <algorithm>

#include "activities/fishing/fishing_activity_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "engine/ui/rect_transform.h"
#include "lobby/tasks/activity_task_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

// The track is far taller than the window, so it stands in a scroll under "Win" rather than on it.
constexpr char kTrack[] = "Win/scroll/Viewport/Content/rectRewardItemList";

int NeedOf(int taskId) {
    const auto* row = Configs::TaskList().Find(taskId);
    return row ? row->NumberOfTask.ValueOr(0, 0) : 0;
}

FishingActivityManager& Manager() { return FishingActivityManager::Instance(); }

}  // namespace

// Its propItem and redDotItem are the children "PropItem" and "RedDotItem"; its rectTransform is the node's own.
void FishingScoreRewardPanel::FishingScoreRewardItem::OnInit() { SetActive("RedDotItem", false); }

void FishingScoreRewardPanel::FishingScoreRewardItem::SetTaskId(int id) {
    taskId = id;
    const auto* row = Configs::TaskList().Find(id);
    if (!row) return;
    if (!row->TaskRewards.empty())
        GetWidget<PropItem>("PropItem")->SetData(row->TaskRewards[0].ValueOr(0, 0), row->TaskRewards[0].ValueOr(1, 0));
    needScore = NeedOf(id);
    SetText("textNeed", needScore);
}

/// A chained step fills over the stretch from the step before it; a stretch of nothing stays empty.
void FishingScoreRewardPanel::FishingScoreRewardItem::SetData(const md::TaskData& task) {
    data = task;
    const bool claimable = task.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED;
    GetWidget<PropItem>("PropItem")->SetClickData(!claimable, {this, [this, claimable](PropItem&) {
                                                                   if (claimable) OnClick();
                                                               }});
    if (const auto* row = Configs::TaskList().Find(static_cast<int>(task.taskid()))) {
        float progress = static_cast<float>(task.processcnt());
        float need = static_cast<float>(needScore);
        if (row->GroupId >= 1 && row->PreId >= 1 && Configs::TaskList().Contains(row->PreId)) {
            const int before = NeedOf(row->PreId);
            need -= static_cast<float>(before);
            progress -= static_cast<float>(before);
        }
        fill_ = need > 0 ? std::clamp(std::max(progress, 0.0f) / need, 0.0f, 1.0f) : 0;
        SetFill("progressBg/imgProgressBar", fill_);
    }
    SetActive("imgGot", task.rewardgetstatus() == md::REWARD_STATUS_RECEIVED);
    SetActive("RedDotItem", claimable);
}

void FishingScoreRewardPanel::FishingScoreRewardItem::OnClick() const {
    if (data) Manager().GetTaskRewardReq(taskId, md::TASK_SYSTEM_TYPE_ACTIVITY);
}

void FishingScoreRewardPanel::OnLoadComplete() {
    BuildRewardItems();
    // Its AddEventListener: heard until the panel goes (its RemoveEventListener is the panel's end).
    Listen(kOnActivityListRefersh, &FishingScoreRewardPanel::OnActivityListRefersh);
    Listen(kOnActivityTaskRefresh, &FishingScoreRewardPanel::OnActivityTaskRefresh);
    Listen(kOnNoticeTaskDataChange, &FishingScoreRewardPanel::OnActivityTaskRefresh);
    Listen(kOnTaskRewardStatusChange, &FishingScoreRewardPanel::OnTaskRewardStatusChange);
    Listen(kOnFinishFishRsp, &FishingScoreRewardPanel::OnFinishFishRsp);
}

/// Each step sits down the track at the share its score makes of all the steps' scores.
void FishingScoreRewardPanel::BuildRewardItems() {
    const Ref<Node> track = Get(kTrack);
    const Ref<Node> marker = track->Children().front();
    marker->SetActive(false);
    if (const auto* row = Configs::Activity().Find(actId)) {
        for (const int id : row->TaskList) {
            if (!Configs::TaskList().Contains(id)) continue;
            sortedTask.push_back(id);
            allScore += static_cast<float>(NeedOf(id));
        }
    }
    std::ranges::stable_sort(sortedTask, {}, NeedOf);
    const float height = RectTransform::Of(*track).Height();
    for (const int id : sortedTask) {
        const Ref<FishingScoreRewardItem> item = GetWidget<FishingScoreRewardItem>(Instantiate(marker, track));
        item->SetTaskId(id);
        RectTransform& place = RectTransform::Of(*item->GetNode());
        // Steps that all need nothing share the top of the track rather than a position of no number.
        const float share = allScore > 0 ? static_cast<float>(item->NeedScore()) / allScore : 0;
        place.SetAnchoredPosition({place.AnchoredPosition().x, -(share * height)});
        rewardItems.push_back(item);
    }
}

void FishingScoreRewardPanel::OnActivityListRefersh(EFuncType function) {
    if (function == FishingActivityManager::kFunction) Manager().GetActivityTaskReq({actId});
}

void FishingScoreRewardPanel::OnActivityTaskRefresh(EFuncType function) {
    if (function == FishingActivityManager::kFunction) RefreshListView();
}

/// A repeating step brings its next task from the server; any other needs no second redraw, nothing having changed.
void FishingScoreRewardPanel::OnTaskRewardStatusChange(int taskId) {
    RefreshListView();
    const auto* row = Configs::TaskList().Find(taskId);
    if (row && row->CycleListId != 0) Manager().GetActivityTaskReq({actId});
}

void FishingScoreRewardPanel::OnShow() {
    Manager().GetActivityListReq();
    RefreshNowNum();
}

void FishingScoreRewardPanel::RefreshListView() {
    const auto tasks = Manager().ActTaskDic().find(actId);
    if (tasks == Manager().ActTaskDic().end()) return;
    for (const auto& item : rewardItems) {
        if (const md::TaskData* task = FindValue(tasks->second, static_cast<int64_t>(item->TaskId())))
            item->SetData(*task);
    }
}

void FishingScoreRewardPanel::RefreshNowNum() {
    const int score = Manager().GetNowAllScore();
    const Ref<PropItem> total = GetWidget<PropItem>("Win/PropItem");
    total->SetData(ToInt(EItemType::FishingScore), score);
    total->SetNumText(std::to_string(score));
}

}  // namespace wk
