#pragma once

#include "engine/base/delegate.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"

namespace wk {

/// A `Map` keeps covering its parent; an `Obj` stays inside it.
enum class DragMode { Map, Obj };

/// Moves its node with a drag, within limits. Its owner forwards the drag's events.
class Dragable : public Widget {
public:
    void Init(DragMode mode, float speed = 1);
    /// The anchors stay as they are, as the limits are measured in the parent's rectangle: none are kept
    /// (`lastAnchorMin`, `lastAnchorMax`) or stretched and put back (`SetRtAnchorSafe`).
    void OnBeginDrag(const PointerEvent& event) { lastPos = event.position; }
    void OnDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent&, const Action& onDone = {}) const { onDone(); }
    /// Pushes the node back within its limits.
    void ResetRtOffset();

private:
    DragMode mode_ = DragMode::Map;  // its `DragMode`; the node's own rectangle is its `rt`
    float DragSpeed = 1;
    Vec2 lastPos{0};
};

}  // namespace wk
