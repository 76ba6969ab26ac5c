#include "core/components/scroll_view_nevigation.h"

#include "engine/ui/scroll_rect.h"

namespace wk {
namespace {

constexpr float kGlideSeconds = 0.8f;

/// The rectangle's centre in `space`: the `ConvertLocalPosToWorldPos` step, taken on into the scroll view's space.
/// The pivot offset is taken in the item's own space, not its parent's, so a scaled or rotated item is centred where
/// it is drawn rather than where it would stand unscaled.
Vec2 CentreIn(const Node& space, const RectTransform& rect) {
    return space.InverseTransformPoint(rect.GetNode()->TransformPoint(Vec3(rect.GetRect().Center(), 0)));
}

}  // namespace

void ScrollViewNevigation::Nevigate(const RectTransform& item) {
    const Ref<ScrollRect> scroll = scrollRect ? scrollRect : GetNode()->Get<ScrollRect>();
    // A list filled this frame has not been laid out yet; its item and content sizes must be final before measuring.
    scroll->content->RebuildLayout();
    const Vec2 offset = CentreIn(*scroll->GetNode(), *scroll->viewport) - CentreIn(*scroll->GetNode(), item);
    const Vec2 range = scroll->content->Size() - scroll->viewport->Size();
    const Vec2 from = scroll->NormalizedPosition();

    const auto glide = [=](float progress) {
        for (const Axis axis : {Axis::X, Axis::Y}) {
            // Content no larger than its viewport cannot scroll, and dividing by its range would give no number.
            if (Along(range, axis) <= 0) continue;
            const float target = Clamp01(Along(from, axis) - Along(offset, axis) / Along(range, axis));
            scroll->SetNormalizedPosition(Lerp(Along(from, axis), target, progress), axis);
        }
    };
    scrollTween_ = Tween::Progress(kGlideSeconds, glide).SetTarget(scroll);
}

void ScrollViewNevigation::Relink(const CloneMap& clones) {
    clones.Apply(scrollRect);
    scrollTween_ = {};
}

}  // namespace wk
