#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/framework/maze_rank_reward_data.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "engine/task/task.h"
#include "proto/activity/ctl_monopoly.pb.h"

namespace wk::Configs {
struct ExploreBaseConfigItem;
}  // namespace wk::Configs

namespace wk {

namespace MazeActivityEnum {

/// What a board cell does when the piece lands on it.
enum class MazeSlotType { NormalReward = 0, LuckyTurntable = 1, ScoreTurntable = 2, BoxReward = 3 };
/// The maze window's tabs; the activity's `IntArrayParam` lists them in order.
enum class MazeActivityPanelType { None = 0, PlayDice = 1, DiceTask = 2, Rank = 3, Gift = 4 };

inline constexpr int Grid_Max_Num = 12;
/// Milliseconds the highlight stays on each cell while the piece moves.
inline constexpr int Grid_Play_Anim_Interval_Time = 200;
/// Milliseconds of the dice animation.
inline constexpr int Dice_Play_Anim_Time = 2500;
/// A red-dot id that nothing sets, for tabs without a dot.
inline constexpr char Empty_RedPoint[] = "Maze_Empty_RedPoint";

/// The tab's name, or empty text.
std::string GetPanelName(MazeActivityPanelType type);

}  // namespace MazeActivityEnum

/// One cell of a dice board; the maze and the board game share it.
class MazePlayDiceRewardDataCell {
public:
    void UpdateWithInfo(const md::MonopolyGridCfg& cfg);
    int GetSortIdx() const { return index; }
    const std::optional<PropData>& RewardData() const { return m_rewardData; }
    int Quality() const { return m_Quality; }
    MazeActivityEnum::MazeSlotType MazeSlotType() const { return m_MazeSlotType; }
    /// The board game's grand-prize cells.
    bool IsMonopolyBigReward() const { return m_Quality > 4; }
    std::string GetMonopolyCellBgUrl() const;

private:
    int index = 1;
    std::optional<PropData> m_rewardData;
    int m_Quality = 0;
    MazeActivityEnum::MazeSlotType m_MazeSlotType = MazeActivityEnum::MazeSlotType::NormalReward;
};

/// A reward for a number of laps.
class MazePlayDiceProgressRewardDataCell {
public:
    void UpdateWithInfo(const md::CommonDrawExtraReward& info);
    bool IsCanReceiveReward() const { return m_rewardStatus == md::REWARD_STATUS_UNCLAIMED; }
    bool IsHaveReceivedReward() const { return m_rewardStatus == md::REWARD_STATUS_RECEIVED; }
    /// "累计{0}圈".
    std::string GetIndexDesc() const;
    const std::optional<PropData>& RewardData() const { return m_rewardData; }
    /// The laps it needs, also the value its claim sends.
    int Index() const { return m_index; }

private:
    md::REWARD_STATUS m_rewardStatus = md::REWARD_STATUS_DISABLE;
    std::optional<PropData> m_rewardData;
    int m_index = 0;
};

/// One die of a roll: the points, where the piece ends, and what it won there.
class MazeRollDiceResultSingleData {
public:
    void UpdateInfoWithSrvMsg(const md::RollDiceResult& result);
    int Steps() const { return m_steps; }
    int AfterPos() const { return m_afterPos; }

    google::protobuf::RepeatedPtrField<md::Reward> Rewards;
    /// The turntable draw of a turntable cell.
    std::optional<md::TryLuckyRsp> turnTableResultData;
    /// The board game only: set by its board panel.
    bool IsAutoStart = false;
    bool IsSkipAnim = false;

private:
    int m_steps = 0;
    int m_afterPos = 0;
};

/// One roll request's result, a die to an entry in the server's order.
class MazeRollDiceResultData {
public:
    void InitWithSrvMsg(const md::RollMonopolyDiceRsp& reply);
    const std::vector<MazeRollDiceResultSingleData>& GetAllResultSingleData() const { return rollResultList; }
    std::vector<MazeRollDiceResultSingleData>& GetAllResultSingleData() { return rollResultList; }
    google::protobuf::RepeatedPtrField<md::Reward> GetAllHadDrawedReward() const;

private:
    std::vector<MazeRollDiceResultSingleData> rollResultList;
};

/// Refills the board's cells in place, ascending by cell index, so that a refresh allocates only when the board grows;
/// an empty list keeps the cells there are.
void FillGridDatas(std::optional<std::vector<MazePlayDiceRewardDataCell>>& cells,
                   const google::protobuf::RepeatedPtrField<md::MonopolyGridCfg>& grids);
/// Sends a roll of either board and, when it is granted, fires `kRollDiceReqSucc` with its result.
Task<bool> RequestDiceRoll(md::RollMonopolyDice request);

/// A roll was granted; the board panels play it. Both boards fire it.
inline const Event<std::shared_ptr<MazeRollDiceResultData>> kRollDiceReqSucc{"ROLL_DICE_REQ_SUCC"};

/// The data of one tab of the maze window.
class MazeBasePanelData {
public:
    explicit MazeBasePanelData(MazeActivityEnum::MazeActivityPanelType type) : panelType(type) {}
    virtual ~MazeBasePanelData() = default;

    MazeActivityEnum::MazeActivityPanelType GetPanelType() const { return panelType; }
    std::string GetPanelName() const { return MazeActivityEnum::GetPanelName(panelType); }
    void SetIsSelected(bool selected) { isSelected = selected; }
    bool GetIsSelected() const { return isSelected; }
    std::string GetRedPointId() const;

private:
    MazeActivityEnum::MazeActivityPanelType panelType;
    bool isSelected = false;
};

/// The board: dice held, laps, the piece's cell, the cells and the lap rewards.
class MazePlayDicePanelData : public MazeBasePanelData {
public:
    MazePlayDicePanelData() : MazeBasePanelData(MazeActivityEnum::MazeActivityPanelType::PlayDice) {}

    void UpdateInfoWithSrvMsg(const md::GetMonopolyInfoRsp* reply, int mapId);
    int MapID() const { return m_MapID; }
    int DiceNum() const { return m_diceNum; }
    int Laps() const { return m_laps; }
    int Pos() const { return m_pos; }
    /// Null until the first board with cells.
    const std::optional<std::vector<MazePlayDiceRewardDataCell>>& GetGridDatas() const { return m_gridDatas; }
    const std::optional<std::vector<MazePlayDiceProgressRewardDataCell>>& GetExtraRewardDatas() const {
        return m_extraRewardDatas;
    }
    int GetCanReceiveExrewardCount() const;
    /// Laps against the largest lap threshold, 0 to 1.
    float GetProgressFillAmount() const;
    /// The grand-prize cell's position, or -1.
    int GetBigRewardIndex() const;
    const MazePlayDiceRewardDataCell* GetBigRewardData() const;

private:
    void UpdateGridDatas(const google::protobuf::RepeatedPtrField<md::MonopolyGridCfg>& grids);
    void UpdateExtraRewardDatas(const google::protobuf::RepeatedPtrField<md::Int32CommonDrawExtraRewardEntry>& rewards);
    void UpdateConfig();

    int m_MapID = 0;
    const Configs::ExploreBaseConfigItem* m_config = nullptr;
    int m_diceNum = 0;
    int m_laps = 0;
    int m_pos = 0;
    // Each list's capacity is its pool (`m_gridDataPool`, `m_extraRewardPool`): refills reuse it by position.
    std::optional<std::vector<MazePlayDiceRewardDataCell>> m_gridDatas;
    std::optional<std::vector<MazePlayDiceProgressRewardDataCell>> m_extraRewardDatas;
};

class MazeDiceTaskPanelData : public MazeBasePanelData {
public:
    MazeDiceTaskPanelData() : MazeBasePanelData(MazeActivityEnum::MazeActivityPanelType::DiceTask) {}
};

class MazeGiftPanelData : public MazeBasePanelData {
public:
    MazeGiftPanelData() : MazeBasePanelData(MazeActivityEnum::MazeActivityPanelType::Gift) {}
};

/// The rank tab: the activity whose leaderboard it shows, and that activity's prize bands.
class MazeRankPanelData : public MazeBasePanelData {
public:
    MazeRankPanelData() : MazeBasePanelData(MazeActivityEnum::MazeActivityPanelType::Rank) {}

    void UpdateActId(int actId) { m_actID = actId; }
    int ActId() const { return m_actID; }
    /// Appends a band for each `ExploreReward` row of the activity.
    void InitRewardDatas();
    /// Built at the first call that finds rows, then kept.
    const std::optional<std::vector<MazeRankRewardData>>& GetAllRankRewardDatas();

private:
    int m_actID = 0;
    std::optional<std::vector<MazeRankRewardData>> m_rankRewardDatas;
};

}  // namespace wk
