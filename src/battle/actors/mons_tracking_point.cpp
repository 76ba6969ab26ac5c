/*
 * Keeps one pooled crosshair on the tapped monster: the tap event stores an id, and each late
 * update looks that monster up again, so no pointer to it outlives the frame.
 */
#include "battle/actors/mons_tracking_point.h"

#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "engine/base/immortal.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr char kPath[] = "Assets/GameAssets/Prefabs/Items/Monster/MonsTrackingPoint.prefab";

struct Marker : PooledInstance {};

}  // namespace

WK_TEMPLATE_COMPONENT(MonsTrackingPoint);

Task<> MonsTrackingPoint::Create() {
    Marker& marker = Immortal<Marker>();
    // A failed load leaves `instance` null, so a later call tries again.
    if (!instance && co_await marker.Load(kPath, {}, false)) instance = marker->Get<MonsTrackingPoint>();
}

void MonsTrackingPoint::Dismiss() {
    instance = nullptr;
    Immortal<Marker>().Release();
}

void MonsTrackingPoint::OnCreate() {
    EventDispatcher::Add(kBattleMonsTrackingPoint, {this, &MonsTrackingPoint::OnBattleMonsTrackingPoint});
}

// `isTracking` still describes the previous target until the next `LateUpdate`.
void MonsTrackingPoint::OnBattleMonsTrackingPoint(int monsInstanceId) { curTrackingMonsIntanceId = monsInstanceId; }

// `instance` needs no clearing here: the handle reads as none once its marker is destroyed.
void MonsTrackingPoint::OnDestroy() { EventDispatcher::RemoveOwner(kBattleMonsTrackingPoint, this); }

void MonsTrackingPoint::LateUpdate() {
    const MonsterPtr mons = MonsterMgr::GetMonster(curTrackingMonsIntanceId);
    // An id that finds no monster, or one that is gone, hides the crosshair but stays stored until
    // another tap replaces it.
    isTracking = mons && !mons->IsGone();
    GetNode()->Get<SpriteRenderer>()->SetEnabled(isTracking);  // The marker's `_spriteRenderer`.
    if (isTracking) GetNode()->SetPosition({mons->pos.x, mons->pos.y, 0});
}

}  // namespace wk
