#pragma once

#include <map>

#include "battle/buffs/buff_base.h"
#include "battle/buffs/debuff_data.h"

// The debuffs that burn, slow or expose a monster, and leave it in control.
namespace wk {

/// Burns at intervals. The strongest burn sets the pace, and each application restarts the clock. Its burner
/// (`_dmgePlayer`) is the base's `sourcePlayer`, the latest application's.
class DebuffIgnite final : public FrontBuffOf<IgniteData, DebuffBase> {
public:
    void OnUpdate() override;

    /// All applications, merged.
    IgniteData igniteData;

private:
    void OnAttach() override;
    void Merge(const IgniteData& data) override;
    void OnMonsDeath();

    float _startTime = 0;
    float _lstCastTime = 0;
};

/// Multiplies the monster's speed until a time that each application sets anew. Only the factor in force is kept,
/// so the kinds hold no `slowDownRate` of their own (a frostbite's is its `slowDownRatioPerStack`).
class SlowingDebuff : public DebuffBase {
public:
    void OnUpdate() override;

protected:
    void SlowFor(float duration, float speedFactor);

private:
    float _endTime = 0;
    float totalSlowDownRate = 1;
};

/// A slow that deepens with every stack, without limit.
class DebuffFrostbite final : public FrontBuffOf<FrostbiteData, SlowingDebuff> {
public:
    int maxStack = 0;
    int curStack = 0;

private:
    void Merge(const FrostbiteData& data) override;
};

/// A slow that nothing resists; its field shows whatever its length. Its length and speed factor come as a record, as
/// every kind's arguments do, not as a list of two numbers.
class DebuffMagneticField final : public FrontBuffOf<MagneticFieldData, SlowingDebuff> {
    void Merge(const MagneticFieldData& data) override {
        SlowFor(data.duration, data.slowDownRate);
        LoadEffectObj();
    }
};

/// A slow that keeps its strongest value.
class DebuffCommonSlowDown final : public FrontBuffOf<CommonSlowDownData, SlowingDebuff> {
    void Merge(const CommonSlowDownData& data) override;

    float value = 0;
};

/// Adds a share to hits of some attributes.
class DebuffVulnerability final : public BuffOf<VulnerabilityData, DebuffBase> {
public:
    void OnUpdate() override { isOver = !_list.Expire(Now()); }
    float GetAddRate(int attackAttrs) const { return _list.SumFor(attackAttrs); }

private:
    void Merge(const VulnerabilityData& data) override;

    TimedAttrRates _list;
};

/// Makes another debuff last some seconds longer. Only burns take notice.
class DebuffWeakness final : public BuffOf<WeaknessData, DebuffBase> {
public:
    int GetWeaknessValue(BuffID debuff) const;

private:
    void Merge(const WeaknessData& data) override;

    std::map<BuffID, int> _dict;
};

}  // namespace wk
