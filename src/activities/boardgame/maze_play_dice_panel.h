#pragma once

#include <memory>
#include <vector>

#include "activities/boardgame/maze_activity_main_view.h"
#include "activities/boardgame/maze_activity_manager.h"
#include "engine/task/task.h"

namespace wk {

/// A roll has been played out on the maze board.
inline const Event<> kRollAnimPlayFinish{"ROLL_ANIM_PLAY_FINISH"};

/// One cell of the maze ring: its reward and the highlight of the piece.
class MazePlayRewardItem : public UIResBase {
public:
    void SetItemData(const MazePlayDiceRewardDataCell& cell);
    void SetSelect(bool selected);
    /// Lights the cell for a moment, as the piece passes it.
    Task<> ShowAnim(int milliseconds);
};

/// A lap reward: tapped to claim it once its laps are reached. It keeps no reward (`data`): the panel holds the list
/// and fills the cell again from it, and the claim goes by the cell's index.
class MazePlayDiceProgressRewradItem : public ListItem {
public:
    void SetClickCallBack(std::function<void(int)> callback) { clickCallBack = std::move(callback); }
    void SetItemData(const MazePlayDiceProgressRewardDataCell& data, int index);
    void RefreshClickCallBack(bool claimable);
    void RefreshDedDot(bool claimable);
    void RefreshHadReceiveStat(bool claimed);

private:
    std::function<void(int)> clickCallBack;
    int m_index = 0;
};

/// The maze board: twelve cells round the grand prize, one or ten dice to roll, the laps and their rewards.
class MazePlayDicePanel : public MazeActivityBasePanel {
public:
    /// True from a roll's press until its result has been played out or refused.
    bool IsRolling() const { return rollPending_ || MazeActivityManager::Instance().isPlayAnim; }
    /// The board data, null when the panel shows other data; every step that needs the board does nothing then.
    void SetPanelData(MazeBasePanelData* data) override;
    void OnClickDrawOneBtn() { Roll(1); }
    void OnClickDrawTenBtnAsync() { Roll(10); }
    Task<> RefreshPanel();
    void RefreshGridList(const std::vector<MazePlayDiceRewardDataCell>& cells);
    void RefressExtraRewardList(const std::vector<MazePlayDiceProgressRewardDataCell>& rewards);
    void RefreshDrawCurrency(int dice);
    void RefreshBigRewardItem(const MazePlayDiceRewardDataCell* cell);
    void RefreshCurrentStep(int position);
    void RefreshTotalCircleCountLabel(int laps);
    void RefreshProgressBar(float fill);
    void OnGetExtraRewardItemByIndex(MazePlayDiceProgressRewradItem& cell, int index);
    Task<> OnClickExtraRewardItemAsync(int index);
    Task<> OnRollDiceCallBackAsync(std::shared_ptr<MazeRollDiceResultData> result);
    Task<> PlayLotteryTween(std::shared_ptr<MazeRollDiceResultData> result);
    // A coroutine copies its arguments, so a die comes as its points and the cell it lands on, without its rewards.
    Task<> PlayDiceAnimAsync(int steps);
    Task<> PlayMoveTween(int steps, int afterPos);
    void OnClickInfoBtn() const;

protected:
    void OnInit() override;
    void onShow() override { RefreshPanel(); }
    void OnDestroy() override;

private:
    Task<> Roll(int count);

    MazePlayDicePanelData* mazeDiceData = nullptr;
    /// On the ring's cell nodes in cell order (diceRewardNodes).
    std::vector<Ref<MazePlayRewardItem>> diceRewardItemViews;
    std::vector<MazePlayDiceProgressRewardDataCell> extraRewards;
    Ref<Node> moonCakeAni;
    CellList<MazePlayDiceProgressRewradItem> extraRewardList{this, "content/progressRewardContent/extraRewardList"};
    int curIndex = 0;
    /// Set at the press: a second paid roll sent before the first has been shown would have its rewards dropped unseen.
    bool rollPending_ = false;
    /// The roll being played, until its rewards have been shown; a panel closed meanwhile shows them as it goes, so
    /// granted rewards are never lost from sight.
    std::shared_ptr<MazeRollDiceResultData> unshown_;
};

}  // namespace wk
