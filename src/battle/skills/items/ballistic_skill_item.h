#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

#include "battle/skills/items/skill_item_base.h"

namespace wk {

class BallisticSkillItem;
class SkillItemTrigger;

/// As it stands: it hits whatever it touches, with conditions and debuffs. A handler is made for one item, so its
/// hooks are not handed the item: `curSkillItem` is it. The set-up, start, update and end hooks are those that every
/// kind's handler shares, so the two hooks of a contact come after `OnDestroy` in the virtual table.
class BallisticSkillItemHandlerBase : public SkillItemHandlerBase {
public:
    /// False lets the item fly through at no cost. It may add to the hit. The base counts the item's trigger, which
    /// handlers that replace it do not.
    virtual bool OnTrigger(Monster& mons, MonsHitData& hit);
    /// Also after a kill. The item's `pierceCount` does not yet count this hit. The contact comes as a point at z 0,
    /// where the hit effects that handlers play there stand.
    virtual void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3 contact);
    /// Whether the item plays `hitFx` on a monster that survives: false for the focus laser's burst (108001), which
    /// flashes its hits itself.
    virtual bool ShowsHitFx() const { return true; }

    BallisticSkillItem* curSkillItem = nullptr;

protected:
    /// Whether it is the monster that the record names: its target, or the one it came out of.
    bool IsLocked(const Monster& mons) const;
    /// Whether the item still has all its pierce.
    bool IsFirstHit() const;
};

/// An item that flies straight and hits what it touches, until its pierce is spent or it leaves the map.
class BallisticSkillItem final : public SkillItemBase {
public:
    /// The spawn position that `OnInit` would take: an item is made for one use, so it is given at construction.
    explicit BallisticSkillItem(Vec3 pos) : SkillItemBase(SkillItemType::BallisticSkillItem), initPos(pos) {}

    /// One frame of flight, inside the owner's map, which the frame's step has looked up.
    void DoMove(const MapObj& map);
    /// One contact of the item's trigger.
    void OnTriggerMonster(SkillItemTrigger& trigger, Monster& mons, Vec2 point);

    // Public, so without the leading underscore of `_orientation`, `_moveSpeed`, `_pierceCount`, `_colSize`,
    // `_colOffset` and `_initPos`.
    Vec2 orientation{0, 1};
    float moveSpeed = 0;
    /// The hits that are left.
    int pierceCount = 0;
    /// Whether it spends its record's `catapultCount` to come back off the edges of the field. Only the gun's bullets
    /// do: its handler sets it.
    bool isCanBounce = false;
    /// Of the trigger, before `scale`.
    Vec2 colSize{1, 1};
    Vec2 colOffset{0, 0};
    Vec3 initPos;

private:
    const char* LogicObjPath() const override;
    std::unique_ptr<SkillItemHandlerBase> SetUp() override;
    void Place() override;
    void Step(bool isStarting) override;
    void TearDown() override;

    void Bounce(Vec2 from, Vec2 to, const MapObj& map);
    bool HasLeft(const MapObj& map) const;

    Ref<SkillItemTrigger> _trigger;
    /// Room for the few hits that a bullet usually makes, so that it allocates none; more go to the heap.
    std::array<std::byte, 64> _triggerRoom;
    std::pmr::monotonic_buffer_resource _triggerMemory{_triggerRoom.data(), _triggerRoom.size()};
    /// The monsters hit since the last bounce.
    std::pmr::vector<int> _triggerSet{&_triggerMemory};
    BallisticSkillItemHandlerBase* _curHandler = nullptr;
};

}  // namespace wk
