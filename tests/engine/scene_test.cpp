/*
 * Runs small node trees through a few frames and checks hook order, update order, cloning,
 * reparenting and signal delivery. The test components write each hook or update into one shared
 * list, which tests compare as a whole against the expected sequence. Time moves on by StepFrames,
 * so a test makes its changes between steps and reads the effect afterwards. The signal tests use
 * components as listeners too, because a delegate bound to an object depends on that object's
 * life.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "engine/task/waits.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

using testing::ElementsAre;

// Shared by the components below and kept from one test to the next, so a test that compares the
// whole list needs it empty at its start.
std::vector<std::string> trace;

struct Probe : Component {
    void OnCreate() override { trace.emplace_back("create"); }
    void OnEnable() override { trace.emplace_back("enable"); }
    void Start() override { trace.emplace_back("start"); }
    void Update() override { trace.emplace_back("update"); }
    void OnDisable() override { trace.emplace_back("disable"); }
    void OnDestroy() override { trace.emplace_back("destroy"); }
    // Cloning hands over the map from originals to copies here; a handle left out of Apply would
    // not be relinked by this component.
    void Relink(const CloneMap& clones) override { clones.Apply(inside, outside); }
    void Count(int amount) { count += amount; }

    Ref<Node> inside, outside;
    Signal<int> onHit;
    int count = 0;
};

/// Says its name at each update.
struct Ordered : Component {
    Ordered(std::string name, int order) : name(std::move(name)), order(order) {}
    void Update() override { trace.push_back(name); }
    // Lower numbers update first: -1 comes before 0, and 0 before 1.
    int UpdateOrder() const override { return order; }

    std::string name;
    int order;
};

// Compares by distance because rotations leave rounding errors that exact equality would reject.
void ExpectNear(Vec3 actual, Vec3 expected) { EXPECT_LT(glm::distance(actual, expected), 1e-3f); }

// The delay of 100 is far longer than the few frames stepped here, so the routine can't end by
// finishing; it has to be stopped along with its component or node.
TEST(Scene, HooksFollowTheHierarchyAndDestructionWaitsForTheFrame) {
    const auto root = Node::Create("Root");
    const auto probe = Node::Create("Child", root)->AddComponent<Probe>();
    const Task<> routine = probe->StartRoutine(IgnoreResult(Delay(100)));
    StepFrames(1);
    root->SetActive(false);
    StepFrames(1);
    root->SetActive(true);
    root->Destroy();
    // Destroy only marks the end of the frame as the time to go, so the handle still holds here
    // and the next step still gives one last update.
    EXPECT_TRUE(probe);
    StepFrames(2);
    // The frame stepped while the root was inactive adds nothing between "disable" and "enable",
    // and "start" isn't repeated after the second "enable".
    EXPECT_THAT(
        trace, ElementsAre("create", "enable", "start", "update", "disable", "enable", "update", "disable", "destroy"));
    // Calling through a handle whose component has gone throws instead of touching dead memory.
    EXPECT_THROW(probe->Count(1), Error);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(Scene::NodeCount(), 0);
}

TEST(Scene, ComponentsUpdateByTheirOrderAndEqualOnesAsTheyWereFirstEnabled) {
    trace.clear();
    const auto root = Node::Create("Root");
    root->AddComponent<Ordered>("b0", 0);
    root->AddComponent<Ordered>("a1", 1);
    StepFrames(1);
    // Those of one frame join after the others of their order, in the order they came, whatever their own orders.
    root->AddComponent<Ordered>("c1", 1);
    root->AddComponent<Ordered>("d-1", -1);
    // Takes part in the second frame only: it is disabled before the third, where the sequence
    // runs on without "e0".
    const auto leaving = root->AddComponent<Ordered>("e0", 0);
    root->AddComponent<Ordered>("f-1", -1);
    StepFrames(1);
    leaving->SetEnabled(false);
    StepFrames(1);
    // The first two names are frame one, the next six frame two, the last five frame three. In
    // frame two "c1" follows "a1" because both have order 1 and "a1" was enabled earlier.
    EXPECT_THAT(trace, ElementsAre("b0", "a1", "d-1", "f-1", "b0", "e0", "a1", "c1", "d-1", "f-1", "b0", "a1", "c1"));
    root->Destroy();
    StepFrames(1);
}

// The handle to a node inside the cloned tree must point to that node's copy, while one to a node
// outside it keeps its target.
TEST(Scene, CloneRelinksHandlesAndDropsListeners) {
    const auto root = Node::Create("Root");
    const auto cell = Node::Create("Cell", root);
    const auto probe = cell->AddComponent<Probe>();
    probe->inside = Node::Create("Label", cell);
    probe->outside = root;
    probe->onHit.Add([] {});
    const auto copy = cell->Clone(root)->Get<Probe>();
    // The cell is child 0 and its clone is appended as child 1, so the label expected here is the
    // copied one.
    EXPECT_EQ(copy->inside, root->GetChild(1)->Get("Label"));
    EXPECT_EQ(copy->outside, root);
    EXPECT_TRUE(copy->onHit.Empty());
    // Get throws on a path that leads nowhere, so it suits nodes that must exist.
    EXPECT_THROW(root->Get("Cell/Nothing"), Error);
}

TEST(Scene, ReparentingKeepsWorldOrLocalPlacement) {
    const auto parent = Node::Create("Parent");
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale(2);
    const auto child = Node::Create("Child");
    child->SetLocalPosition({1, 0, 0});
    child->SetParent(parent);
    // SetParent keeps the local placement by default: {1, 0, 0} doubles to {2, 0, 0}, turns by 90
    // degrees about z to {0, 2, 0}, and adds {1, 2, 3} to give {1, 4, 3}.
    ExpectNear(child->Position(), {1, 4, 3});
    // With true the world position is kept instead, so without a parent it becomes the local one.
    child->SetParent(nullptr, true);
    ExpectNear(child->LocalPosition(), {1, 4, 3});
    // Angles come back within a full turn: -5 returns as 355.
    ExpectNear(ToEuler(FromEuler({-5, 40, 200})), {355, 40, 200});
}

TEST(Scene, ReparentingFromTheFrontMiddleOrBackKeepsTheOrderAndOneOwnerOfEach) {
    const auto from = Node::Create("From"), to = Node::Create("To");
    for (const char* name : {"a", "b", "c", "d", "e"}) Node::Create(name, from);
    // Weak pointers watch the nodes without owning them, so a use count of 1 means just one list
    // holds the node, and expiry means nothing does.
    std::vector<std::weak_ptr<Node>> owned(from->ChildList().begin(), from->ChildList().end());
    const auto names = [](const Ref<Node>& parent) {
        std::string joined;
        for (const auto& child : parent->ChildList()) joined += child->Name();
        return joined;
    };
    // Takes one from the middle, then the front, then the back, so that closing the gap is tried
    // at each place; the new parent lists them in order of arrival.
    for (const char* name : {"c", "a", "e"}) from->Get(name)->SetParent(to);
    EXPECT_EQ(names(from), "bd");
    EXPECT_EQ(names(to), "cae");
    for (const auto& node : owned) EXPECT_EQ(node.use_count(), 1);
    to->Get("e")->SetParent(from);
    to->Get("c")->SetParent(nullptr);
    EXPECT_EQ(names(from), "bde");
    EXPECT_EQ(names(to), "a");
    for (const auto& node : owned) EXPECT_EQ(node.use_count(), 1);
    from->DestroyNow();
    to->DestroyNow();
    // "c" was moved out to have no parent, so destroying the two parents doesn't reach it.
    owned[2].lock()->DestroyNow();
    StepFrames(1);
    for (const auto& node : owned) EXPECT_TRUE(node.expired());
}

// A handler's failure is logged and the next handler still runs. The order of the additions
// matters: the counter must be called before the handler that clears the signal and destroys its
// owner.
TEST(Signal, SurvivesHandlersThatThrowUnsubscribeOrDestroyTheirOwner) {
    LogCapture log;
    const auto source = Node::Create("Source")->AddComponent<Probe>();
    const auto listener = Node::Create("Listener")->AddComponent<Probe>();
    const Delegate<int> count{listener.Get(), &Probe::Count};
    source->onHit.Add([] { throw Error("broken"); });
    source->onHit.Add(count);
    source->onHit.Add(count);
    // A delegate built anew from the same object and method equals the stored one, and one call
    // removes one copy. Of the two additions one stays, so the count ends at 5, not 10.
    source->onHit.Remove({listener.Get(), &Probe::Count});
    source->onHit.Add([source] {
        source->onHit.Clear();
        source->GetNode()->DestroyNow();
    });
    // Still part of the fire under way when the signal is cleared, but bound to a component that
    // has just been destroyed, so it must be skipped.
    source->onHit.Add({source.Get(), [] { FAIL() << "called after its owner ended"; }});
    source->onHit.Fire(5);
    EXPECT_EQ(listener->count, 5);
    EXPECT_THAT(log.errors, ElementsAre("broken"));
}

TEST(Signal, CallsInTheOrderOfAdditionWhicheverIsRemovedAndFiresASnapshot) {
    std::vector<int> calls;
    Signal<int> signal;
    // Each handler appends ten times the fired value plus its own digit, so 21 means the first
    // handler in the fire of 2.
    const Delegate<int> first{[&calls](int n) { calls.push_back(n * 10 + 1); }};
    const Delegate<int> second{[&calls](int n) { calls.push_back(n * 10 + 2); }};
    const Delegate<int> third{[&calls](int n) { calls.push_back(n * 10 + 3); }};
    const Delegate<int> late{[&calls](int n) { calls.push_back(n * 10 + 4); }};
    signal.Add(first);
    signal.Add(second);
    signal.Add(third);
    signal.Add(first);
    signal.Remove(first);  // the later copy
    signal.Fire(1);
    // Had the earlier copy been removed instead, this would read 12, 13, 11.
    EXPECT_THAT(calls, ElementsAre(11, 12, 13));

    // The first goes while it runs: the rest of this fire still runs, and the next one starts at the second.
    calls.clear();
    bool done = false;
    signal.Add({[&](int) {
        // Changes the signal just once: exchange returns the old false on the first call and true
        // on later ones.
        if (std::exchange(done, true)) return;
        signal.Remove(first);
        signal.Add(late);
    }});
    signal.Remove(third);
    signal.Fire(2);
    // No 24 here: the handler added during the fire has to wait for the next one.
    EXPECT_THAT(calls, ElementsAre(21, 22));
    calls.clear();
    signal.Fire(3);
    EXPECT_THAT(calls, ElementsAre(32, 34));
    // The second handler, the changing lambda and the late one remain.
    EXPECT_EQ(signal.Size(), 3);
    EXPECT_FALSE(signal.Contains(first));

    signal.Clear();
    EXPECT_TRUE(signal.Empty());
    signal.Add(third);
    signal.Fire(4);
    // The list wasn't cleared after the fire of 3, so 43 follows its two entries.
    EXPECT_THAT(calls, ElementsAre(32, 34, 43));
}

}  // namespace
}  // namespace wk
