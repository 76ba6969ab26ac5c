#pragma once

#include "battle/battle_fwd.h"
#include "engine/scene/component.h"

namespace wk {

/// Leads from a collider on the same node back to its monster. Nothing else is struck through a collider, so there is
/// no `DamageableBase` above it.
class DamageableMonster final : public Component {
public:
    /// Set while the body belongs to a monster.
    Monster* monster = nullptr;
};

}  // namespace wk
