#include "ui/controls/dragable.h"

#include "engine/scene/node.h"

namespace wk {
namespace {

constexpr float kMinSpeed = 0.1f;
constexpr float kMaxSpeed = 1.9f;

}  // namespace

void Dragable::Init(DragMode mode, float speed) {
    mode_ = mode;
    DragSpeed = Clamp(speed, kMinSpeed, kMaxSpeed);
}

void Dragable::OnDrag(const PointerEvent& event) {
    RectTransform& rect = GetRectTransform();
    const Vec2 travel = event.position - std::exchange(lastPos, event.position);
    // Moving and then pushing back lets a drag slide along an edge, where refusing the whole move (a `CheckDragLimit`
    // test) would stick it there.
    rect.SetAnchoredPosition(rect.AnchoredPosition() + travel * DragSpeed);
    ResetRtOffset();
}

void Dragable::ResetRtOffset() {
    RectTransform& rect = GetRectTransform();
    // Without a parent there are no limits to keep to.
    if (!rect.Parent()) return;
    const Vec2 position = GetNode()->LocalPosition();
    const Vec2 scale = GetNode()->LocalScale();
    // The moves that would bring its lower left corner, and its upper right one, onto the parent's.
    const Vec2 toMin = rect.Parent()->GetRect().min - (position + rect.GetRect().min * scale);
    const Vec2 toMax = rect.Parent()->GetRect().max - (position + rect.GetRect().max * scale);
    const Vec2 back = mode_ == DragMode::Obj ? glm::max(toMin, 0.0f) + glm::min(toMax, 0.0f)
                                             : glm::min(toMin, 0.0f) + glm::max(toMax, 0.0f);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + back);
}

}  // namespace wk
