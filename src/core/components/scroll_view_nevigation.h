#pragma once

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace wk {

class RectTransform;
class ScrollRect;

/// Glides a scroll view until an item is in its middle, or as near as the content allows.
class ScrollViewNevigation : public Component {
public:
    void Nevigate(const RectTransform& item);

    void OnDestroy() override { scrollTween_.Kill(); }
    void Relink(const CloneMap& clones) override;

    /// When not set, the one on the same node. Its viewport and content are read from it at each glide, so there is
    /// nothing to look up when the component starts.
    Ref<ScrollRect> scrollRect;

private:
    Tween scrollTween_;
};

}  // namespace wk
