#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/array.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/task/task.h"
#include "lobby/tasks/task_info.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/instance/ctl_world_boss.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct WorldBossItem;
struct WorldBossRankingConfigItem;
}  // namespace wk::Configs

namespace wk {

/// A world-boss sweep has paid and the record has been asked for again.
inline const Event<> kSweepWorldBoss{"SweepWorldBoss"};
/// The world boss's window went back; the selector redraws its card.
inline const Event<> kWorldBossEnterUpdate{"WorldBossEnterUpdate"};

/// One rank tier of the world boss, as a tab.
class WorldBossRankTabData {
public:
    void InitWithCfg(const Configs::WorldBossRankingConfigItem& row);
    int RankId() const { return m_RankId; }
    std::string GetRankName() const;
    std::string GetRankIconUrl() const;
    bool IsMyRank() const;

    int m_RankId = 0;
    const Configs::WorldBossRankingConfigItem* m_cfg = nullptr;
};

/// The progress of the world boss's pass (type 12), computed from the pass store at each call.
class WorldBossBattlePassData {
public:
    static constexpr int kPassType = 12;

    int GetCurProgress() const;
    int GetNeedProgress() const;
    /// 0 to 1; a step that needs nothing counts as full.
    float GetPassProgressPercent() const;
};

/// The daily boss fought for damage: the player's record, sign-up, sweep, free and paid tries, the daily hours, the
/// boss's entries, the rank tiers, the boss's tasks and its red dots.
class WorldBossManager : public Singleton<WorldBossManager> {
public:
    static constexpr int kFunction = Configs::SYSTEM_FUNCTION_WORLDBOSS;
    static constexpr int kTicketItem = ToInt(EItemType::WorldBossTicket);

    void Init();
    /// Forgets the account and puts out its dots, so that the next account to log in never sees this one's.
    void Forget();

    WorldBossBattlePassData& BattlePassData() { return m_BattlePassData; }

    Task<bool> ReqGetWorldBossDataAsync();
    static Task<bool> ReqEnterWorldBoss();
    void GetSweepWorldBossReq();
    Task<bool> SweepWorldBossUpdate();

    int GetFreeChallengeTimes() const;
    /// A free try has been used today.
    bool CheckIsChallenge() const;
    static std::optional<Configs::Array<int>> GetCostDataById(int id);
    /// The server's time of day lies inside the boss's daily hours.
    bool IsForbidCompetition() const;
    std::string GetDailyTimeStr() const;
    /// Today's entries by id.
    std::vector<md::BossEntry> GetConditionsList() const;
    const std::vector<WorldBossRankTabData>& GetWorldBossRankTabData();
    void InitWorldBossRankTabData();
    void ChangeCostCurrency() const;

    // The boss's tasks, kept here apart from the other activities' task pages.
    Task<> GetActivityTaskReq();
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);
    /// Of each group its first step not yet claimed, in the table's order; claimable tasks first.
    std::vector<md::TaskData> GetNowShowTaskItem() const;
    /// Sends nothing when none of the activity's tasks can be claimed.
    void ReceiveTaskReward(int activityId) const;
    /// Claims the tasks and shows their rewards; the new states come with the task-change notice.
    static Task<bool> ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE type, TaskIds ids);
    /// The number of tasks that can be claimed.
    void UpdateTaskRedPoint() const;
    void UpdateRedPoint() const { UpdateTaskRedPoint(); }

    void UpdateWorldBossBattlePassRedInfo() const;
    void UpdateRedInfo();
    void UpdateWorldBossEntranceRedInfo();
    void ReqWorldBossRefInfo();

    /// The row of the current activity; null before the record.
    const Configs::WorldBossItem* Activity() const;

    std::optional<std::vector<WorldBossRankTabData>> boss_RankTabDataList;
    int RankId = 0;
    int RankIndex = 0;
    int64_t EndTime = 0;
    bool IsOpenSrv = false;
    int activityId = 0;
    int64_t myDailyTotalDamage = 0;
    int64_t myDailyHighDamage = 0;
    int64_t totalDamage = 0;
    int freeChallengeNum = 0;
    int preRankLv = 0;
    std::map<int32_t, md::BossEntry> conditionsMap;
    /// By task id, in the order first received.
    OrderedMap<int64_t, md::TaskData> actTaskDic;
    md::SysActivityItem taskActicityData;
    bool m_IsFirstEnter = true;

private:
    Task<> SendSweep();
    Task<> OnSweepWorldBossRsp(md::SweepWorldBossRsp reply);
    Task<> RefreshEntranceDots();
    Task<> RefreshPassDot();

    // The manager's first field, declared here only because it is private; read through `BattlePassData`.
    WorldBossBattlePassData m_BattlePassData;
};

}  // namespace wk
