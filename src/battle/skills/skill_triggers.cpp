#include "battle/skills/skill_triggers.h"

#include "battle/actors/monster.h"
#include "battle/actors/player.h"
#include "battle/skills/catalog/brave_shoot_data.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_item_id.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"

namespace wk {
namespace {

using namespace Condition;
using Item = SkillItemID;

/// When a request counts as served: when the skill says so or is missing, or whenever the owner has the skill.
enum class Served { ByAnswer, IfHeld };

/// A cast that a condition may ask for. Any other request is dropped.
struct Route {
    int conditionId;
    SkillID skill;
    /// Empty for any item.
    std::optional<SkillItemID> item = {};
    Served served = Served::ByAnswer;
};

const Route kRoutes[] = {
    {kOnHit, SkillID::ChainLightning, Item::None},
    {kOnHit, SkillID::BraveShoot, {}, Served::IfHeld},
    {kOnHit, SkillID::Napalm, {}, Served::IfHeld},
    {kOnHit, SkillID::FrostShoot, {}, Served::IfHeld},
    {kOnHit, SkillID::FallingStone, {}, Served::IfHeld},
    {kOnHit, SkillID::Tornado, Item::TornadoAttackCountSplit},
    {kOnHit, SkillID::Grenade},
    {kOnHit, SkillID::Storm, Item::MultiStorm},
    {kOnHit, SkillID::Storm, Item::ElectricityStorm},
    {kOnHit, SkillID::BallLightning, Item::BallLightningAttackCountSplit},

    {kOnNewMonsterHit, SkillID::ChainLightning, {}, Served::IfHeld},
    {kOnNewMonsterHit, SkillID::PulseLaser},
    {kOnNewMonsterHit, SkillID::FrostNova, Item::FrostNovaFallingIceStone},
    {kOnNewMonsterHit, SkillID::Electromagnetic, {}, Served::IfHeld},

    {kOnCast, SkillID::Barrel, Item::BarrelBulletChat},
    {kOnCast, SkillID::FallingStone, Item::FallingStoneBurn},
    {kOnCast, SkillID::FrostNova, Item::FrostNovaFallingIceStone},
    {kOnCast, SkillID::Grenade, Item::GrenadeLowDistanceExplode},
    {kOnCast, SkillID::Thunderstrike, Item::ThunderstrikeCLCreat},

    {kOnFirstHit, SkillID::ChainLightning, Item::None},
    {kOnFirstHit, SkillID::Thunderstrike, Item::None},
    {kOnFirstHit, SkillID::Barrel},
    {kOnFirstHit, SkillID::PulseLaser},
    {kOnFirstHit, SkillID::Tornado},

    {kOnEmptyMagazine, SkillID::PulseLaser},
    {kOnEmptyMagazine, SkillID::Tornado},
};

bool Matches(const TriggerCounter& counter, SkillItemID id) {
    return SkillItemUtils::IsMatchSkillItemID(id, ItemAt(*counter.row, 2));
}

template <class F>
void CountMatching(std::vector<TriggerCounter>& counters, SkillItemID id, F action) {
    for (TriggerCounter& counter : counters) {
        if (Matches(counter, id)) counter.Count((*counter.row)[3], action);
    }
}

bool RollChance(const ConditionRow& row) { return row[6] >= Random::Global().Value(); }

/// The row's items from [7] on are the entry's set of item ids, read where they stand; [2] other than 1 gives none.
bool ListsItem(const ConditionRow& row, SkillItemID id) {
    if (row[2] != 1) return false;
    for (int i = 7; i < row.Count(); ++i) {
        if (SkillItemUtils::IsMatchSkillItemID(id, ItemAt(row, i))) return true;
    }
    return false;
}

/// The row itself remembers when it last fired.
bool CutCooldowns(ConditionRow& row) {
    const float now = TimeUtils::realtimeSinceStartup;
    if (now - row[6] < row[5]) return true;
    row[6] = now;
    EventDispatcher::Fire(kOnBattleCDSkillNeedReduceCD, row[4]);
    return true;
}

}  // namespace

void SkillData::BaseData::OnInit(SkillData& skillData) {
    _skillData = &skillData;
    _hitMonsMatchActList = CountersOf(kOnHit);
    _castSkillItemNumMatchActList = CountersOf(kOnCast);
    _castSkillItemReloadActList = CountersOf(kAmmoOnCast);
    _firstHitMonsMatchActList = CountersOf(kOnFirstHit);
    // The gun's refills (30010) follow the first-hit casts (40007) in a list of their own, run after them as the one
    // list would: their action is another.
    refillOnFirstHit_ = CountersOf(kRefillOnFirstHit);
    _firstHitMonsMatchAct02List = CountersOf(kCooldownOnFirstHit);
    for (const TriggerCounter& counter : CountersOf(kOnNewMonsterHit))
        _hitMonsIgnoreRepeatHitMatchActList.push_back({counter, {}});
}

void SkillData::BaseData::OnCastSkillItem(SkillItemID id) {
    CountMatching(_castSkillItemReloadActList, id, [this](const ConditionRow& row) {
        if (BraveShoot* gun = Gun()) gun->AddAmmo(Truncate(row[4]));
        return true;
    });
    CountMatching(_castSkillItemNumMatchActList, id, [this](const ConditionRow& row) { return CastRow(row); });
}

void SkillData::BaseData::OnHitMons(Monster& mons, SkillItemID id, SkillItemBase& item) {
    CountMatching(_hitMonsMatchActList, id, [&](const ConditionRow& row) { return CastRow(row, &mons, &item); });
}

void SkillData::BaseData::OnHitMonsNeedFilter(Monster& mons, SkillItemID id, int itemInstanceId) {
    for (FilteredCounter& counter : _hitMonsIgnoreRepeatHitMatchActList) {
        if (!Matches(counter, id)) continue;
        FilteredCounter::ItemHits& hits = counter.byItem[itemInstanceId];
        if (hits.fires >= Truncate((*counter.row)[6]) || !hits.monsters.insert(mons.monsterInstanceId).second) continue;
        counter.Count((*counter.row)[3], [&](const ConditionRow& row) {
            const bool isServed = CastRow(row, &mons);
            if (isServed) ++counter.byItem[itemInstanceId].fires;
            return isServed;
        });
    }
}

// No monster is passed: nothing that a first hit sets off asks which monster it was.
void SkillData::BaseData::OnFirstHitMons(SkillItemID id) {
    CountMatching(_firstHitMonsMatchActList, id,
                  [this](const ConditionRow& row) { return !RollChance(row) || CastRow(row); });
    CountMatching(refillOnFirstHit_, id, [this](const ConditionRow& row) {
        if (BraveShoot* gun = RollChance(row) ? Gun() : nullptr) gun->AddAmmo(gun->maxAmmo);
        return true;
    });
    for (TriggerCounter& counter : _firstHitMonsMatchAct02List) {
        if (ListsItem(*counter.row, id)) counter.Count((*counter.row)[3], CutCooldowns);
    }
}

void SkillData::BaseData::OnItemDestroyed(int itemInstanceId) {
    // An instance id is never given twice, so a destroyed item's entries could only grow the maps for the battle.
    for (FilteredCounter& counter : _hitMonsIgnoreRepeatHitMatchActList) counter.byItem.erase(itemInstanceId);
}

SkillData::BaseData::Counters SkillData::BaseData::CountersOf(int conditionId) const {
    Counters counters;
    for (ConditionRow& row : _skillData->Conditions(conditionId)) counters.push_back({&row});
    return counters;
}

bool SkillData::BaseData::Cast(SkillID target, const ConditionCast& cast) const {
    const auto* route = std::ranges::find_if(kRoutes, [&](const Route& r) {
        return r.conditionId == cast.conditionId && r.skill == target && (!r.item || r.item == cast.skillItemID);
    });
    if (route == std::end(kRoutes) || !IsAlive()) return true;

    if (cast.conditionId == kOnCast) {
        // These act on the skill that has the condition. It is the chain lightning that calls down the thunderstrike.
        const SkillID own = target == SkillID::Thunderstrike ? SkillID::ChainLightning : target;
        return own != _skillData->skillID || _skillData->skillBase->OnCastSkillItem(cast);
    }
    SkillBase* skill = _skillData->owner->skillComp->GetSkill(target);
    const bool answer = !skill || skill->OnCastSkillItem(cast);
    return route->served == Served::IfHeld ? skill != nullptr : answer;
}

bool SkillData::BaseData::CastRow(const ConditionRow& row, Monster* mons, SkillItemBase* source) const {
    return Cast(SkillAt(row, 4), {Truncate(row[0]), ItemAt(row, 5), row, mons, source});
}

SkillData::BraveShoot* SkillData::BaseData::Gun() const {
    const SkillBase* gun = IsAlive() ? _skillData->owner->skillComp->GetSkill(SkillID::BraveShoot) : nullptr;
    return gun ? gun->skillData->braveShoot.get() : nullptr;
}

}  // namespace wk
