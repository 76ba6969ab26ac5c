#pragma once

#include "battle/battle_fwd.h"
#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

class BoxCollider2D;
class BoxTrigger2D;

/// Tells a flying skill item of each monster that its box runs into. Silent while the monster grid is in use.
class SkillItemTrigger final : public Component {
public:
    void OnCreate() override;
    void SetColSizeAndOffset(Vec2 size, Vec2 offset);

    /// (trigger, monster, contact point). The item sets it when it takes the pooled node, and clears it again; it is
    /// all that ties the trigger to its item, so no `itembase` is kept.
    Delegate<SkillItemTrigger&, Monster&, Vec2> triggerAct;
    /// The contact point, relative to the node.
    Vec2 triggerOffsetPoint{0, 0};
    /// Added to the node if its template has none.
    Ref<BoxTrigger2D> boxCol2D;

private:
    void OnContact(BoxCollider2D& collider);
};

}  // namespace wk
