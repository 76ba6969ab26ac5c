#include "battle/actors/monster_effect.h"

#include "battle/actors/monster.h"
#include "config/tables/monster.h"

namespace wk {

void MonsterEffect::Show(const Monster& mons, const std::string& path, float scale) {
    if (!_effectObj.IsWanted() && !path.empty()) Load(&mons, path, scale);
}

Task<> MonsterEffect::Load(Ref<const Monster> mons, AssetPath path, float scale) {
    if (co_await _effectObj.Load(std::move(path))) OnLoadEffectObj(*mons, scale);
}

// Only a load that still stands gets here: the pooled instance has put back one that came after an unload or a newer
// load, so no path, object or load number is passed.
void MonsterEffect::OnLoadEffectObj(const Monster& mons, float scale) {
    MoveTo(mons);
    _effectObj->SetLocalScale(scale);
    mons.FixSortLayer(_effectObj.Get());
}

void MonsterEffect::Follow(const Monster& mons) {
    if (_effectObj && place != Place::Stays) MoveTo(mons);
}

void MonsterEffect::Hide() {
    if (_effectObj) _effectObj->SetLocalScale(1);
    _effectObj.Release();
}

void MonsterEffect::MoveTo(const Monster& mons) {
    Vec3 at = mons.pos;
    if (place != Place::InFront) at.z = mons.DrawDepth() - 0.5f;
    if (place == Place::OverHead) at.y += mons.monsterCfgItem->HeadOffset;
    _effectObj->SetPosition(at);
}

}  // namespace wk
