#include "battle/view/hud/flow_msg_layout.h"

#include <algorithm>

namespace wk {
namespace {

/// Between two texts side by side, as a share of the text's size.
constexpr float kGap = 0.15f;

/// The moves tried in turn, in widths and lane heights: where it was, beside, above, below, then further out.
constexpr Vec2 kMoves[] = {{0, 0},  {1, 0},   {-1, 0}, {0, 1},  {1, 1}, {-1, 1}, {0, -1},
                           {1, -1}, {-1, -1}, {2, 0},  {-2, 0}, {0, 2}, {2, 1},  {-2, 1}};

Rect Lane(Vec2 start, Vec2 size, float rise) {
    return {{start.x - size.x / 2, start.y - size.y / 2}, {start.x + size.x / 2, start.y + rise + size.y / 2}};
}

}  // namespace

std::optional<Rect> FlowMsgLayout::Place(Vec2 pos, Vec2 size, float rise, std::span<const Rect> taken) const {
    const Rect wanted = KeepInField(Lane(pos, size, rise));
    const Vec2 step = wanted.Size() + size * kGap;
    for (const Vec2& move : kMoves) {
        Rect lane = KeepInField({wanted.min + move * step, wanted.max + move * step});
        if (field_ && (lane.Width() > field_->Width() || lane.Height() > field_->Height())) return std::nullopt;
        if (std::ranges::none_of(taken, [&lane](const Rect& other) { return other.Overlaps(lane); })) return lane;
    }
    return std::nullopt;
}

Vec2 FlowMsgLayout::Start(const Rect& lane, Vec2 size) { return {lane.Center().x, lane.min.y + size.y / 2}; }

Rect FlowMsgLayout::KeepInField(Rect lane) const {
    if (!field_) return lane;
    // Slides the lane back over whichever edge it crosses; a lane larger than the field keeps its bottom left corner
    // in.
    const Vec2 shift = glm::max(field_->min - lane.min, glm::min(field_->max - lane.max, Vec2(0)));
    return {lane.min + shift, lane.max + shift};
}

}  // namespace wk
