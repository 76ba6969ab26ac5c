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

constexpr char kTrack[] = "Win/scroll/Viewport/Content/rectRewardItemList";

int NeedOf(int taskId) {
    const auto* row = Configs::TaskList().Find(taskId);
    return row ? row->NumberOfTask.ValueOr(0, 0) : 0;
}

/// A marker's height; its middle sits at its step's depth.
constexpr float kStepHeight = 140;
/// Room kept under the last marker.
constexpr float kFoot = 24;

/// The track is as long as lets the highest step end at the foot of the panel's view, so that the steps spread
/// over the whole panel; each step still sits at its share of all the steps' scores.
float TrackHeightFor(const RectTransform& view, float highest, float allScore) {
    const float reach = view.Height() - kStepHeight / 2 - kFoot;
    return highest > 0 && reach > 0 ? reach * allScore / highest : view.Height();
}

/// The line (and its fill) runs from the first step to the last, and the list ends just below it.
void FitTrack(Node& track, float first, float last) {
    for (const char* name : {"imgTrack", "imgTrackFill"}) {
        RectTransform& line = RectTransform::Of(*track.Find(name));
        line.SetAnchoredPosition({line.AnchoredPosition().x, -first});
        line.SetHeight(last - first);
    }
    RectTransform::Of(track).SetHeight(last + kStepHeight / 2 + kFoot);
}

FishingActivityManager& Manager() { return FishingActivityManager::Instance(); }

}  // namespace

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

/// Each step sits down the track at the share its score makes of all the steps' scores.
void FishingScoreRewardPanel::OnLoadComplete() {
    const Ref<Node> track = Get(kTrack);
    const Ref<Node> marker = track->Children().front();
    marker->SetActive(false);
    std::vector<int> sortedTask;
    float allScore = 0;
    if (const auto* row = Configs::Activity().Find(actId)) {
        for (const int id : row->TaskList) {
            if (!Configs::TaskList().Contains(id)) continue;
            sortedTask.push_back(id);
            allScore += static_cast<float>(NeedOf(id));
        }
    }
    std::ranges::stable_sort(sortedTask, {}, NeedOf);
    RectTransform& view = RectTransform::Of(*Get("Win/scroll/Viewport"));
    view.RebuildLayout();
    const float height =
        TrackHeightFor(view, sortedTask.empty() ? 0.0f : static_cast<float>(NeedOf(sortedTask.back())), allScore);
    RectTransform::Of(*track).SetHeight(height);
    allScore_ = allScore;
    trackHeight_ = height;
    float first = 0, last = 0;
    for (const int id : sortedTask) {
        const Ref<FishingScoreRewardItem> item = GetWidget<FishingScoreRewardItem>(Instantiate(marker, track));
        item->SetTaskId(id);
        RectTransform& place = RectTransform::Of(*item->GetNode());
        const float depth = item->NeedScore() / allScore * height;
        place.SetAnchoredPosition({place.AnchoredPosition().x, -depth});
        if (rewardItems.empty()) first = depth;
        last = depth;
        rewardItems.push_back(item);
    }
    FitTrack(*track, first, last);
    trackTop_ = first;
    Listen(kOnActivityListRefersh, [](EFuncType function) {
        if (function == FishingActivityManager::kFunction) Manager().GetActivityTaskReq({actId});
    });
    Listen(kOnActivityTaskRefresh, [this](EFuncType function) {
        if (function == FishingActivityManager::kFunction) RefreshListView();
    });
    Listen(kOnNoticeTaskDataChange, [this](EFuncType function) {
        if (function == FishingActivityManager::kFunction) RefreshListView();
    });
    Listen(kOnTaskRewardStatusChange, [this](int taskId) {
        RefreshListView();
        const auto* row = Configs::TaskList().Find(taskId);
        if (row && row->CycleListId != 0) Manager().GetActivityTaskReq({actId});
    });
    Listen(kOnFinishFishRsp, &FishingScoreRewardPanel::RefreshNowNum);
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
    // The line is lit down to the depth that the score has reached, as the steps are placed, and the float marks it.
    RectTransform& lit = RectTransform::Of(*Get(std::string(kTrack) + "/imgTrackFill"));
    const float line = RectTransform::Of(*Get(std::string(kTrack) + "/imgTrack")).Height();
    const float depth = allScore_ > 0 ? static_cast<float>(score) / allScore_ * trackHeight_ : 0;
    const float reached = std::clamp(depth - trackTop_, 0.0f, line);
    lit.SetHeight(reached);
    RectTransform& mark = RectTransform::Of(*Get(std::string(kTrack) + "/imgScoreMark"));
    mark.SetAnchoredPosition({mark.AnchoredPosition().x, -(trackTop_ + reached)});
}

}  // namespace wk
