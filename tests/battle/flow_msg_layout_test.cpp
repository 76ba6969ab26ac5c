/*
 * Checks that a text on its way up is given a lane, the rectangle it covers while it rises, inside
 * the field and clear of the lanes in use. The layout is given its field first, and Place then
 * answers with a lane or with nothing when none fits. The tests gather the taken lanes themselves
 * and pass them to each call.
 */
#include "battle/view/hud/flow_msg_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace wk {
namespace {

constexpr Vec2 kSize{1, 0.5f};
constexpr float kRise = 1;
const Rect kField{{-4, 0}, {4, 10}};

FlowMsgLayout InField() {
    FlowMsgLayout layout;
    layout.SetField(kField);
    return layout;
}

bool Inside(const Rect& lane) {
    return lane.min.x >= kField.min.x && lane.min.y >= kField.min.y && lane.max.x <= kField.max.x &&
           lane.max.y <= kField.max.y;
}

TEST(FlowMsgLayoutTest, KeepsEachLaneInsideTheField) {
    // Wanted past each edge and corner: under the title, beside the buttons, over the wall's bar.
    for (const Vec2& wanted : {Vec2{0, 12}, Vec2{-6, 5}, Vec2{6, 5}, Vec2{0, -3}, Vec2{9, 11}, Vec2{-9, -9}}) {
        const std::optional<Rect> lane = InField().Place(wanted, kSize, kRise, {});
        ASSERT_TRUE(lane) << wanted.x << " " << wanted.y;
        EXPECT_TRUE(Inside(*lane)) << wanted.x << " " << wanted.y;
        // A lane is as tall as the text and its rise together: 0.5 + 1 = 1.5.
        EXPECT_FLOAT_EQ(lane->Height(), kSize.y + kRise);
    }
    const Rect lane = *InField().Place({1, 5}, kSize, kRise, {});
    // With room to spare, the text starts exactly where it was wanted.
    EXPECT_EQ(FlowMsgLayout::Start(lane, kSize), Vec2(1, 5));
}

TEST(FlowMsgLayoutTest, MovesOffTheLanesOfTextsStillRising) {
    const FlowMsgLayout layout = InField();
    std::vector<Rect> taken;
    for (int i = 0; i < 6; ++i) {
        const std::optional<Rect> lane = layout.Place({0, 4}, kSize, kRise, taken);
        ASSERT_TRUE(lane) << i;
        EXPECT_TRUE(Inside(*lane));
        for (const Rect& other : taken) EXPECT_FALSE(other.Overlaps(*lane)) << i;
        taken.push_back(*lane);
    }
}

TEST(FlowMsgLayoutTest, DropsATextWithNoRoom) {
    FlowMsgLayout layout;
    // The field of 1.1 by 1.6 holds one lane of 1 by 1.5 but not a second, beside it or above it.
    layout.SetField(Rect{{0, 0}, {1.1f, 1.6f}});
    const Rect only = *layout.Place({0.5f, 0.5f}, kSize, kRise, {});
    EXPECT_FALSE(layout.Place({0.5f, 0.5f}, kSize, kRise, std::vector{only}));
    // A text wider than the field has no place in it.
    EXPECT_FALSE(layout.Place({0.5f, 0.5f}, {2, 0.5f}, kRise, {}));
}

TEST(FlowMsgLayoutTest, WithoutAFieldGoesWhereItIsWanted) {
    const Rect lane = *FlowMsgLayout().Place({30, -20}, kSize, kRise, {});
    EXPECT_EQ(FlowMsgLayout::Start(lane, kSize), Vec2(30, -20));
}

}  // namespace
}  // namespace wk
