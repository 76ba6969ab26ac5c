/*
 * Gives the four trials their identities and decides when their entrance dots are lit. Each Init
 * passes SetIdentity a function, an instance type and a level table, so it has to run before
 * levels, costs or dots are asked for. The ticket trials share one dot rule, while the collection
 * trial adds its battle pass: a claimable reward lights the entrance too, and the pass data is
 * fetched on demand behind IsFirstReq. The red dots are computed from the base's data and
 * viewedRedDot, together with the player's item counts.
 */
#include "modes/trials/lobby_collection_trial_manager.h"

#include "commerce/pass/battle_pass_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/collection_dungeon_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/instance_base_config.h"
#include "config/tables/monster.h"
#include "config/tables/weapon_dungeon_config.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/base/math.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

constexpr int kCollectionPass = md::BATTLE_PASS_TYPE_COLLECT_SYSTEM;

int Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

}  // namespace

template <class T>
void TicketTrialManager<T>::UpdateRedDotDatas() {
    // Members are reached through this-> because the base depends on T, and plain names would not
    // be looked up there.
    const bool lit =
        this->IsEnterOpen() && !this->viewedRedDot && Owned(this->GetNowNeedShowItemId(this->linkGameType)) >= 1;
    RedDotManager::setRedDotCount(EntranceDot(), lit ? 1 : 0);
}

void LobbyGoldRushManager::Init() {
    SetIdentity(EFuncType::GoldRush, md::InstanceTypeCoin, Configs::GoldDungeonConfig());
}
const char* LobbyGoldRushManager::EntranceDot() const { return RedDotID::goldRushEntrance; }

void LobbyHeroTrialManager::Init() {
    SetIdentity(EFuncType::HeroTrial, md::InstanceTypeHero, Configs::HeroDungeonConfig());
}
const char* LobbyHeroTrialManager::EntranceDot() const { return RedDotID::heroTrialEntrance; }

void LobbyWeaponTrialManager::Init() {
    SetIdentity(EFuncType::WeaponTrial, md::InstanceTypeWeapon, Configs::WeaponDungeonConfig());
}
const char* LobbyWeaponTrialManager::EntranceDot() const { return RedDotID::weaponTrialEntrance; }

// UpdateRedDotDatas is defined in this source file, not in the header, so each ticket trial is
// instantiated here for other sources to link against.
template class TicketTrialManager<LobbyGoldRushManager>;
template class TicketTrialManager<LobbyHeroTrialManager>;
template class TicketTrialManager<LobbyWeaponTrialManager>;

void LobbyCollectionTrialManager::Init() {
    SetIdentity(EFuncType::CollectionTrial, md::InstanceTypeCollectSystem, Configs::CollectionDungeonConfig());
    BattlePassManager::Instance().RegisterRedDotUpdater(
        kCollectionPass, [] { LobbyCollectionTrialManager::Instance().UpdateBattlePassRedPoint(); });
}

void LobbyCollectionTrialManager::UpdateRedDotDatas() {
    // A closed trial shows no dot, whatever tickets or rewards the player holds.
    if (!IsEnterOpen()) return RedDotManager::setRedDotCount(RedDotID::collectionTrialEntrance, 0);
    // A claimable pass reward shows even after the player has looked in.
    if (BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt(kCollectionPass) >= 1) {
        return RedDotManager::setRedDotCount(RedDotID::collectionTrialEntrance, 1);
    }
    RedDotManager::setRedDotCount(RedDotID::collectionTrialEntrance, !viewedRedDot && GetCurTicketNum() >= 1 ? 1 : 0);
    // Reached only when no claimable reward is known yet. The fetch itself redraws the pass's own
    // dot, not the entrance's.
    ReqBattlePassInfo();
}

int LobbyCollectionTrialManager::GetChallengTicketLimit() const {
    const auto* row = Configs::InstanceBaseConfig().Find(md::InstanceTypeCollectSystem);
    return row ? row->TicketLimit : 0;
}

int LobbyCollectionTrialManager::GetCurTicketNum() const { return Owned(ToInt(EItemType::CollectionTrailTicket)); }

// Gives the first-clear reward only for the level that is next to be beaten. With level 4 done of
// 10, level 5 yields FirstReward, and levels 4 and 6 yield SweepRewards.
std::optional<std::vector<PropData>> LobbyCollectionTrialManager::GetRewardList(int level) const {
    const auto* row = Configs::CollectionDungeonConfig().Find(level);
    if (!row) return std::nullopt;
    return PropHelper::GetPropDatasWithCfgs(IsFirstPassLevel(level) ? row->FirstReward : row->SweepRewards);
}

std::pair<bool, std::string> LobbyCollectionTrialManager::GetIsUnlock(int level) const {
    const auto* row = Configs::CollectionDungeonConfig().Find(level);
    // Until the server's data has come, a level counts as locked, with no text to explain it.
    if (!data || !row) return {false, ""};
    const UnlockState state = FuncUnlockManager::GetUnlockStrWithParams(row->UnlockParameter);
    return {state.open, state.text};
}

void LobbyCollectionTrialManager::ReqBattlePassInfo() {
    if (IsFirstReq) FetchBattlePass();
}

Task<> LobbyCollectionTrialManager::FetchBattlePass() {
    co_await BattlePassManager::Instance().ReqGetBattlePassDataAsync(kCollectionPass);
    UpdateBattlePassRedPoint();
    IsFirstReq = false;
}

void LobbyCollectionTrialManager::UpdateBattlePassRedPoint() const {
    RedDotManager::setRedDotCount(RedDotID::CollectionBattlePassRed,
                                  BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt(kCollectionPass));
}

void LobbyCollectionTrialManager::ForgetAccount() {
    // Forgetting redraws the dots, which must not ask for the pass: the socket is already closed at logout.
    IsFirstReq = false;
    // Forget ends in UpdateRedDotDatas, which can reach ReqBattlePassInfo. The flag is raised
    // again only afterwards, so that the next account fetches its own pass.
    Forget();
    IsFirstReq = true;
}

int LobbyCollectionTrialManager::GetTotalScore(const OrderedMap<int, int>& killMonsterDic) {
    // Summed wide and saturated: kill counts from a long battle times a table's score can pass an int.
    double score = 0;
    for (const auto& [monsterId, kills] : killMonsterDic) {
        // Monsters without a table row add nothing. The cast comes before the product: 1,000
        // points times 3,000,000 kills is 3,000,000,000, above the 2,147,483,647 that a 32-bit int
        // can hold.
        if (const auto* monster = Configs::Monster().Find(monsterId))
            score += static_cast<double>(monster->MonsterScore) * kills;
    }
    return Saturate(score);
}

}  // namespace wk
