#include "battle/buffs/buff_comp.h"

#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/buffs/control_debuffs.h"
#include "battle/buffs/defensive_buffs.h"
#include "battle/buffs/triggered_buffs.h"
#include "battle/buffs/weakening_debuffs.h"

namespace wk {
namespace {

using Factory = std::shared_ptr<BuffBase> (*)();

template <class... Kinds>
constexpr auto FactoriesOf() {
    static_assert(sizeof...(Kinds) == BuffHelper::kKinds);
    std::array<Factory, BuffHelper::kKinds> factories{};
    ((factories[BuffHelper::IndexOf(Kinds::kBuffID)] = []() -> std::shared_ptr<BuffBase> {
         return std::make_shared<Kinds>();
     }),
     ...);
    return factories;
}

constexpr auto kFactories =
    FactoriesOf<BuffResist, BuffSnap, BuffImmuneDebuff, BuffHpReply, BuffIntercept, BuffAvoid, BuffRage, BuffShield,
                BuffResistDebuff, BuffDeathSplit, BuffEnergyShield, BuffHatch, BuffLayerReduceDmge, BuffIceBlock,
                BuffBeDmgeSpawnMons, BuffBeDmgeSpawnShield, BuffRampage, BuffFast, BuffBeDmgeReplyHp, BuffDmgeDecrease,
                BuffDmgeAbsorbReover, BuffIgnoreByHero, BuffDoubleEdgedDmge, BuffAlarmFlash, BuffAddImmuneControl,
                DebuffIgnite, DebuffFreeze, DebuffFrostbite, DebuffParalysis, DebuffMagneticField, DebuffStun,
                DebuffVulnerability, DebuffRepel, DebuffCommonSlowDown, DebuffWeakness, DebuffPull, DebuffBackHome>();

}  // namespace

BuffBase* BuffComp::TryAddBuff(BuffArgs record, TryAddBuffParams params) {
    const BuffID buffID = record.buffID();
    if (!mons_ || mons_->IsGone() || (BuffHelper::IsDebuff(buffID) && !Admits(buffID, params))) return nullptr;
    BuffBase* buff = Find(buffID);
    if (!buff) buff = Create(buffID);
    if (buff) buff->OnInit(record, params.sourcePlayer);
    return buff;
}

bool BuffComp::Admits(BuffID debuff, const TryAddBuffParams& params) const {
    auto* flash = Get<BuffAlarmFlash>();
    if (flash) flash->CheckPosChange(debuff);
    if (auto* control = Get<BuffAddImmuneControl>(); control && BuffHelper::IsControlDebuff(debuff)) {
        control->AddImmuneControlVal(debuff, params);
        if (control->isActive) return false;
    }
    const auto* immune = Get<BuffImmuneDebuff>();
    if (immune && !params.isIgnoreImmune && immune->IsImmune(debuff)) return false;
    const auto* shield = Get<BuffShield>();
    if (shield && shield->IsCanProtect()) return false;
    return !isRageActive && !IsHaveBuff(BuffID::BackHome) && !(flash && flash->isActive);
}

/// Null when a listener has killed the monster over it.
BuffBase* BuffComp::Create(BuffID buffID) {
    const int index = BuffHelper::IndexOf(buffID);
    std::shared_ptr<BuffBase> buff = kFactories[index]();
    buff->Attach(buffID, *mons_);
    byKind_[index] = buff.get();
    buffList_.push_back(std::move(buff));
    MonsterMgr::OnMonsAddBuff(*mons_, buffID);
    return byKind_[index];
}

void BuffComp::RemoveBuff(BuffID buffID) {
    BuffBase* buff = Find(buffID);
    if (!buff) return;
    buff->OnDestroy();
    byKind_[BuffHelper::IndexOf(buffID)] = nullptr;
    std::erase_if(buffList_, [buff](const auto& held) { return held.get() == buff; });
    MonsterMgr::OnMonsRemoveBuff(*mons_, buffID);
}

void BuffComp::OnUpdate() {
    // A tick that kills the monster empties the list.
    for (auto i = std::ssize(buffList_) - 1; i >= 0 && i < std::ssize(buffList_); --i) {
        const std::shared_ptr<BuffBase> buff = buffList_[i];
        if (buff->isOver) {
            RemoveBuff(buff->buffID);
        } else {
            buff->OnUpdate();
            buff->SetEffectFollowMonsPos();
        }
    }
}

void BuffComp::OnDestroy() {
    Monster* owner = std::exchange(mons_, nullptr);
    byKind_ = {};
    isRageActive = isIceBlockActive = false;
    for (const auto& buff : std::exchange(buffList_, {})) {
        MonsterMgr::OnMonsRemoveBuff(*owner, buff->buffID);
        buff->OnDestroy();
    }
}

float BuffComp::GetHardControlMaxTime() const {
    const auto remaining = [](const auto* debuff) { return debuff ? debuff->GetMaxRemainTime() : 0.f; };
    return std::max({remaining(Get<DebuffParalysis>()), remaining(Get<DebuffFreeze>()), remaining(Get<DebuffStun>())});
}

}  // namespace wk
