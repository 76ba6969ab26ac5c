#include "battle/round/boss_round.h"

#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "battle/level/level_mgr.h"
#include "battle/save/battle_save_data.h"
#include "config/tables/clan_boss_level.h"
#include "config/tables/global_base_config.h"
#include "config/tables/world_boss_level.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {

// Defined here so that the header need not include the messages. The boss's id is no field here: the round reads it
// from the level's row into its own `bossId`.
OrderedMap<int, md::BossEntry> WorldBossRoundMgr::conditionsMap;

namespace {

constexpr int kGuildBossRateRow = 617;
constexpr int kGuildEliteRateRow = 618;
constexpr int kWorldBossRateRow = 652;
constexpr int kWorldEliteRateRow = 653;

float Rate(int row) { return Configs::GlobalBaseConfig().At(row).FloatPara; }

}  // namespace

void BossRound::OnDestroy() { EventDispatcher::RemoveOwner(kMonsterDamageMsg, this); }

void BossRound::Follow(const Configs::Array<Configs::Array<int>>& bossConfig) {
    // A first row without its monster id names no boss, and no hit is counted.
    if (bossConfig.empty() || bossConfig[0].size() < 2) return;
    bossId = bossConfig[0][1];
    EventDispatcher::RemoveOwner(kMonsterDamageMsg, this);
    EventDispatcher::Add(kMonsterDamageMsg, {this, &BossRound::OnListendBossBeHit});
}

void BossRound::OnListendBossBeHit(Monster& mons, const MonsHitResult& result) {
    if (!mons.IsBoss() || mons.monsterId != bossId) return;
    // Saturates, since a sum past the 64-bit range would be undefined.
    bossTakesDamage += std::min(result.GetAllDmge(), std::numeric_limits<int64_t>::max() - bossTakesDamage);
}

void GuildBossRound::OnInit(const BattleStartData& startData) {
    if (const auto* row = Configs::ClanBossLevel().Find(LevelMgr::curLevelData->levelNum)) Follow(row->BossConfig);
    eliteMonsterHitRate = Rate(kGuildEliteRateRow);
    bossMonsterHitRate = Rate(kGuildBossRateRow);
    if (startData.saveData) bossTakesDamage = startData.saveData->guidBossTakesDmg;
}

void WorldBossRound::OnInit(const BattleStartData& startData) {
    if (const auto* row = Configs::WorldBossLevel().Find(LevelMgr::curLevelData->levelNum)) Follow(row->BossConfig);
    eliteMonsterHitRate = Rate(kWorldEliteRateRow);
    bossMonsterHitRate = Rate(kWorldBossRateRow);
    if (startData.saveData) bossTakesDamage = startData.saveData->worldBossTakesDmg;
}

void WorldBossRound::OnDestroy() {
    BossRound::OnDestroy();
    WorldBossRoundMgr::conditionsMap.clear();
}

BaseRound::Frame WorldBossRound::OnPicksPending() {
    // The panel counts the picks down itself.
    EventDispatcher::Fire(kOnNeedSelectBuffSkill, ResumeAndFire(kOnNeedShowMonsEnhance));
    return Frame::Ends;
}

}  // namespace wk
