#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "activities/boardgame/maze_activity_data.h"
#include "activities/framework/activity_enum.h"
#include "activities/framework/sys_activity_item_info.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "lobby/tasks/task_info.h"

namespace wk::Configs {
struct ExploreBaseConfigItem;
}  // namespace wk::Configs

namespace wk {

class LeaderBoardItemData;

namespace MonoPolyEnum {

enum class MonopolyGameState { Idle = 0, RollingDice = 1, MoveChess = 2, ShowCellReward = 3 };
enum class MonopolyTaskEnum {
    None = 0,
    RollDice = 1,
    MoveChess = 2,
    ShowCellReward = 3,
    OpenLuckyTurntable = 4,
    OpenScoreTurntable = 5,
    CloseCellReward = 6
};

/// The prize backgrounds of the two wheels by quality; the keys are the qualities that have one.
extern const std::map<int, std::string> ScoreTurnTableRewardBgUrlDic;
extern const std::map<int, std::string> LuckyTurnTableRewardBgUrlDic;
/// The prize backgrounds, and the icons of the wheels' cells; empty for an unknown quality.
std::string ScoreTurnTableRewardBgUrl(int quality);
std::string LuckyTurnTableRewardBgUrl(int quality);
inline constexpr char LuckyTurnTableIconUrl[] = "Assets/GameAssets/UI/Texture/Monopoly/dafuweng_zhuanpan01_icon.png";
inline constexpr char ScoreTurnTableIconUrl[] = "Assets/GameAssets/UI/Texture/Monopoly/dafuweng_zhuanpan02_icon.png";

}  // namespace MonoPolyEnum

/// A turn of the board changed state: the old state, then the new.
inline const Event<MonoPolyEnum::MonopolyGameState, MonoPolyEnum::MonopolyGameState> kMonopolyGameStateChange{
    "MONOPOLY_GAME_STATE_CHANGE"};
/// A step of a turn that waits on a window is over.
inline const Event<MonoPolyEnum::MonopolyTaskEnum> kMonopolyFlowTaskComplete{"MONOPOLY_FLOW_TASK_COMPLETE"};

/// The board of the current map: laps, the piece's cell, the 24 cells, the dice prices and the selected stake.
class MonopolyData {
public:
    void UpdateInfoWithSrvMsg(const md::GetMonopolyInfoRsp* reply, int mapId);
    int MapID() const { return m_MapID; }
    int Laps() const { return m_Laps; }
    int Pos() const { return m_Pos; }
    const std::optional<std::vector<MazePlayDiceRewardDataCell>>& GetGridDatas() const { return m_gridDatas; }
    const CurrencyData* PriceOf(int key) const;

    /// The highest gear whose dice threshold the player's dice reach; 1 when none does, 0 without dice.
    int GetBestSuitGear() const;
    /// 1 for a gear that does not exist.
    int GetConsumeRateByGear(int gear) const;
    void SetSelectGear(int gear) { m_CurSelectRateGear = gear; }
    int CurSelectRateGear() const { return m_CurSelectRateGear; }
    int GetCurSelectRate() const { return GetConsumeRateByGear(m_CurSelectRateGear); }

private:
    void UpdateGridDatas(const google::protobuf::RepeatedPtrField<md::MonopolyGridCfg>& grids);
    void UpdateConfig();
    void UpdateCurrencyData();

    int m_MapID = 0;
    const Configs::ExploreBaseConfigItem* m_Config = nullptr;
    int m_Laps = 0;
    int m_Pos = 0;
    /// Its capacity is its pool (`m_gridDataPool`): `FillGridDatas` refills the cells by position.
    std::optional<std::vector<MazePlayDiceRewardDataCell>> m_gridDatas;
    std::map<int, CurrencyData> currencyDataDic;
    int m_CurSelectRateGear = 0;
};

/// The board game: its parts by kind, the board, rolls, ranks, score milestones, red dots and lobby icon.
class MonopolyManager : public Singleton<MonopolyManager> {
public:
    void Init();

    MonopolyData& MonopolyInfo() { return monopolyData; }
    void UpdateMonopolyInfo() { ReqGetMonoActInfo(); }
    Task<> ReqGetMonoActInfo();
    Task<bool> ReqGetMonopolyActivityInfoAsync();
    Task<bool> ReqGetMonopolyBoardInfo();
    Task<bool> ReqRollMonopolyDiceAsync(int mapId, int count, int rate, int gmStep);

    /// The newest part of that kind that runs, or else the newest of that kind.
    const SysActivityItemInfo* GetMonopolyActivityInfoByType(ActivityEnum::ISpecialActivityType type) const;
    const SysActivityItemInfo* GetMonopolyActivityInfoById(int activityId) const;
    void UpdateActivityEffective();
    void OpenNowMainView() const;

    void ReqTop3RankData() const;
    void ClearRankData() const;
    std::vector<LeaderBoardItemData> GetTop3RankData() const;
    const LeaderBoardItemData* GetMineRankData() const;
    /// The bands of the second rank id (the total score), built at the first call that finds rows.
    const std::optional<std::vector<MazeRankRewardData>>& GetRankRewardList();
    void InitRewardDataList();

    int GetMonopolyScoreNum() const;
    TaskPtr GetCurScoreData();
    TaskPtr GetLastScoreData();
    /// The first claimable milestone only: one is claimed at a time.
    std::vector<int64_t> GetAllTakeTaskId() const;
    void UpdateRedDot();

    void OnIconTimeEnd(EFuncType function);
    void OnUserShoppingRsp(int shopId);
    void OnNoticeTaskChangeWithRepeat(const TaskRecords& tasks);

private:
    /// The progress tasks (`taskArr`), read anew by each score operation: a kept copy would only go stale.
    Tasks ScoreTasks();
    int FirstRankId() const;
    /// Another account finds the activity anew.
    void Forget();

    std::optional<std::vector<MazeRankRewardData>> _rewardDataList;
    std::map<int, std::unique_ptr<SysActivityItemInfo>> _monopolyActSysInfoMap;
    /// Ids in the order that they first came.
    std::vector<int> _arrivalOrder;
    MonopolyData monopolyData;
    ActivityEnum::ISpecialActivityType _curOpenStatus = ActivityEnum::Unknow;
    int ActivityID = 0;
};

}  // namespace wk
