#include "commerce/pass/lobby_fund_manager.h"

#include <utility>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "config/tables/activity_battle_pass.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/purchase_manager.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// A pass whose paid track is bought with money names the recharge in its first price.
constexpr int kBuyTypeRecharge = 3;

BattlePassManager& Passes() { return BattlePassManager::Instance(); }

const std::vector<int>& GroupsOf(int passType) {
    static const std::vector<int> none;
    const auto* groups = ActBattlePassCfgHelper::GetBattlePassGroupIdsByPassType(passType);
    return groups ? *groups : none;
}

}  // namespace

void LobbyFundManager::Init() {
    // Listeners live as long as the process; the dots are linked again at each login, as the tree is new.
    if (!std::exchange(listening_, true)) {
        EventDispatcher::Add(kOnFuncSwitchChange, [this] { RefreshIconEffect(); });
        EventDispatcher::Add(kOnPurchaseSuccess, {this, &LobbyFundManager::OnPurchaseSuccess});
    }
    // "FundRed" over the two type dots (its registerReddot) is linked once by the feature; here each type takes its
    // groups.
    for (const int type : passTypes) {
        for (const int group : GroupsOf(type))
            RedDotManager::registerWithChild(GetRedDotIdByPassType(type), GetRedDotIdByPassGroup(group));
    }
    rechargeIdLinkPassTypeDic.clear();
    // A row whose first activation is empty names no recharge to link.
    for (const auto& row : Configs::ActivityBattlePass()) {
        if (row.BuyType != kBuyTypeRecharge || row.Activation.empty() || row.Activation[0].empty()) continue;
        rechargeIdLinkPassTypeDic[row.Activation[0][0]] = row.BattlePassType;
    }
}

std::string LobbyFundManager::GetRedDotIdByPassType(int passType) {
    switch (static_cast<FundPassType>(passType)) {
        case FundPassType::Adventure: return RedDotID::FundAdvPassRed;
        case FundPassType::Challenge: return RedDotID::FundChallengePassRed;
    }
    Log::LogError("Invalid pass type: " + std::to_string(passType));
    return "";
}

std::string LobbyFundManager::GetRedDotIdByPassGroup(int groupId) { return "FundPassGroup_" + std::to_string(groupId); }

Task<> LobbyFundManager::GetAllFundDataReq() {
    // One request a type, group 0 for all its groups; only the last is waited for.
    for (size_t i = 0; i + 1 < std::size(passTypes); ++i) Passes().ReqGetActivityBattlePassData(0, passTypes[i]);
    co_await Passes().ReqGetActivityBattlePassData(0, passTypes[std::size(passTypes) - 1]);
    UpdateRedDot();
    EventDispatcher::Fire(kOnFundDataUpdate);
}

void LobbyFundManager::OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice) {
    if (const int id = PurchaseManager::RechargeIdOf(notice); id > 0) UpdatePassDataByRechargeId(id);
}

Task<> LobbyFundManager::UpdatePassDataByRechargeId(int rechargeID) {
    if (rechargeID < 1) co_return;
    if (const auto found = rechargeIdLinkPassTypeDic.find(rechargeID); found != rechargeIdLinkPassTypeDic.end())
        co_await Passes().ReqGetActivityBattlePassData(0, found->second);
    UpdateRedDot();
    EventDispatcher::Fire(kFundDataUpdateAfterPurchase);
}

Task<bool> LobbyFundManager::ReqTakeActivityBattlePassReward(bool isTakeAll, int actPassGroupID, int actPassId,
                                                             int level) {
    const bool taken = co_await Passes().ReqTakeActivityBattlePassReward(isTakeAll, actPassGroupID, actPassId, level);
    UpdateRedDot();
    EventDispatcher::Fire(kOnFundDataUpdate);
    co_return taken;
}

void LobbyFundManager::RefreshIconEffect() const {
    const auto& unlocks = FuncUnlockManager::Instance();
    const bool unlocked =
        unlocks.IsUnlock(EFuncType::AdvBattlePass) || unlocks.IsUnlock(EFuncType::ChallengeBattlePass);
    // The icon opens the fund window; without it the icon stays away.
    const bool shown =
        !ServerManager::getEnableTiShen() && unlocked && UIManager::IsRegistered(WindowModel::FundBattlePassView);
    LobbyIconListManager::Instance().setIsEffective(EFuncType::Fund, shown);
}

void LobbyFundManager::UpdateRedDot() const {
    const BattlePassData& store = BattlePassManager::Instance().PassData();
    // Each group's dot counts its claimable rewards; the type dots and "FundRed" add them up.
    for (const int type : passTypes) {
        for (const int group : GroupsOf(type))
            RedDotManager::setRedDotCount(GetRedDotIdByPassGroup(group), store.GetCanReceiveRewardCnt_Act(group));
    }
}

}  // namespace wk
