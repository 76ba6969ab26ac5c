#pragma once

#include <map>

#include "core/event.h"
#include "core/singleton.h"
#include "proto/growth/db_guard.pb.h"

namespace wk::Configs {
struct GuardLevelConfigItem;
}  // namespace wk::Configs

namespace wk {

/// The guard on duty has changed.
inline const Event<> kOnEquipGuardRsp{"OnEquipGuardRsp"};

/// The player's guards. The static queries work on any player's record.
class LobbyGuardManager : public Singleton<LobbyGuardManager> {
public:
    LobbyGuardManager();

    /// 0 when the table has none.
    static int DefaultGuard();
    /// The default guard when the record names none.
    static int GetNowUseGuard(const md::UserGuardData& record);
    /// An id below 1 stands for the guard in use. 0 for one that the record does not have.
    static int GetNowLv(const md::UserGuardData& record, int id);

    int GetNowUseGuard() const { return GetNowUseGuard(mData); }
    int GetNowLv(int id) const { return GetNowLv(mData, id); }
    /// The row of a guard's star level, or null.
    const Configs::GuardLevelConfigItem* StarRow(int id, int stars) const;

    md::UserGuardData mData;
    /// By guard, then by stars.
    std::map<int, std::map<int, const Configs::GuardLevelConfigItem*>> starLevelCfgKeyDic;
};

}  // namespace wk
