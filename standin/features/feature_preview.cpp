// A reward for each previewed function, due once the player has unlocked it.

#include <set>

#include "config/tables/function.h"
#include "proto/map.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/feature.h"
#include "standin/features/switches.h"

namespace wk::standin {
namespace {

// Holds the row IDs whose reward was claimed. Both requests consult it through StatusOf, and Take
// hands it to ClaimOnce.
struct PreviewRewards {
    std::set<int> taken;
    WK_STATE(PreviewRewards, taken)
};

// The taken set is checked first, so a claimed row stays RECEIVED even if its conditions later
// stop holding. With an empty UnlockParameter, all_of is true and the two flags alone decide.
md::REWARD_STATUS StatusOf(Player& player, const Configs::FunctionItem& row) {
    if (player.State<PreviewRewards>().taken.contains(row.ID)) return md::REWARD_STATUS_RECEIVED;
    const auto isMet = [&](const auto& condition) { return MeetsUnlockCondition(player, condition); };
    const bool due = row.IsShowInPreview == 1 && row.IsOpen == 1 && std::ranges::all_of(row.UnlockParameter, isMet);
    return due ? md::REWARD_STATUS_UNCLAIMED : md::REWARD_STATUS_DISABLE;
}

void GetStatus(Player& player, const md::GetFunctionSwitchRewardStatus&,
               md::GetFunctionSwitchRewardStatusRsp& response) {
    for (const auto& row : Configs::Function()) {
        // A row left out of the preview gets no map entry at all, not a DISABLE one.
        if (row.IsShowInPreview == 1) MapPut(response.mutable_rewardstatusmap(), row.ID, StatusOf(player, row));
    }
}

void Take(Player& player, const md::TakeFunctionSwitchReward& request, md::TakeFunctionSwitchRewardRsp& response) {
    const auto& row = Found(Configs::Function().Find(request.functionid()));
    // Refuses only DISABLE. A RECEIVED row passes here and is left to ClaimOnce, which has its own
    // message and must run before the grant.
    Require(StatusOf(player, row) != md::REWARD_STATUS_DISABLE, "功能尚未解锁");
    ClaimOnce(player.State<PreviewRewards>().taken, row.ID, "奖励已领取");
    *response.mutable_rewardlist() = player.Grant(row.PreviewReward);
}

}  // namespace

WK_STANDIN_FEATURE(FeaturePreview) {
    routes.Handle<md::CMD_GET_FUNCTION_SWITCH_REWARD_STATUS>(GetStatus);
    routes.Handle<md::CMD_TAKE_FUNCTION_SWITCH_REWARD>(Take);
}

}  // namespace wk::standin
