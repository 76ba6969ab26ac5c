#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "activities/framework/activity_pass_group_data.h"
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

/// The golden eggs' pass group in the pass store.
class SmashGoldBattlePassData : public ActivityPassGroupData {};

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
