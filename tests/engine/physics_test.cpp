#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/node.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

template <class Shape>
Ref<Shape> Spawn(const std::string& name, Vec2 position, Vec2 size) {
    const auto node = Node::Create(name);
    node->SetPosition(Vec3(position, 5000));
    const auto shape = node->AddComponent<Shape>();
    shape->size = size;
    return shape;
}

TEST(Physics2D, TheGridFindsWhatAFullSearchFinds) {
    Random random(1);
    std::vector<Ref<BoxCollider2D>> all;
    Physics2D::Found found;
    for (int i = 0; i < 300; ++i) {
        all.push_back(Spawn<BoxCollider2D>("Box", random.InsideUnitCircle() * 10.0f, Vec2(i % 50 ? 0.6f : 7)));
        if (i % 7 == 0) all[i / 2]->SetEnabled(!all[i / 2]->Enabled());
        if (i % 20 == 0) StepFrames(1);
        const Rect area = Rect::FromCenter(random.InsideUnitCircle() * 12.0f, Vec2(random.Range(0.0f, 6.0f)));
        Physics2D::Found expected;
        for (const auto& box : all) {
            if (box->Enabled() && box->Bounds().Overlaps(area)) expected.push_back(box.Get());
        }
        Physics2D::OverlapArea(area.max, area.min, 1, found);
        ASSERT_THAT(found, testing::UnorderedElementsAreArray(expected));
    }
}

TEST(Physics2D, ShapesAreExactAtTheCorners) {
    Spawn<BoxCollider2D>("Box", {2, 2}, {1, 1});
    Physics2D::Found found;
    Physics2D::OverlapCircle({0, 0}, 2, 1, found);
    EXPECT_TRUE(found.empty());
    Physics2D::OverlapBox({0, 0}, {6, 0.1f}, -45, 1, found);
    EXPECT_TRUE(found.empty());
    Physics2D::OverlapBox({0, 0}, {6, 0.1f}, 45, 1, found);
    EXPECT_EQ(found.size(), 1u);
    Physics2D::OverlapPoint({2, 2}, 128, found);
    EXPECT_TRUE(found.empty());
}

TEST(Physics2D, FastTriggerEntersNearestFirstAndOnceAContact) {
    const auto far = Spawn<BoxCollider2D>("Far", {0, 9}, {1, 1});
    Spawn<BoxCollider2D>("Near", {0, 4}, {1, 1});
    const auto bullet = Spawn<BoxTrigger2D>("Bullet", {0, 0}, {0.1f, 0.1f});
    std::vector<std::string> hits;
    bullet->onEnter.Add([&](BoxCollider2D& other) { hits.push_back(other.GetNode()->Name()); });
    StepFrames(1);
    bullet->GetNode()->SetPosition({0, 9, 0});
    StepFrames(3);
    EXPECT_THAT(hits, testing::ElementsAre("Near", "Far"));
    far->GetNode()->SetActive(false);
    far->GetNode()->SetActive(true);
    StepFrames(1);
    EXPECT_THAT(hits, testing::ElementsAre("Near", "Far", "Far"));
}

}  // namespace
}  // namespace wk
