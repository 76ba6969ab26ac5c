/*
 * Checks how coroutine tasks resume, fail and unwind, and how assets and content paths are looked
 * up. Small coroutines leave marks in a trace when they pass their wait and when their frame is
 * destroyed, which tells a normal finish from an unwinding. Tests complete a wait by hand through
 * a TaskSource, or by stepping frames.
 */
#include <gmock/gmock.h>

#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_dir.h"
#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "engine/task/waits.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;

// Takes its task by value, so the coroutine's own frame keeps it for as long as it waits.
Task<int> Double(Task<int> input) { co_return 2 * co_await input; }

// The guard writes "left" however the coroutine ends, but "resumed" appears only when the wait
// came through. The trace is held by pointer and must outlive the task.
Task<> Record(Task<> wait, Trace* trace) {
    const ScopeExit leave([trace] { trace->push_back("left"); });
    co_await wait;
    trace->push_back("resumed");
}

// Throws after a frame rather than at once, so a caller has time to keep or drop the task before
// it fails.
Task<> Fail() {
    co_await NextFrame();
    throw Error("broken");
}

// An object whose member coroutines use it after a wait; End marks it dead while its memory may
// still be held.
struct Owner : Object {
    Task<int> ReadAfter(Task<> wait) {
        co_await wait;
        co_return value;
    }
    /// Ends itself first when `endFirst`, as a window closed by its own button does.
    Task<> RecordAfter(Task<> wait, Trace* trace, bool endFirst) {
        const ScopeExit leave([trace] { trace->push_back("member left"); });
        if (endFirst) End();
        co_await wait;
        trace->push_back("member resumed");
    }
    void End() { MarkDead(); }
    int value = 7;
};

// No frame is stepped: SetResult itself runs the waiting coroutines, so 3 becomes 6 and then 12
// before it returns. The second SetResult changes nothing, or the results would be 16 and 8.
TEST(Task, AwaitersResumeInsideTheCompletingCall) {
    const TaskSource<int> source;
    const Task<int> first = Double(Double(source.GetTask()));
    const Task<int> second = Double(source.GetTask());
    EXPECT_FALSE(first.IsCompleted());
    source.SetResult(3);
    source.SetResult(4);
    EXPECT_EQ(first.Result(), 12);
    EXPECT_EQ(second.Result(), 6);
}

TEST(Task, MemberCoroutineKeepsItsObject) {
    const TaskSource<> source;
    auto owner = std::make_shared<Owner>();
    const Ref<Owner> handle = owner;
    const Task<int> task = owner->ReadAfter(source.GetTask());
    // Drops the test's own pointer, so from here the suspended coroutine is what keeps the object
    // until it has read its value.
    owner.reset();
    source.SetResult();
    EXPECT_EQ(task.Result(), 7);
    // Once the coroutine has finished, nothing holds the object any more and the handle turns
    // false.
    EXPECT_FALSE(handle);
}

// Tries both ways of ending: before the member coroutine reaches its wait, and while it is
// suspended there.
TEST(Task, AMemberCoroutineIsUnwoundInsteadOfResumedOnceItsObjectHasEnded) {
    for (const bool endFirst : {false, true}) {
        Trace trace;
        const TaskSource<> source;
        auto owner = std::make_shared<Owner>();
        const std::weak_ptr<Owner> memory = owner;
        // Without a result it completes, and its awaiter goes on; one with a result never comes.
        const Task<> outer = Record(owner->RecordAfter(source.GetTask(), &trace, endFirst), &trace);
        const Task<int> read = Double(owner->ReadAfter(source.GetTask()));
        if (!endFirst) owner->End();
        owner.reset();
        source.SetResult();
        // "member resumed" must be missing: the member's guard runs, then the outer coroutine goes
        // on as if the wait had ended.
        EXPECT_THAT(trace, ElementsAre("member left", "resumed", "left")) << endFirst;
        EXPECT_TRUE(outer.IsCompleted());
        // There is no value to hand on, so the task that waits for one is dropped too, neither
        // completed nor running.
        EXPECT_FALSE(read.IsCompleted() || read.IsRunning());
        EXPECT_TRUE(memory.expired());
    }
    // One that lives on is resumed as before.
    Trace trace;
    const TaskSource<> source;
    const auto owner = std::make_shared<Owner>();
    owner->RecordAfter(source.GetTask(), &trace, false);
    source.SetResult();
    EXPECT_THAT(trace, ElementsAre("member resumed", "member left"));
}

// The first task is discarded at once, so its error reaches the log; the second is kept and its
// error is taken through Result, which leaves a single entry.
TEST(Task, OnlyUnseenFailuresAreLogged) {
    LogCapture log;
    Fail();
    const Task<> seen = Fail();
    StepFrames(1);
    EXPECT_THROW(seen.Result(), Error);
    EXPECT_THAT(log.errors, ElementsAre("broken"));
}

TEST(Task, IsUnwoundWhenStoppedOrWhenItsSourceOrHostGoes) {
    Trace trace;
    // The temporary source dies at the end of this statement, so its task can never complete and
    // the waiting coroutine is unwound.
    Record(TaskSource<>().GetTask(), &trace);
    Record(NextFrame(), &trace).Stop();
    auto host = std::make_shared<Owner>();
    // Losing the host unwinds the inner coroutine and the outer one that waits for it, which gives
    // two of the four marks.
    Record(Record(NextFrame(host), &trace), &trace);
    host.reset();
    StepFrames(2);
    EXPECT_THAT(trace, ElementsAre("left", "left", "left", "left"));
}

TEST(Task, OnlyRealtimeDelaysRunWhilePaused) {
    Time::SetTimeScale(0);
    // WhenAny gives the position of the task that came first: 1 is the realtime delay, since the
    // scaled one at 0 stands still.
    const Task<int> first = WhenAny({Delay(0.1), DelayRealtime(0.5)});
    const Task<> both = WhenAll({Delay(0.1), DelayRealtime(0.5)});
    StepFrames(60);
    EXPECT_EQ(first.Result(), 1);
    EXPECT_FALSE(both.IsCompleted());
    // Lets the scaled delay of 0.1 run out within seven frames, and puts the global scale back for
    // later tests.
    Time::SetTimeScale(1);
    StepFrames(7);
    EXPECT_TRUE(both.IsCompleted());
}

// Loads from nothing but its address, with "missing" standing for an asset that can't be found.
struct Named : Asset {
    static std::shared_ptr<Named> Load(const std::string& address) {
        return address == "missing" ? nullptr : std::make_shared<Named>();
    }
};

TEST(AssetStore, SharesHeldAssetsAndGivesNullForMissingOnes) {
    const auto first = AssetStore::LoadAsync<Named>("a");
    const auto second = AssetStore::LoadAsync<Named>("a");
    const auto missing = AssetStore::LoadAsync<Named>("missing");
    StepFrames(1);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(missing.Result(), nullptr);
    // Three releases against two loads: the surplus one must leave the count at 0.
    for (int i = 0; i < 3; ++i) AssetStore::Release("a");
    EXPECT_EQ(AssetStore::HoldCount("a"), 0);
}

// A pool is found by its path, so one text must always give one path, however it was spelt out.
TEST(AssetPath, OneTextIsOnePath) {
    const std::string built = std::string("Assets/Prefabs/") + "Monster.prefab";
    const AssetPath path("Assets/Prefabs/Monster.prefab");
    EXPECT_EQ(AssetPath(built), path);
    // Compares addresses, not letters: equal texts share one stored string, which outlives the
    // temporary path that returned it.
    EXPECT_EQ(&AssetPath(std::string_view(built)).Text(), &path.Text());
    EXPECT_EQ(path.Text(), built);
    // Texts are taken as they are, so a trailing space makes a different path.
    EXPECT_FALSE(AssetPath("Assets/Prefabs/Monster.prefab ") == path);
    EXPECT_TRUE(AssetPath().Empty());
    EXPECT_EQ(AssetPath(""), AssetPath());
}

TEST(ContentDir, NoPathLeavesTheFolder) {
    ContentDir::Overlay("/usr/bin");
    EXPECT_TRUE(ContentDir::Find("env"));
    // Both spellings lead to the file just found by its plain name, so a refusal here comes from
    // the form of the path and not from a lacking file.
    for (const char* path : {"../bin/env", "/usr/bin/env"}) EXPECT_FALSE(ContentDir::Find(path)) << path;
}

}  // namespace
}  // namespace wk
