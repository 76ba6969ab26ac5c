// Crazy thunder: a combat skill that lets loose a storm of strikes and chain bolts.

#include "battle/skills/catalog/lightning.h"

namespace wk {
namespace {

using Item = SkillItemID;

constexpr int kThreatWindow = 8;
constexpr float kBoltDelay = 0.2f;
constexpr int kReachParam = 2;

/// Apart from the chain lightning's, so that the bolts of the two skills may share monsters. A list, not a set: two
/// bolts may start on one monster, and the end of one must not free the lock that the other still holds.
std::vector<int> _lockMonsIdCache;

class CrazyThunderCaster final : public SkillCasterBase {
public:
    /// Each series takes its [count, interval] from the row of the other.
    void OnInit(Monster*, bool) override {
        Series(Record(Item::CrazyThunderChainLightning), 0, [this](Monster& mons) { SpawnThunder(mons); });
        Series(Record(Item::CrazyThunderThunderstrike), kBoltDelay,
               [this](Monster& mons) { SpawnChainLightning(mons); });
    }

    void SpawnThunder(Monster& mons) { SpawnQuicken(mons, Record(Item::CrazyThunderThunderstrike)); }

    /// A bolt of the storm.
    void SpawnChainLightning(Monster& mons) { SpawnChainLightning(mons, Record(Item::CrazyThunderChainLightning)); }

    /// A bolt that starts on `mons`.
    void SpawnChainLightning(Monster& mons, NewSkillItemData bolt) {
        bolt.lockMonsInsID = mons.monsterInstanceId;
        SpawnArea(mons.planePos, bolt);
    }

private:
    template <class F>
    void Series(const NewSkillItemData& timing, float delay, F spawn) {
        const auto shot = [this, spawn](int i) {
            if (const MonsterPtr mons = skillData->FindTarget(i, true, kThreatWindow)) spawn(*mons);
        };
        Volley(Truncate(timing.Param(0)), timing.Param(1), shot, delay);
    }
};

/// Its hits set off no conditions. Its one area item is the bolt, so each item is taken for one (`IsBolt`).
class CrazyThunderHandler final : public ChainBoltHandler {
public:
    CrazyThunderHandler() : ChainBoltHandler(_lockMonsIdCache, kReachParam) {}

    /// Each hit counts as one more trigger of the bolt.
    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        ++curSkillItem->curTriggerNum;
        AddDebuffs(result, mons);
    }
};

namespace quicken {
/// The strikes: the lightning skills' plain one. Its scorch mark's 2 s stay is set as the strike starts, so a strike
/// whose monster has gone leaves its mark as long as one that hits. Every strike of this skill is one of the storm's,
/// so none takes the shorter stay of other items.
using CrazyThunderHandler = StrikeHandler;
}  // namespace quicken

class SkillCrazyThunder final : public SkillBase {
public:
    WK_SKILL_HANDLER(AOE, CrazyThunderHandler)
    WK_SKILL_HANDLER(Quicken, quicken::CrazyThunderHandler)

    /// The storm needs one monster in reach to start; the search itself goes by the skill's own range. The caster is
    /// handed that monster, but picks every target of the storm itself.
    bool HandleCastSkill(float /*range*/) { return CastAt<CrazyThunderCaster>(skillData->FindTarget()); }

private:
    bool OnCastSkill() override { return HandleCastSkill(skillData->attackRange.Value()); }
};

WK_SKILL(SkillID::CrazyThunder, SkillCrazyThunder);

}  // namespace
}  // namespace wk
