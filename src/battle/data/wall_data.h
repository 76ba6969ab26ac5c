#pragma once

#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/data/condition.h"
#include "engine/base/delegate.h"

namespace wk {

/// What conditions grant a wall. Rates and shares are fractions. The records that share these come first in each of
/// the wall types; no code reads the fields in order, and the save writes its keys in its own fixed order.
struct WallModifiers {
    /// Every so many kills of common monsters heal the wall.
    struct KillHealing {
        int kills = 0;
        int hp = 0;
        bool operator==(const KillHealing&) const = default;
    };

    /// Each charge blocks one hit and strikes back with that multiple of the attack; the last is used first.
    std::vector<float> immuneReflectList;
    float nearWallAddDmge = 0;  ///< Added to the damage rate against monsters within the distance.
    float nearWallAddDmgeDist = 0;
    float wallHPReducePercent = 0;  ///< Lowers the damage taken when negative.
    float wallProbabilityImmune = 0;
    std::vector<KillHealing> wallRecoverHpKillMonsList;
    float wallRecoverHpLvUp = 0;
    float wallRecoverHpKillBoss = 0;
    float wallReflectPercentDmge = 0;
};

/// The wall that one player brings into a battle.
struct BattleWallData : WallModifiers {
    /// Keeps the row until `OnInit`.
    void AddCondition(int conditionId, const ConditionRow& row);
    void OnInit();

    std::string uid;
    int wallId = 0;
    int wallLv = 0;
    int wallHPDelta = 0;
    int wallHPReduce = 0;  ///< Comes off each hit when negative.
    float wallHpDeltaPercent = 0;
    ConditionMap conditionaDict;
};

/// The wall records of a battle. The launcher fills them before the battle starts.
class BattleWallDataMgr {
public:
    /// Makes the record when the uid has none; null for an empty uid.
    static std::shared_ptr<BattleWallData> GetBattleWallData(const std::string& uid);
    static std::shared_ptr<BattleWallData> AddBattleWallData(const std::string& uid);
    /// The record that governs a side's wall: its own with two maps, else `mergeData`.
    static const BattleWallData& OfSide(const std::string& uid);

    static void OnInit();
    static void OnDestroy();

    static inline std::shared_ptr<BattleWallData> mergeData;
    static inline OrderedMap<std::string, std::shared_ptr<BattleWallData>> battleWallDataDict;
    /// After each hit that the wall survives: the HP change, the attacker or null, and the kind of hit.
    static inline Signal<int, Monster*, WallHitType> onWallBeHit;
};

struct WallData;

/// A wall's state as the save record keeps it.
struct WallDataPlain : WallModifiers {
    WallData ToWallData() const;

    std::string uid;
    int wallId = 0;
    int wallLv = 0;
    int maxWallHp = 0;
    int wallHp = 0;
    int initMaxWallHp = 0;  ///< What hits that take a share of the wall go by.
    int maxWallShield = 0;
    int wallShield = 0;
};

/// The live state of a wall.
struct WallData : WallDataPlain {
    /// Starts at full HP from the side's wall record.
    void OnInit(const std::string& sideUid);
    WallDataPlain GetPlainData() const { return *this; }
    /// The debug lock is a flag, where a number of 1 or 0 would say the same.
    bool IsLock() const { return m_IsLock; }
    void SetLockValue(bool isLock) { m_IsLock = isLock; }

    /// Set from the debug panel: the wall ignores hits.
    bool m_IsLock = false;
};

}  // namespace wk
