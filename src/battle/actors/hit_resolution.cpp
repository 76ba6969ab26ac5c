#include "battle/actors/hit_resolution.h"

#include "battle/actors/map_obj.h"
#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/buffs/control_debuffs.h"
#include "battle/buffs/defensive_buffs.h"
#include "battle/buffs/weakening_debuffs.h"
#include "battle/data/battle_character_data.h"
#include "battle/level/level_mgr.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/skills/skill_comp.h"
#include "config/enums/default_ids.h"
#include "config/tables/battle_skill_level.h"
#include "config/tables/skill_level.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"

namespace wk {
namespace {

constexpr auto kChainLightningItem = static_cast<SkillItemID>(105001);
constexpr float kDamagePerLevelPoint = 0.08f;
constexpr int kLastEarlyStage = 5;
/// Resistances from here up are absolute: nothing ignores them.
constexpr float kAbsoluteResistance = 9.9f;
/// Ground attacks miss a monster that resists them this much: it flies.
constexpr float kFlyingResistance = 100;

int64_t RoundDamage(double value) { return Saturate<int64_t>(std::nearbyint(value)); }

int64_t AddDamage(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? Saturate<int64_t>(static_cast<double>(a) + b) : sum;
}

bool Roll(float chance) { return Random::Global().Value() <= chance; }

/// One hit on its way through the rules: what the monster's `Monster::Battle` part would do, for one hit. The hit, its
/// result and the attacker's record are members here, so the steps (`HandleWallDmge`, `HandleSkillAndDebuffDmge`,
/// `HandleBattleModeSpecialAddRate`) take none of them as arguments.
class Resolution {
public:
    Resolution(Monster& mons, const MonsHitData& hit) : _mons(mons), buffs_(mons.buffComp), hit_(hit) {}

    MonsHitResult Run() {
        result_ = {.dmgeType = hit_.dmgeType, .isExtraMons = _mons.isExtraMons, .monsterId = _mons.monsterId};
        if (IsTurnedAway()) return result_;
        const bool isComputed = hit_.dmgeType == DmgeType::Skill || hit_.dmgeType == DmgeType::Debuff;
        const int64_t damage = HandleBattleModeSpecialAddRate(isComputed ? HandleSkillAndDebuffDmge() : FixedDamage());
        // The chain lightning's event, fired on the way, may have ended the monster already.
        if (damage < 1 || _mons.IsGone()) return result_;

        _mons.HandleHp(-damage);
        result_.isCanHit = true;
        result_.dmge = damage;
        result_.isCauseDeath = _mons.hp < 1;
        result_.attackAttrIds = hit_.attackAttrIds;
        return result_;
    }

private:
    BattleCharacterData& Attacker() const {
        // Every skill and debuff hit carries its attacker's record; one without is a fault of its sender, and is
        // refused rather than dealt with a neutral wave and no bonuses.
        if (!hit_.battleCharacterData) throw Error("a skill or debuff hit has no attacker");
        return *hit_.battleCharacterData;
    }

    bool IsTurnedAway() {
        if (buffs_.isRageActive || buffs_.isIceBlockActive) return result_.isImmunity = true;
        if (const auto* avoid = buffs_.curBuffAvoid(); avoid && hit_.dmgeType == DmgeType::Skill) {
            if (avoid->IsAvoid(Attacker().hitRate * 100)) return result_.isAvoid = true;
        }
        auto* shield = buffs_.curBuffShield();
        if (hit_.dmgeType == DmgeType::Addition || !shield || !shield->IsCanProtect()) return false;
        shield->ReduceProtectNum();
        return result_.isShield = true;
    }

    // Kept in 64 bits like the fixed value it rounds: an int would wrap the wall's largest reflections.
    int64_t HandleWallDmge() const { return RoundDamage(static_cast<float>(hit_.dmgeVal)); }

    int64_t FixedDamage() {
        const int64_t damage = PassEnergyShield(HandleWallDmge());
        return RoundDamage((1 - LayeredReduction()) * static_cast<float>(damage));
    }

    static int64_t HandleBattleModeSpecialAddRate(int64_t damage) {
        if (BattleMain::curBattleMode != BattleMode::GuildPVP) return damage;
        return Saturate<int64_t>((GuildPvpRoundMgr::AttackAddRate * 0.01 + 1) * damage);
    }

    int64_t HandleSkillAndDebuffDmge() {
        int64_t damage = FormulaDamage();
        damage = AddDamage(damage, ExtraAttributeDamage(damage));
        damage = AddDamage(damage, MaxHpDamage());
        if (damage < 1) {
            result_.isImmunity = true;
            return damage;
        }

        const auto* paralysis = buffs_.curDebuffParalysis();
        if (paralysis && paralysis->IsContainSkillItemID(kChainLightningItem)) {
            EventDispatcher::Fire(kOnMonsBeHitInChainLightningParalysis, _mons.planePos);
        }
        if (const auto* intercept = buffs_.curBuffIntercept()) {
            result_.isIntercept = !hit_.isCanBeImmuse && intercept->IsIntercept(hit_.attackAttrIds);
        }
        damage = PassEnergyShield(damage);
        if (auto* decrease = buffs_.curBuffDmgeDecrease()) {
            // Kept in 64 bits: a 32-bit cut would wrap the largest hits into negative ones.
            damage = Saturate<int64_t>(decrease->GetDmgeRate(hit_.skillID) * static_cast<float>(damage));
        }
        auto* absorb = buffs_.curBuffDmgeAbsorbReover();
        if (absorb && absorb->OnAbsorbReover(damage, hit_.attackAttrIds)) return 0;
        return TryOneShotKill(damage);
    }

    /// The order of the draws and of the operations is part of the balance.
    int64_t FormulaDamage() {
        const BattleCharacterData& attacker = Attacker();
        const float critical = CriticalFactor();
        const float addRate = AddRate();
        const float resistance = Resistance();
        const auto* doubleEdged = buffs_.curBuffDoubleEdgedDmge();
        const float edge = doubleEdged ? doubleEdged->GetAddRate() : 0;
        const float wave = Random::Global().Range(attacker.dmageWave.min, attacker.dmageWave.max);

        const float ratio = hit_.skillRatio;
        const auto attack = static_cast<float>(hit_.totalAttackVal);
        const float bonus = addRate + (hit_.chipAttrDelta + hit_.skillBattleDelta + attacker.chipDmgeDelta);
        const float base =
            ratio * attack + ratio * (attack * kDamagePerLevelPoint * LevelValue()) + ratio * attack * bonus;
        return RoundDamage((1 + attacker.TotalDmgAddRate) *
                           (wave * (critical * ((1 + edge) * ((1 - std::min(resistance, 1.f)) * base)))));
    }

    float CriticalFactor() {
        if (hit_.dmgeType != DmgeType::Skill) return 1;
        const BattleCharacterData& attacker = Attacker();
        const bool isCertain = attacker.isCritToMaxHpMons && _mons.hpRate >= 1;
        // The chance keeps its fraction of a point rather than being cut to whole percent: 15.5 crits on 16 draws of
        // 100, so a skill's small critical bonus is never lost.
        const float chance = isCertain ? 100 : hit_.criticalRate * 100 + attacker.criticalRate;
        if (chance <= Random::Global().Range(0, 100)) return 1;
        const float factor = attacker.criticalDmgeRatio + hit_.criticalDmgeRatio;
        result_.isCrit = factor > 1;
        return factor;
    }

    float AddRate() const {
        const BattleCharacterData& attacker = Attacker();
        const auto* vulnerability = buffs_.curDebuffVulnerability();
        float rate = vulnerability ? vulnerability->GetAddRate(hit_.attackAttrIds) : 0;
        const auto add = [&rate](bool applies, float bonus) {
            if (applies && bonus > 0) rate += bonus;
        };
        add(_mons.hpRate >= attacker.monsHpRateVulnerability.threshold, attacker.monsHpRateVulnerability.add);
        add(LevelMgr::curLevelData->curStageNum <= kLastEarlyStage, attacker.vulnerabilityWithBeforeFiveLevel);
        add(_mons.IsElite() || _mons.IsBoss(), attacker.dmgeDeltaToEliteUp);
        add(true, attacker.totalAddNewKillDmgeDelta);

        // Elite levels allow no one-shot kills, and grant a bonus in their place.
        const BattleMode mode = BattleMain::curBattleMode;
        const auto &first = attacker.probabilityOneShotKill, &second = attacker.probabilityOneShotKillV2;
        if ((mode == BattleMode::Elite || mode == BattleMode::TeamElite) &&
            (first.bonusChance > 0 || second.bonusChance > 0)) {
            const float draw = Random::Global().Value();
            if (first.bonusChance >= draw) rate += first.bonusAdd;
            if (second.bonusChance >= draw) rate += second.bonusAdd;
        }
        const WallData& wall = _mons.mapObj->wallData;
        add(_mons.wallDist <= wall.nearWallAddDmgeDist, wall.nearWallAddDmge);
        return rate;
    }

    float ResistanceTo(int attackAttrs) const {
        const auto* resist = buffs_.curBuffResist();
        return resist ? resist->GetReduceRate(attackAttrs) : 0;
    }

    float LayeredReduction() const {
        const auto* layers = buffs_.curBuffLayerReduceDmge();
        return layers ? layers->reduceDmgePercent : 0;
    }

    float Resistance() {
        float resistance = ResistanceTo(hit_.attackAttrIds);
        result_.isAvoid = resistance >= kFlyingResistance && HasAttackAttr(hit_.attackAttrIds, AttackAttr::Ground);
        resistance += LayeredReduction();
        const float ignoreChance = Attacker().probabilityIgnoreResistDelta;
        const bool canBeIgnored = resistance > 0 && resistance < kAbsoluteResistance && ignoreChance > 0;
        return canBeIgnored && Roll(ignoreChance) ? 0 : resistance;
    }

    int LevelValue() const {
        const auto valueOf = [](const auto* row) { return row ? static_cast<int>(row->LevelUpDamage) : 0; };
        const int skill = static_cast<int>(hit_.skillID);
        return SkillComp::CheckIsCombatSkill(hit_.skillID)
                   ? valueOf(Configs::BattleSkillLevel().Find(BattleSkillLevelRowId(skill, hit_.skillLv)))
                   : valueOf(Configs::SkillLevel().Find(SkillLevelRowId(skill, hit_.skillLv)));
    }

    /// Each share is resisted as its own attribute.
    int64_t ExtraAttributeDamage(int64_t damage) const {
        if (BattleMain::curBattleMode == BattleMode::Bag) return 0;
        double sum = 0;
        for (const auto& [attribute, rate] : Attacker().additionAttrisDmgDict) {
            sum += static_cast<double>(damage) * rate * (1 - std::min(ResistanceTo(AttackAttrBit(attribute)), 1.f));
        }
        // Rounded as `MyUtils::RoundToLong` rounds, but saturating: past the 64-bit range it would turn negative.
        return RoundDamage(sum);
    }

    /// What an enhanced burn or freeze adds to its ticks.
    int64_t MaxHpDamage() const {
        const auto capped = [this](const auto& data) {
            return std::min(Saturate<int64_t>(static_cast<double>(hit_.totalAttackVal) * data.maxDmgeAttackValMul),
                            Saturate<int64_t>(data.maxHpDamageRate * static_cast<double>(_mons.maxHp)));
        };
        const auto* ignite = hit_.buffID == BuffID::Ignite ? buffs_.curDebuffIgnite() : nullptr;
        if (ignite && ignite->igniteData.isEnhanched) return capped(ignite->igniteData);
        const auto* freeze = hit_.buffID == BuffID::Freeze ? buffs_.curDebuffFreeze() : nullptr;
        return freeze && freeze->freezeData.isRealDmge ? capped(freeze->freezeData) : 0;
    }

    int64_t PassEnergyShield(int64_t damage) {
        auto* shield = buffs_.curBuffEnergyShield();
        if (!shield || shield->shieldHp < 1) return damage;
        result_.isEneryShield = true;
        result_.eneryShieldDmge = damage;
        return shield->ReduceHP(damage);
    }

    int64_t TryOneShotKill(int64_t damage) const {
        BattleCharacterData& attacker = Attacker();
        auto &first = attacker.probabilityOneShotKill, &second = attacker.probabilityOneShotKillV2;
        if (first.killChance <= 0 && second.killChance <= 0) return damage;
        if (BattleMain::curBattleMode != BattleMode::Normal || _mons.monsType != MonsterType::Common ||
            buffs_.IsHaveBuff(BuffID::EnergyShield)) {
            return damage;
        }
        const float now = TimeUtils::realtimeSinceStartup;
        for (auto* ability : {&first, &second}) {
            if (damage >= _mons.hp || !Roll(ability->killChance) || now - ability->lastKillTime < ability->cooldown) {
                continue;
            }
            damage = _mons.hp;
            ability->lastKillTime = now;
        }
        return damage;
    }

    Monster& _mons;
    BuffComp& buffs_;
    const MonsHitData& hit_;
    MonsHitResult result_;
};

}  // namespace

MonsHitResult ResolveHit(Monster& mons, const MonsHitData& hit) { return Resolution(mons, hit).Run(); }

}  // namespace wk
