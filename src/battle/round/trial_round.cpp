#include "battle/round/trial_round.h"

#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"

namespace wk {

int TrialRound::GetNowStar() const {
    const double measure = Measure();
    for (int star = 0; star < starChecksList.Count(); ++star) {
        if (starChecksList[star][0] < measure && measure <= starChecksList[star][1]) return star;
    }
    return 0;
}

void HeroTrialRound::OnInit(const BattleStartData&) {
    cfg = Configs::HeroDungeonConfig().Find(BattleSceneData::curLevelNum);
    // Without a dungeon row there is no boss id to follow, so no "OnBossCreat" handler is needed: stars stay 0.
    if (!cfg) return;
    starChecksList = cfg->StarCondition;
    // A trial row without a boss entry follows no boss, and its boss HP reads full.
    if (!cfg->BossConfig.empty()) bossCheckId = cfg->BossConfig[0][1];
    EventDispatcher::Add(kOnBossCreat, {this, &HeroTrialRound::OnBossCreat});
}

void HeroTrialRound::OnDestroy() { EventDispatcher::RemoveOwner(kOnBossCreat, this); }

bool HeroTrialRound::IsBossDie() const { return boss_ && (followedBossDied_ || boss_->isDeath); }

double HeroTrialRound::BossHpRate() const {
    if (!IsBossCreated()) return 100;
    // Until its first hit the boss speaks for itself: one from a save gets its HP only after it is announced.
    return IsBossDie() ? 0 : bossHpRate.value_or(boss_->hpRate) * 100;
}

BaseRound::Frame HeroTrialRound::ApplyOwnRule() {
    if (IsBossDie()) BattleRound::OverGame(true, false);
    return Frame::GoesOn;
}

void HeroTrialRound::OnBossCreat(Monster& boss) {
    if (boss.monsterId != bossCheckId) return;
    boss_ = Shared(&boss);
    bossHpRate.reset();
    followedBossDied_ = false;
    // Each boss followed reports its own HP and its own death, also once a later one of the same id is followed.
    const Ref<Monster> hit = &boss;
    boss.onHitAct.Add({this, [this, hit] { bossHpRate = hit->hpRate; }});
    boss.onDeathAct.Add({this, [this] { followedBossDied_ = true; }});
}

void WeaponTrialRound::OnInit(const BattleStartData&) {
    cfg = Configs::WeaponDungeonConfig().Find(BattleSceneData::curLevelNum);
    if (cfg) starChecksList = cfg->StarCondition;
}

int WeaponTrialRound::GetNowKillCount() const {
    int kills = 0;
    for (const auto& [monsterId, count] : BattleRound::killMonsterDic) kills += count;
    return kills;
}

}  // namespace wk
