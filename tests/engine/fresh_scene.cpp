#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace wk {
namespace {

/// Clears the roots a test leaves behind, so that the next test in the same process meets an empty scene.
class FreshScene : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (const Ref<Node>& root : Scene::Roots()) root->DestroyNow();
    }
};

[[maybe_unused]] const bool kFreshSceneListening =
    (testing::UnitTest::GetInstance()->listeners().Append(new FreshScene), true);

}  // namespace
}  // namespace wk
