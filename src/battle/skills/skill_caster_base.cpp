#include "battle/skills/skill_caster_base.h"

#include <memory_resource>
#include <ranges>

#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/level/level_mgr.h"
#include "battle/query/battle_helper.h"
#include "battle/skills/items/aoe_skill_item.h"
#include "battle/skills/items/ballistic_skill_item.h"
#include "battle/skills/items/quicken_skill_item.h"
#include "core/timer_mgr.h"
#include "engine/base/immortal.h"
#include "engine/base/random.h"

namespace wk {
namespace {

constexpr int kSpreadCandidates = 5;

/// Only the memory of items is pooled, so each is a new object with nothing left over from an earlier use. It stands
/// for the `IncreasObjectPool`s `aoeSkilItemPools`, `ballisticSkillItemPools` and `quickenSkillItemPools`, whose
/// `Alloc` is the allocation in Spawn; no `bulletPools` are needed, as nothing spawns a `BulletSkillItem` (the record
/// of `stage`, `bulletLogicObj`, `bulletShowObj` and their `bulletLogicObjPath`, `bulletShowObjPath`,
/// `maxPierceCount`, `itemTrigger`, `isSubItem`, `isAdvancedItem` and `subItemSourceMonsInstacnceId`).
struct ItemMemory : std::pmr::unsynchronized_pool_resource {};

}  // namespace

void SkillCasterBase::OnUpdate() {
    if (isOver) Destroy();
    if (isDestroy) return;
    WriteOff(UpdateNewestFirst(skillItemList));
    for (auto& [lane, queue] : queues_) {
        if (queue.empty() || isDestroy) continue;
        const std::function<void()> action = std::move(queue.front());
        queue.pop_front();
        Guarded(action);
        WriteOff();
    }
    isOver = despawnSkillItemNum >= skillItemTotalNum;
}

// The skill and the caster itself end a cast through this; `OnDestroy` is what a caster adds, once its items are gone.
// Its counts are left as they stand: a destroyed caster is never used again, and its timers stop with it.
void SkillCasterBase::Destroy() {
    // The skill ends a caster that may have ended itself already; the second call finds nothing left to do.
    if (std::exchange(isDestroy, true)) return;
    MarkDead();
    const auto items = std::exchange(skillItemList, {});
    // An item already destroyed is passed by: its own OnDestroy returns at once.
    for (const auto& item : std::views::reverse(items)) item->OnDestroy();
    Guarded([this] { OnDestroy(); });
}

template <class T, class Place>
Ref<T> SkillCasterBase::Spawn(Place&& place, const NewSkillItemData& record) {
    // A destroyed caster spawns nothing more; an empty record means the skill lacks that item, so there is nothing to
    // cast.
    if (isDestroy || !record.cfgItem) return {};
    const auto item = std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(&Immortal<ItemMemory>()), place);
    AddSkillItemTotalNum();
    // Listed before its OnInit, which may spawn others: the list stays in spawn order and finds the item meanwhile.
    AddSkillItem(item);
    item->OnInit(record, Shared(this));
    return item;
}

Ref<AOESkillItem> SkillCasterBase::SpawnArea(Vec3 pos, const NewSkillItemData& record) {
    return Spawn<AOESkillItem>(pos, record);
}

Ref<BallisticSkillItem> SkillCasterBase::SpawnBallistic(Vec3 pos, const NewSkillItemData& record) {
    return Spawn<BallisticSkillItem>(pos, record);
}

Ref<QuickenSkillItem> SkillCasterBase::SpawnQuicken(Monster& mons, const NewSkillItemData& record) {
    return Spawn<QuickenSkillItem>(mons, record);
}

std::vector<Vec2> SkillCasterBase::SalvoOrientations(int count, float angle, Vec3 targetPos) const {
    std::vector<Vec2> directions;
    const Vec2 aim = Normalized(Vec2(targetPos - skillData->CastPoint()));
    BattleHelper::GetSalvoShotOrientations(count, angle, targetPos, aim, directions);
    return directions;
}

void SkillCasterBase::SpawnShots(Vec3 pos, NewSkillItemData record, const std::vector<Vec2>& directions) {
    for (const Vec2& direction : directions) {
        record.moveOrientation = Vec3(direction, 0);
        SpawnBallistic(pos, record);
        record.fireAudio = 0;
    }
}

void SkillCasterBase::SpawnSalvo(const MonsterPtr& target, int count, const NewSkillItemData& record) {
    if (!target) return;
    const auto angle = static_cast<float>(skillData->salvoShotAngle);
    SpawnShots(skillData->CastPoint(), record, SalvoOrientations(count, angle, target->planePos));
}

void SkillCasterBase::SpawnSplit(Vec3 pos, NewSkillItemData record, Vec3 heading, int sourceMonsInsID) {
    ScratchList<Vec2> directions;
    BattleHelper::GetSplitShootOrientations(record.salvoShotCount, pos, record.moveType, directions, heading,
                                            skillData->Uid(), sourceMonsInsID);
    directions.resize(Clamp(record.salvoShotCount, 0, static_cast<int>(directions.size())));
    record.lockMonsInsID = sourceMonsInsID;
    SpawnShots(pos, std::move(record), directions);
}

void SkillCasterBase::SpawnAimedSplit(Vec3 pos, NewSkillItemData record, int sourceMonsInsID) {
    ScratchList<Vec2> directions;
    BattleHelper::GetSplitShootOrientations(record.salvoShotCount, pos, BattleHelper::kAimedSplit, directions, kUp,
                                            skillData->Uid(), 0);
    record.lockMonsInsID = sourceMonsInsID;
    SpawnShots(pos, std::move(record), directions);
}

void SkillCasterBase::SpawnBarrage(int count, NewSkillItemData record, float scatter) {
    record.moveOrientation = kUp;
    Vec3 pos = skillData->CastPoint();
    for (int i = 0; i < count; ++i) {
        const float across = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
        pos.x = LevelMgr::minMapX + LevelMgr::mapWidth * across;
        SpawnBallistic(pos + kUp * (scatter > 0 ? Random::Global().Range(0.f, scatter) : 0), record);
    }
}

// The timer's callback is held as `{this, ...}` and stops with the caster: no `id` generation is kept for delayed
// spawns to compare.
void SkillCasterBase::After(float delay, std::function<void()> action) {
    AddSkillItemTotalNum();
    const auto run = [this, action = std::move(action)] {
        WriteOff();
        action();
    };
    TimerMgr::Add(delay, {this, run});
}

void SkillCasterBase::Volley(int count, float interval, const std::function<void(int)>& shot, float delay) {
    for (int i = 0; i < count; ++i) After(delay + interval * static_cast<float>(i), [shot, i] { shot(i); });
}

void SkillCasterBase::Volley(const std::function<void(int)>& shot) {
    Volley(skillData->multishotNum, skillData->multishotInterval, shot);
}

void SkillCasterBase::Enqueue(SkillItemID lane, std::function<void()> action) {
    AddSkillItemTotalNum();
    queues_[lane].push_back(std::move(action));
}

void SkillCasterBase::AddSkillItemTotalNum(int count) {
    skillItemTotalNum += count;
    isOver = false;
}

MonsterPtr SkillCasterBase::FindMonsFromList(const MonsterList& candidates) {
    if (candidates.empty()) return nullptr;
    MonsterPtr choice = candidates.front();
    if (choice->monsType > MonsterType::Common) return choice;
    for (const MonsterPtr& mons : candidates) {
        if (!_beHitMonsSet.contains(mons->monsterInstanceId)) choice = mons;
    }
    _beHitMonsSet.insert(choice->monsterInstanceId);
    return choice;
}

MonsterPtr SkillCasterBase::FindSpreadTarget(const SkillData* search) {
    // Each search has candidates of its own (no shared `_findMonsList`), which a search within it cannot spoil.
    ScratchList<MonsterPtr> candidates;
    MonsterMgr::FindInAttackRangeMons(search ? *search : *skillData, kSpreadCandidates, candidates);
    return FindMonsFromList(candidates);
}

SkillItemBase* SkillCasterBase::GetSkillItem(int instanceId) const {
    const auto found = std::ranges::find(skillItemList, instanceId, &SkillItemBase::instanceId);
    return found == skillItemList.end() || (*found)->isDestroy ? nullptr : found->get();
}

int SkillCasterBase::CountLiveItems(SkillItemID id) const {
    return static_cast<int>(std::ranges::count_if(skillItemList, [id](const auto& item) {
        return item->skillItemID == id && !item->isOver && !item->isDestroy;
    }));
}

}  // namespace wk
