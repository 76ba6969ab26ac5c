/*
 * Tests events, timers, hooks and coroutines through entry points that the whole process shares,
 * so what one test leaves registered is still there for the next. The event tests therefore end
 * with the name Test free again, and the timer tests name an owner for each callback. Time passes
 * where a test calls OnUpdate or StepFrames. Errors that a service swallows are read back from a
 * LogCapture.
 */
#include <gmock/gmock.h>

#include "core/coroutine_mgr.h"
#include "core/event.h"
#include "core/hooks.h"
#include "core/timer_mgr.h"
#include "engine/task/waits.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Both events share one name on purpose. The dispatcher ties a type to the name, so the second
// clashes with the first for as long as a handler of the first is registered.
const Event<int> kNumber{"Test"};
const Event<> kPlain{"Test"};

struct Listener : Object {
    void Hear(int number) { sum += number; }
    int sum = 0;
};

TEST(Events, ANameKeepsItsTypeUntilItsLastHandlerGoes) {
    LogCapture log;
    Listener listener;
    for (int i = 0; i < 2; ++i) EventDispatcher::Add(kNumber, {&listener, &Listener::Hear});
    EventDispatcher::Fire(kNumber, 1);
    const auto refusal = [](const auto& step) {
        try {
            step();
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    // Adding names the kinds by their arity alone; removing names their full types.
    EXPECT_EQ(refusal([] { EventDispatcher::Add(kPlain, [] {}); }),
              "Try to add not correct event Test. Current type is Handler/1, adding type is Handler/0.");
    EXPECT_THAT(refusal([] { EventDispatcher::Remove(kPlain, [] {}); }),
                testing::AllOf(testing::StartsWith("Remove listener Test\" failed, Current type is Signal<int const&>"),
                               HasSubstr("adding type is Signal<>")));
    EventDispatcher::Fire(kPlain);
    EXPECT_THAT(log.errors, ElementsAre("TriggerEvent Test error: types of parameters are not match.",
                                        "TriggerEvent Test error: types of parameters are not match."));

    // Each Remove takes away one of the two equal registrations. The first pass leaves one, which
    // adds 10 to the 2 heard before; the second leaves none; the third removes from an empty name
    // without throwing. That gives 12.
    for (int i = 0; i < 3; ++i) {
        EventDispatcher::Remove(kNumber, {&listener, &Listener::Hear});
        EventDispatcher::Fire(kNumber, 10);
    }
    EXPECT_EQ(listener.sum, 12);
    EXPECT_NO_THROW(EventDispatcher::Add(kPlain, {&listener, [] {}}));
    // The name is free again for the tests after this one.
    EventDispatcher::RemoveOwner(kPlain, &listener);
}

TEST(Events, AFireFinishesItsSnapshotWhateverHandlersDo) {
    LogCapture log;
    Listener listener;
    // The first handler removes both and then throws, yet the same Fire still reaches Hear. The
    // second Fire finds nobody, so the sum and the error count stay at one.
    EventDispatcher::Add(kNumber, {&listener, [&] {
                                       EventDispatcher::RemoveOwner(kNumber, &listener);
                                       throw Error("broken");
                                   }});
    EventDispatcher::Add(kNumber, {&listener, &Listener::Hear});
    for (int i = 0; i < 2; ++i) EventDispatcher::Fire(kNumber, 1);
    EXPECT_EQ(listener.sum, 1);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("broken")));
}

/// Owns the timers that it adds, so that none outlives the locals it calls into.
class Timers : public testing::Test, public Object {};

TEST_F(Timers, ALoopCarriesItsOvershootAndSurvivesErrors) {
    LogCapture log;
    std::vector<int> fired;
    int pass = 0;
    const auto fire = [&] {
        fired.push_back(pass);
        throw Error("broken");
    };
    TimerMgr::Add(0, {this, fire}, true, 1);
    // The delay is 0 and the repeat 1 second. The first call comes at pass 1, already 0.25 late;
    // carrying that over puts the next ones at whole seconds, passes 4, 8 and 12. Counting afresh
    // from each call would give 5 and 9.
    for (pass = 1; pass <= 12; ++pass) TimerMgr::OnUpdate(0.25f, 0.25f);
    EXPECT_THAT(fired, ElementsAre(1, 4, 8, 12));
    EXPECT_EQ(log.errors.size(), 4u);
}

TEST_F(Timers, APassSeesWhatItsCallbacksAddAndRemove) {
    std::string order;
    TimerMgr::Add(0,
                  {this,
                   [&](int id) {
                       TimerMgr::Remove(id);
                       // Ids run on by one, so this is the timer registered after this one,
                       // removed before its turn.
                       TimerMgr::Remove(id + 1);
                       for (int i = 0; i < 100; ++i) TimerMgr::Add(1, {this, [&] { order += "scaled "; }});
                       TimerMgr::AddUnscale(1, {this, [&] { order += "unscaled "; }});
                       TimerMgr::Add(0, {this, [&] { order += "at-once "; }});
                   }},
                  true);
    TimerMgr::Add(0, {this, [&] { order += "removed "; }});
    // Scaled time stands still while unscaled time moves on by 1. The timer without a delay runs
    // in the pass that added it; the unscaled one starts counting after that pass and runs in the
    // second; the scaled ones do not come due.
    TimerMgr::OnUpdate(0, 1);
    EXPECT_EQ(order, "at-once ");
    TimerMgr::OnUpdate(0, 1);
    EXPECT_EQ(order, "at-once unscaled ");
}

TEST_F(Timers, EndWithTheirOwner) {
    struct Ending : Listener {
        using Object::MarkDead;
    } ended;
    auto freed = std::make_shared<Listener>();
    const int id = TimerMgr::Add(0, {&ended, &Listener::Hear}, true, 1);
    TimerMgr::Add(0, {freed.get(), &Listener::Hear}, true, 1);
    TimerMgr::OnUpdate(1, 1);
    ended.MarkDead();
    freed.reset();
    // A call into the freed owner is what the address sanitiser catches.
    for (int pass = 0; pass < 2; ++pass) TimerMgr::OnUpdate(1, 1);
    // A timer hands its id to the handler, so the sum equals the id after exactly one call.
    EXPECT_EQ(ended.sum, id);
}

TEST_F(Timers, StillRunAfterAWeek) {
    // At 604800 seconds neighbouring floats lie 0.0625 apart, so a clock summed in float would
    // lose a frame of a sixtieth of a second altogether. 58 such frames fall short of the delay
    // and 61 pass it.
    TimerMgr::OnUpdate(7 * 86400, 7 * 86400);
    bool fired = false;
    TimerMgr::Add(1, {this, [&] { fired = true; }});
    StepFrames(58);
    EXPECT_FALSE(fired);
    StepFrames(3);
    EXPECT_TRUE(fired);
}

TEST(Hooks, RunByRankAndOnlyStartUpStopsAtAFailure) {
    LogCapture log;
    std::string order;
    // The hooks are added against their rank. Both phases run a, b and then the failure;
    // ManagerInit stops there and throws, while MainViewShow goes on to c.
    for (const Phase phase : {Phase::ManagerInit, Phase::MainViewShow}) {
        Hooks::Add(phase, 3, [&] { order += 'c'; });
        Hooks::Add(phase, 2, [] { throw Error("broken"); });
        Hooks::Add(phase, 1, [&] { order += 'a'; });
        Hooks::Add(phase, 1, [&] { order += 'b'; });
    }
    EXPECT_THROW(Hooks::Run(Phase::ManagerInit), Error);
    Hooks::Run(Phase::MainViewShow);
    EXPECT_EQ(order, "ababc");
}

Task<> LongRoutine() { co_await Delay(100); }

TEST(Routines, OutliveScenesAndStopByRunner) {
    LogCapture log;
    CoroutineMgr& runners = CoroutineMgr::instance();
    const Task<> main = runners.StartCoroutine(LongRoutine());
    const Task<> other = runners.StartCoroutine("Other", LongRoutine());
    const Ref<Node> holder = runners.GetCoroutineCore("Other")->GetNode()->Parent();
    runners.Init();
    EXPECT_EQ(runners.GetOrCreateCoroutineCore("Other")->GetNode()->Parent(), holder);
    Scene::DestroyTransientRoots();
    StepFrames(1);
    runners.DestroyCoroutineCore("Other");
    EXPECT_TRUE(main.IsRunning());
    EXPECT_FALSE(other.IsRunning());
    runners.StopALLCoroutines("Other");
    EXPECT_THAT(log.errors, ElementsAre("Not have this coreName:Other"));
    runners.StopCoroutine(main);
    EXPECT_FALSE(main.IsRunning());

    const Ref<Node> first = Scene::Find("CoroutineMgr");
    ASSERT_TRUE(first && first->IsPersistent());
    first->DestroyNow();
    // The manager is asked for again, as the reference taken earlier belongs to the one whose node
    // was just destroyed.
    const Ref<Node> second = CoroutineMgr::instance().GetNode();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second && second->IsPersistent());
    EXPECT_EQ(second->Name(), "CoroutineMgr");
}

}  // namespace
}  // namespace wk
