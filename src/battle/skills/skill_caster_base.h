#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>

#include "battle/skills/skill_data.h"
#include "engine/base/delegate.h"

namespace wk {

class AOESkillItem;
class BallisticSkillItem;
class QuickenSkillItem;

/// Updates each element and drops those that are destroyed; returns how many. An update may append, or empty the list.
template <class T>
int UpdateNewestFirst(std::vector<std::shared_ptr<T>>& list) {
    for (size_t i = list.size(); i-- > 0 && i < list.size();) {
        const std::shared_ptr<T> element = list[i];
        Guarded([&] { element->OnUpdate(); });
    }
    return static_cast<int>(std::erase_if(list, [](const auto& element) { return element->isDestroy; }));
}

/// Carries out one cast: it spawns the items, updates them, and ends when none is left or still to come.
/// Every way to spawn or to wait does its own counting, and nothing that waits outlives the caster.
class SkillCasterBase : public Object {
public:
    /// `isAutoCastSkill` is false, and there is no target, for a caster that `GetCaster` has made. The skill's data
    /// is no argument: `SkillBase::AddCaster` sets `skillData` before the call, and a caster is never reused.
    virtual void OnInit(Monster* target, bool isAutoCastSkill) {}
    virtual void OnUpdate();
    void Destroy();

    /// An item may hit, and spawn others, inside the call. Null once the caster is destroyed.
    Ref<AOESkillItem> SpawnArea(Vec3 pos, const NewSkillItemData& record);
    /// It flies along the record's `moveOrientation`.
    Ref<BallisticSkillItem> SpawnBallistic(Vec3 pos, const NewSkillItemData& record);
    Ref<QuickenSkillItem> SpawnQuicken(Monster& mons, const NewSkillItemData& record);

    /// The directions of `count` shots from the cast point, fanned out around `targetPos`. Each call has a list of
    /// its own, where casters of a kind would share a static `_tmpBulletOrientation`.
    std::vector<Vec2> SalvoOrientations(int count, float angle, Vec3 targetPos) const;
    /// One shot in each direction, each the `DoSpawnBullet` (or `DoSpawnSplitBullet`) of a salvo. Only the first makes
    /// a sound.
    void SpawnShots(Vec3 pos, NewSkillItemData record, const std::vector<Vec2>& directions);
    /// A fan of `count` shots from the cast point, at the skill's salvo angle. Nothing without a target.
    void SpawnSalvo(const MonsterPtr& target, int count, const NewSkillItemData& record);
    /// The record's `salvoShotCount` shots, spread as its `moveType` says, with the source as `lockMonsInsID`.
    void SpawnSplit(Vec3 pos, NewSkillItemData record, Vec3 heading, int sourceMonsInsID);
    /// The same, but aimed at any monsters left and right, be it the source itself.
    void SpawnAimedSplit(Vec3 pos, NewSkillItemData record, int sourceMonsInsID = 0);
    /// A row of shots from edge to edge at the height of the cast point, flying up. A single one takes the middle,
    /// where the even spacing would divide by zero.
    /// Each starts up to `scatter` ahead.
    void SpawnBarrage(int count, NewSkillItemData record, float scatter = 0);

    /// Runs `action` after so much battle time; 0 is the next frame. Its callback stops with the caster, so no
    /// `timerSet` is kept to remove the timers.
    void After(float delay, std::function<void()> action);
    /// Runs `shot(i)` at `delay + i * interval`.
    void Volley(int count, float interval, const std::function<void(int)>& shot, float delay = 0);
    /// As many shots as the skill's multishot, at its interval.
    void Volley(const std::function<void(int)>& shot);
    /// Spreads a rush of spawns over frames: one action of each `lane` runs a frame.
    void Enqueue(SkillItemID lane, std::function<void()> action);
    /// For a caster with a schedule of its own: it stays until each announced item is written off.
    void AddSkillItemTotalNum(int count = 1);
    void AddSkillItem(std::shared_ptr<SkillItemBase> item) { skillItemList.push_back(std::move(item)); }
    void WriteOff(int count = 1) { despawnSkillItemNum += count; }

    /// A leading elite or boss; else the last that this caster has not yet picked, or the first. Null for none.
    MonsterPtr FindMonsFromList(const MonsterList& candidates);
    /// The same among five random monsters in the range of `search`, or else of this skill.
    MonsterPtr FindSpreadTarget(const SkillData* search = nullptr);
    SkillItemBase* GetSkillItem(int instanceId) const;
    int CountLiveItems(SkillItemID id) const;

    /// In the order spawned.
    std::vector<std::shared_ptr<SkillItemBase>> skillItemList;

private:
    // Between the list and the flags, in the order the caster's state is laid down: only the caster's own spawns and
    // write-offs change the counts.
    int skillItemTotalNum = 0;
    int despawnSkillItemNum = 0;

public:
    bool isDestroy = false;
    bool isOver = false;
    std::shared_ptr<SkillData> skillData;

protected:
    /// The items are gone, and `{this, ...}` callbacks have stopped.
    virtual void OnDestroy() {}

    /// A copy of the skill's record; an empty one, which spawns nothing, when the skill has none.
    NewSkillItemData Record(SkillItemID id) const { return skillData->GetSkillItemData(id); }

private:
    template <class T, class Place>
    Ref<T> Spawn(Place&& place, const NewSkillItemData& record);

    std::map<SkillItemID, std::deque<std::function<void()>>> queues_;
    std::set<int> _beHitMonsSet;
};

}  // namespace wk
