/*
 * Checks easing curves by sampling them directly, and running tweens by stepping frames by hand
 * and reading the nodes they move. Expected positions follow from frame count times frame length,
 * so changing a duration or a step means working them out again.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>

#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

TEST(Tween, EveryEaseRunsFromZeroToOneWithoutJumps) {
    for (const Ease ease : EnumValues<Ease>()) {
        for (int i = 0; i < 1000; ++i) {
            // Neighbouring samples lie 0.001 apart, so a steep curve passes but a break above 0.05
            // fails.
            ASSERT_NEAR(ApplyEase(ease, i / 1000.0f), ApplyEase(ease, (i + 1) / 1000.0f), 0.05f) << EnumName(ease);
        }
    }
}

TEST(Tween, SequenceStepsStartWhereTheLastEndedAndLoop) {
    const auto node = Node::Create("Node");
    int calls = 0;
    const Tween sequence = Tween::Sequence()
                               .Append(Tween::LocalMoveAxis(node, 0, 4, 0.5f))
                               .AppendCallback([&] { ++calls; })
                               .Append(Tween::LocalMove(node, {4, 8, 0}, 0.5f).SetEase(Ease::Linear))
                               .SetLoops(2);
    const Task<> finished = sequence.Finished();
    // 0.75 s in: the first move ended at x = 4, and the second is halfway through its 0.5 s, so y
    // = 4.
    StepFrames(3, 0.25);
    EXPECT_EQ(node->LocalPosition(), Vec3(4, 4, 0));
    // Reaches 2 s, exactly two loops of 1 s, with one callback in each.
    StepFrames(5, 0.25);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->LocalPosition(), Vec3(4, 8, 0));
    EXPECT_TRUE(finished.IsCompleted());
}

TEST(Tween, KillStopsOrCompletesAndADeadTargetIsSilent) {
    LogCapture log;
    const auto stopped = Node::Create("Stopped"), completed = Node::Create("Completed"),
               doomed = Node::Create("Doomed");
    int completions = 0;
    for (const auto& node : {stopped, completed, doomed}) {
        Tween::Move(node, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    }
    StepFrames(1, 0.25);
    Tween::KillAll(stopped);
    Tween::KillAll(completed, true);
    doomed->Destroy();
    // Two more seconds outlast the 1 s moves, so a tween that survived its kill would show.
    StepFrames(8, 0.25);
    EXPECT_EQ(stopped->Position().x, 1);
    EXPECT_EQ(completed->Position().x, 4);
    // Only the kill that completes counts; it also jumps its node to x = 4.
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(Tween, OnlyUnscaledOnesRunWhilePausedAndShakesEndAtRest) {
    Time::SetTimeScale(0);
    const auto node = Node::Create("Node");
    const Tween scaled = Tween::Scale(node, 2, 0.1f);
    const Tween shake = Tween::ShakePosition(node, 0.5f, Vec3(1)).SetUnscaled();
    StepFrames(10);
    EXPECT_NE(node->LocalPosition(), Vec3(0));
    StepFrames(30);
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(node->LocalPosition(), Vec3(0));
}

}  // namespace
}  // namespace wk
