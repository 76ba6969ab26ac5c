#pragma once

#include <string>

#include "config/array.h"
#include "config/table.h"

namespace wk {

/// One skill, whichever table it comes from.
struct SkillBaseCfg {
    int ID = 0;
    std::string NameKey;
    int Order = 0;
    int SkillRole = 0;
    std::string SkillDesc;
    std::string Icon;
    std::string BattleName;
    std::string BattleDesc;
    int DefaultUse = 0;
    Configs::Array<int> DefaultSkillItem;
    Configs::Array<int> UnlockLevel;
    Configs::Array<float> AttackRange;
    Configs::Array<float> SkillDamage;
    float CD = 0;
    Configs::Array<int> ShowSkillAttribute;
    int BattleAppearRate = 0;         ///< Its weight when a new skill is drawn as an option.
    int ConsumeBattleSkillValue = 0;  ///< The energy cost of a combat skill.

    int GetIndex() const { return ID; }
};

/// One kind of object that a skill spawns.
struct SkillItemCfg {
    int ID = 0;
    Configs::Array<int> AttackAttribute;
    Configs::Array<Configs::Array<float>> ColOffsetSize;
    float MoveSpeed = 0;
    Configs::Array<int> LinkLobbySkillAttribute;
    float DmgeRatio = 0;
    float DmgeInterval = 0;
    float DmgeRange = 0;
    int DmgeCount = 0;
    int PierceCount = 0;
    int CatapultCount = 0;
    int SalvoShotCount = 0;
    float CenterRange = 0;
    float Duration = 0;
    Configs::Array<Configs::Array<float>> AttachBuff;
    Configs::Array<float> ParamFloat;
    std::string MuzzleFx;
    std::string FireFx;
    std::string HitFx;
    int FireAudio = 0;
    int ContinuousAudio = 0;
    int HitAudio = 0;
    std::string ParamString;
    int CountLimit = 0;

    int GetIndex() const { return ID; }
};

/// One upgrade that can be picked during a battle.
struct BattleSkillBuffCfg {
    int BattleSkillID = 0;
    std::string BuffSkillName;
    int OwnSkillID = 0;
    Configs::Array<int> LinkBaseSkill;                     ///< The skills that it is applied to.
    Configs::Array<Configs::Array<int>> PreSkillID;        ///< [skill, least level]; the first pair files the upgrade.
    Configs::Array<Configs::Array<int>> PreBattleSkillID;  ///< [upgrade, least count]
    int IsLocked = 0;                                      ///< 1: offered only when it replaces another upgrade.
    std::string Desc;
    Configs::Array<float> SkillRatio;
    std::string Icon;
    int MaxSkillNumber = 0;
    int BuffPriority = 0;
    Configs::Array<int> AttackAttribute;
    Configs::Array<int> ParamInt;
    Configs::Array<Configs::Array<int>> ParamInts;
    Configs::Array<std::string> ParamStr;
    Configs::Array<int> MutexBattleSkillId;

    int GetIndex() const { return BattleSkillID; }
};

/// One skill that is cast by hand, with energy.
struct CombatSkillCfg {
    int BattleSkillID = 0;
    std::string NameKey;
    std::string Icon;
    int ConsumeBattleSkillValue = 0;
    int Quality = 0;
    int SkillRole = 0;
    Configs::Array<float> AttackRange;
    Configs::Array<int> DefaultSkillItem;
    float CD = 0;

    int GetIndex() const { return BattleSkillID; }
};

/// The skill tables of heroes and mercenaries, brought into common shapes once at start-up.
class BattleSkillCfg {
public:
    using SkillBaseCfg = wk::SkillBaseCfg;
    using SkillItemCfg = wk::SkillItemCfg;
    using BattleSkillBuffCfg = wk::BattleSkillBuffCfg;
    using CombatSkillCfg = wk::CombatSkillCfg;

    /// The upgrade that heals the wall. It belongs to no skill.
    static constexpr int kWallHealId = 20001;

    /// Only the first call does anything.
    static void OnInit();
    static SkillBaseCfg CombatSkillCfgToSkillBaseCfg(const CombatSkillCfg& cfg);
    /// Whether the tables below are filled: `_isInit`, set once `OnInit` has walked all seven.
    static bool IsInit() { return _isInit; }

    static inline Configs::Table<int, SkillBaseCfg> SkillBaseCfgs{"SkillBase"};
    static inline Configs::Table<int, SkillItemCfg> SkillItemCfgs{"SkillItem"};
    static inline Configs::Table<int, BattleSkillBuffCfg> BattleSkillBuffCfgs{"BattleSkillBuff"};
    static inline Configs::Table<int, CombatSkillCfg> CombatSkillCfgs{"BattleSkillConfig"};
    static inline Configs::Table<int, SkillBaseCfg> MercenarySkillBaseCfgs{"MercenarySkillBase"};
    static inline Configs::Table<int, SkillItemCfg> MercenarySkillItemCfgs{"MercenarySkillItem"};
    static inline Configs::Table<int, BattleSkillBuffCfg> MercenaryBattleSkillBuffCfgs{"MercenaryBattleSkillBuff"};

private:
    static inline bool _isInit = false;
};

}  // namespace wk
