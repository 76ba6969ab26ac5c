#include "standin/features/battles.h"
#include "config/enums/item_type.h"

#include "config/enums/month_card.h"
#include "config/enums/system_function.h"
#include "config/tables/global_base_config.h"
#include "engine/io/crypto.h"
#include "standin/features/ads.h"
#include "standin/features/battle_monsters.h"
#include "standin/features/month_cards.h"
#include "standin/features/switches.h"

namespace wk::standin {
namespace {

constexpr int kRedrawPriceRow = 701;

/// Enough that no one outside a battle can guess its id, which is all that lets a message or a frame into it.
constexpr std::size_t kRoundIdBytes = 16;

struct AdBonus {
    int type = 0;
    int level = 0;
    std::vector<std::vector<int>> rewards;
    int taken = 0;
    /// [item, count] that the battle's summary also showed, paid by others and not doubled.
    std::vector<std::vector<int>> alsoShown;
    WK_STATE(AdBonus, type, level, rewards, taken, alsoShown)
};

/// The battles that have ended since the client last reported a battle's kills: the most kills of each.
struct UnreportedBattles {
    std::vector<int64_t> mostKills;
    WK_STATE(UnreportedBattles, mostKills)
};
/// Enough to hold the battles of a session that the client never reported, as after a crash.
constexpr std::size_t kMostUnreportedBattles = 20;

/// The battle that the player's last result ended: a result sent for it again is told so, and one for a battle that
/// never began is told that.
struct LastEndedBattle {
    BattleKind kind = BattleKind::None;
    int level = 0;
    std::string roundId;
    WK_STATE(LastEndedBattle, kind, level, roundId)
};

template <typename Battle>
bool Names(const NamedBattle& named, const Battle& battle) {
    return battle.kind != BattleKind::None && battle.kind == named.kind &&
           named.level.value_or(battle.level) == battle.level && (!named.roundId || *named.roundId == battle.roundId);
}

void TakeAdBonus(Player& player, const md::GetBattleResultFreeAdReward& request,
                 md::GetBattleResultFreeAdRewardRsp& response) {
    AdBonus& bonus = player.Daily<AdBonus>();
    Require(!bonus.rewards.empty() && bonus.type == request.battleleveltype() && bonus.level == request.level(),
            "没有可领取的奖励");
    if (bonus.type != md::BATTLE_LEVEL_TYPE_RUINS) Require(bonus.taken++ < kAdBonusesPerDay, "今日次数已用完");
    ads::Watched(player);
    for (const std::vector<int>& reward : std::exchange(bonus.rewards, {})) {
        // The summary shows this list in place of the battle's own, so it counts both.
        md::Reward& total = *response.add_rewardlist() = player.Grant(reward.at(0), reward.at(1));
        total.set_quantity(2 * total.quantity());
    }
    // They are owned already: the list that replaces the summary's keeps them as they were.
    for (const std::vector<int>& reward : std::exchange(bonus.alsoShown, {})) {
        md::Reward& shown = *response.add_rewardlist();
        shown.set_itemid(reward.at(0));
        shown.set_quantity(reward.at(1));
    }
    response.set_level(request.level());
    response.set_battleleveltype(request.battleleveltype());
    response.set_freerewardhadtakenum(bonus.taken);
    response.set_freerewardmaxtakenum(kAdBonusesPerDay);
}

/// The function that opens each mode, as the lobby's entrances ask it.
int FunctionOf(BattleKind kind) {
    using enum BattleKind;
    switch (kind) {
        case Challenge: return Configs::SYSTEM_FUNCTION_CHALANGE;
        case GuildBoss:
        case GuildWar: return Configs::SYSTEM_FUNCTION_GUILD;
        case Arena: return Configs::SYSTEM_FUNCTION_ARENA;
        case Raid: return Configs::SYSTEM_FUNCTION_SLG;
        case WorldBoss: return Configs::SYSTEM_FUNCTION_WORLDBOSS;
        case Bag: return Configs::SYSTEM_FUNCTION_BACKPACKSYNTHESIS;
        case GoldRush: return Configs::SYSTEM_FUNCTION_GOLDDUNGEON;
        case HeroTrial: return Configs::SYSTEM_FUNCTION_HERODUNGEON;
        case WeaponTrial: return Configs::SYSTEM_FUNCTION_WEAPONDUNGEON;
        case CollectionTrial: return Configs::SYSTEM_FUNCTION_COLLECTIBLESDUNGEON;
        case Ruins: return Configs::SYSTEM_FUNCTION_RUINS;
        case None:
        case Normal:
        case Elite:
        case TeamElite: break;
    }
    return Configs::SYSTEM_FUNCTION_BATTLE;
}

/// The paid redraw: the advert's redraw is the battle's own and never asks, so this one watched no advert.
void PayForRedraw(Player& player, const md::BattleRandomSkillWithAd&, md::BattleRandomSkillWithAdRsp&) {
    player.Take({Configs::GlobalBaseConfig().At(kRedrawPriceRow).IntArrayPara});
}

}  // namespace

md::CommonPlayerBattleLinkData LinkDataOf(Player& player) {
    md::CommonPlayerBattleLinkData link;
    link.set_uid(player.Uid());
    link.set_level(player.Role().level());
    link.set_battlelevel(player.Role().battlelevel());
    player.Publish(LinkDataWanted{&link});
    return link;
}

// Asked of the cards alone: every request asks it through the energy's cap, and the whole link data is costly.
bool HasMonthCard(Player& player, int cardId) { return month_cards::Holds(player, cardId); }

bool HasSweepCard(Player& player) { return HasMonthCard(player, Configs::MONTH_CARD_SWEEP); }

std::string NewRoundId() { return "round-" + Crypto::ToHex(Crypto::RandomBytes(kRoundIdBytes)); }

void RequireModeOpen(Player& player, BattleKind kind) { RequireFunctionUnlocked(player, FunctionOf(kind)); }

bool IsModeOpen(Player& player, BattleKind kind) { return IsFunctionUnlocked(player, FunctionOf(kind)); }

void RequireRunningBattle(Player& player, const NamedBattle& named) {
    if (Names(named, player.State<RunningBattle>())) return;
    Require(Names(named, player.State<LastEndedBattle>()), "这场战斗尚未开始");
    Refuse("这场战斗已经结束");
}

RunningBattle& BeginBattle(Player& player, BattleKind kind, int level) {
    RequireModeOpen(player, kind);
    return player.State<RunningBattle>() = {
               .kind = kind, .level = level, .startTime = player.Now(), .roundId = NewRoundId()};
}

EndedBattle EndBattle(Player& player, BattleKind kind, int level, bool won, const KillCounts& kills, Rewards* shown) {
    RequireRunningBattle(player, {.kind = kind, .level = level});
    EndedBattle battle{std::exchange(player.State<RunningBattle>(), {})};
    player.State<LastEndedBattle>() = {.kind = kind, .level = level, .roundId = battle.roundId};
    const LevelYield most = YieldOf(battle);
    battle.killed = KillsWithin(most, kills);
    player.Publish(BattleEnded{static_cast<int>(kind), level, won, battle.stage, battle.killed, shown, battle.roundId});
    std::vector<int64_t>& unreported = player.State<UnreportedBattles>().mostKills;
    if (unreported.size() == kMostUnreportedBattles) unreported.erase(unreported.begin());
    unreported.push_back(most.MostKillsInAll());
    return battle;
}

int64_t BoundedDamage(int64_t damage) {
    Require(damage >= 0 && damage <= kMostDamageInABattle, "伤害数据异常");
    return damage;
}

bool TakeKillReport(Player& player, int64_t kills) {
    std::vector<int64_t>& unreported = player.State<UnreportedBattles>().mostKills;
    if (unreported.empty()) return false;
    // The latest battle that could have shown them: the client reports each battle as its result screen opens.
    const auto battle =
        std::find_if(unreported.rbegin(), unreported.rend(), [&](int64_t most) { return kills <= most; });
    Require(battle != unreported.rend(), "任务进度有误");
    unreported.erase(std::next(battle).base());
    return true;
}

void RequireEntryCost(Player& player, const Configs::Array<int>& cost) {
    if (cost.empty() || player.Count(cost[0]) >= cost[1]) return;
    if (cost[0] == ToInt(EItemType::Power)) Refuse("体力不足", Configs::ERROR_CODE_BATTLE_LEVEL_ENERY_NO_ENOUGH);
    Refuse("门票不足", Configs::ERROR_CODE_INSTANCE_TICKET_NOT_ENOGU);
}

void PayEntryCost(Player& player, const Configs::Array<int>& cost) {
    RequireEntryCost(player, cost);
    if (!cost.empty()) player.Take(cost[0], cost[1]);
}

void OfferAdBonus(Player& player, md::BATTLE_LEVEL_TYPE type, int level, const ItemRows& rewards,
                  const Rewards& alsoShown) {
    std::vector<std::vector<int>> others;
    for (const md::Reward& reward : alsoShown) others.push_back({static_cast<int>(reward.itemid()), reward.quantity()});
    player.Daily<AdBonus>() = {
        type, level, {rewards.begin(), rewards.end()}, AdBonusesTaken(player), std::move(others)};
}

int AdBonusesTaken(Player& player) { return player.Daily<AdBonus>().taken; }

WK_STANDIN_FEATURE(Battles) {
    routes.Handle<md::CMD_GET_BATTLE_RESULT_FREE_REWARD>(TakeAdBonus);
    routes.Handle<md::CMD_BATTLE_RANDOM_SKILL_WITH_AD>(PayForRedraw);
    routes.Acknowledge<md::CMD_START_BATTLE_MINI_LEVEL>();
    routes.Acknowledge<md::CMD_UPDATE_CLIENT_BATTLE_DATA>();
}

}  // namespace wk::standin
