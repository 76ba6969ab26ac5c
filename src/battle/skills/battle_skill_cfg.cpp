/*
 * Turns the rows of seven config tables into four common record shapes and files them in the
 * static tables of `BattleSkillCfg`. Templates fill the fields that hero and mercenary rows share,
 * and the hero converters add the rest on top. `OnInit` runs every converter and must come before
 * any lookup in those tables. A separate conversion gives a combat skill the shape of an ordinary
 * one.
 */
#include "battle/skills/battle_skill_cfg.h"

#include "config/tables/battle_skill_buff.h"
#include "config/tables/battle_skill_config.h"
#include "config/tables/mercenary_battle_skill_buff.h"
#include "config/tables/mercenary_skill_base.h"
#include "config/tables/mercenary_skill_item.h"
#include "config/tables/skill_base.h"
#include "config/tables/skill_item.h"

namespace wk {
namespace {

// The templates copy the columns that a hero's table and its mercenary twin have in common. The arrays are copied
// too, once at start-up, rather than shared with the rows: both sides are read-only, so nothing is lost.
template <class Row>
SkillBaseCfg SkillFrom(const Row& row) {
    // Designated initializers must follow the declaration order of `SkillBaseCfg`. Fields not
    // named here keep their defaults, so a mercenary skill ends with `SkillRole` 0,
    // `BattleAppearRate` 0 and an empty `UnlockLevel`.
    return {.ID = row.ID,
            .NameKey = row.NameKey,
            .Order = row.Order,
            .SkillDesc = row.SkillDesc,
            .Icon = row.Icon,
            .BattleName = row.BattleName,
            .BattleDesc = row.BattleDesc,
            .DefaultSkillItem = row.DefaultSkillItem,
            .AttackRange = row.AttackRange,
            .SkillDamage = row.SkillDamage,
            .CD = row.CD,
            .ShowSkillAttribute = row.ShowSkillAttribute};
}

template <class Row>
SkillItemCfg ItemFrom(const Row& row) {
    // Matched by position, not by name: the order must be that of the fields in `SkillItemCfg`.
    // Swapping neighbours of one type, such as `DmgeInterval` and `DmgeRange`, would still compile
    // and mix up the values.
    return {row.ID,
            row.AttackAttribute,
            row.ColOffsetSize,
            row.MoveSpeed,
            row.LinkLobbySkillAttribute,
            row.DmgeRatio,
            row.DmgeInterval,
            row.DmgeRange,
            row.DmgeCount,
            row.PierceCount,
            row.CatapultCount,
            row.SalvoShotCount,
            row.CenterRange,
            row.Duration,
            row.AttachBuff,
            row.ParamFloat,
            row.MuzzleFx,
            row.FireFx,
            row.HitFx,
            row.FireAudio,
            row.ContinuousAudio,
            row.HitAudio,
            row.ParamString,
            row.CountLimit};
}

// What it leaves out stays at its default unless `HeroUpgradeFrom` sets it. A mercenary upgrade
// therefore has `OwnSkillID` 0, no prerequisites and `IsLocked` 0.
template <class Row>
BattleSkillBuffCfg UpgradeFrom(const Row& row) {
    return {.BattleSkillID = row.BattleSkillID,
            .BuffSkillName = row.BuffSkillName,
            .LinkBaseSkill = row.LinkBaseSkill,
            .Desc = row.Desc,
            .SkillRatio = row.SkillRatio,
            .Icon = row.Icon,
            .ParamInt = row.ParamInt,
            .ParamInts = row.ParamInts,
            .ParamStr = row.ParamStr};
}

SkillBaseCfg HeroSkillFrom(const Configs::SkillBaseItem& row) {
    SkillBaseCfg cfg = SkillFrom(row);
    cfg.SkillRole = row.SkillRole;
    cfg.DefaultUse = row.DefaultUse;
    cfg.UnlockLevel = row.UnlockLevel;
    cfg.BattleAppearRate = row.BattleAppearRate;
    return cfg;
}

BattleSkillBuffCfg HeroUpgradeFrom(const Configs::BattleSkillBuffItem& row) {
    BattleSkillBuffCfg cfg = UpgradeFrom(row);
    // The column is `OwnSkill`, the field `OwnSkillID`.
    cfg.OwnSkillID = row.OwnSkill;
    cfg.PreSkillID = row.PreSkillID;
    cfg.PreBattleSkillID = row.PreBattleSkillID;
    cfg.IsLocked = row.IsLocked;
    cfg.MaxSkillNumber = row.MaxSkillNumber;
    cfg.BuffPriority = row.BuffPriority;
    cfg.AttackAttribute = row.AttackAttribute;
    cfg.MutexBattleSkillId = row.MutexBattleSkillId;
    return cfg;
}

CombatSkillCfg CombatSkillFrom(const Configs::BattleSkillConfigItem& row) {
    // By position again, in the order of `CombatSkillCfg`: `ConsumeBattleSkillValue`, `Quality`
    // and `SkillRole` are all ints, so the compiler would not catch a swap.
    return {row.BattleSkillID, row.NameKey,          row.Icon, row.ConsumeBattleSkillValue, row.Quality, row.SkillRole,
            row.AttackRange,   row.DefaultSkillItem, row.CD};
}

}  // namespace

void BattleSkillCfg::OnInit() {
    // Keeps a repeated call from adding every row a second time.
    if (_isInit) return;
    for (const auto& row : Configs::SkillBase()) SkillBaseCfgs.Add(HeroSkillFrom(row));
    for (const auto& row : Configs::SkillItem()) SkillItemCfgs.Add(ItemFrom(row));
    for (const auto& row : Configs::BattleSkillBuff()) BattleSkillBuffCfgs.Add(HeroUpgradeFrom(row));
    for (const auto& row : Configs::BattleSkillConfig()) CombatSkillCfgs.Add(CombatSkillFrom(row));
    // Mercenary rows go straight through the shared templates, into tables of their own, so an ID
    // may occur on both sides without a clash.
    for (const auto& row : Configs::MercenarySkillBase()) MercenarySkillBaseCfgs.Add(SkillFrom(row));
    for (const auto& row : Configs::MercenarySkillItem()) MercenarySkillItemCfgs.Add(ItemFrom(row));
    for (const auto& row : Configs::MercenaryBattleSkillBuff()) MercenaryBattleSkillBuffCfgs.Add(UpgradeFrom(row));
    // Set last, so that `IsInit` stays false while the tables are only partly filled.
    _isInit = true;
}

// Builds a new record and files it in no table. `Quality` is dropped, and fields without a
// counterpart keep their defaults: a skill with ID 7 and cost 30 gives `ID` 7,
// `ConsumeBattleSkillValue` 30, `Order` 0 and an empty `SkillDamage`.
SkillBaseCfg BattleSkillCfg::CombatSkillCfgToSkillBaseCfg(const CombatSkillCfg& cfg) {
    return {.ID = cfg.BattleSkillID,
            .NameKey = cfg.NameKey,
            .SkillRole = cfg.SkillRole,
            .Icon = cfg.Icon,
            .DefaultSkillItem = cfg.DefaultSkillItem,
            .AttackRange = cfg.AttackRange,
            .CD = cfg.CD,
            .ConsumeBattleSkillValue = cfg.ConsumeBattleSkillValue};
}

}  // namespace wk
