#pragma once

#include <map>
#include <optional>
#include <vector>

#include "config/tables/activity_battle_pass_level.h"
#include "config/tables/battle_pass_level.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"
#include "net/session/in_flight.h"
#include "proto/commerce/ctl_activitybattlepass.pb.h"
#include "proto/commerce/ctl_battlepass.pb.h"

namespace wk {

/// The pass-check window's store: the server's pass records as they came, the level tables by gear, and the dots of
/// the pass-check tabs and the turntable passes. Its handlers see every pass reply, whoever asked.
class LobbyPassCheckManager : public Singleton<LobbyPassCheckManager> {
public:
    using Records = OrderedMap<int, md::ClientBattlePassData>;
    using ActivityRecords = OrderedMap<int, md::ClientActivityBattlePassData>;
    /// Told whether the server agreed.
    using Done = Delegate<bool>;

    void Init();

    void GetBattlePassDataReq(Done callback = {});
    void TakeBattlePassRewardReq(bool all, int gearId, int passType, int level);
    /// Sends nothing for a gear held unlocked, or while its unlock is on its way.
    void UnLockBattlePassReq(int gearId, Done callback = {});
    void ResetBattlePassReq(int passType);
    void GetActivityBattlePassDataReq(int groupId);
    void TakeActivityBattlePassRewardReq(bool all, int gearId, int groupId, int level);
    /// Sends nothing for a track held unlocked, or while its unlock is on its way: the first pays, and a second would
    /// be refused.
    void UnLockActivityBattlePassReq(int gearId, Done callback = {});
    void SetActivityBattleTruntableID(int turntableId, int groupId) {
        battleIDAndtruntableIDDic[groupId] = turntableId;
    }

    // Handlers of the commands registered in Init: the session decodes each body and passes on only status 0.
    void OnGetBattlePassDataRsp(const md::GetBattlePassDataRsp& response);
    void OnUpgradeBattlePassRsp(const md::UpgradeBattlePassRsp& response);
    void OnTakeBattlePassRewardRsp(const md::TakeBattlePassRewardRsp& response);
    void OnUnLockBattlePassRsp(const md::UnLockBattlePassRsp& response);
    void OnResetBattlePassRsp(const md::ResetBattlePassRsp& response);
    void OnGetActivityBattlePassDataRsp(const md::GetActivityBattlePassDataRsp& response);
    void OnTakeActivityBattlePassRewardRsp(const md::TakeActivityBattlePassRewardRsp& response);
    void OnUnLockActivityBattlePassRsp(const md::UnLockActivityBattlePassRsp& response);

    /// The record of a gear, or null.
    const md::ClientBattlePassData* FindRecord(int gearId) const;
    const md::ClientActivityBattlePassData* FindActivityRecord(int gearId) const;
    /// The level row of a gear, or null.
    const Configs::BattlePassLevelItem* FindLevel(int gearId, int level) const;
    int MaxLevel(int gearId) const { return ValueOr(maxLevelDic, gearId, 0); }

    std::optional<Records> data;
    /// The types the pass-check window shows, in the order the gear table first names them (the order of its tabs),
    /// each with its gears ascending.
    OrderedMap<int, std::vector<int>> passTypeDic;
    std::map<int, std::map<int, const Configs::BattlePassLevelItem*>> levelDic;
    std::map<int, int> maxLevelDic;
    std::optional<ActivityRecords> activityDatas;
    std::map<int, std::map<int, const Configs::ActivityBattlePassLevelItem*>> activityLevelDic;
    std::map<int, int> activityMaxLevelDic;
    std::map<int, int> battleIDAndtruntableIDDic;

private:
    InFlight<int> unlocks_;
    InFlight<int> activityUnlocks_;

    void BuildTables();
    void updateRedDotDatas() const;
    void updateActivityBattlePassRedDotDatas() const;
    void updateActivityBattlePassRedDotDatas(int gearId) const;
    /// Sets a group's turntable-pass dot, hung under its activity's lobby dot when lit.
    static void SetGroupDot(int groupId, bool lit);
    /// Empties the store at a return to login, or the next account to log in would be shown this one's passes and dots.
    void Forget();
};

}  // namespace wk
