#pragma once

#include <map>
#include <optional>
#include <vector>

#include "config/enums/system_function.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/task/task.h"
#include "lobby/tasks/task_info.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct BackpackGoodsItem;
}

namespace wk {

/// The backpack mode's record has come.
inline const Event<> kOnGetInstanceDataRsp{"OnGetInstanceDataRsp"};
/// The handbook's states have come; a handbook reward was taken.
inline const Event<> kOnGetItemRewardDataRsp{"OnGetItemRewardDataRsp"};
inline const Event<> kOnTakeItemRewardRsp{"OnTakeItemRewardRsp"};

/// The backpack mode's pass as the pass service keeps it. The track window reads its levels, gears and prices
/// (`GetAllPassLevelData`, `GetAllPassGearDataByPassType`, `GetActiveConsumProp`) from that service by the pass type.
struct BackpackBattlePassData {
    /// The pass's progress: the runs counted so far, 0 before the service has the pass.
    int GetNowProgress() const;
};

/// The backpack mode in the lobby: the player's record of the current run, whether it was looked at today, the
/// mode's red dots and the level to start.
class BackpackManager : public Singleton<BackpackManager> {
public:
    /// The mode's function, and its instance id on the wire.
    static constexpr int kFunction = Configs::SYSTEM_FUNCTION_BACKPACKSYNTHESIS;
    /// The mode's battle pass.
    static constexpr int kPassType = 13;
    /// The mode's rank id on the activity board (6).
    static constexpr int kRankId = 15;
    /// The mode's task activity.
    static constexpr int kTaskActivity = 1501;

    void Init();
    void ReqGetInstanceData(int id, md::InstanceType gameType);
    void OnGetInstanceDataRsp(const md::GetInstanceDataRsp& reply);
    void ViewBackpackDataReq();
    void OnViewBackpackDataRsp(const md::ViewBackpackDataRsp& reply);
    void UpdateBackpackPassDayRed();
    /// Builds the mode's red-dot tree; once a process, on the battle tab's first show.
    void ReqBackpackRefInfo();
    void UpdateRedInfo();
    /// The level to start: the next one, never past the last.
    int GetCurLevel() const;
    /// The `LevelId` of the last level.
    static int MaxLevel();
    void GetItemRewardDataReq();
    void OnGetItemRewardDataRsp(const md::GetItemRewardDataRsp& reply);
    void TakeItemRewardReq(int id);
    void OnTakeItemRewardRsp(const md::TakeItemRewardRsp& reply);
    /// A goods the player has met: it has a handbook entry.
    bool IsUnlocked(int goodsId) const;
    bool CheckRewardStatus(int goodsId, md::REWARD_STATUS status) const;
    bool HasRewardCanGet(int goodsId) const;
    void UpdateRedDotDatas() const;
    /// The title bar shows the mode's currencies.
    void ChangeCostCurrency() const;
    /// The tasks of the mode's activity, merged into those held; false when none came.
    Task<bool> GetBackpackTaskReq();
    /// The held tasks of the activity that have a row: claimable first, then under way, then claimed.
    std::vector<md::TaskData> GetNowShowTaskItem(int activityId) const;
    /// Claims every claimable task of the activity in one request.
    void ReceiveTaskReward(int activityId) const;
    /// Claims the tasks and shows their rewards; the new states come with the next fetch.
    static Task<bool> ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE type, TaskIds ids);
    /// Asks for the mode's board from its first page; "GetLeaderBoardDataSuccess" follows.
    void ReqRankInfo() const;
    /// Lit while a reached level of the pass holds a reward to take.
    void UpdateBackpackPassRedInfo() const;
    void UpdateBackpackTaskRedInfo() const;

    /// Forgets the account's record and dots, so that the next account to log in never sees them.
    void Forget();
    const BackpackBattlePassData& BattlePassData() const { return m_BattlePassData; }

    std::optional<md::GameDataBackpack> backpackSynData;
    bool isHaveShowDailyRed = false;
    /// The handbook's states by goods id; absent until the first reply.
    std::optional<std::map<int, md::ItemRewardData>> dataMap;
    /// The mode's tasks by activity, then by task id in the order first received; absent until the first reply.
    std::optional<std::map<int, OrderedMap<int64_t, md::TaskData>>> actTaskDic;
    /// The goods the handbook lists, in their order.
    std::vector<const Configs::BackpackGoodsItem*> backpackGoodsItems;

private:
    friend class Singleton<BackpackManager>;
    BackpackManager() = default;

    Task<> RequestData(int id, md::InstanceType gameType);
    Task<> RefreshDots();
    const OrderedMap<int64_t, md::TaskData>* TasksOf(int activityId) const;

    bool m_IsFirstEnter = true;
    BackpackBattlePassData m_BattlePassData;
};

}  // namespace wk
