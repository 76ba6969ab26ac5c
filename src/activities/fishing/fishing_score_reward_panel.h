#pragma once

#include <optional>
#include <vector>

#include "lobby/player/func_type.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The rewards of the fishing activity's total score, as markers down a track; a ready one is claimed by its icon.
class FishingScoreRewardPanel : public UIPanel {
public:
    /// One score step: its reward, the score it needs and how far the player has come within its stretch.
    class FishingScoreRewardItem : public ViewItem {
    public:
        void SetTaskId(int id);
        void SetData(const md::TaskData& task);
        int TaskId() const { return taskId; }
        int NeedScore() const { return needScore; }
        /// The stretch's fill, 0 to 1.
        float Fill() const { return fill_; }
        /// The icon's tap, which hands the icon in; nothing here needs it.
        void OnClick() const;

    private:
        void OnInit() override;

        int taskId = 0;
        int needScore = 0;
        float fill_ = 0;
        std::optional<md::TaskData> data;
    };

    static constexpr int actId = 1001;
    const std::vector<Ref<FishingScoreRewardItem>>& RewardItems() const { return rewardItems; }

    void OnActivityListRefersh(EFuncType function);
    void OnActivityTaskRefresh(EFuncType function);
    void OnTaskRewardStatusChange(int taskId);
    void OnFinishFishRsp() { RefreshNowNum(); }
    /// No showTop: the track stands still, so there is no top to go back to.
    void RefreshListView();
    void RefreshNowNum();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    /// The markers, one per step in `sortedTask` order, each down the track at its share of `allScore`.
    void BuildRewardItems();

    std::vector<Ref<FishingScoreRewardItem>> rewardItems;
    /// The steps' task ids, by the score they need.
    std::vector<int> sortedTask;
    float allScore = 0;
};

}  // namespace wk
