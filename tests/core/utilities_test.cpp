#include <gtest/gtest.h>

#include <set>

#include "core/util/math_util.h"
#include "core/util/object_pool.h"
#include "core/util/observers.h"

namespace wk {
namespace {

TEST(Pools, ReuseInTheirOwnOrderAndKeepWhatIsOutAlive) {
    ObjectPool<int> stack;
    int* first = stack.Get();
    int* second = stack.Get();
    stack.Recycle(first);
    stack.Recycle(second);
    EXPECT_THROW(stack.Recycle(second), Error);
    EXPECT_EQ(stack.Get(), second);
    *second = 7;
    stack.Clear();
    EXPECT_EQ(*second, 7);

    IncreasObjectPool<int> queue(2, 3);
    first = queue.Alloc();
    queue.Free(first);
    EXPECT_NE(queue.Alloc(), first);
    EXPECT_EQ(queue.Alloc(), first);
    queue.Alloc();
    EXPECT_EQ(queue.AllocCount(), 5);
}

TEST(Observers, AValueTellsOnlyOfChanges) {
    Value<int> value(3);
    std::vector<int> heard;
    value.AddChangeListener([&](int now) { heard.push_back(now); });
    for (const int next : {3, 4, 4}) value.Set(next);
    EXPECT_EQ(heard, std::vector{4});
}

TEST(MathUtil, AWeightedPickCanGiveAWeightlessFirstEntry) {
    Random::Seed(1);
    const Configs::Array<int> pairs[] = {{1}, {7, 0}, {8, 3}, {9, 0}};
    std::set<int> picked;
    for (int i = 0; i < 100; ++i) picked.insert(MathUtil::GetRandomWithWeightCfg(pairs));
    EXPECT_EQ(picked, (std::set{7, 8}));
    EXPECT_EQ(MathUtil::GetRandomWithWeightCfg({pairs, 1}), -1);
}

TEST(MathUtil, DirectionsAreNeverZero) {
    EXPECT_EQ(NoZeroNormalize(Vec3(1e-6f, 0, 0)), kUp);
    for (const Vec3& direction : {Vec3(-3, 4, 0), Vec3(0, -1, 0)}) {
        EXPECT_LT(glm::distance(MyUtils::RotateToTargetRot(direction) * kUp, Normalized(direction)), 1e-5f);
    }
}

}  // namespace
}  // namespace wk
