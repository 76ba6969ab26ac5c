#include "battle/actors/monster_effect.h"

#include "battle/actors/monster.h"
#include "config/tables/monster.h"

namespace wk {

void MonsterEffect::Show(const Monster& mons, const std::string& path, float scale) {
    if (!instance_.IsWanted() && !path.empty()) Load(&mons, path, scale);
}

Task<> MonsterEffect::Load(Ref<const Monster> mons, std::string path, float scale) {
    if (!co_await instance_.Load(std::move(path))) co_return;
    MoveTo(*mons);
    instance_->SetLocalScale(scale);
    mons->FixSortLayer(instance_.Get());
}

void MonsterEffect::Follow(const Monster& mons) {
    if (instance_ && place != Place::Stays) MoveTo(mons);
}

void MonsterEffect::Hide() {
    if (instance_) instance_->SetLocalScale(1);
    instance_.Release();
}

void MonsterEffect::MoveTo(const Monster& mons) {
    Vec3 at = mons.pos;
    if (place != Place::InFront) at.z = mons.DrawDepth() - 0.5f;
    if (place == Place::OverHead) at.y += mons.monsterCfgItem->HeadOffset;
    instance_->SetPosition(at);
}

}  // namespace wk
