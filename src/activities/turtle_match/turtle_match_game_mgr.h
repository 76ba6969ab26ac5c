#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/framework/maze_rank_reward_data.h"
#include "activities/turtle_match/turtle_game_enum.h"
#include "config/enums/item_type.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/activity/ctl_activity_brick.pb.h"

namespace wk {

/// The order that buys packs, the points that games earn, and the token that tasks pay. Ids of their own: 10700001 to
/// 10700003 are the lottery's tickets and the fireworks' coins, and one item must not count for two activities.
inline constexpr int kTurtleOrderItem = ToInt(EItemType::TurtleMatchOrder),
                     kTurtlePointsItem = ToInt(EItemType::TurtleMatchScore), kTurtleTokenItem = 10700023;

/// A colour was confirmed (true) or the choice cancelled (false).
inline const Event<bool> kSelectTurtleLuckyColorMsg{"SelectTurtleLuckyColorMsg"};
/// A game has been reset after its end.
inline const Event<> kTurtleMatchGameEndMsg{"TurtleMatchGameEndMsg"};
/// New best and total scores and revives left have come.
inline const Event<> kOnGetTurtleDataRsp{"OnGetTurtleDataRsp"};
/// The answer to a revive offer: bought, and the turtles it grants.
inline const Event<bool, int> kTurtleMatchGameReviveMsg{"TurtleMatchGameReviveMsg"};

/// The turtle match's settings from `TurtleTouchBasic`, joined with what the server reports.
class TurtleRefData {
public:
    void Init();
    /// Forgets the server's values, as fresh data has them.
    void ResetServerValues();
    void UpdateInfoWithSrvMsg(const md::GetTurtleDataRsp* reply);

    const std::vector<TurtleTilePtr>& GetLuckySelectList() const { return m_LuckyTutleSelectList; }
    void SetCurLuckyColorID(int colorId) { m_CurSelectLuckyColorID = colorId; }
    int CurSelectLuckyColorIndex() const { return m_CurSelectLuckyColorID; }
    int MaxScore() const { return m_MaxScore; }
    int TotalScore() const { return m_TotalScore; }
    /// The small and the large stake; null when not configured.
    const PropData* GetComsumePropData_1() const;
    const PropData* GetComsumePropData_2() const;
    /// Null for another type or a missing entry.
    const PropData* GetReviveConsumePropDataByType(md::ReviveType type) const;
    const std::optional<std::vector<PropData>>& ReviveConsumeList() const { return m_ReviveConsumeList; }
    const std::vector<int>& ReviveTurtlePackageList() const { return m_ReviveTurtlePackageList; }
    int PackageExchangeRate() const { return m_PackageExchangeRate; }
    bool IsCanRevive() const { return m_CanReviveTimes > 0; }
    void SetReviveTimes(int times) { m_CanReviveTimes = times; }

private:
    void InitLuckySelectList();
    void InitConsumePropList();
    void InitReviveConsumeList();
    void InitReviveTurtlePackageList();
    void InitPackageExchangeRate();

    std::vector<TurtleTilePtr> m_LuckyTutleSelectList;
    /// -1 when none is chosen; 0 in fresh data, which matches no colour.
    int m_CurSelectLuckyColorID = 0;
    int m_MaxScore = 0;
    int m_TotalScore = 0;
    /// The two stakes: packs of the small and of the large offer, paid in orders.
    std::optional<std::vector<PropData>> m_ConsumePropList;
    std::optional<std::vector<PropData>> m_ReviveConsumeList;
    std::vector<int> m_ReviveTurtlePackageList;
    int m_PackageExchangeRate = 0;
    int m_CanReviveTimes = 0;
};

class TurtleMatchActivityData {
public:
    void Init();
    TurtleRefData& TurtleGameRefData() { return *m_TurtleRefData; }
    const std::shared_ptr<TurtleRefData>& Shared() const { return m_TurtleRefData; }

private:
    std::shared_ptr<TurtleRefData> m_TurtleRefData = std::make_shared<TurtleRefData>();
};

/// The turtle match (function 101034): its data, its four requests, its rank bands and its pictures.
class TurtleMatchGameMgr : public Singleton<TurtleMatchGameMgr> {
public:
    /// Reads the settings again in place, so that open windows holding the data see the new values.
    void Init();

    TurtleMatchActivityData& ActData() { return actData; }
    TurtleRefData& RefData() { return actData.TurtleGameRefData(); }

    Task<bool> ReqGetTurtleData();
    Task<bool> ReqStartTurtle(int count);
    Task<bool> ReqBattleResultTurtle(int score, int tryCnt, std::map<int, int> recordMap);
    Task<bool> ReqBattleRevive(int cnt, md::ReviveType reviveType);

    /// Null until a band of the total board is found.
    const std::optional<std::vector<MazeRankRewardData>>& GetRankRewardList();

    static std::string GetTurtleImgUrlById(int id);
    static std::string GetPackageImgUrlById(int id);
    static std::string GetTopPackageImgUrlById(int id, bool isTop);

    void OnTurtleGameStart(bool isSuccess) { IsPlayingGame = isSuccess; }
    void OnTurtleGameEnd() { IsPlayingGame = false; }

    bool IsPlayingGame = false;

private:
    void InitRewardDataList();

    TurtleMatchActivityData actData;
    std::optional<std::vector<MazeRankRewardData>> _rewardDataList;
    bool listening_ = false;
};

}  // namespace wk
