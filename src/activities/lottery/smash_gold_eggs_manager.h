#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "activities/framework/maze_rank_reward_data.h"
#include "activities/framework/sys_activity_item_info.h"
#include "activities/lottery/lucky_turntable_data.h"
#include "commerce/pass/battle_pass_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "net/session/reply.h"
#include "proto/activity/ctl_activity.pb.h"

namespace wk {

/// Red dots of the golden eggs: an unclaimed task, and the claimable rewards of the pass.
inline constexpr const char* kSmashGoldEggsTaskDot = "SmashGoldEggsTask";
inline constexpr const char* kSmashGoldEggsPassDot = "SmashGoldEggsBattlePass";

/// A read-only view of one activity pass group of the pass store.
class SmashGoldBattlePassData {
public:
    void SetGroupId(int groupId) { m_GroupId = groupId; }
    int GroupId() const { return m_GroupId; }
    const std::vector<PassLevelData>* GetAllPassLevelData() const;
    const std::vector<SinglePassGearData>* GetAllPassGearDataByPassType() const;
    /// The progress inside the current level; 0 once every level is achieved.
    int GetCurProgress() const;
    int GetNeedProgress() const;
    /// Full when the current level needs nothing.
    float GetPassProgressPercent() const;

private:
    int m_GroupId = 0;
};

/// The smash-the-golden-eggs activity: its running activity, the egg turntable behind the lobby icon, the shop goods,
/// the pass group and the rank bands.
class SmashGoldEggsManager : public Singleton<SmashGoldEggsManager> {
public:
    void Init();

    Task<> ReqSendGetLuckyData();
    /// True when the function's activity was listed.
    Task<bool> OnSendGetLuckyInfoAsync(EFuncType function);
    void updateViewDataWithInfo(EFuncType function);
    void UpdateRedInfo() const;
    Task<> UpdateSmashGoleEggsBattlePassRedPoint();
    void UpdateBattlePassRedPoint() const;

    /// The bands that carry rewards.
    std::vector<MazeRankRewardData> GetRankRewardList();
    void ReqRankInfo() const;

    void GetActivityListAllReq();
    void OnGetActivityListAllRsp(const Reply<md::GetActivityListAllRsp>& reply);
    static void ChangeCostCurrency(EFuncType function);

    const std::shared_ptr<SysActivityItemInfo>& ActivityInfo() const { return m_ActivityInfo; }
    const SmashGoldBattlePassData& PassData() const { return passData; }
    const std::vector<md::ShopGoods>& ShopGoodsList() const { return shopGoodsList; }
    LuckyTurntableDataPtr ViewDataOf(EFuncType function) const;

private:
    void Forget();

    std::shared_ptr<SysActivityItemInfo> m_ActivityInfo;
    SmashGoldBattlePassData passData;
    std::map<int, LuckyTurntableDataPtr> functionTypeViewDataDic;
    std::vector<md::ShopGoods> shopGoodsList;
};

}  // namespace wk
