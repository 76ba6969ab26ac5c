#pragma once

// What the lightning skills have in common.

#include "battle/skills/skill_kit.h"

namespace wk {

/// A bolt from the sky on one monster, whose scorch mark stays a while.
class StrikeHandler : public QuickenSkillItemHandlerBase {
public:
    void OnSetInitData() override;
    void OnHitResult(const MonsHitResult& result, Monster& mons) override;
};

/// A shot out of a monster, which flies through that one. It sets off no conditions.
class SparkHandler final : public BallisticSkillItemHandlerBase {
public:
    bool OnTrigger(Monster& mons, MonsHitData&) override { return !IsLocked(mons); }
    void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3) override { AddDebuffs(result, mons); }
};

/// A bolt that starts at its record's `lockMonsInsID`, jumps on to the farthest free monster in reach, and strikes all
/// that it has locked at each trigger.
class ChainBoltHandler : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override;
    void OnInitComplete() override;
    void OnTrigger(MonsterList& targets) override;
    void OnComplete() override;
    /// Mends lost targets: a bolt ended before its last trigger would keep its monsters from every later chain.
    void OnDestroy() override { ReleaseLocks(); }

protected:
    static constexpr char kHitFx[] = "Assets/Art/Effect/ThunderSneak/fx_ThunderSneak_hit.prefab";

    /// `lockCache` holds the monsters of all live bolts that must not cross; `reachParam` is the diameter of a jump.
    /// Mends a monster set free too soon: it is in the cache once for each bolt that holds it, not once in all.
    ChainBoltHandler(std::vector<int>& lockCache, int reachParam) : lockCache_(lockCache), reachParam_(reachParam) {}

    /// False for the skill's other area items, which are plain circles.
    virtual bool IsBolt() const { return true; }
    /// Whether it also hits what stands along its way.
    virtual bool IsConduct() const { return false; }
    virtual const char* HitFx() const { return kHitFx; }

private:
    void Lock(int monsInsID, Vec3 pos);
    void ReleaseLocks();
    /// From the hero through every lock.
    std::vector<Vec3> Path() const;

    std::vector<int>& lockCache_;
    int reachParam_;
    std::vector<int> _lockMonsIdList;
    std::vector<Vec3> _lockPosList;
};

/// The volley of the thunderstrike and the chain lightning: the two most threatening monsters, then any of the first.
inline MonsterPtr FindVolleyTarget(const SkillData& skill, float range, int shot) {
    return MonsterMgr::FindInAttackRangeMaxThreatMons(skill, range, shot, shot > 1, SkillData::kThreatWindow);
}

}  // namespace wk
