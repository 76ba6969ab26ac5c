#include "battle/skills/skill_item_trigger.h"

#include "battle/actors/damageable.h"
#include "battle/actors/monster.h"
#include "battle/query/battle_helper.h"
#include "core/log/log.h"
#include "engine/physics/physics_2d.h"
#include "engine/template/registry.h"

namespace wk {

WK_TEMPLATE_COMPONENT(SkillItemTrigger, [](SkillItemTrigger& trigger, const Attributes& in) {
    in.Read("triggerOffsetPoint", trigger.triggerOffsetPoint);
});

// Set up whether or not the monster grid is in use, and silenced at each contact while it is: the grid is switched
// between battles, and a pooled node may serve the next one.
void SkillItemTrigger::OnCreate() {
    boxCol2D = GetNode()->GetOrAddComponent<BoxTrigger2D>();
    boxCol2D->layerMask = BattleHelper::kMonsterLayerMask;
    boxCol2D->onEnter.Add({this, &SkillItemTrigger::OnContact});
}

void SkillItemTrigger::SetColSizeAndOffset(Vec2 size, Vec2 offset) {
    boxCol2D->size = size;
    boxCol2D->offset = offset;
}

void SkillItemTrigger::OnContact(BoxCollider2D& collider) {
    if (BattleLogicArea::isOpen) return;
    // Found on the collider's node: the monster manager keeps no `monsterDamageCacheDic` to look a `mColInsId` up in,
    // so the warning marks a body that carries no monster at all. No static `_mons` list is kept beside it.
    const auto* damageable = collider.GetNode()->TryGet<DamageableMonster>();
    if (!damageable) Log::EditorLogWarning("{0}未找到 DamageableMonster组件", collider.GetNode()->InstanceId());
    // A body whose monster has been torn down is on its way back to the pool.
    if (!damageable || !damageable->monster || !triggerAct) return;
    // The hit may kill it.
    const MonsterPtr mons = Shared(damageable->monster);
    const Node& node = *GetNode();
    triggerAct(*this, *mons, node.Position() + node.Rotation() * Vec3(triggerOffsetPoint, 0));
}

}  // namespace wk
