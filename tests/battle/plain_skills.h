#pragma once

#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_factory.h"
#include "config/tables/skill_base.h"
#include "tests/support/table_rows.h"

namespace wk {

constexpr SkillID kCombatSkill = SkillID::GrenadeWholesale;
constexpr int kCombatSkillCost = 10;
constexpr int kPlainUpgrade = 901;

/// An upgrade of one skill that needs nothing but that skill.
inline BattleSkillBuffCfg UpgradeOf(int skill, int id) {
    return {.BattleSkillID = id, .LinkBaseSkill = {skill}, .PreSkillID = {{skill, 0}}, .BuffPriority = 10};
}

/// Replaces the game's skills by `count` from the gun on, and one combat skill, which always cast and do nothing.
/// The only upgrades are `kPlainUpgrade`, for the gun, and a heal of half the wall that is certain below half.
inline void UsePlainSkills(int count = 3) {
    BattleSkillCfg::SkillBaseCfgs = Configs::Table<int, SkillBaseCfg>("SkillBase");
    BattleSkillCfg::BattleSkillBuffCfgs = Configs::Table<int, BattleSkillBuffCfg>("BattleSkillBuff");
    for (int id = ToInt(SkillID::BraveShoot); count > 0; ++id, --count) {
        SkillFactory::Register<SkillBase>(static_cast<SkillID>(id));
        AddRows(Configs::SkillBase(), {{.ID = id, .UnlockLevel = {1, 1}}});
        BattleSkillCfg::SkillBaseCfgs.Add({.ID = id, .AttackRange = {1, 10}, .CD = 1, .BattleAppearRate = 10});
    }
    SkillFactory::Register<SkillBase>(kCombatSkill);
    AddRows(BattleSkillCfg::CombatSkillCfgs, {{.BattleSkillID = ToInt(kCombatSkill),
                                               .ConsumeBattleSkillValue = kCombatSkillCost,
                                               .AttackRange = {1, 10},
                                               .CD = 1}});
    AddRows(BattleSkillCfg::BattleSkillBuffCfgs, {UpgradeOf(101, kPlainUpgrade),
                                                  {.BattleSkillID = BattleSkillCfg::kWallHealId,
                                                   .LinkBaseSkill = {0},
                                                   .PreSkillID = {{0, 0}},
                                                   .SkillRatio = {50},
                                                   .MaxSkillNumber = 1,
                                                   .ParamInts = {{50, 100}}}});
}

}  // namespace wk
