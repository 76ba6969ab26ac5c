// Plunder: the enemy on offer, the loot standing, revenge, the raids on the own base, and the PvP season.

#include "standin/features/plunder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "config/enums/base_build_type.h"
#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/global_base_config.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/base_defence.h"
#include "standin/features/battles.h"
#include "standin/features/guild.h"
#include "standin/features/home_base.h"
#include "standin/features/profile.h"
#include "standin/features/pvp_season.h"

namespace wk::standin {
namespace {

constexpr int kCommandCentre = ToId(BaseBuildTypeEnum::CommandCenter);
/// The `GlobalBaseConfig` row whose array prices a new enemy while one is on offer.
constexpr int kRematchPriceRow = 712;
// An offer holds for 30 minutes from the moment it is made. MatchEnemy returns a live offer with
// its end time unchanged, so asking again does not prolong it.
constexpr int64_t kOfferSeconds = 30 * kSecondsPerMinute;
constexpr int kNearbyPlayers = 4;
/// How far the enemy's command centre may lie from the attacker's, in levels, before any base is taken.
constexpr int kLevelSpread = 2;
/// A raided base is shielded so long.
constexpr int64_t kRaidShieldSeconds = 4 * kSecondsPerHour;
constexpr size_t kKeptRecords = 100;
constexpr int kMaxRecordsListed = static_cast<int>(kKeptRecords);
// Scales with the command centre: a seeded base at level 5 gets 5 * 600 = 3000 ore on top of what
// it holds.
constexpr int kSeededOrePerLevel = 600;

// --- Bases ---

/// Seeded bases have not played: they get ore to lose and the rank of their score, once; their defenders come with the
/// base defence.
void Garrison(Player& player, PlunderRaidState& state) {
    // The exchange sets the mark while testing it, so a second call returns here. A base that is
    // not seeded leaves by the first test and its mark stays unset.
    if (!player.IsSeeded() || std::exchange(state.garrisoned, true)) return;
    player.Role().set_lvrankid(pvp_season::RankIdOf(player.Role().lvrankscore()));
    // A seeded base without a command centre gets no ore, and since the mark is already set it
    // gets none later either.
    const int level = home_base::LevelOf(player, kCommandCentre);
    if (level > 0)
        player.Item(ToInt(EItemType::Ore)).set_num(player.Count(ToInt(EItemType::Ore)) + kSeededOrePerLevel * level);
}

// Null when the table has no row for the player's present level, for instance without a command
// centre. LootOf then counts the loot as 0.
const Configs::BasebuildingLevelItem* CommandCentreRow(Player& player) {
    const int level = home_base::LevelOf(player, kCommandCentre);
    return Configs::BasebuildingLevel().FindIf(
        [level](const auto& row) { return row.BuildingId == kCommandCentre && row.BuildingLevel == level; });
}

/// Another player's base with a command centre and no shield. Bases near the attacker's level are offered in turn;
/// without one, the nearest.
Player* FindEnemy(Player& attacker, PlunderRaidState& state) {
    // With an own level of 5 and a spread of 2, bases of levels 3 to 7 are near.
    const int own = home_base::LevelOf(attacker, kCommandCentre);
    std::vector<Player*> near;
    Player* nearest = nullptr;
    int nearestGap = INT32_MAX;
    for (Player* other : attacker.GetWorld().Players()) {
        if (other->Uid() == attacker.Uid() || home_base::IsShielded(*other)) continue;
        const int level = home_base::LevelOf(*other, kCommandCentre);
        if (level < 1) continue;
        const int gap = std::abs(level - own);
        if (gap <= kLevelSpread) near.push_back(other);
        // The strict comparison keeps the first base met when two lie equally far.
        if (gap < nearestGap) std::tie(nearest, nearestGap) = std::tuple(other, gap);
    }
    // This return also keeps the modulo below from dividing by zero. The turn counter stays where
    // it is when the nearest base is taken.
    if (near.empty()) return nearest;
    // The counter lives in the attacker's state, so the turn goes on from one search to the next:
    // at 7 with three near bases it picks index 1 and moves to 8.
    return near[state.matchCount++ % near.size()];
}

template <class Reply>
void DescribeEnemy(Player& attacker, Player& enemy, int64_t cdEnd, Reply& reply) {
    // Called for its effect alone: a seeded enemy must have its rank and ore before they are read
    // below, or the reply would show the old rank and too little loot.
    plunder::Of(enemy);
    *reply.mutable_enemyroleinfo() = BaseInfoOf(enemy);
    if (const auto clan = guild::ListedClanOf(enemy)) *reply.mutable_enemyclaninfo() = *clan;
    World& world = attacker.GetWorld();
    // Fills up to four places in directory order, whatever the level or shield of those players.
    // The attacker and the enemy are passed over, as is a listing whose player is not found.
    for (const auto& [uid, listing] : world.GetDirectory().All()) {
        if (reply.nearbyenemy_size() == kNearbyPlayers) break;
        Player* other = uid == attacker.Uid() || uid == enemy.Uid() ? nullptr : world.FindPlayer(uid);
        if (other != nullptr) *reply.add_nearbyenemy() = other->Role();
    }
    reply.set_cdendtime(cdEnd);
    // An estimate from the ore held now. SettleRaid works the loot out again, so the real figure
    // differs if the enemy's ore or the attacker's level has changed by then.
    if (const int loot = plunder::LootOf(attacker, enemy); loot > 0) {
        md::Reward& reward = *reply.add_expectrewards();
        reward.set_itemid(ToInt(EItemType::Ore));
        reward.set_quantity(loot);
    }
    plunder::DescribeDefence(enemy, *reply.mutable_commandpostdata(), *reply.mutable_commandposbuild(),
                             *reply.mutable_monsterdatamap());
    reply.set_averagepower(enemy.Role().bestfightvalue());
    reply.set_enemydefencebuildlevel(home_base::LevelOf(enemy, kCommandCentre));
}

// The offer is already over in the second that equals cdEnd. SettleRaid empties the uid to end an
// offer early.
bool OfferLive(const Player& player, const PlunderOffer& offer) {
    return !offer.enemyUid.empty() && offer.cdEnd > player.Now();
}

// --- Handlers ---

void GetLootInfo(Player& player, const md::GetLootInfo&, md::GetLootInfoRsp& response) {
    const PlunderRaidState& state = plunder::Of(player);
    *response.mutable_info() = BaseInfoOf(player);
    response.set_cdendtime(OfferLive(player, state.offer) ? state.offer.cdEnd : 0);
    *response.mutable_currentseason() = pvp_season::CurrentSeason(player.GetClock());
}

// A live offer is shown again free of charge, and a lapsed one is replaced for free. The price is
// due when resetmatch asks for another enemy while the offer still runs.
void MatchEnemy(Player& player, const md::MatchEnemy& request, md::MatchEnemyRsp& response) {
    RequireModeOpen(player, BattleKind::Raid);
    PlunderRaidState& state = plunder::Of(player);
    const bool live = OfferLive(player, state.offer);
    Player* enemy = live ? player.GetWorld().FindPlayer(state.offer.enemyUid) : nullptr;
    if (request.resetmatch()) {
        Require(live, "当前没有可刷新的敌人");
        const auto& price = Found(Configs::GlobalBaseConfig().Find(kRematchPriceRow)).IntArrayPara;
        // The array holds an item id and its amount. With fewer than two numbers the new enemy
        // costs nothing.
        if (price.size() >= 2) player.Take(price[0], price[1]);
        enemy = nullptr;
    }
    // Reached with no enemy after a reset, a lapsed offer or a player not found, and also when the
    // offered base has gained a shield since. The replacement gets a full new time.
    if (!enemy || home_base::IsShielded(*enemy)) {
        enemy = FindEnemy(player, state);
        Require(enemy != nullptr, "暂时没有可以掠夺的基地", Configs::ERROR_CODE_ATTACK_ENEMY_NOT_ENEMY);
        state.offer = {enemy->Uid(), player.Now() + kOfferSeconds};
    }
    DescribeEnemy(player, *enemy, state.offer.cdEnd, response);
}

/// An own record of a raid by that player that was no revenge itself and has not been avenged.
bool MayAvenge(const PlunderRaidState& state, const md::RankBattleRecord& raid, const std::string& uid) {
    return raid.attackroleinfo().roleinfo().uid() == uid && !raid.isrevenge() &&
           !state.avenged.contains(raid.roundid());
}

/// The raid that a revenge names by its round id; an empty id names none.
const md::RankBattleRecord* RevengeRecord(Player& player, const std::string& uid, const std::string& roundId) {
    const PlunderRaidState& state = plunder::Of(player);
    const auto record = std::ranges::find_if(state.records, [&](const md::RankBattleRecord& raid) {
        return !roundId.empty() && raid.roundid() == roundId && MayAvenge(state, raid, uid);
    });
    return record != state.records.end() ? &*record : nullptr;
}

void GetRevengeEnemy(Player& player, const md::GetRevengeEnemyInfo& request, md::GetRevengeEnemyInfoRsp& response) {
    const PlunderRaidState& state = plunder::Of(player);
    // Any raid by that player that may still be avenged is enough to look at the base. The attack
    // itself must name the round, which RequireTarget checks.
    Require(std::ranges::any_of(state.records, [&](const auto& raid) { return MayAvenge(state, raid, request.uid()); }),
            "无法反击该玩家", Configs::ERROR_CODE_SLG_COUNTER_CLOSED);
    // The 0 stands for no end time: a revenge hangs on the record, not on an offer, and the
    // standing offer is left as it is.
    DescribeEnemy(player, Found(player.GetWorld().FindPlayer(request.uid())), 0, response);
}

void GetRecords(Player& player, const md::GetRankBattleRecord& request, md::GetRankBattleRecordRsp& response) {
    const PlunderRaidState& state = plunder::Of(player);
    const PageWindow window = ClampedPageOf(request.paginate(), std::ssize(state.records), kMaxRecordsListed);
    for (int64_t i = window.first; i < window.end; ++i) {
        // The stored record is copied into the reply and `listed` refers to that copy, so the mark
        // set below does not reach the stored record.
        md::RankBattleRecord& listed = *response.add_list() = state.records[i];
        // The client offers a counterattack on every record not marked as a revenge, so an avenged raid is marked.
        if (state.avenged.contains(listed.roundid())) listed.set_isrevenge(true);
    }
}

// An empty list of round ids marks all the records as viewed. Ids that match no record are
// ignored.
void ViewRecords(Player& player, const md::ViewRankBattleRecord& request, md::ViewRankBattleRecordRsp&) {
    Bounded(request.roundids_size(), 0, kMostLookedUpAtOnce);
    const std::set<std::string> named(request.roundids().begin(), request.roundids().end());
    for (md::RankBattleRecord& record : plunder::Of(player).records) {
        if (named.empty() || named.contains(record.roundid())) record.set_enemyisview(true);
    }
}

}  // namespace

namespace plunder {

PlunderRaidState& Of(Player& player) {
    PlunderRaidState& state = player.State<PlunderRaidState>();
    Garrison(player, state);
    return state;
}

// Replaces whatever offer stood and starts a new 30 minutes. RequireTarget then accepts this enemy
// like one found by MatchEnemy.
void Offer(Player& attacker, const std::string& enemyUid) {
    Of(attacker).offer = {enemyUid, attacker.Now() + kOfferSeconds};
}

// Returns 0 when no plot holds a command centre, which DescribeDefence takes as nothing to
// describe.
int CommandCentrePosition(Player& player) {
    for (const auto& [position, plot] : home_base::Of(player).plots) {
        if (plot.buildId == kCommandCentre) return position;
    }
    return 0;
}

Player& RequireTarget(Player& attacker, const md::AttackEnemy& request) {
    const PlunderRaidState& state = Of(attacker);
    const bool offered = OfferLive(attacker, state.offer) && state.offer.enemyUid == request.enemyuid();
    const bool revenge = request.isrevenge() && RevengeRecord(attacker, request.enemyuid(), request.roundids());
    // The two grounds do not stand in for each other: a request marked as revenge fails without a
    // matching record, even if the same enemy is on offer.
    Require(request.isrevenge() ? revenge : offered, "该敌人已不可攻击", Configs::ERROR_CODE_ATTACK_ENEMY_NOT_ENEMY);
    return Found(attacker.GetWorld().FindPlayer(request.enemyuid()));
}

void RequireSeasonOpen(Player& player) {
    Require(!pvp_season::IsSuspended(player.GetClock()), "休赛中，暂时无法进攻", Configs::ERROR_CODE_SLG_REST);
}

// Rate and limit come from the attacker's command centre, the ore from the defender. With 1001
// ore, a rate of 0.25 and a limit of 200, the share is 250 after rounding down and the loot is
// 200.
int LootOf(Player& attacker, Player& defender) {
    const auto* row = CommandCentreRow(attacker);
    if (!row || row->LootRate <= 0) return 0;
    const int share =
        static_cast<int>(std::floor(defender.Count(ToInt(EItemType::Ore)) * static_cast<double>(row->LootRate)));
    return std::max(0, std::min(row->LootLimit, share));
}

void DescribeDefence(Player& defender, md::CommandPostData& post, md::BuildData& build,
                     google::protobuf::RepeatedPtrField<md::Int32MonsterDataEntry>& levels) {
    Of(defender);
    post = base_defence::CommandPostRecord(defender);
    if (const int position = CommandCentrePosition(defender)) build = home_base::Record(defender, position);
    for (const auto& [id, record] : base_defence::MonsterRecords(defender)) {
        if (record.isunlock()) MapPut(&levels, id, record);
    }
}

// Returns what the attacker really received, while the record keeps what the defender lost. With a
// loot of 500 and room for 300, the defender loses 500, the record says 500 and the attacker is
// granted 300.
Rewards SettleRaid(Player& attacker, Player& defender, const RaidOutcome& outcome) {
    PlunderRaidState& state = Of(attacker);
    // The offer is spent whether the raid was won or lost, and a revenge clears it too.
    state.offer = {};
    // Marked before the result is looked at, so a lost revenge also uses up its record.
    if (!outcome.avengedRound.empty()) state.avenged.insert(outcome.avengedRound);
    Rewards looted, granted;
    if (outcome.attackerWon) {
        // The attacker's store takes what it has room for; the rest is lost on the way.
        const int loot = LootOf(attacker, defender);
        if (loot > 0) {
            defender.Take(ToInt(EItemType::Ore), loot);
            const int kept = std::min(loot, home_base::StoreRoom(attacker, ToInt(EItemType::Ore)));
            md::Reward& taken = *looted.Add();
            taken.set_itemid(ToInt(EItemType::Ore));
            taken.set_quantity(loot);
            if (kept > 0) *granted.Add() = attacker.Grant(ToInt(EItemType::Ore), kept);
        }
        // Set on a lost defence alone. Until it ends, FindEnemy passes this base over.
        home_base::Of(defender).shieldEnd = defender.Now() + kRaidShieldSeconds;
    }
    constexpr int kDefenceHeld = 10, kDefenceLost = -20;
    // The score moves before the record is written, because AddDefenceRecord reads the defender's
    // score as the one after the raid.
    const int change = pvp_season::MoveScore(defender, outcome.attackerWon ? kDefenceLost : kDefenceHeld);
    const md::RankBattleRecord& record = AddDefenceRecord(defender, attacker, outcome, looted, change);
    md::NoticeRankBattleRecord notice;
    notice.set_attacker(attacker.Uid());
    *notice.mutable_record() = record;
    defender.Push<md::CMD_NOTICE_RANK_BATTLE_RECORD>(notice);
    pvp_season::Tell(defender);
    pvp_season::Tell(attacker);
    return granted;
}

md::RankBattleRecord& AddDefenceRecord(Player& defender, Player& attacker, const RaidOutcome& outcome,
                                       const Rewards& looted, int scoreChange) {
    PlunderRaidState& state = Of(defender);
    auto& records = state.records;
    md::RankBattleRecord record;
    record.set_roundid(outcome.roundId);
    *record.mutable_attackroleinfo() = BaseInfoOf(attacker);
    // The result is told from the defender's side, so the attacker's win is a defeat here.
    record.set_result(outcome.attackerWon ? md::BATTLE_OUTCOME_DEFEAT : md::BATTLE_OUTCOME_VICTORY);
    *record.mutable_looteditems() = looted;
    record.set_battlestarttime(defender.Now());
    record.set_changelvrankscore(scoreChange);
    record.set_afterlvrankscore(defender.Role().lvrankscore());
    record.set_isrevenge(outcome.isRevenge);
    // Inserting at the front keeps the newest first. GetRecords pages in that order, and the
    // resize below relies on it to drop the oldest.
    records.insert(records.begin(), std::move(record));
    if (records.size() > kKeptRecords) {
        records.resize(kKeptRecords);
        // Only a kept record can be avenged, so the marks of the records that dropped off go with them.
        std::erase_if(state.avenged, [&](const std::string& roundId) {
            return std::ranges::none_of(records,
                                        [&](const md::RankBattleRecord& raid) { return raid.roundid() == roundId; });
        });
    }
    // The reference is to the stored record and holds until the list next changes. SettleRaid
    // copies it into its notice at once.
    return records.front();
}

}  // namespace plunder

WK_STANDIN_FEATURE(Plunder) {
    routes.Handle<md::CMD_GET_LOOT_INFO>(GetLootInfo);
    routes.Handle<md::CMD_MATCH_ENEMY>(MatchEnemy);
    routes.Handle<md::CMD_GET_REVENGE_ENEMY_INFO>(GetRevengeEnemy);
    routes.Handle<md::CMD_GET_RANK_BATTLE_RECORD>(GetRecords);
    routes.Handle<md::CMD_VIEW_RANK_BATTLE_RECORD>(ViewRecords);
}

}  // namespace wk::standin
