/*
 * Turns the defender's stored waves and troop levels into spawn tables shaped like a normal
 * level's, and adds up the talent bonuses of both sides. All state is static:
 * `monsterAllocDataDic` and `monsterDataMap` must be filled before `RefreshMonsterInfos`, which
 * rebuilds the four derived fields and has to run again after a change to either. The talent and
 * skill getters store nothing and read their lists at each call.
 */
#include "battle/round/slg_pvp_round_mgr.h"

#include "config/enums/talent_effect.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/monster_entry.h"
#include "config/tables/pvp_episode_config.h"
#include "config/tables/pvp_monster_config.h"
#include "config/tables/pvp_monster_level.h"
#include "config/tables/talent_level.h"
#include "core/log/log.h"
#include "engine/base/error.h"
#include "engine/base/math.h"

namespace wk {
namespace {

using Mgr = SlgPvpRoundMgr;

constexpr int kMaxWaves = 20;
/// From this troop type on, units come one by one as bosses.
constexpr int kEliteTroop = 2;
/// A troop's level row has the key troop * 1000 + level.
constexpr int kTroopLevels = 1000;

// Counts unlocked fighting talents only, and of each level row only the first effect pair,
// {effect, value}.
float SumOf(Configs::TalentEffectEnum effect, const std::vector<md::CityTalent>& talents) {
    float sum = 0;
    for (const md::CityTalent& talent : talents) {
        if (!talent.isunlock() || talent.type() != md::CITY_TALENT_FIGHTING) continue;
        // Talent 12 at level 3 has the key 1203.
        const auto* row = Configs::TalentLevel().Find(Truncate(talent.id() * 100.0 + talent.level()));
        // A level the table lacks, or one without effects, adds nothing rather than failing the raid.
        if (!row || row->TalentEffect.empty()) continue;
        if (Truncate(row->TalentEffect[0][0]) == ToInt(effect)) sum += row->TalentEffect[0][1];
    }
    return sum;
}

/// Null for a wave without slots.
const md::CommandPostWaveData* FilledWave(int number) {
    const md::CommandPostWaveData* wave = FindValue(Mgr::monsterAllocDataDic, number);
    return wave && !wave->commandpostslotdatamap().empty() ? wave : nullptr;
}

// The highest filled wave number, so gaps below it still count: with waves 1 and 4 filled the
// result is 4. With none filled it is kMaxWaves, which yields a timetable of empty waves.
int WaveCount() {
    for (int number = kMaxWaves; number >= 1; --number) {
        if (FilledWave(number)) return number;
    }
    return kMaxWaves;
}

// Builds the row {start, end, id, count, id, count ...}. Elite troops go to the boss table
// instead, but their number still counts towards the wave's kills.
void AddFilledWave(const md::CommandPostWaveData& wave, const Configs::PvpEpisodeConfigItem& window) {
    Configs::Array<int> row{window.StratTime, window.EndTime};
    int kills = 0;
    for (const auto& entry : wave.commandpostslotdatamap()) {
        const md::CommandPostSlotData& slot = entry.value();
        if (slot.monsterid() < 1) continue;
        // The tables name the real monster, while the config row below is found by the troop id. A
        // troop without a row is logged here and then skipped.
        const int monsterId = Mgr::GetRealMonsterId(slot.monsterid());
        const auto* troop = Configs::PvpMonsterConfig().Find(slot.monsterid());
        if (!troop) continue;

        const int count = slot.selectnum();
        kills += count;
        if (troop->Type < kEliteTroop) {
            row.insert(row.end(), {monsterId, count});
            continue;
        }
        // Spreads the bosses evenly from the start of the window: 4 bosses in 10 to 40 give a step
        // of 7.5 and come at 10, 17, 25 and 32. With a count of 0 the step is never used, as the
        // loop does not run.
        const float step = static_cast<float>(window.EndTime - window.StratTime) / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            Mgr::monsterBossAllocCfgs.push_back(
                {window.StratTime + FloorToInt(step * static_cast<float>(i)), monsterId});
        }
    }
    // Pushed even if no normal troop was added, so that this table and `levelUpKillNumber` keep
    // one entry per wave at the same index.
    Mgr::monsterAllocCfgs.push_back(std::move(row));
    Mgr::levelUpKillNumber.push_back(kills);
}

/// One second after the last wave that had troops.
void AddEmptyWave(int lastRound) {
    const auto* last = Configs::PvpEpisodeConfig().Find(lastRound);
    if (!last) Log::LogWarning("无此波次配置{0}", lastRound);
    // Before the first filled wave `lastRound` is 0; when no row is found the window is {1, 2}.
    // After a wave that ends at 40 it is {40, 41}.
    const int start = last ? last->EndTime : 1;
    Mgr::monsterAllocCfgs.push_back({start, start + 1});
    Mgr::levelUpKillNumber.push_back(0);
}

}  // namespace

void SlgPvpRoundMgr::RefreshMonsterInfos() {
    // The tables are appended to below, so without clearing them a second raid would keep the
    // waves of the first.
    monsterAllocCfgs.clear();
    monsterBossAllocCfgs.clear();
    levelUpKillNumber.clear();
    monsterInfos.clear();

    int round = 0;
    for (int number = 1, count = WaveCount(); number <= count; ++number) {
        if (const md::CommandPostWaveData* wave = FilledWave(number)) {
            // Only filled waves use up an episode row. With waves 1 and 3 filled, they take rows 1
            // and 2, and wave 2 starts at the end of row 1.
            AddFilledWave(*wave, Configs::PvpEpisodeConfig().At(++round));
        } else {
            AddEmptyWave(round);
        }
    }
    for (const auto& [number, wave] : monsterAllocDataDic) {
        for (const auto& slot : wave.commandpostslotdatamap()) {
            if (slot.value().monsterid() < 1) continue;
            const SlgMonsterInfo info = PostSlotDataToSlgMonsterinfo(slot.value());
            // Keyed by the real monster, so troops that share an `AssociateMonsterID` also share a
            // key.
            monsterInfos.insert({info.monsterId, info});
        }
    }
}

int SlgPvpRoundMgr::GetRealMonsterId(int troopId) {
    if (const auto* troop = Configs::PvpMonsterConfig().Find(troopId)) return troop->AssociateMonsterID;
    Log::LogError("找不到对应的真实怪物ID:{0}", troopId);
    return troopId;
}

const Configs::PvpMonsterLevelItem* SlgPvpRoundMgr::GetLvCfg(int troopId, int level) {
    // Troop 12 at level 5 has the key 12005. Levels must stay below 1000, or they would run into
    // the next troop's keys.
    return Configs::PvpMonsterLevel().Find(Truncate(static_cast<double>(troopId) * kTroopLevels + level));
}

Mgr::SlgMonsterInfo SlgPvpRoundMgr::PostSlotDataToSlgMonsterinfo(const md::CommandPostSlotData& slot) {
    const int troopId = slot.monsterid();
    SlgMonsterInfo info{.allocMonsterId = troopId, .monsterId = GetRealMonsterId(troopId)};
    const md::MonsterData* troop = FindValue(monsterDataMap, troopId);
    const auto* stats = troop ? GetLvCfg(troopId, troop->monsterlevel()) : nullptr;
    // A known troop whose level has no row leaves with `entrys` null; an unknown troop gets an
    // empty list and zero stats below.
    if (troop && !stats) return info;
    info.entrys = std::vector<Configs::Array<int>>();
    // Past this line `troop` is set too, since `stats` is looked up only for a troop that was
    // found.
    if (!stats) return info;

    info.baseHp = stats->Hp;
    info.baseAct = stats->Damage;
    // Entries add up over the levels: a level 3 troop has those unlocked at 1, 2 and 3.
    for (int level = 1; level <= troop->monsterlevel(); ++level) {
        // A level below the troop's that the table lacks, or one that unlocks nothing, adds no entries.
        const auto* row = GetLvCfg(troopId, level);
        if (!row || row->UnlockMonsterEntry <= 0) continue;
        const auto* entry = Configs::MonsterEntry().Find(row->UnlockMonsterEntry);
        // The raid still starts without the missing list, as the troop's stats are known.
        if (!entry) {
            Log::LogError("PvpMonsterLevel {0}: no MonsterEntry {1}", row->LevelID, row->UnlockMonsterEntry);
            continue;
        }
        info.entrys.insert(info.entrys.end(), entry->EntryConfig.begin(), entry->EntryConfig.end());
    }
    return info;
}

const Configs::BasebuildingLevelItem& SlgPvpRoundMgr::GetBuildingCfgItem(int level) {
    const auto* row = Configs::BasebuildingLevel().FindIf([level](const auto& r) { return r.BuildingLevel == level; });
    if (row) return *row;
    // Level 1 is the fallback itself, so a table without it cannot be mended here.
    if (level == 1) throw Error("BasebuildingLevel has no level 1");
    Log::LogError("未配置此指挥所等级-{0}，使用默认等级1级", level);
    // Recurses once at most, since level 1 either returns its row or throws.
    return GetBuildingCfgItem(1);
}

/// The pair is named (hp first, damage second) so the level manager cannot swap the two rates.
Mgr::MonsterTalent SlgPvpRoundMgr::GetEnemyMonsterTalent() {
    return {SumOf(Configs::TALENT_EFFECT_ZOMBIE_HP, enemyTalentList) / 100,
            SumOf(Configs::TALENT_EFFECT_ZOMBIE_ATTACK, enemyTalentList) / 100};
}

float SlgPvpRoundMgr::GetMyTalentAddAttack() {
    return SumOf(Configs::TALENT_EFFECT_PLUNDER_ATTACK, myTalentList) / 100;
}

float SlgPvpRoundMgr::GetMyTalentAddReward() { return SumOf(Configs::TALENT_EFFECT_PLUNDER_RATIO, myTalentList); }

// One pair per upgrade, in card order: base skill 7 with upgrades 71 and 72 gives (7, 71) and (7,
// 72).
std::vector<std::pair<SkillID, int>> SlgPvpRoundMgr::GetSkillBuffs() {
    std::vector<std::pair<SkillID, int>> upgrades;
    for (const md::SkillCardSetting& card : skillCards) {
        for (const int id : card.skillidlist()) upgrades.emplace_back(static_cast<SkillID>(card.baseskill()), id);
    }
    return upgrades;
}

}  // namespace wk
