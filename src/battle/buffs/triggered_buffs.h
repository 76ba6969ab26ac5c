#pragma once

#include <optional>

#include "battle/buffs/buff_base.h"

// What a monster does of its own accord: it sprints, heals, hides, and brings forth others.
namespace wk {

/// May break into a sprint each time it has walked a distance.
class BuffSnap final : public FrontBuffOf<SnapData> {
public:
    void OnUpdate() override;

private:
    void Merge(const SnapData& data) override;
    void Walk();

    SnapData _curData;
    Vec3 _lstMonsPos{};
    float _curMoveDist = 0;
    /// Set while a speed-up runs, which multiplies by `_curData.speedDelta`, the `_curSpeedUpDelta`.
    std::optional<float> _speedUpEndTime;
};

/// Stands still to heal when it is badly hurt.
class BuffHpReply final : public FrontBuffOf<HpReplyData> {
public:
    void OnUpdate() override;

private:
    void Merge(const HpReplyData& data) override;
    void Begin();

    /// The record that won; its `hpThresholdRate` is the `_hpThresholdRate`.
    HpReplyData _data;
    int _remainHpReplyNum = 0;
    /// Positive while it heals, which is its `isActive`: `_needReplyHp` less the `_replyHp` given so far, the one
    /// number that is read.
    int64_t hpToGo_ = 0;
    int64_t _hpReplyPerSec = 0;
    float _timer = 0;
};

/// One last rush at low HP, during which nothing touches it.
class BuffRage final : public FrontBuffOf<RageData> {
public:
    void OnUpdate() override;

private:
    void Merge(const RageData& data) override { _data = data; }
    void OnDetach() override;

    RageData _data;
    float _endTime = 0;
};

/// Hides in ice, once, when a hit leaves it low.
class BuffIceBlock final : public FrontBuffOf<IceBlockData> {
public:
    void OnUpdate() override;

private:
    void OnAttach() override { ListenToDamage(); }
    void Merge(const IceBlockData& data) override;
    void OnDamaged() override;
    void OnDetach() override;

    IceBlockData _data;
    /// While the shell is up; the container's `isIceBlockActive` is its `isActive`, so the two cannot disagree.
    float _remainTime = 0;
};

/// Is faster for good once a hit leaves it low.
class BuffRampage final : public BuffOf<RampageData> {
public:
    void OnUpdate() override;

private:
    void OnAttach() override { ListenToDamage(); }
    void Merge(const RampageData& data) override;
    void OnDamaged() override;

    RampageData _data;
    bool _isActive = false;
};

/// Is always faster.
class BuffFast final : public BuffOf<BuffFastData> {
public:
    void OnUpdate() override;

private:
    void Merge(const BuffFastData& data) override { speedUpRate_ = std::max(speedUpRate_, data.speedUpRate); }

    /// All that its `_data` would hold: the largest rate applied.
    float speedUpRate_ = 0;
};

/// May heal when it is hit.
class BuffBeDmgeReplyHp final : public BuffOf<BuffBeDmgeReplyHpData> {
    void OnAttach() override { ListenToDamage(); }
    void Merge(const BuffBeDmgeReplyHpData& data) override;
    void OnDamaged() override;

    BuffBeDmgeReplyHpData _data;
};

/// Is faint, and no target for heroes, until it comes near the wall.
class BuffIgnoreByHero final : public BuffOf<BuffIgnoreByHeroData> {
    void OnAttach() override;
    void Merge(const BuffIgnoreByHeroData& data) override;
    void Evaluate();

    /// All that its `_data` would hold: the distance's current value.
    float wallDist_ = 0;
};

/// Falls apart into smaller monsters, once for each application.
class BuffDeathSplit final : public BuffOf<DeathSplitData> {
    void Merge(const DeathSplitData& data) override;
    void Split();

    DeathSplitData _data;
};

/// Brings forth monsters, and keeps count of those that live.
class BroodBuff : public BuffBase {
protected:
    bool IsBroodFull() const { return livingNum_ >= brood.maxNumSameTime; }
    bool CanSpawn() const;
    void Spawn(Vec3 position);

    /// The part of a spawning kind's `_data` that the brood rules read; each kind keeps the rest beside it.
    BroodData brood;

private:
    /// The spawns still alive. Each one's death counts it off, so no `_spawnMonsSet` of their ids is needed.
    int livingNum_ = 0;
};

/// Hatches its brood at intervals.
class BuffHatch final : public BuffOf<BuffHatchData, BroodBuff> {
public:
    void OnUpdate() override;

private:
    void Merge(const BuffHatchData& data) override;

    float interval_ = 0;
    float _timer = 0;
};

/// Calls its brood after every so many hits.
class BuffBeDmgeSpawnMons final : public BuffOf<BeDmgeSpawnMonsData, BroodBuff> {
    void OnAttach() override { ListenToDamage(); }
    void Merge(const BeDmgeSpawnMonsData& data) override;
    void OnDamaged() override;

    int beDmgeNum_ = 0;
    int _curBeDmgeCount = 0;
};

/// Grows a shield after so many hits, and from then on after each.
class BuffBeDmgeSpawnShield final : public BuffOf<BeDmgeSpawnShieldData> {
    void OnAttach() override { ListenToDamage(); }
    void Merge(const BeDmgeSpawnShieldData& data) override { _data = data; }
    void OnDamaged() override;

    BeDmgeSpawnShieldData _data;
    int _curBeDmgeCount = 0;
};

}  // namespace wk
