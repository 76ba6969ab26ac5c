#include "battle/actors/battle_prop.h"

#include "battle/battle_events.h"

namespace wk {

void BattleProp::OnEnable() {
    EventDispatcher::Add(kOverGame, {this, &BattleProp::OnRecycle});
    EventDispatcher::Add(kOverGameNotNormal, {this, &BattleProp::OnRecycle});
}

void BattleProp::OnDisable() {
    EventDispatcher::RemoveOwner(kOverGame, this);
    EventDispatcher::RemoveOwner(kOverGameNotNormal, this);
}

}  // namespace wk
