#pragma once

#include <vector>

#include "battle/buffs/buff_base.h"
#include "battle/buffs/debuff_data.h"

// The debuffs that take a monster's movement out of its hands.
namespace wk {

/// Holds the monster until a time that further applications can only put off.
class HoldingDebuff : public DebuffBase {
public:
    float GetMaxRemainTime() const { return std::max(_endTime - Now(), 0.f); }

protected:
    void HoldFor(float duration);

    float _endTime = 0;
};

/// Holds the monster in ice, which may also hurt.
class DebuffFreeze final : public BuffOf<FreezeData, HoldingDebuff> {
public:
    void OnUpdate() override;

    /// The damage of all applications, merged.
    FreezeData freezeData;

private:
    void Merge(const FreezeData& data) override;

    Ref<Player> _dmgePlayer;
    float _lstCastTime = 0;
};

/// Holds the monster, with stars around its head.
class DebuffStun final : public BuffOf<StunData, HoldingDebuff, MonsterEffect::Place::OverHead> {
public:
    void OnUpdate() override { isOver = _endTime < Now(); }

private:
    void Merge(const StunData& data) override { HoldFor(data.duration); }
};

/// Holds the monster; each skill item's shock runs on a clock of its own.
class DebuffParalysis final : public BuffOf<ParalysisData, DebuffBase> {
public:
    void OnUpdate() override;
    float GetMaxRemainTime() const;
    bool IsContainSkillItemID(SkillItemID item) const;

private:
    struct Shock {
        SkillItemID item;
        float remainTime;
    };

    void Merge(const ParalysisData& data) override;

    /// Only a shock's remaining time changes, so each entry keeps its item and that time, not a whole `ParalysisData`.
    std::vector<Shock> _paralysisDataList;
};

/// Pushes the monster away from the wall. Another push is ignored until this one is gone.
class DebuffRepel final : public BuffOf<RepelData, DebuffBase> {
public:
    void OnUpdate() override { isOver = !IsRunning(); }
    bool IsRunning() const { return _remainTime > 0; }
    /// How far it pushes in this frame.
    float TakeStep();

private:
    void Merge(const RepelData& data) override;

    bool _isActive = false;
    /// What is left of the push: the current values of a `repelData`, kept as plain numbers since only they change.
    float _remainTime = 0;
    float remainDist_ = 0;
    float repelSpeed = 0;
};

/// Drags the monster towards a point. The strongest pull wins.
class DebuffPull final : public BuffOf<PullData, DebuffBase> {
public:
    void OnUpdate() override { isOver = !IsRunning(); }
    bool IsRunning() const { return pullData.duration > 0; }
    /// How it moves the monster in this frame.
    Vec3 TakeStep();

private:
    void Merge(const PullData& data) override;

    PullData pullData;
};

/// Sends the monster back to where it came from.
class DebuffBackHome final : public BuffOf<BackHomeData, DebuffBase, MonsterEffect::Place::Stays> {
public:
    void OnUpdate() override;

private:
    void Merge(const BackHomeData&) override { LoadEffectObj(); }

    float fxShowTime = 1;
    float delayPosTimeData = 0.1f;
    /// Its `isActive` is that it exists: the container refuses debuffs while it holds one.
    bool posChanged = false;
};

}  // namespace wk
