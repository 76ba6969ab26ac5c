/*
 * Turns table rows and level conditions into the buffs and hit points a monster starts with. One
 * public function walks the monster's own attribute entries, the other the level's challenge
 * conditions. Each item goes through a switch that picks a buff record by its code, fills it from
 * the item's numbers and hands it to the monster's `buffComp`. Items run under `Guarded` one at a
 * time, so a bad one does not cost the monster the rest. Nothing is kept here between calls.
 */
#include "battle/actors/monster_traits.h"

#include "battle/actors/monster.h"
#include "battle/buffs/buff_data.h"
#include "battle/buffs/debuff_data.h"
#include "battle/level/level_mgr.h"
#include "config/tables/challenge_mode_entry.h"
#include "core/log/log.h"

namespace wk {
namespace {

constexpr float kForLife = 9999999;
// Two to the 31st is exact as a float but one more than a signed 32-bit int can hold, so keep it
// in floating point.
constexpr float kForever = 2147483648.f;

// After the code, the maximum and the duration come pairs of buff id and value. A pair with id 0
// or a value below 1 is skipped, and so is a last number without a partner: [1022, 5, 3, 7, 2, 0,
// 4, 9] gives maximum 5, duration 3 and the single pair 7 to 2.
BuffAddImmuneControlData ControlImmunityOf(const Configs::Array<int>& e) {
    BuffAddImmuneControlData data{.triggerMaxVal = e[1], .duration = static_cast<float>(e[2])};
    for (int i = 3; i + 1 < e.Count(); i += 2) {
        if (e[i] != 0 && e[i + 1] >= 1) data.triggerValsDic.emplace(static_cast<BuffID>(e[i]), e[i + 1]);
    }
    return data;
}

// The lambdas read the entry only when a case calls them, so each code needs just the values it
// names. A record is built in full before `add` runs, hence an entry that fails while being read
// adds no buff. Values read with `ValueOr` may be left off the end. An unlisted code adds nothing
// and is not logged. Code 1013 needs a current level.
void ApplyEntry(Monster& mons, const Configs::Array<int>& e) {
    const auto add = [&](BuffArgs record) { mons.buffComp.TryAddBuff(record); };
    const auto real = [&](int i) { return static_cast<float>(e[i]); };
    // `real` makes this a float division: 25 becomes 0.25, where whole numbers would give 0.
    const auto rate = [&](int i) { return real(i) / 100; };
    const auto attr = [&] { return static_cast<AttackAttr>(e[1]); };
    const auto buff = [&] { return static_cast<BuffID>(e[1]); };
    // clang-format off
    switch (e[0]) {
        case 1001: return add(VulnerabilityData{kForever, attr(), rate(2)});
        case 1002: return add(ResistData{kForLife, attr(), rate(2)});
        case 1003: return add(SnapData{real(1), real(2), real(3), real(4)});
        case 1004: return add(ImmuneDebuffData{buff()});
        case 1005: return add(WeaknessData{buff(), e[2]});
        case 1006: return add(HpReplyData{rate(1), rate(2), e[3], 1});
        case 1007: return add(InterceptData{attr()});
        case 1008: return add(AvoidData{e[1]});
        case 1009: return add(RageData{rate(1), e[2], rate(3)});
        case 1010: return add(ShieldData{e[1]});
        case 1011: return add(ResistDebuffData{buff(), {rate(2), static_cast<float>(e.ValueOr(3, 0))}});
        case 1012: return add(DeathSplitData{e[1], e[2]});
        // Held in 64 bits and saturated: a high level scale must not wrap the shield round to a negative one.
        case 1013: return add(EnergyShieldData{Saturate<int64_t>(std::nearbyint(real(1) * LevelMgr::curLevelData->hpAddRate))});
        // The record's order is not the entry's: value 3 comes after the braced group, as a float.
        // The next case likewise moves value 1 to the end.
        case 1014: return add(BuffHatchData{{e[1], e[2], e[4], e.ValueOr(5, 200)}, real(3)});
        case 1015: return add(BeDmgeSpawnMonsData{{e[2], e[3], e.ValueOr(4, 30), e.ValueOr(5, 100)}, e[1]});
        case 1016: return add(BeDmgeSpawnShieldData{e[1], e[2]});
        case 1017: return add(BuffDmgeDecreaseData{rate(1), rate(2)});
        case 1018: return add(BuffDmgeAbsorbReoverData{attr(), rate(2)});
        case 1019: return add(BuffIgnoreByHeroData{rate(1)});
        // Whatever follows the two rates becomes the list: [1020, 50, 20, 7, 8] gives 0.5, 0.2 and
        // {7, 8}. With nothing after them the list is empty.
        case 1020: return add(DoubleEdgedDmgeData{rate(1), rate(2), {e.begin() + std::min(3, e.Count()), e.end()}});
        case 1021: return add(AlarmFlashData{real(1)});
        case 1022: return add(ControlImmunityOf(e));
        default: return;
    }
    // clang-format on
}

// Rounded as `MyUtils::RoundToLong` rounds, but saturating: a boost past the 64-bit range must not turn HP negative.
void BoostHp(Monster& mons, double factor) {
    // Both values take the same factor, so a wounded monster keeps its proportion: at 1.5, 200 of
    // 300 becomes 300 of 450. The maximum is raised first, so it is already in place when `SetHp`
    // runs.
    mons.maxHp = Saturate<int64_t>(std::nearbyint(factor * mons.maxHp));
    mons.SetHp(Saturate<int64_t>(std::nearbyint(factor * mons.hp)));
}

// Unlike the entries above, these values are already fractions and start at index 0, as the code
// comes separately.
void ApplyCondition(Monster& mons, int conditionId, const Configs::Array<float>& a) {
    const auto add = [&](BuffArgs record) { mons.buffComp.TryAddBuff(record); };
    const auto shorten = [&](BuffID debuff) { add(ResistDebuffData{debuff, {a[0], 0}}); };
    const auto resist = [&](AttackAttr attr) { add(ResistData{kForLife, attr, a[0]}); };
    // clang-format off
    switch (conditionId) {
        case 2001: return add(ShieldData{Truncate(a[0])});
        case 2002: return shorten(BuffID::Repel);
        case 2003: return BoostHp(mons, 1 + a[0]);
        case 2004: return shorten(BuffID::Ignite);
        // The first two values change places, and the last is a product: {5, 0.02, 10} becomes
        // 0.02, 5, 10 and 0.2.
        case 2005: return add(LayerReduceDmgeData{a[1], a[0], Truncate(a[2]), a[1] * a[2]});
        case 2006: return shorten(BuffID::Paralysis);
        case 2007: return add(IceBlockData{a[0], Truncate(a[1])});
        case 2008: return shorten(BuffID::Freeze);
        case 2009: return shorten(BuffID::Stun);
        case 2010: return add(HpReplyData{a[0], a[1], Truncate(a[2]), 1});
        case 2011: return add(RampageData{a[0], a[1]});
        case 2012: return add(BuffFastData{a[0]});
        case 2013: return add(BuffBeDmgeReplyHpData{a[1], a[0]});
        // Back to whole percents, as code 1008 passes them. Rounding matters, since a float
        // product can land just under the whole number and truncation would lose a percent.
        case 2014: return add(AvoidData{RoundToInt(a[0] * 100)});
        case 2015: return resist(AttackAttr::Electricity);
        case 2017: return resist(AttackAttr::Wind);
        case 2018: return resist(AttackAttr::Ice);
        case 2019: return resist(AttackAttr::Fire);
        default: return;
    }
    // clang-format on
}

}  // namespace

// Not members of `Monster`: they need the buff records and the tables, which the monster itself does not.
void HandleMonsAttrEntry(Monster& mons, std::span<const Configs::Array<int>> entries) {
    // An entry too short for its code is reported as an empty one is, and the monster keeps the others.
    for (const auto& entry : entries) {
        // Emptiness is tested first because `ApplyEntry` reads the code at index 0 straight away.
        if (entry.empty() || !Guarded([&] { ApplyEntry(mons, entry); })) {
            Log::EditorLogErr("怪物属性配置错误，怪物ID：{0}", mons.monsterId);
        }
    }
}

void HandleChallengeMonsterCondition(Monster& mons, const LevelData& level) {
    for (const ChallengeMonsterCondition& condition : level.challengeMonsterConditions) {
        const auto* row = Configs::ChallengeModeEntry().Find(condition.ConditionID);
        // Levels count from 1: level 1 reads the first attribute row, and level 0 gives -1, which
        // is refused below.
        const int index = condition.Lv - 1;
        if (!row || index < 0 || index >= row->Attribute.Count() || row->Attribute[index].IsNull()) {
            Log::LogError("挑战模式找不到对应词条 ID:{0} LV:{1}", condition.ConditionID, condition.Lv);
            continue;
        }
        // The result is not looked at: a condition that fails leaves the later ones, and the
        // resistances below, to be applied.
        Guarded([&] { ApplyCondition(mons, condition.ConditionID, row->Attribute[index]); });
    }

    // Depends on the order of `MonsterType`: kinds up to `Common` get half the rate of those after
    // it. At level 20 that is 0.1 against 0.2.
    const float rate = level.levelNum * (mons.monsType <= MonsterType::Common ? 0.005f : 0.01f);
    // Runs even when the level has no conditions. It walks the numeric ids from `Ignite` to
    // `BackHome`, so a debuff numbered outside that span gets no resistance, and the check drops
    // ids inside it that are not abnormal states.
    for (int id = ToInt(BuffID::Ignite); id <= ToInt(BuffID::BackHome); ++id) {
        const auto debuff = static_cast<BuffID>(id);
        if (BuffHelper::IsBuffAbnormalState(debuff)) mons.buffComp.TryAddBuff(ResistDebuffData{debuff, {rate, 0}});
    }
}

}  // namespace wk
