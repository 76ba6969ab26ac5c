/*
 * Keeps the buffs and debuffs of one monster, with at most one instance of a kind. TryAddBuff asks
 * Admits about debuffs, has Create build a kind that is not there yet, and hands the record to the
 * buff's OnInit. buffList owns the instances, while buffDict finds them by kind through plain
 * pointers, so both must change together. A buff that sets isOver is removed by the next OnUpdate
 * pass, and OnDestroy ends them all at once. Listeners told through MonsterMgr can kill the
 * monster in the middle of these steps.
 */
#include "battle/buffs/buff_comp.h"

#include <memory_resource>

#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/buffs/control_debuffs.h"
#include "battle/buffs/defensive_buffs.h"
#include "battle/buffs/triggered_buffs.h"
#include "battle/buffs/weakening_debuffs.h"
#include "engine/base/immortal.h"

namespace wk {
namespace {

using Factory = std::shared_ptr<BuffBase> (*)();

struct BuffMemory : std::pmr::unsynchronized_pool_resource {};

// Each factory lands in the slot of its kind's own id, so the order of the list is free. An id
// used twice would still pass the count below and leave another slot null, which Create would
// call.
template <class... Kinds>
constexpr auto FactoriesOf() {
    static_assert(sizeof...(Kinds) == BuffHelper::kKinds);
    std::array<Factory, BuffHelper::kKinds> factories{};
    ((factories[BuffHelper::IndexOf(Kinds::kBuffID)] = []() -> std::shared_ptr<BuffBase> {
         return std::allocate_shared<Kinds>(std::pmr::polymorphic_allocator<Kinds>(&BuffComp::Memory()));
     }),
     ...);
    return factories;
}

// Fixed when compiled, as the kinds are, so no container's `OnInit` has a table to fill.
constexpr auto _buffRegisterDict =
    FactoriesOf<BuffResist, BuffSnap, BuffImmuneDebuff, BuffHpReply, BuffIntercept, BuffAvoid, BuffRage, BuffShield,
                BuffResistDebuff, BuffDeathSplit, BuffEnergyShield, BuffHatch, BuffLayerReduceDmge, BuffIceBlock,
                BuffBeDmgeSpawnMons, BuffBeDmgeSpawnShield, BuffRampage, BuffFast, BuffBeDmgeReplyHp, BuffDmgeDecrease,
                BuffDmgeAbsorbReover, BuffIgnoreByHero, BuffDoubleEdgedDmge, BuffAlarmFlash, BuffAddImmuneControl,
                DebuffIgnite, DebuffFreeze, DebuffFrostbite, DebuffParalysis, DebuffMagneticField, DebuffStun,
                DebuffVulnerability, DebuffRepel, DebuffCommonSlowDown, DebuffWeakness, DebuffPull, DebuffBackHome>();

}  // namespace

std::pmr::memory_resource& BuffComp::Memory() { return Immortal<BuffMemory>(); }

BuffBase* BuffComp::TryAddBuff(BuffArgs record, TryAddBuffParams params) {
    const BuffID buffID = record.buffID();
    // The monster is checked first because Admits has side effects and must run only for a real
    // attempt.
    if (!mons || mons->IsGone() || (BuffHelper::IsDebuff(buffID) && !Admits(buffID, params))) return nullptr;
    BuffBase* buff = Find(buffID);
    if (!buff) buff = Create(buffID);
    // OnInit also clears isOver, so a buff that has run out but awaits removal lives on when it is
    // applied again.
    if (buff) buff->OnInit(record, params.sourcePlayer);
    return buff;
}

// Not a mere query: it reports the attempt to the alarm flash and the control immunity, so call it
// once for each application.
bool BuffComp::Admits(BuffID debuff, const TryAddBuffParams& params) const {
    auto* flash = curBuffAlarmFlash();
    if (flash) flash->CheckPosChange(debuff);
    if (auto* control = curBuffAddImmuneControl(); control && BuffHelper::IsControlDebuff(debuff)) {
        control->AddImmuneControlVal(debuff, params);
        // Read after the value is added, so a debuff that switches the immunity on is itself
        // refused.
        if (control->isActive) return false;
    }
    const auto* immune = curBuffImmuneDebuff();
    // isIgnoreImmune skips this check alone; shield, rage, return home and flash still refuse the
    // debuff.
    if (immune && !params.isIgnoreImmune && immune->IsImmune(debuff)) return false;
    const auto* shield = curBuffShield();
    if (shield && shield->IsCanProtect()) return false;
    return !isRageActive && !curDebuffBackHome() && !(flash && flash->isActive);
}

/// Null when a listener has killed the monster over it.
BuffBase* BuffComp::Create(BuffID buffID) {
    const int index = BuffHelper::IndexOf(buffID);
    std::shared_ptr<BuffBase> buff = _buffRegisterDict[index]();
    buff->Attach(buffID, *mons);
    buffDict[index] = buff.get();
    buffList.push_back(std::move(buff));
    MonsterMgr::OnMonsAddBuff(*mons, buffID);
    // Looked up again because a listener may have ended the buff, and a pointer kept from before
    // would then dangle.
    return buffDict[index];
}

void BuffComp::RemoveBuff(BuffID buffID) {
    BuffBase* buff = Find(buffID);
    if (!buff) return;
    // Must come before the erase, which may drop the last owner of the buff.
    buff->OnDestroy();
    buffDict[BuffHelper::IndexOf(buffID)] = nullptr;
    std::erase_if(buffList, [buff](const auto& held) { return held.get() == buff; });
    // Told last, once the kind is gone; a listener that throws is logged by the signal, and the removal stands.
    MonsterMgr::OnMonsRemoveBuff(*mons, buffID);
}

// Runs backwards so that a removal shifts only entries already visited: with A, B, C, removing B
// at 1 moves C there, and A at 0 comes next. Buffs added during the pass wait for the next one.
void BuffComp::OnUpdate() {
    // A tick that kills the monster empties the list.
    for (auto i = std::ssize(buffList) - 1; i >= 0 && i < std::ssize(buffList); --i) {
        // This copy keeps the buff alive if its own step gets it removed.
        const std::shared_ptr<BuffBase> buff = buffList[i];
        if (buff->isOver) {
            RemoveBuff(buff->buffID);
        } else {
            // The effect follows after the kind's own step, which may move the monster (a forced return home).
            buff->OnUpdate();
            // Does nothing if the step has destroyed the buff, as its mons is then null.
            buff->SetEffectFollowMonsPos();
        }
    }
}

// With mons null from the start, a listener cannot add buffs during the teardown. A second call
// finds an empty list and never touches the null owner.
void BuffComp::OnDestroy() {
    Monster* owner = std::exchange(mons, nullptr);
    // The kinds are forgotten before the walk, so that no listener of a removal reaches a buff being torn down. A
    // listener that throws is logged by the signal, and the walk goes on.
    buffDict = {};
    isRageActive = isIceBlockActive = false;
    for (const auto& buff : std::exchange(buffList, {})) {
        MonsterMgr::OnMonsRemoveBuff(*owner, buff->buffID);
        buff->OnDestroy();
    }
}

float BuffComp::GetHardControlMaxTime() const {
    const auto remaining = [](const auto* debuff) { return debuff ? debuff->GetMaxRemainTime() : 0.f; };
    return std::max({remaining(curDebuffParalysis()), remaining(curDebuffFreeze()), remaining(curDebuffStun())});
}

// These getters give null while the kind is not in place. The pointer does not own the buff, so
// fetch it anew rather than keep it across a call that may remove buffs.
BuffResistDebuff* BuffComp::curBuffResistDebuff() const { return Get<BuffResistDebuff>(); }
BuffImmuneDebuff* BuffComp::curBuffImmuneDebuff() const { return Get<BuffImmuneDebuff>(); }
BuffShield* BuffComp::curBuffShield() const { return Get<BuffShield>(); }
DebuffBackHome* BuffComp::curDebuffBackHome() const { return Get<DebuffBackHome>(); }
DebuffVulnerability* BuffComp::curDebuffVulnerability() const { return Get<DebuffVulnerability>(); }
BuffResist* BuffComp::curBuffResist() const { return Get<BuffResist>(); }
BuffDoubleEdgedDmge* BuffComp::curBuffDoubleEdgedDmge() const { return Get<BuffDoubleEdgedDmge>(); }
DebuffParalysis* BuffComp::curDebuffParalysis() const { return Get<DebuffParalysis>(); }
BuffAlarmFlash* BuffComp::curBuffAlarmFlash() const { return Get<BuffAlarmFlash>(); }
BuffAddImmuneControl* BuffComp::curBuffAddImmuneControl() const { return Get<BuffAddImmuneControl>(); }
DebuffStun* BuffComp::curDebuffStun() const { return Get<DebuffStun>(); }
DebuffRepel* BuffComp::curDebuffRepel() const { return Get<DebuffRepel>(); }
DebuffPull* BuffComp::curDebuffPull() const { return Get<DebuffPull>(); }
DebuffWeakness* BuffComp::curDebuffWeakness() const { return Get<DebuffWeakness>(); }
BuffAvoid* BuffComp::curBuffAvoid() const { return Get<BuffAvoid>(); }
BuffEnergyShield* BuffComp::curBuffEnergyShield() const { return Get<BuffEnergyShield>(); }
BuffLayerReduceDmge* BuffComp::curBuffLayerReduceDmge() const { return Get<BuffLayerReduceDmge>(); }
DebuffIgnite* BuffComp::curDebuffIgnite() const { return Get<DebuffIgnite>(); }
DebuffFreeze* BuffComp::curDebuffFreeze() const { return Get<DebuffFreeze>(); }
BuffIntercept* BuffComp::curBuffIntercept() const { return Get<BuffIntercept>(); }
BuffDmgeDecrease* BuffComp::curBuffDmgeDecrease() const { return Get<BuffDmgeDecrease>(); }
BuffDmgeAbsorbReover* BuffComp::curBuffDmgeAbsorbReover() const { return Get<BuffDmgeAbsorbReover>(); }

}  // namespace wk
