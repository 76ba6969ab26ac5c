#pragma once

#include <cstdint>

#include "battle/battle_fwd.h"
#include "battle/round/base_round.h"
#include "config/array.h"
#include "engine/base/ordered_map.h"

namespace md {
class BossEntry;
}  // namespace md

namespace wk {

/// A timed fight that is scored by the damage dealt to its boss.
class BossRound : public BaseRound {
public:
    void OnDestroy() override;

    int bossId = 0;
    int64_t bossTakesDamage = 0;
    /// The share of the wall that one strike takes; 0 leaves the monster its own damage.
    float eliteMonsterHitRate = 0;
    float bossMonsterHitRate = 0;

    /// Hears "MonsterDamageMsg": adds a hit of the followed boss to `bossTakesDamage`.
    void OnListendBossBeHit(Monster& mons, const MonsHitResult& result);

protected:
    /// Counts the damage to the first boss of a level's `BossConfig`.
    void Follow(const Configs::Array<Configs::Array<int>>& bossConfig);
};

/// The guild's boss.
class GuildBossRound : public BossRound {
public:
    void OnInit(const BattleStartData& startData) override;
};

/// What the server has said about the world boss that is about to be fought.
struct WorldBossRoundMgr {
    static OrderedMap<int, md::BossEntry> conditionsMap;
};

/// The boss that the whole server fights.
class WorldBossRound : public BossRound {
public:
    void OnInit(const BattleStartData& startData) override;
    void OnDestroy() override;

private:
    Frame OnPicksPending() override;
};

}  // namespace wk
