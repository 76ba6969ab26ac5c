#pragma once

#include <map>
#include <optional>

#include "battle/data/condition.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/growth/ctl_guard.pb.h"

namespace wk::Configs {
struct GuardLevelConfigItem;
}  // namespace wk::Configs

namespace wk {

/// The guard on duty has changed.
inline const Event<> kOnEquipGuardRsp{"OnEquipGuardRsp"};
/// The guard record has been replaced.
inline const Event<> kOnGetUserGuardData{"OnGetUserGuardData"};

/// The player's guards. The static queries work on any player's record.
class LobbyGuardManager : public Singleton<LobbyGuardManager> {
public:
    LobbyGuardManager();
    void Init();

    void GetUserGuardDataReq() const;
    /// Fetches and stores the record; false when the request failed.
    Task<bool> ReqGetUserGuardData();

    /// 0 when the table has none.
    static int DefaultGuard();
    /// The default guard when the record names none.
    static int GetNowUseGuard(const md::UserGuardData& record);
    /// An id below 1 stands for the guard in use. 0 for one that the record does not have.
    static int GetNowLv(const md::UserGuardData& record, int id);

    /// The rows that the record's unlocked guards and the guard on duty bring into a battle.
    ConditionRows GetGuardConditionsArry(const md::UserGuardData& record) const;
    bool CheckIsUnlocked(int id) const;
    /// Not yet unlocked, and the item that unlocks it is in hand.
    bool CheckCanUnlock(int id) const;
    /// The first guard of the table that can be unlocked; -1 for none or before the record has come.
    int GetOneCanUnlockId() const;

    int GetNowUseGuard() const { return GetNowUseGuard(Record()); }
    int GetNowLv(int id) const { return GetNowLv(Record(), id); }
    /// The record, or an empty one before the first has come.
    const md::UserGuardData& Record() const;
    /// The row of a guard's star level, or null.
    const Configs::GuardLevelConfigItem* StarRow(int id, int stars) const;

    std::optional<md::UserGuardData> mData;
    /// By guard, then by stars.
    std::map<int, std::map<int, const Configs::GuardLevelConfigItem*>> starLevelCfgKeyDic;

private:
    void OnGetUserGuardDataRsp(const md::GetUserGuardDataRsp& reply);
    void UpdateRedDot() const;
    void Forget();
};

}  // namespace wk
