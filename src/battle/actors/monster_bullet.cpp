#include "battle/actors/monster_bullet.h"

#include <algorithm>

#include "battle/actors/map_obj.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "core/effect/effect_sorting.h"
#include "core/res/res_helper.h"
#include "core/util/time_utils.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

/// The bullet's own asset, its `path`.
constexpr char kPath[] = "Assets/GameAssets/Prefabs/Items/Monster/MonsterBullet.prefab";

}  // namespace

WK_TEMPLATE_COMPONENT(MonsterBullet);

Task<> MonsterBullet::Launch(AssetPath effectPath, float duration, Vec3 startPos, Ref<MapObj> map) {
    const Ref<Node> bullet = co_await ResHelper::LoadGameObjectAsync(kPath, {});
    MonsterBulletCallBack(bullet, std::move(effectPath), duration, startPos, std::move(map));
}

void MonsterBullet::MonsterBulletCallBack(const Ref<Node>& bullet, AssetPath effectPath, float duration, Vec3 startPos,
                                          Ref<MapObj> map) {
    // A load that failed, a wall that went with its battle, or a battle that ended while the bullet loaded (its
    // game-over recycle has passed) leaves nothing to fly.
    if (bullet && map && !BattleRound::isOver) {
        bullet->Get<MonsterBullet>()->OnInit(std::move(effectPath), duration, startPos, map);
    } else {
        PooledInstance::GiveBack(kPath, bullet);
    }
}

Task<> MonsterBullet::OnInit(AssetPath effectPath, float duration, Vec3 startPos, Ref<MapObj> map) {
    mapObj = std::move(map);
    GetNode()->SetPosition(startPos);
    _duration = _time = duration;
    _timer = 0;
    _startPos = startPos;
    _endPos = {startPos.x, mapObj->hitPosY, 0};

    if (!co_await _effectObj.Load(std::move(effectPath), GetNode())) co_return;
    _effectObj->SetLocalPosition(Vec3(0));
    _effectObj->SetLocalEulerAngles({0, 0, 180});
    FixSortLayer(_effectObj.Get());
}

void MonsterBullet::FixSortLayer(const Ref<Node>& visual) const {
    // A wall that went with its battle leaves the visual as it is.
    if (BattleMain::curBattleMode != BattleMode::Arena || !mapObj) return;
    Utils::SetBattleEffectOrderLayer(visual, BattleRound::GetOrderLayer(mapObj->uid));
}

void MonsterBullet::Update() {
    _duration -= TimeUtils::deltaTime;
    _timer += TimeUtils::deltaTime;
    if (_duration <= 0) {
        OnRecycle();
    } else {
        GetNode()->SetPosition(Lerp(_startPos, _endPos, std::clamp(_timer / _time, 0.0f, 1.0f)));
    }
}

void MonsterBullet::OnRecycle() {
    _effectObj.Release();
    PooledInstance::GiveBack(kPath, GetNode());
}

}  // namespace wk
