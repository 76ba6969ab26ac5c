#pragma once

#include <map>
#include <optional>
#include <vector>

#include "battle/data/condition.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/task/task.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "proto/growth/ctl_guard.pb.h"

namespace wk::Configs {
struct GuardConfigItem;
struct GuardLevelConfigItem;
}  // namespace wk::Configs

namespace wk {

/// The guard on duty has changed.
inline const Event<> kOnEquipGuardRsp{"OnEquipGuardRsp"};
/// The guard record has been replaced.
inline const Event<> kOnGetUserGuardData{"OnGetUserGuardData"};
/// A guard has been unlocked.
inline const Event<> kOnUnlockGuardRsp{"OnUnlockGuardRsp"};
/// A guard has gained a star.
inline const Event<> kOnUpgradeGuardRsp{"OnUpgradeGuardRsp"};

/// The player's guards. The static queries work on any player's record.
class LobbyGuardManager : public Singleton<LobbyGuardManager> {
public:
    /// Builds the guard tables, so that battle displays and tests read them without the start-up.
    LobbyGuardManager();
    void Init();

    using UpgradeCallBack = Delegate<const Reply<md::UpgradeGuardRsp>&>;

    void GetUserGuardDataReq() const;
    /// Fetches and stores the record; false when the request failed.
    Task<bool> ReqGetUserGuardData();
    void SendUnlockGuardReq(int id);
    void SendEquipGuardReq(int id) const;
    /// `callBack` runs after the manager has stored the reply.
    void SendUpgradeGuardReq(int id, UpgradeCallBack callBack = {});
    void UpdateRedDotDatas() const { UpdateRoleUnlockAndLvUpRedDot(); }

    /// 0 when the table has none. Read from the table at each call, so no `defaultGuard` is kept.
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
    /// Unlocked, below its top star, and the regular or the alternative price of the next star is in hand.
    bool CheckCanLvUpStar(int id) const;
    bool CheckItemNeedShowRed(int id) const;
    /// The record's entry of a guard (an id below 1 stands for the one on duty), or null.
    const md::GuardData* GetGuardData(int id) const;
    /// When a guard held for a time runs out, in Unix seconds; 0 for none.
    int64_t GetRemainTime(int id) const;
    /// The first guard of the table that can be unlocked; -1 for none or before the record has come.
    int GetOneCanUnlockId() const;

    int GetNowUseGuard() const { return GetNowUseGuard(Record()); }
    int GetNowLv(int id) const { return GetNowLv(Record(), id); }
    /// The record, or an empty one before the first has come.
    const md::UserGuardData& Record() const;
    /// The row of a guard's star level, or null.
    const Configs::GuardLevelConfigItem* StarRow(int id, int stars) const;

    std::optional<md::UserGuardData> mData;
    /// The server's settings of each guard, by id, as the last record brought them.
    google::protobuf::RepeatedPtrField<md::Int32GuardConfigDataEntry> configData;
    /// The open guards by `Order`.
    std::vector<const Configs::GuardConfigItem*> allItemCfgList;
    /// Those of them that the server has released, by `Order`; rebuilt with each record.
    std::vector<const Configs::GuardConfigItem*> openItemCfgList;
    /// By guard, its star rows by ascending stars.
    std::map<int, std::vector<const Configs::GuardLevelConfigItem*>> starLevelCfgDic;
    /// By guard, then by stars.
    std::map<int, std::map<int, const Configs::GuardLevelConfigItem*>> starLevelCfgKeyDic;

private:
    void OnGetUserGuardDataRsp(const md::GetUserGuardDataRsp& reply);
    void OnUnlockGuardRsp(const md::UnlockGuardRsp& reply);
    void OnUpgradeGuardRsp(const md::UpgradeGuardRsp& reply);
    void OnEquipGuardRsp(const md::EquipGuardRsp& reply);
    void OnItemChange(int itemId, int count) const;
    void RebuildOpenList();
    void Keep(const md::GetUserGuardDataRsp& reply);
    void UpdateRoleUnlockAndLvUpRedDot() const;
    void Forget();

    /// The guards whose star is on its way.
    InFlight<int> starring_;
    /// The guards whose unlock is on its way.
    InFlight<int> unlocking_;
};

}  // namespace wk
