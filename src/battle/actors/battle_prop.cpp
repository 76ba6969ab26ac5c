/*
 * Ties a flying prop to both end-of-battle events while it is enabled, so that a disabled one
 * hears neither.
 */
#include "battle/actors/battle_prop.h"

#include "battle/battle_events.h"

namespace wk {

void BattleProp::OnEnable() {
    EventDispatcher::Add(kOverGame, {this, &BattleProp::OnOverGame});
    EventDispatcher::Add(kOverGameNotNormal, {this, &BattleProp::OnOverGame});
}

void BattleProp::OnDisable() {
    EventDispatcher::RemoveOwner(kOverGame, this);
    EventDispatcher::RemoveOwner(kOverGameNotNormal, this);
}

}  // namespace wk
