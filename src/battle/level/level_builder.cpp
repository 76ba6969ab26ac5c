/*
 * Turns the table rows of one battle mode into a LevelData that the running battle can consume. A
 * switch on the mode reduces its tables to one common LevelSource, and modes with state of their
 * own also write it straight into the level on the way. BuildLevel then copies the scales, plans a
 * stage for each wave, adds the bosses and sums the monsters to kill. Random picks come from one
 * shared generator, so adding, dropping or reordering a draw changes each later draw of a seeded
 * battle. The monster and boss lists end up reversed, because LevelMgr takes the next entry from
 * the back.
 */
#include "battle/level/level_builder.h"

#include <algorithm>

#include "battle/round/boss_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/round/slg_pvp_round_mgr.h"
#include "config/tables/arena_episode_config.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/battle_config.h"
#include "config/tables/challenge_mode.h"
#include "config/tables/challenge_monster_config.h"
#include "config/tables/clan_boss_level.h"
#include "config/tables/clan_pvp.h"
#include "config/tables/collection_dungeon_config.h"
#include "config/tables/elite_episode_config.h"
#include "config/tables/episode_ab_text_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "config/tables/world_boss_level.h"
#include "core/ports.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {
namespace {

using IntRow = Configs::Array<int>;
using IntRows = Configs::Array<IntRow>;

constexpr float kSpawnJitter = 0.2f;
/// No monster comes later than this before the end of its stage.
constexpr float kLastSpawnMargin = 0.1f;

constexpr int kArenaTimeLimitRow = 5003;
constexpr int kDefaultArenaTimeLimit = 120;

constexpr int kChallengeConditionCount = 3;
constexpr int kChallengeConditionMaxLv = 3;
constexpr int kChallengePicks = 13;
constexpr int kFirstSpecialFloor = 4;
constexpr int kSpecialFloorInterval = 3;

/// What the modes' level tables have in common.
struct LevelSource {
    IntRows waves;       ///< [start, end, monster, count, monster, count ...]
    IntRows bosses;      ///< [second, monster, HP bonus, attack bonus]
    IntRows killBosses;  ///< [kills, monster]
    IntRows bonuses;     ///< [stage, HP bonus, attack bonus]
    // One zero entry rather than an empty list, because BuildLevel reads entry 0 in modes that
    // level up, even when the table has no such column.
    IntRow killCounts{0};
    float attackRate = 0;
    float hpRate = 0;
    int timeLimit = 0;

    template <class Row>
    void TakeScales(const Row& row) {
        // Tables hold whole percents: 150 becomes a factor of 1.5. The cast comes before the
        // division, so an integer column keeps its fraction.
        attackRate = static_cast<float>(row.EnemyDamage) / 100;
        hpRate = static_cast<float>(row.EnemyHp) / 100;
    }
};

template <class Row>
LevelSource SourceOf(const Row& row) {
    LevelSource source{.waves = row.EnemyConfig, .bosses = row.BossConfig};
    source.TakeScales(row);
    // These three columns exist in some tables only. The check is made at compile time on the row
    // type, so a column that is renamed in a table makes its field fall back to the default here
    // without a compile error.
    if constexpr (requires { row.AttributeConfig; }) source.bonuses = row.AttributeConfig;
    if constexpr (requires { row.LevelUpKillNumber; }) source.killCounts = row.LevelUpKillNumber;
    if constexpr (requires { row.TimeLimit; }) source.timeLimit = row.TimeLimit;
    return source;
}

template <class Row>
LevelSource TrialSource(const Row& row) {
    LevelSource source = SourceOf(row);
    // Overrides any kill counts that SourceOf took from the row, so the list is a single zero
    // whatever the table says.
    source.killCounts = {0};
    return source;
}

LevelSource CampaignSource(int levelNum) {
    LevelSource source = SourceOf(Configs::EpisodeConfig().At(levelNum));
    if (const auto* variant = Configs::EpisodeABTextConfig().Find(levelNum)) {
        // The full variant is asked first and replaces the whole row; the second test changes only
        // the two scales and keeps the normal waves, bosses and time limit. A level without a
        // variant row asks neither test.
        if (ports::IsInABTest(EABTestFunc::BattleLevelCFGAllChange)) return SourceOf(*variant);
        if (ports::IsInABTest(EABTestFunc::BattleLevelDifficult)) source.TakeScales(*variant);
    }
    return source;
}

/// Its scales stay 0: the match is decided already, and the monsters are only for show.
LevelSource ArenaSource() {
    const auto& table = Configs::ArenaEpisodeConfig();
    if (table.empty()) throw Error("ArenaEpisodeConfig has no rows");
    const auto* limit = Configs::BattleConfig().Find(kArenaTimeLimitRow);
    // The upper bound is exclusive, so the draw needs at least one row, which the check above
    // ensures. A missing limit row, or a value below 1, gives 120 rather than 0, which would mean
    // no limit.
    return {.waves = table.begin()[Random::Global().Range(0, table.Count())].EnemyConfig,
            .timeLimit = limit && limit->ParamInt >= 1 ? limit->ParamInt : kDefaultArenaTimeLimit};
}

LevelSource RaidSource() {
    LevelSource source{.waves = SlgPvpRoundMgr::monsterAllocCfgs,
                       .bosses = SlgPvpRoundMgr::monsterBossAllocCfgs,
                       .killCounts = SlgPvpRoundMgr::levelUpKillNumber};
    source.TakeScales(SlgPvpRoundMgr::GetBuildingCfgItem(SlgPvpRoundMgr::baseLv));
    const SlgPvpRoundMgr::MonsterTalent talent = SlgPvpRoundMgr::GetEnemyMonsterTalent();
    // The talent is a fraction on top of the building's scale: 0.2 turns 1.5 into 1.8. It has to
    // follow TakeScales, which overwrites both rates.
    source.attackRate *= 1 + talent.damage;
    source.hpRate *= 1 + talent.hp;
    return source;
}

LevelSource GuildWarSource(LevelData& level) {
    level.levelNum = GuildPvpRoundMgr::ChallengeID;
    LevelSource source = SourceOf(Configs::ClanPVP().At(level.levelNum));
    // In this table the first number of a boss row counts kills, not seconds, so [30, 7] means
    // monster 7 after 30 kills. The swap leaves the timed list empty.
    std::swap(source.bosses, source.killBosses);
    return source;
}

LevelSource WorldBossSource(LevelData& level) {
    for (const auto& [key, entry] : WorldBossRoundMgr::conditionsMap) {
        level.challengeMonsterConditions.push_back({entry.entryid(), entry.entrylv()});
    }
    return SourceOf(Configs::WorldBossLevel().At(level.levelNum));
}

void StartChallengeRun(LevelData& level, IntRows conditions) {
    // Shuffled by the battle's own random source, like the waves, so that a battle with the same seed repeats.
    Random::Global().Shuffle(conditions);
    // Taking the front of the shuffled list gives three different rows of it. The table must list
    // at least three [condition, level] pairs.
    for (int i = 0; i < kChallengeConditionCount; ++i) {
        level.challengeMonsterConditions.push_back({conditions[i][0], conditions[i][1]});
    }
    level.challengeRemainSelectBuffSkillNum = kChallengePicks;
}

void RaiseOneOfTheWeakest(std::vector<ChallengeMonsterCondition>& conditions) {
    // A run restored from a save that holds no conditions has none to raise.
    if (conditions.empty()) return;
    // Levels 1, 1, 2 leave two candidates, one of which is drawn and becomes 2. At 3, 3, 3 the cap
    // keeps the level at 3, though the draw is still made.
    const int lowest = std::ranges::min(conditions, {}, &ChallengeMonsterCondition::Lv).Lv;
    std::vector<int> weakest;
    for (const ChallengeMonsterCondition& condition : conditions) {
        if (condition.Lv == lowest) weakest.push_back(condition.ConditionID);
    }
    const int id = weakest[Random::Global().Range(0, static_cast<int>(weakest.size()))];
    std::ranges::find(conditions, id, &ChallengeMonsterCondition::ConditionID)->Lv =
        std::min(lowest + 1, kChallengeConditionMaxLv);
}

void ContinueChallengeRun(LevelData& level, const LevelData& previous) {
    level.challengeMonsterConditions = previous.challengeMonsterConditions;
    RaiseOneOfTheWeakest(level.challengeMonsterConditions);
    // The picks left over carry on from floor to floor; only a new run starts again at 13.
    level.challengeRemainSelectBuffSkillNum = previous.challengeRemainSelectBuffSkillNum;
    level.challengeLevelNum = previous.challengeLevelNum + 1;
    const int sinceFirstSpecial = level.challengeLevelNum - kFirstSpecialFloor;
    // Due at 4, 7, 10 and so on. The first test is needed because 1 - 4 = -3 also leaves no
    // remainder when divided by 3.
    if (sinceFirstSpecial >= 0 && sinceFirstSpecial % kSpecialFloorInterval == 0) {
        level.spawnChallengeCode = ChallengeSpawn::Due;
    }
}

LevelSource ChallengeSource(LevelData& level, const LevelData* previous) {
    const auto& row = Configs::ChallengeMode().At(level.levelNum);
    // Here EnemyConfig is a plain list of ids, not of waves. The drawn id is kept in the level and
    // is the key to the row that holds the floor's waves.
    level.challengeCurLevelSpawnMonsID = row.EnemyConfig[Random::Global().Range(0, row.EnemyConfig.Count())];
    level.isNeedShowChallengeLevelInfo = true;
    if (previous) {
        ContinueChallengeRun(level, *previous);
    } else {
        StartChallengeRun(level, row.LevelCondition);
    }

    LevelSource source{.waves = Configs::ChallengeMonsterConfig().At(level.challengeCurLevelSpawnMonsID).MonsterConfig};
    // A floor whose row names no boss gets none, rather than a boss row without a time or a monster.
    if (!row.BossConfig.empty()) source.bosses.push_back(row.BossConfig);
    source.TakeScales(row);
    return source;
}

/// A mode that has fields of its own in the level fills them here.
LevelSource SourceFor(BattleMode mode, LevelData& level, const LevelData* previous) {
    // Copied before the switch, so it stays the requested number even when a mode writes another
    // one into the level.
    const int key = level.levelNum;
    // clang-format off
  switch (mode) {
    case BattleMode::Normal:          return CampaignSource(key);
    case BattleMode::Challenge:       return ChallengeSource(level, previous);
    case BattleMode::Elite:
    case BattleMode::TeamElite:       return SourceOf(Configs::EliteEpisodeConfig().At(key));
    case BattleMode::GuildBoss:       return SourceOf(Configs::ClanBossLevel().At(key));
    case BattleMode::Arena:
    case BattleMode::ArenaNew:        return ArenaSource();
    case BattleMode::SLGPVP:
    case BattleMode::SLGPVPPlayBack:  return RaidSource();
    case BattleMode::WorldBoss:       return WorldBossSource(level);
    case BattleMode::Bag:             return SourceOf(Configs::BackpackMode().At(key));
    case BattleMode::GoldRush:        return SourceOf(Configs::GoldDungeonConfig().At(key));
    case BattleMode::HeroTrial:       return TrialSource(Configs::HeroDungeonConfig().At(key));
    case BattleMode::WeaponTrial:     return TrialSource(Configs::WeaponDungeonConfig().At(key));
    case BattleMode::GuildPVP:        return GuildWarSource(level);
    case BattleMode::CollectionTrial: return SourceOf(Configs::CollectionDungeonConfig().At(key));
    case BattleMode::Ruins:           return SourceOf(Configs::RuinsDungeonConfig().At(key));
    // Leaves the switch for the throw below, as would a value outside the cases. With no default
    // label, compilers can warn when a new mode has no case here.
    case BattleMode::None:            break;
  }
    // clang-format on
    throw Error("battle mode " + EnumName(mode) + " has no levels");
}

/// Spreads the wave's monsters evenly over its time, in a random order.
StageData PlanStage(const IntRow& wave, int stageID, float startTime) {
    StageData stage{.spawnMonsterTime = startTime + static_cast<float>(wave[0]),
                    .spawnMonsterDuration = static_cast<float>(wave[1] - wave[0]),
                    .stageID = stageID};
    // Counts of an id listed twice are added up, and a trailing id without a count is ignored.
    for (int i = 2; i + 1 < wave.Count(); i += 2) stage.monsterDict[wave[i]] += wave[i + 1];

    std::vector<int> ids;
    // A negative count in a table brings no monster and takes none off the level's total.
    for (const auto& [id, count] : stage.monsterDict) ids.insert(ids.end(), std::max(count, 0), id);
    // The battle's own random source, not a freshly seeded one: a battle with the same seed must repeat exactly.
    Random::Global().Shuffle(ids);

    // A wave [10, 30, 7, 4] starting from 0 lasts 20 seconds, so its 4 monsters come about 5
    // seconds apart, near 10, 15, 20 and 25. The minimum of 1 avoids a division by zero in a wave
    // without monsters.
    const float step = stage.spawnMonsterDuration / static_cast<float>(std::max<size_t>(ids.size(), 1));
    // LevelMgr moves to the next stage at the end time and then looks only at that stage's list.
    // With a step of 0.1, jitter could push the last monster past the end, where it would never
    // spawn yet still count in the total.
    const float latest = stage.spawnMonsterOverTime() - kLastSpawnMargin;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Jitter can put close neighbours slightly out of time order. The list is not sorted
        // again, so a later time at the back holds up the one behind it.
        const float jitter = Random::Global().Range(-kSpawnJitter, kSpawnJitter);
        stage.monsterPools.push_back(
            {ids[i], std::min(stage.spawnMonsterTime + step * static_cast<float>(i) + jitter, latest)});
    }
    std::ranges::reverse(stage.monsterPools);
    return stage;
}

void PlanBosses(LevelData& level, const LevelSource& source, float startTime) {
    for (int i = 0; i < source.bosses.Count(); ++i) {
        const IntRow& boss = source.bosses[i];
        // Boss rows should be in ascending time order: the pool is only reversed below, and
        // LevelMgr checks just its last entry, so an early boss listed after a late one would wait
        // for it.
        level.bossPool.push_back({startTime + static_cast<float>(boss[0]), boss[1]});
        // A row [60, 9, 20] brings monster 9 after 60 seconds with an HP bonus of 20 and an attack
        // bonus of 0. A row of two numbers gets no entry, and the lookup by monster id then finds
        // no bonus.
        if (boss.Count() > 2) level.BossAttributeConfigList.insert({boss[1], {i, boss[2], boss.ValueOr(3, 0)}});
    }
    for (const IntRow& boss : source.killBosses) level.bossWithKillNumPool.push_back({boss[0], boss[1]});
    std::ranges::reverse(level.bossPool);
    std::ranges::reverse(level.bossWithKillNumPool);
    level.monsTotalNum += source.bosses.Count() + source.killBosses.Count();
}

}  // namespace

LevelData BuildLevel(BattleMode mode, int levelNum, float startTime, const LevelData* previous) {
    LevelData level{.levelNum = levelNum, .curStageNum = 1};
    const LevelSource source = SourceFor(mode, level, previous);
    // A level needs at least one stage, since curStage() looks up the current one with at(). The
    // message uses the number in the level, which the guild war has replaced by its own.
    if (source.waves.empty()) throw Error(fmt::format("level {} of mode {} has no waves", level.levelNum, mode));
    level.attackAddRate = source.attackRate;
    level.hpAddRate = source.hpRate;
    level.timeLimit = source.timeLimit;

    for (int i = 0; i < source.waves.Count(); ++i) {
        level.stages.push_back(PlanStage(source.waves[i], i + 1, startTime));
        // Counts the planned spawns rather than the table's figures, so that the total matches
        // what can really be killed.
        level.monsTotalNum += static_cast<int>(level.stages.back().monsterPools.size());
    }
    PlanBosses(level, source, startTime);
    for (const IntRow& bonus : source.bonuses) {
        if (bonus.empty()) continue;
        // The key is compared with curStageNum, so the rows number their stages from 1.
        level.WaveAttributeConfigDic.insert({bonus[0], {bonus[0], bonus.ValueOr(1, 0), bonus.ValueOr(2, 0)}});
    }

    // Later rises read their kills from this list, while its first entry sets the first rise just
    // below. Modes without levelling take the full monster total there instead, so waves and
    // bosses must both be counted by this point.
    level.killedMonsLvMap = source.killCounts;
    // `BattleMain::IsHeroCanLvUp`, asked of the mode being built.
    level.lvUpNeedKilledNum = RulesOf(mode).levelsUp ? source.killCounts[0] : level.monsTotalNum;
    return level;
}

}  // namespace wk
