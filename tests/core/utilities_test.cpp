/*
 * Checks object pools, value observers, weighted picks, rounding, screen scaling and colour
 * parsing by calling them directly. The pool tests compare pointers to see the order of reuse and
 * count live objects to see what Clear frees.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/text/number_text.h"
#include "core/util/color_utils.h"
#include "core/util/math_util.h"
#include "core/util/object_pool.h"
#include "core/util/observers.h"
#include "core/util/screen_adaptation.h"

namespace wk {
namespace {

TEST(Pools, ReuseInTheirOwnOrderAndKeepWhatIsOutAlive) {
    ObjectPool<int> stack;
    int* first = stack.Get();
    int* second = stack.Get();
    stack.Recycle(first);
    stack.Recycle(second);
    // The element given back last comes out first, and giving that same one back again at once
    // throws.
    EXPECT_THROW(stack.Recycle(second), Error);
    EXPECT_EQ(stack.Get(), second);
    *second = 7;
    // Clear lets go of what waits in the pool only; second is still out, so it stays valid.
    stack.Clear();
    EXPECT_EQ(*second, 7);

    // Starts with 2 objects and grows by 3. A freed object goes to the back of the queue, so the
    // other one comes first. The third Alloc finds the queue empty and the total becomes 2 + 3 =
    // 5.
    IncreasObjectPool<int> queue(2, 3);
    first = queue.Alloc();
    queue.Free(first);
    EXPECT_NE(queue.Alloc(), first);
    EXPECT_EQ(queue.Alloc(), first);
    queue.Alloc();
    EXPECT_EQ(queue.AllocCount(), 5);
}

// Counts its live instances, which shows when a pool really destroys an element.
struct Counted {
    Counted() { ++alive; }
    ~Counted() { --alive; }
    static inline int alive = 0;
};

TEST(Pools, ClearKeepsAnElementRecycledTwiceWhileItIsOut) {
    ObjectPool<Counted> stack;
    Counted* a = stack.Get();
    Counted* b = stack.Get();
    // The repeat of a is not refused, as b came in between. The stack now holds a twice; Get takes
    // one, and Clear must not free a through the entry left behind.
    for (Counted* element : {a, b, a}) stack.Recycle(element);
    EXPECT_EQ(stack.Get(), a);
    stack.Clear();
    EXPECT_EQ(Counted::alive, 1);  // b is freed, a is still the caller's
    stack.Recycle(a);
    stack.Clear();
    EXPECT_EQ(Counted::alive, 0);

    // Held twice at once, it stays until both callers have given it back.
    a = stack.Get();
    b = stack.Get();
    for (Counted* element : {a, b, a}) stack.Recycle(element);
    EXPECT_EQ(stack.Get(), a);
    EXPECT_EQ(stack.Get(), b);
    EXPECT_EQ(stack.Get(), a);
    stack.Recycle(a);
    stack.Clear();
    EXPECT_EQ(Counted::alive, 2);  // a with its second caller, b with its only one
    stack.Recycle(a);
    stack.Recycle(b);
    stack.Clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Pools, AGrowingPoolMovesWithItsObjectsAndCannotBeCopied) {
    static_assert(!std::is_copy_constructible_v<IncreasObjectPool<int>>);
    static_assert(!std::is_copy_assignable_v<IncreasObjectPool<int>>);
    IncreasObjectPool<int> first(2, 1);
    int* out = first.Alloc();
    int* waiting = first.Alloc();
    first.Free(waiting);
    // The waiting object moves along and is handed out next without growth, and the one that is
    // out keeps its address.
    IncreasObjectPool<int> moved(std::move(first));
    *out = 5;
    EXPECT_EQ(moved.Alloc(), waiting);
    EXPECT_EQ(moved.AllocCount(), 2);
}

TEST(Observers, AValueTellsOnlyOfChanges) {
    Value<int> value(3);
    std::vector<int> heard;
    value.AddChangeListener([&](int now) { heard.push_back(now); });
    // 3 equals the starting value and the second 4 repeats the first, so a single call is heard.
    for (const int next : {3, 4, 4}) value.Set(next);
    EXPECT_EQ(heard, std::vector{4});
}

TEST(MathUtil, AWeightedPickCanGiveAWeightlessFirstEntry) {
    Random::Seed(1);
    // The entry with no weight at all is never picked, and alone it gives -1. Of the two with
    // weight 0, the first can still come up, while the last, behind the full total of 3, cannot.
    // The seed makes the hundred draws repeatable.
    const Configs::Array<int> pairs[] = {{1}, {7, 0}, {8, 3}, {9, 0}};
    std::set<int> picked;
    for (int i = 0; i < 100; ++i) picked.insert(MathUtil::GetRandomWithWeightCfg(pairs));
    EXPECT_EQ(picked, (std::set{7, 8}));
    EXPECT_EQ(MathUtil::GetRandomWithWeightCfg({pairs, 1}), -1);
}

TEST(MathUtil, DirectionsAreNeverZero) {
    // A vector this short counts as zero and gives kUp, as dividing by its length would mean
    // little.
    EXPECT_EQ(NoZeroNormalize(Vec3(1e-6f, 0, 0)), kUp);
    for (const Vec3& direction : {Vec3(-3, 4, 0), Vec3(0, -1, 0)}) {
        EXPECT_LT(glm::distance(MyUtils::RotateToTargetRot(direction) * kUp, Normalized(direction)), 1e-5f);
    }
}

TEST(MathUtil, RoundingSendsHalvesToEven) {
    // These halves are exact in binary, so they are true ties: 2.5 goes to 2 and 3.5 to 4. A
    // negative number of decimals acts like 0.
    for (const auto& [value, decimals, rounded] : {std::tuple{2.5f, 0, 2.f},
                                                   {3.5f, 0, 4.f},
                                                   {-2.5f, 0, -2.f},
                                                   {-3.5f, 0, -4.f},
                                                   {2.6f, -1, 3.f},
                                                   {0.125f, 2, 0.12f},
                                                   {0.375f, 2, 0.38f}}) {
        EXPECT_FLOAT_EQ(MathUtil::NumberRound(value, decimals), rounded) << value << " to " << decimals;
    }
    for (const auto& [value, rounded] : {std::pair{0.5, 0}, {1.5, 2}, {-1.5, -2}, {2.4999, 2}}) {
        EXPECT_EQ(MyUtils::RoundToLong(value), rounded) << value;
    }
    EXPECT_EQ(MyUtils::CeilToLong(-0.5), 0);
    for (const auto& [value, text] : {std::pair{2.0, "2"}, {1.5, "1.5"}, {1.256, "1.26"}, {-0.001, "0"}}) {
        EXPECT_EQ(MyUtils::FormatToTwoDecimalPlace(value), text) << value;
    }
}

TEST(Utils, ScreensOfAnyShapeAreCoveredAndColoursReadWithOrWithoutHash) {
    EXPECT_FLOAT_EQ(Utils::GetAdaptScreenRate({1080, 2340}), 1);
    // 1080 by 2340 is the shape that needs no scaling. A taller screen scales by height, 2400 /
    // 2340 = 1.0256; a wider one by its width for its height, 1536 / 2048 * 2340 / 1080 = 1.625.
    EXPECT_NEAR(Utils::GetAdaptScreenRate({1080, 2400}), 1.0256f, 1e-4f);
    EXPECT_NEAR(Utils::GetAdaptScreenRate({1536, 2048}), 1.625f, 1e-4f);
    const Color red = Color::Rgb(0xFF0000);
    for (const auto& [text, color] : {std::pair{"ff0000", red}, {"#ff0000", red}, {"#f00", red}, {"", Color::kWhite}}) {
        EXPECT_EQ(Utils::HexColorToColor(text), color) << text;
    }
}

}  // namespace
}  // namespace wk
