// The most that a report of the client's own play may earn, worked out from the tables for the request that makes it:
// a level's result what its rows pay and the competition points of what its battle holds, a trial's result what its
// level's rows pay, a turtle match the score of every turtle a game can be handed, and a handbook's rewards once each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "config/enums/item_type.h"
#include "config/tables/arena_ranking_config.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/clan_boss.h"
#include "config/tables/collection_dungeon_config.h"
#include "config/tables/damage_type_short_season.h"
#include "config/tables/elite_episode_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/monster.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/short_season.h"
#include "config/tables/turtle_touch_basic.h"
#include "config/tables/weapon_dungeon_config.h"
#include "config/tables/world_boss.h"
#include "proto/activity/ctl_activity_brick.pb.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/command.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/features/battle_monsters.h"
#include "standin/features/competition.h"

namespace wk::fuzz {

/// The most that one report may raise each thing by.
struct Allowance {
    std::map<int, int64_t> items;  ///< By item; an item that none of the report's rows names is not bounded.
    /// The points of each type of competition, for a report that may earn them; a type not named earns none.
    std::optional<std::map<int, int64_t>> points;
};

/// What a kind of report may earn: `once` when its rows pay once each in an account's life, so that all that the
/// reports of the kind ever earned is bounded by every row once.
struct PlayReport {
    std::function<Allowance(const std::string& body)> allowance;
    bool once = false;
};

namespace allowance {

/// A boss's kill, the most that any kill earns in a points competition.
constexpr int64_t kMostPointsOfAKill = 10;
/// The damage that earns one point in a damage competition.
constexpr int64_t kDamagePerPoint = 100;

/// The turtles that the best match (three of the lucky colour) rewards.
constexpr int64_t kMostTurtlesOfAMatch = 8;
/// Rows of the turtle match's settings: the stakes, the revives of a game, the turtles a revive hands out and the
/// turtles of a pack that each order staked buys.
constexpr int kStakeRow = 1, kRevivesRow = 2, kReviveTurtlesRow = 6, kPackSizeRow = 8;

template <class Row>
void Add(Allowance& allowance, const Row& row, int64_t times = 1) {
    if constexpr (requires { row[0][0]; }) {
        for (const auto& each : row) Add(allowance, each, times);
    } else if (row.size() >= 2) {
        allowance.items[row[0]] += int64_t{row[1]} * times;
    }
}

/// Every reward that a level's row names: its first clear, its later wins, its stages, its sweeps and its chests.
template <class Row>
void AddRewardsOf(Allowance& allowance, const Row& row) {
#define WK_ADD_IF_HELD(Column) \
    if constexpr (requires { row.Column; }) Add(allowance, row.Column);
    WK_ADD_IF_HELD(FirstReward)
    WK_ADD_IF_HELD(ExtraFirstReward)
    WK_ADD_IF_HELD(RewardInfo)
    WK_ADD_IF_HELD(SweepReward)
    WK_ADD_IF_HELD(SweepRewards)
    WK_ADD_IF_HELD(VictoryReward)
    WK_ADD_IF_HELD(CompleteReward)
    WK_ADD_IF_HELD(DaliyRewards)
    WK_ADD_IF_HELD(CompleteFirstReward)
    WK_ADD_IF_HELD(CompleteSecondReward)
    WK_ADD_IF_HELD(CompleteThirdthReward)
#undef WK_ADD_IF_HELD
    if constexpr (requires { row.LevelUpReward; }) Add(allowance, row.LevelUpReward, row.LevelUpKillNumber.size() + 1);
}

template <class Table>
Allowance OfLevel(const Table& table, int level) {
    Allowance allowance;
    if (const auto* row = table.Find(level)) AddRewardsOf(allowance, *row);
    return allowance;
}

inline int64_t LargestEnergyRate() {
    int64_t rate = 1;
    for (const auto& row : Configs::ShortSeason()) {
        for (const auto& choice : row.EnergyRate) rate = std::max<int64_t>(rate, choice.ValueOr(0, 1));
    }
    return rate;
}

/// The points of the most that a normal level's battle counts, at the largest stamina multiplier: every monster that
/// it holds killed, each as a boss, and each attribute of the damage competitions dealt up to the bound of its health.
inline std::map<int, int64_t> PointsOfLevel(int level) {
    const standin::LevelYield& most = standin::YieldOf(standin::BattleKind::Normal, level);
    int64_t kills = 0;
    for (const auto& [kind, count] : most.kills) kills += count;
    int64_t attributes = 0;
    for (const auto& row : Configs::DamageTypeShortSeason()) attributes += std::ssize(row.DamageTypeID);
    const int64_t damage = attributes * most.health * standin::kDamagePerHealth;
    return {{md::COMPETITION_TYPE_SCORE, kills * kMostPointsOfAKill * LargestEnergyRate()},
            {md::COMPETITION_TYPE_DAMAGE, damage / kDamagePerPoint * LargestEnergyRate()}};
}

/// A level's result: the rewards of its rows, and a normal level's competition points; an elite level earns none.
inline Allowance OfLevelResult(const std::string& body) {
    md::UpdateBattleLevelResult request;
    if (!request.ParseFromString(body)) return {};
    if (request.battleleveltype() == md::BATTLE_LEVEL_TYPE_HARD) {
        Allowance allowance = OfLevel(Configs::EliteEpisodeConfig(), request.level());
        allowance.points.emplace();
        return allowance;
    }
    Allowance allowance = OfLevel(Configs::EpisodeConfig(), request.level());
    allowance.points = PointsOfLevel(request.level());
    return allowance;
}

inline Allowance OfInstanceResult(const std::string& body) {
    md::UpdateInstanceResult request;
    if (!request.ParseFromString(body)) return {};
    switch (request.gametype()) {
        case md::InstanceTypeCoin: return OfLevel(Configs::GoldDungeonConfig(), request.level());
        case md::InstanceTypeHero: return OfLevel(Configs::HeroDungeonConfig(), request.level());
        case md::InstanceTypeWeapon: return OfLevel(Configs::WeaponDungeonConfig(), request.level());
        case md::InstanceTypeCollectSystem: return OfLevel(Configs::CollectionDungeonConfig(), request.level());
        case md::InstanceTypeRuinsSystem: return OfLevel(Configs::RuinsDungeonConfig(), request.level());
        case md::InstanceTypeBackpack: return OfLevel(Configs::BackpackMode(), request.level());
        default: return {};
    }
}

/// A game is handed the turtles of the largest stake and of every revive, and each turtle scores once and at most
/// the reward of the best match.
inline Allowance OfTurtleResult(const std::string&) {
    const auto setting = [](int row, std::size_t index) {
        const auto* found = Configs::TurtleTouchBasic().Find(row);
        return found ? static_cast<int64_t>(found->BattleIntParam.ValueOr(index, 0)) : 0;
    };
    int64_t largestStake = 0;
    if (const auto* stakes = Configs::TurtleTouchBasic().Find(kStakeRow)) {
        for (const auto& stake : stakes->IntPara) largestStake = std::max<int64_t>(largestStake, stake.ValueOr(1, 0));
    }
    const int64_t handedOut =
        largestStake * setting(kPackSizeRow, 0) +
        setting(kRevivesRow, 0) * std::max(setting(kReviveTurtlesRow, 0), setting(kReviveTurtlesRow, 1));
    return {.items = {{ToInt(EItemType::TurtleMatchScore), handedOut * (1 + kMostTurtlesOfAMatch)}}};
}

/// What a list of rewards pays.
template <class Rows>
Allowance Paying(const Rows& rewards) {
    Allowance allowance;
    Add(allowance, rewards);
    return allowance;
}

/// The larger of two allowances, item by item.
inline Allowance Larger(Allowance one, const Allowance& other) {
    for (const auto& [item, count] : other.items) one.items[item] = std::max(one.items[item], count);
    return one;
}

/// A world boss's fight pays that boss's rewards, whatever the damage reported.
inline Allowance OfWorldBossResult(const std::string& body) {
    md::UpdateBattleWorldBossResult request;
    Allowance allowance;
    if (!request.ParseFromString(body)) return allowance;
    for (const auto& row : Configs::WorldBoss()) {
        if (row.BossID == request.bossid()) allowance = Larger(allowance, Paying(row.Rewards));
    }
    return allowance;
}

/// A guild boss's fight pays the rewards of the day's boss, whatever the damage reported.
inline Allowance OfGuildBossResult(const std::string&) {
    Allowance allowance;
    for (const auto& row : Configs::ClanBoss()) allowance = Larger(allowance, Paying(row.Rewards));
    return allowance;
}

/// A duel pays its tier's reward for a win or for a loss.
inline Allowance OfDuelResult(const std::string&) {
    Allowance allowance;
    for (const auto& row : Configs::ArenaRankingConfig())
        allowance = Larger(Larger(allowance, Paying(row.WinReward)), Paying(row.LoseReward));
    return allowance;
}

/// Every shown monster's first-kill reward, once.
inline Allowance OfMonsterHandbook(const std::string&) {
    Allowance allowance;
    for (const auto& row : Configs::Monster()) {
        if (row.IsShow != 0) Add(allowance, row.UnlockReward);
    }
    return allowance;
}

/// Every goods' reward of the bag's handbook, once.
inline Allowance OfGoodsHandbook(const std::string&) {
    Allowance allowance;
    for (const auto& row : Configs::BackpackGoods()) Add(allowance, row.UnlockReward);
    return allowance;
}

/// Every level's chests, once.
inline Allowance OfLevelChests(const std::string&) {
    Allowance allowance;
    for (const auto& row : Configs::EpisodeConfig()) {
        for (const auto* chest : {&row.CompleteFirstReward, &row.CompleteSecondReward, &row.CompleteThirdthReward})
            Add(allowance, *chest);
    }
    return allowance;
}

}  // namespace allowance

/// The reports of play, by command.
inline const std::map<int, PlayReport>& PlayReports() {
    static const std::map<int, PlayReport> kReports = {
        {md::CMD_UPDATE_BATTLE_LEVEL_RESULT, {allowance::OfLevelResult}},
        {md::CMD_UPDATE_INSTANCE_RESULT, {allowance::OfInstanceResult}},
        {md::CMD_BATTLE_RESULT_TURTLE, {allowance::OfTurtleResult}},
        {md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT, {allowance::OfWorldBossResult}},
        {md::CMD_UPDATE_BATTLE_BOSS_RESULT, {allowance::OfGuildBossResult}},
        {md::CMD_ARENA_UPDATE_BATTLE_RESULT, {allowance::OfDuelResult}},
        {md::CMD_TAKE_MONSTER_REWARD, {allowance::OfMonsterHandbook, true}},
        {md::CMD_TAKE_ITEM_REWARD, {allowance::OfGoodsHandbook, true}},
        {md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD, {allowance::OfLevelChests, true}},
    };
    return kReports;
}

}  // namespace wk::fuzz
