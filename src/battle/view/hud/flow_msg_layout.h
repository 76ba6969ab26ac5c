#pragma once

#include <optional>
#include <span>

#include "engine/base/math.h"

namespace wk {

/// Where a rising text goes: inside the field that the HUD leaves free, and clear of the lanes of the texts already
/// rising. A lane is all that a text covers from where it appears to where it fades, so texts whose lanes do not
/// overlap are never drawn over one another.
class FlowMsgLayout {
public:
    /// In the texts' space. Without one, a text may go anywhere.
    void SetField(std::optional<Rect> field) { field_ = field; }

    /// The lane of a text of `size` that would rise by `rise` from `pos`, moved into the field and off the `taken`
    /// lanes, or none when there is no room near `pos`.
    std::optional<Rect> Place(Vec2 pos, Vec2 size, float rise, std::span<const Rect> taken) const;

    /// Where the text of a lane starts.
    static Vec2 Start(const Rect& lane, Vec2 size);

private:
    Rect KeepInField(Rect lane) const;

    std::optional<Rect> field_;
};

}  // namespace wk
