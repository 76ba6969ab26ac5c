#include "battle/buffs/buff_base.h"

#include "battle/actors/monster.h"
#include "battle/actors/player.h"
#include "battle/buffs/defensive_buffs.h"
#include "config/tables/buff.h"
#include "config/tables/monster.h"
#include "core/util/time_utils.h"

namespace wk {

float BuffBase::Now() { return TimeUtils::gameTime; }

// The part of a kind's `OnInit` that holds for the instance's whole life (its `buffID`, `mons` and Buff row): an
// instance serves one kind on one monster, so this runs once, and `OnInit` does the rest at each application.
void BuffBase::Attach(BuffID id, Monster& owner) {
    buffID = id;
    mons = &owner;
    _cfgItem = &Configs::Buff().At(ToInt(id));
    OnAttach();
}

void BuffBase::OnInit(BuffArgs record, Player* source) {
    isOver = false;
    sourcePlayer = source;
    Apply(record);
}

void BuffBase::OnDestroy() {
    OnDetach();
    LetGo();
    UnloadEffectObj();
    mons = nullptr;
    // Its `isDestroy`: a load or a listener that comes later finds the buff dead and does nothing.
    MarkDead();
}

// Neither this nor OnDestroy is virtual: a kind says where its effect goes through its `Place`, and what its own end
// undoes through `OnDetach`.
void BuffBase::SetEffectFollowMonsPos() {
    if (mons) effect.Follow(*mons);
}

void BuffBase::LoadEffectObj() { effect.Show(*mons, _cfgItem->Effect, mons->monsterCfgItem->BuffFxSize); }

void BuffBase::ListenToDamage() {
    mons->onHitAct.Add({this, [this](const MonsHitResult& result) {
                            if (result.IsDmge()) OnDamaged();
                        }});
}

void BuffBase::Hold() {
    mons->AddStopMove(buffID);
    mons->AddStopAttack(buffID);
}

void BuffBase::LetGo() {
    mons->RemoveStopMove(buffID);
    mons->RemoveStopAttack(buffID);
}

ResistRate DebuffBase::Resistance() const {
    const auto* resist = mons->buffComp.curBuffResistDebuff();
    return resist ? resist->GetResistRate(buffID) : ResistRate{};
}

float DebuffBase::DurationFactor() const {
    return sourcePlayer ? 1 + sourcePlayer->battleCharacterData->debuffDurationDelta - Resistance().duration : 1;
}

DeltaValFloatPlain DebuffBase::Adjusted(DeltaValFloatPlain duration) const {
    if (sourcePlayer) {
        duration.AddDeltaPercent(sourcePlayer->battleCharacterData->debuffDurationDelta - Resistance().duration);
    }
    return duration;
}

void DebuffBase::Tick(const Ref<Player>& player, AttackAttr attr, float skillRatio) {
    if (!player) return;
    BattleCharacterData& attacker = *player->battleCharacterData;
    const int attrs = AttackAttrBit(attr);
    mons->DoHit({.dmgeType = DmgeType::Debuff,
                 .skillRatio = skillRatio,
                 .attackAttrIds = attrs,
                 .totalAttackVal = attacker.GetTotalAttackVal(attrs, SkillID::None),
                 .chipAttrDelta = attacker.GetChipAttrDelta(attrs),
                 .battleCharacterData = &attacker,
                 .buffID = buffID});
}

void TimedAttrRates::Add(AttackAttr attr, float endTime, float rate) {
    const auto same = std::ranges::find(entries_, attr, &Entry::attr);
    if (same == entries_.end()) {
        entries_.push_back({attr, endTime, rate});
    } else {
        *same = {attr, std::max(same->endTime, endTime), std::max(same->rate, rate)};
    }
}

bool TimedAttrRates::Expire(float now) {
    std::erase_if(entries_, [now](const Entry& entry) { return entry.endTime <= now; });
    return !entries_.empty();
}

float TimedAttrRates::SumFor(int attackAttrs) const {
    float sum = 0;
    for (const Entry& entry : entries_) sum += AttrApplies(entry.attr, attackAttrs) ? entry.rate : 0;
    return sum;
}

}  // namespace wk
