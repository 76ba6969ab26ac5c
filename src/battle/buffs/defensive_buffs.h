#pragma once

#include <map>
#include <vector>

#include "battle/buffs/buff_base.h"

// What makes a monster harder to hurt or to control.
namespace wk {

/// Takes a share off hits of some attributes.
class BuffResist final : public BuffOf<ResistData> {
public:
    void OnUpdate() override { isOver = !_list.Expire(Now()); }
    float GetReduceRate(int attackAttrs) const { return _list.SumFor(attackAttrs); }

private:
    void Merge(const ResistData& data) override;

    TimedAttrRates _list;
};

/// Keeps some debuffs off altogether.
class BuffImmuneDebuff final : public BuffOf<ImmuneDebuffData> {
public:
    /// A record that names no kind leaves the set empty, and an empty set keeps nothing off.
    void OnUpdate() override { isOver = _set == 0; }
    bool IsImmune(BuffID debuff) const { return (_set & BuffHelper::Bit(debuff)) != 0; }

private:
    void Merge(const ImmuneDebuffData& data) override;

    uint64_t _set = 0;
};

/// Stops shots of some attributes from flying on.
class BuffIntercept final : public BuffOf<InterceptData> {
public:
    bool IsIntercept(int attackAttrIds) const { return (attackAttrIds & _attackAttrIds) != 0; }

private:
    void Merge(const InterceptData& data) override;

    int _attackAttrIds = 0;
};

/// Dodges skill hits by chance.
class BuffAvoid final : public BuffOf<AvoidData> {
public:
    /// `hitRate` is in percent, and comes off the chance.
    bool IsAvoid(float hitRate) const;

private:
    void Merge(const AvoidData& data) override;

    int _probability = 0;
};

/// Blocks a number of hits, and every debuff while it lasts.
class BuffShield final : public FrontBuffOf<ShieldData> {
public:
    bool IsCanProtect() const { return _data.protectNum > 0; }
    void ReduceProtectNum() { isOver = --_data.protectNum <= 0; }

private:
    void Merge(const ShieldData& data) override;

    /// The protections of all applications together.
    ShieldData _data;
};

/// Makes some debuffs shorter or weaker.
class BuffResistDebuff final : public BuffOf<ResistDebuffData> {
public:
    ResistRate GetResistRate(BuffID debuff) const;

private:
    void Merge(const ResistDebuffData& data) override;

    std::map<BuffID, ResistRate> _dict;
};

/// A pool of HP that is spent first.
class BuffEnergyShield final : public FrontBuffOf<EnergyShieldData> {
public:
    /// Gives the damage that goes through.
    int64_t ReduceHP(int64_t damage);

    /// The pool left, kept in place of the record (`_data`): it stops at 0, and the overflow goes through.
    int64_t shieldHp = 0;

private:
    void Merge(const EnergyShieldData& data) override;
};

/// Hardens with each hit, and softens again when it is left alone.
class BuffLayerReduceDmge final : public FrontBuffOf<LayerReduceDmgeData> {
public:
    void OnUpdate() override;

    /// Of all layers together.
    float reduceDmgePercent = 0;

private:
    void OnAttach() override { ListenToDamage(); }
    void Merge(const LayerReduceDmgeData& data) override;
    void OnDamaged() override;

    LayerReduceDmgeData _data;
    int layerNum = 0;
    float _remainTime = 0;
};

/// Gets used to each skill: its hits do less and less.
class BuffDmgeDecrease final : public BuffOf<BuffDmgeDecreaseData> {
public:
    /// Counts the hit.
    float GetDmgeRate(SkillID skillID);

private:
    void Merge(const BuffDmgeDecreaseData& data) override;

    BuffDmgeDecreaseData buffDmgeDecreaseData;
    std::map<SkillID, float> _dict;
};

/// Is healed by hits of some attributes.
class BuffDmgeAbsorbReover final : public BuffOf<BuffDmgeAbsorbReoverData> {
public:
    /// True when it has absorbed the hit.
    bool OnAbsorbReover(int64_t dmgeVal, int attackIds);

private:
    void Merge(const BuffDmgeAbsorbReoverData& data) override { _list.push_back(data); }

    std::vector<BuffDmgeAbsorbReoverData> _list;
};

/// Takes damage at one rate while it carries certain buffs, and at another otherwise.
class BuffDoubleEdgedDmge final : public BuffOf<DoubleEdgedDmgeData> {
public:
    float GetAddRate() const;

private:
    void Merge(const DoubleEdgedDmgeData& data) override { _data = data; }

    DoubleEdgedDmgeData _data;
};

/// Blinks sideways out of a freeze, paralysis or stun.
class BuffAlarmFlash final : public BuffOf<AlarmFlashData, BuffBase, MonsterEffect::Place::Stays> {
public:
    void OnUpdate() override;
    /// For each debuff that comes in, before it is judged.
    void CheckPosChange(BuffID debuff);

    /// No debuff lands meanwhile.
    bool isActive = false;

private:
    void Merge(const AlarmFlashData& data) override;

    float cd = 0.5f;
    float cdCount = 0;
    float fxShowTime = 0;
    float delayPosTimeData = 0.1f;
    bool posNeedChange = false;
};

/// Shrugs off all control for a while, once it has met enough of it.
class BuffAddImmuneControl final : public BuffOf<BuffAddImmuneControlData> {
public:
    void OnUpdate() override;
    /// Counts an attempt, whether or not it lands.
    void AddImmuneControlVal(BuffID debuff, const TryAddBuffParams& params);

    bool isActive = false;

private:
    void Merge(const BuffAddImmuneControlData& data) override;

    /// A copy: each application brings a record of its own, and the counts that the buff moves on are kept in
    /// `nowValsDic`, so nothing is written back into the caller's record.
    BuffAddImmuneControlData _data;
    /// The attempts counted under the current record: a new record starts them again.
    std::map<BuffID, int> nowValsDic;
    float _endTime = 0;
};

}  // namespace wk
