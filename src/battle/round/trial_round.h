#pragma once

#include <optional>

#include "battle/battle_fwd.h"
#include "battle/round/base_round.h"
#include "config/array.h"

namespace wk::Configs {
struct HeroDungeonConfigItem;
struct WeaponDungeonConfigItem;
}  // namespace wk::Configs

namespace wk {

/// A timed trial that is rated in stars.
class TrialRound : public BaseRound {
public:
    /// The position of the first star condition (low, high] that holds the trial's measure; 0 when none does.
    int GetNowStar() const;

    /// [low, high] for 0, 1, 2 ... stars.
    Configs::Array<Configs::Array<int>> starChecksList;

private:
    virtual double Measure() const = 0;
};

/// Rated by how far its boss has been worn down.
class HeroTrialRound : public TrialRound {
public:
    void OnInit(const BattleStartData& startData) override;
    void OnDestroy() override;

    bool IsBossCreated() const { return boss_ != nullptr; }
    bool IsBossDie() const;
    /// In percent: 100 until the boss has come, 0 once it is dead.
    double BossHpRate() const;

    const Configs::HeroDungeonConfigItem* cfg = nullptr;

private:
    double Measure() const override { return BossHpRate(); }
    Frame ApplyOwnRule() override;
    void OnBossCreat(Monster& boss);

    int bossCheckId = 0;
    /// The boss itself tells what `bossState` and `bossInstanceId` would: none yet, alive or dead. Its own HP share is
    /// read until its first hit, so a boss from a save (`isBattleReback`) needs no later copy of it.
    MonsterPtr boss_;
    std::optional<double> bossHpRate;
    /// A boss followed has died since the latest one came (`bossState` 2).
    bool followedBossDied_ = false;
};

/// Rated by the number of kills.
class WeaponTrialRound : public TrialRound {
public:
    void OnInit(const BattleStartData& startData) override;

    int GetNowKillCount() const;

    const Configs::WeaponDungeonConfigItem* cfg = nullptr;

private:
    double Measure() const override { return GetNowKillCount(); }
};

}  // namespace wk
