#pragma once

#include <optional>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

// Overlaps in the x-y plane. Nothing is simulated.
namespace wk {

/// A box that moves and scales with its node.
class BoxShape2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
};

/// An axis-aligned box that queries and triggers find while it is enabled.
class BoxCollider2D final : public BoxShape2D {
public:
    /// Where it is in the world right now.
    Rect Bounds() const;
    /// The instance id of its node.
    int InstanceId() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    /// Changes whenever it is enabled, so that a pooled object is a stranger to old contacts.
    uint64_t presence_ = 0;
};

/// A box that turns with its node and reports each collider it enters, once a contact and nearest first.
/// It is swept from its last position, so speed does not let it pass through. Silent at time scale 0.
class BoxTrigger2D final : public BoxShape2D {
public:
    void OnEnable() override;
    void OnDisable() override;
    /// After a jump: the way to the new position is not swept.
    void Teleported() { lastCenter_.reset(); }

    Signal<BoxCollider2D&> onEnter;
    uint32_t layerMask = ~0u;

private:
    friend class PhysicsWorld;

    uint64_t presence_ = 0;
    std::optional<Vec2> lastCenter_;
    std::vector<uint64_t> touching_;
};

/// Each query replaces the contents of `found`, whose pointers are good until the end of the frame.
/// Queries see colliders where they stood at the frame's first query, or at the first one since they were enabled.
class Physics2D {
public:
    using Found = std::vector<BoxCollider2D*>;

    static void OverlapCircle(Vec2 center, float radius, uint32_t layerMask, Found& found);
    /// A box centred on `center` and turned counter-clockwise.
    static void OverlapBox(Vec2 center, Vec2 size, float degrees, uint32_t layerMask, Found& found);
    static void OverlapArea(Vec2 corner, Vec2 oppositeCorner, uint32_t layerMask, Found& found);
    static void OverlapPoint(Vec2 point, uint32_t layerMask, Found& found);

    /// Makes the next query read every collider's position again.
    static void SyncTransforms();
};

}  // namespace wk
