#pragma once

#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"

namespace wk {

/// Hears taps on the links of its node's text. A link's id is a type and a value, parted by "|".
class TextLinkHelper : public Widget, public ClickHandler {
public:
    /// The link is looked up at the event's own position, so no `uiCamera` is kept.
    void OnPointerClick(const PointerEvent& event) override;
    /// Hands a tapped link's parts to `callback`, or logs them when there is none.
    void OnClick(const std::vector<std::string>& parts);

    /// Given the parts of the id.
    Delegate<const std::vector<std::string>&> callback;
};

}  // namespace wk
