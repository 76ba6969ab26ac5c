#pragma once

#include <optional>
#include <vector>

#include "proto/task/ctl_task.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One score reward on the track: its reward, the score it needs and its segment of progress.
class TurtleMatchScoreRewardItem : public ViewItem {
public:
    void SetTaskId(int id);
    void SetData(const md::TaskData& task);

    int taskId = 0;
    int needScore = 0;

protected:
    void OnInit() override;

private:
    void OnClick();
    /// The share of its own segment: from the need of the task before it in its chain to its own.
    double SegmentFill() const;

    std::optional<md::TaskData> data;
};

/// The turtle match's score rewards on a vertical track, one marker per reward task at its need's share of all the
/// needs, with the player's total score.
class TurtleMatchScoreRewardPanel : public UIPanel {
    void OnLoadComplete() override;
    void OnShow() override;

    void UpdateInfo();
    void RefreshNowNum();
    void RefreshListView();

    std::vector<Ref<TurtleMatchScoreRewardItem>> rewardItems;
    bool built_ = false;
    int actId = 0;
    std::vector<int> sortedTask;
    float allScore = 0;
};

}  // namespace wk
