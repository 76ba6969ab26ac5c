#include "battle/actors/monster_bullet.h"

#include "battle/actors/map_obj.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "core/effect/effect_sorting.h"
#include "core/res/res_helper.h"
#include "core/util/time_utils.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr char kPath[] = "Assets/GameAssets/Prefabs/Items/Monster/MonsterBullet.prefab";

}  // namespace

WK_TEMPLATE_COMPONENT(MonsterBullet);

Task<> MonsterBullet::Launch(AssetPath effectPath, float duration, Vec3 startPos, Ref<MapObj> map) {
    const Ref<Node> bullet = co_await ResHelper::LoadGameObjectAsync(kPath, {});
    MonsterBulletCallBack(bullet, std::move(effectPath), duration, startPos, std::move(map));
}

void MonsterBullet::MonsterBulletCallBack(const Ref<Node>& bullet, AssetPath effectPath, float duration, Vec3 startPos,
                                          Ref<MapObj> map) {
    if (bullet && map && !BattleRound::isOver) {
        bullet->Get<MonsterBullet>()->OnInit(std::move(effectPath), duration, startPos, map);
    } else {
        PooledInstance::GiveBack(kPath, bullet);
    }
}

Task<> MonsterBullet::OnInit(AssetPath effectPath, float duration, Vec3 startPos, Ref<MapObj> map) {
    startPos_ = startPos;
    endPos_ = {startPos.x, map->hitPosY, 0};
    time_ = duration;
    _timer = 0;
    GetNode()->SetPosition(startPos);

    const char* layer = BattleRound::GetOrderLayer(map->uid);
    if (!co_await effect_.Load(std::move(effectPath), GetNode())) co_return;
    effect_->SetLocalPosition(Vec3(0));
    effect_->SetLocalEulerAngles({0, 0, 180});
    if (BattleMain::curBattleMode == BattleMode::Arena) Utils::SetBattleEffectOrderLayer(effect_.Get(), layer);
}

void MonsterBullet::Update() {
    _timer += TimeUtils::deltaTime;
    if (_timer >= time_) {
        OnRecycle();
    } else {
        GetNode()->SetPosition(Lerp(startPos_, endPos_, _timer / time_));
    }
}

void MonsterBullet::OnRecycle() {
    effect_.Release();
    PooledInstance::GiveBack(kPath, GetNode());
}

}  // namespace wk
