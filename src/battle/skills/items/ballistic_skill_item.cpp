#include "battle/skills/items/ballistic_skill_item.h"

#include "battle/actors/map_obj.h"
#include "battle/actors/monster.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/level/level_mgr.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_item_trigger.h"
#include "core/effect/effect_item.h"
#include "core/sound/sound_manager.h"
#include "core/util/math_util.h"
#include "core/util/time_utils.h"
#include "engine/physics/physics_2d.h"

namespace wk {
namespace {

constexpr int kHitFxMs = 1000;
/// How far an item flies beyond the field.
constexpr float kMapMargin = 2;
/// Keeps a bouncing item from going to and fro on one line.
constexpr float kBounceJitter = 0.1f;

bool Crosses(float from, float to, float low, float high) {
    return low < from && from < high && (to <= low || to >= high);
}

}  // namespace

/// The hit's `skillBattleDelta` is the item's per-hit `_dmgeDelta`, which starts at the record's `dmgeDelta`.
bool BallisticSkillItemHandlerBase::OnTrigger(Monster& mons, MonsHitData& hit) {
    if (mons.IsGone()) return false;
    ++curSkillItem->curTriggerNum;
    hit.skillBattleDelta += BuffBonus(mons);
    hit.skillBattleDelta += ChanceBonus();
    return true;
}

// The two reports that only one skill each makes, the gun's first hit (40007) and the barrel's cast (40002), are in
// those skills' own handlers.
// A skill without a handler of its own still lands its record's debuffs, as every skill's own handler does.
void BallisticSkillItemHandlerBase::OnHitResult(const MonsHitResult& result, Monster& mons, Vec3) {
    ReportHit(mons);
    AddDebuffs(result, mons);
}

bool BallisticSkillItemHandlerBase::IsLocked(const Monster& mons) const {
    return mons.monsterInstanceId == curSkillItemData.lockMonsInsID;
}

bool BallisticSkillItemHandlerBase::IsFirstHit() const {
    return curSkillItem->pierceCount == curSkillItemData.pierceCount.Value();
}

const char* BallisticSkillItem::LogicObjPath() const {
    return "Assets/GameAssets/Prefabs/Items/SkillItems/SkillItem.prefab";
}

std::unique_ptr<SkillItemHandlerBase> BallisticSkillItem::SetUp() {
    const NewSkillItemData& record = newSkillItemData;
    _trigger = logicObj->Get<SkillItemTrigger>();
    // Off until the item is placed, lest it strike where the pool left its node.
    _trigger->boxCol2D->SetEnabled(false);
    // A record without a direction keeps the upward one, which is what the flight would make of it.
    if (Normalized(Vec2(record.moveOrientation)) != Vec2(0)) orientation = record.moveOrientation;
    moveSpeed = record.moveSpeed();
    pierceCount = record.pierceCount.Value();
    if (scale == 0) scale = 1;
    if (const auto& box = record.cfgItem->ColOffsetSize; !box.empty()) {
        colOffset = {box[0][0], box[0][1]};
        colSize = {box[1][0], box[1][1]};
    }
    auto handler = record.skillData->skillBase->NewBallisticHandler();
    handler->curSkillItem = this;
    _curHandler = handler.get();
    return handler;
}

void BallisticSkillItem::Place() {
    // Placed before its trigger is switched on, so that it touches nothing where the pool left it.
    logicObj->SetPosition(initPos);
    logicObj->SetRotation(MyUtils::RotateToTargetRot(Vec3(orientation, 0)));
    _trigger->SetColSizeAndOffset(colSize, colOffset);
    _trigger->triggerAct = {this, &BallisticSkillItem::OnTriggerMonster};
    _trigger->boxCol2D->SetEnabled(true);
}

void BallisticSkillItem::Step(bool isStarting) {
    if (isStarting) return;
    const MapObj* map = BattleRound::GetMapObj(GetOwnerPlayerUid());
    // Mends a crash: an owner without a map of its own, as in a battle being cleared away, has none.
    if (!map) return OnDestroy();
    DoMove(*map);
    Guarded([this] { _curHandler->OnUpdate(); });
    if (HasLeft(*map)) isOver = true;
}

void BallisticSkillItem::TearDown() {
    _curHandler = nullptr;
    _triggerSet.clear();
    if (!_trigger) return;
    _trigger->triggerAct = nullptr;
    _trigger->boxCol2D->SetEnabled(false);
}

// Takes the owner's map, which the frame's step has already looked up for the bounds.
void BallisticSkillItem::DoMove(const MapObj& map) {
    if (Normalized(orientation) == Vec2(0)) orientation = kUp;
    const float step = moveSpeed * TimeUtils::deltaTime;
    const Vec3 from = logicObj->Position();
    if (isCanBounce && newSkillItemData.catapultCount.Value() > 0) Bounce(from, Vec2(from) + orientation * step, map);
    logicObj->SetPosition(from + Vec3(orientation * step, 0));
    logicObj->SetRotation(MyUtils::RotateToTargetRot(Vec3(orientation, 0)));
}

void BallisticSkillItem::Bounce(Vec2 from, Vec2 to, const MapObj& map) {
    const bool offSide = Crosses(from.x, to.x, LevelMgr::minMapX, LevelMgr::maxMapX);
    const bool offEnd = Crosses(from.y, to.y, map.hitPosY, map.maxMapY);
    if (!offSide && !offEnd) return;
    const auto jitter = [] { return Random::Global().Range(-kBounceJitter, kBounceJitter); };
    if (offSide) orientation = {-orientation.x, orientation.y + jitter()};
    if (offEnd) orientation = {orientation.x + jitter(), -orientation.y};
    orientation = Normalized(orientation);
    newSkillItemData.catapultCount.AddDelta(-1);
    _triggerSet.clear();
}

bool BallisticSkillItem::HasLeft(const MapObj& map) const {
    const Vec3 pos = GetLogicObjPos();
    const bool isArena = BattleMain::curBattleMode == BattleMode::Arena;
    const float y = isArena ? pos.y : std::abs(pos.y);
    if (y <= map.hitPosY - kMapMargin || y >= map.maxMapY + kMapMargin) return true;
    if (std::abs(pos.x) >= LevelMgr::maxMapX + kMapMargin) return true;
    // The opponent's shots must not be seen to fly into the local player's half.
    return isArena && GetOwnerPlayerUid() != PlayerMgr::MainUid() && y <= map.GetNode()->Position().y + 1;
}

void BallisticSkillItem::OnTriggerMonster(SkillItemTrigger&, Monster& mons, Vec2 point) {
    if (isOver || isDestroy || pierceCount < 1 || mons.IsGone() || !mons.IsOnSideOf(GetOwnerPlayerUid())) return;
    if (std::ranges::count(_triggerSet, mons.monsterInstanceId) > 0) return;
    MonsHitData hit = NewHit();
    bool goesAhead = true;
    Guarded([&] { goesAhead = _curHandler->OnTrigger(mons, hit); });
    if (!goesAhead) return;

    const MonsHitResult result = Strike(mons, hit);
    if (result.isAvoid) return;
    if (result.isIntercept) isOver = true;
    if (!RecordHit(result, mons)) return;

    const NewSkillItemData& record = newSkillItemData;
    const Vec3 contact(point, 0);
    if (!mons.IsGone()) {
        if (record.hitAudio != 0) SoundManager::Instance().PlaySound(record.hitAudio);
        if (_curHandler->ShowsHitFx()) record.skillData->PlayBurstFx(record.hitFx, contact, kHitFxMs);
    }
    Guarded([&] { _curHandler->OnHitResult(result, mons, contact); });
    _triggerSet.push_back(mons.monsterInstanceId);
    if (--pierceCount < 1) isOver = true;
}

}  // namespace wk
