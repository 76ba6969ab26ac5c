/*
 * Compares the 2D queries, the sweeping trigger and the 3D box bounds with answers known by other
 * means. Spawn makes a node with one collider or trigger for the 2D cases. The grid is checked
 * against a plain loop over the same boxes, and the rest against distances worked out by hand.
 * StepFrames lets the physics take in movement and report contacts, so trigger results are read
 * after it.
 */
#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/node.h"
#include "engine/template/template.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

template <class Shape>
Ref<Shape> Spawn(const std::string& name, Vec2 position, Vec2 size) {
    const auto node = Node::Create(name);
    // The depth has no part in 2D: the bullet below is moved to z = 0 and still meets a box that
    // stands at 5000.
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
        // Every fiftieth box is 7 wide instead of 0.6, so that some reach over much more of the
        // grid than others.
        all.push_back(Spawn<BoxCollider2D>("Box", random.InsideUnitCircle() * 10.0f, Vec2(i % 50 ? 0.6f : 7)));
        // Switches an older box off. i / 2 is a new index for each multiple of 7, so none is
        // switched back on.
        if (i % 7 == 0) all[i / 2]->SetEnabled(!all[i / 2]->Enabled());
        // Frames pass only now and then, so the queries meet boxes added or switched since the
        // last frame as well as settled ones.
        if (i % 20 == 0) StepFrames(1);
        const Rect area = Rect::FromCenter(random.InsideUnitCircle() * 12.0f, Vec2(random.Range(0.0f, 6.0f)));
        Physics2D::Found expected;
        for (const auto& box : all) {
            if (box->Enabled() && box->Bounds().Overlaps(area)) expected.push_back(box.Get());
        }
        // The corners are given in reverse, and found still holds the last answer: the query must
        // order the first and replace the second.
        Physics2D::OverlapArea(area.max, area.min, 1, found);
        ASSERT_THAT(found, testing::UnorderedElementsAreArray(expected));
    }
}

TEST(Physics2D, ShapesAreExactAtTheCorners) {
    Spawn<BoxCollider2D>("Box", {2, 2}, {1, 1});
    Physics2D::Found found;
    // The nearest corner is (1.5, 1.5), about 2.12 away, although the square around the circle
    // does overlap the box.
    Physics2D::OverlapCircle({0, 0}, 2, 1, found);
    EXPECT_TRUE(found.empty());
    // The bar runs down to the right and misses the box. Turned the other way it reaches about
    // (2.1, 2.1), through the box's middle.
    Physics2D::OverlapBox({0, 0}, {6, 0.1f}, -45, 1, found);
    EXPECT_TRUE(found.empty());
    Physics2D::OverlapBox({0, 0}, {6, 0.1f}, 45, 1, found);
    EXPECT_EQ(found.size(), 1u);
    // The box is in the layer of mask 1, so another mask finds nothing even at its centre.
    Physics2D::OverlapPoint({2, 2}, 128, found);
    EXPECT_TRUE(found.empty());
}

TEST(Physics2D, FastTriggerEntersNearestFirstAndOnceAContact) {
    // Far is made first, so that the order of the hits can come only from distance.
    const auto far = Spawn<BoxCollider2D>("Far", {0, 9}, {1, 1});
    Spawn<BoxCollider2D>("Near", {0, 4}, {1, 1});
    const auto bullet = Spawn<BoxTrigger2D>("Bullet", {0, 0}, {0.1f, 0.1f});
    std::vector<std::string> hits;
    bullet->onEnter.Add([&](BoxCollider2D& other) { hits.push_back(other.GetNode()->Name()); });
    // One frame at the start gives the sweep a place to begin. The jump of 9 then passes right
    // over Near, and the two frames after it must not report the same contacts again.
    StepFrames(1);
    bullet->GetNode()->SetPosition({0, 9, 0});
    StepFrames(3);
    EXPECT_THAT(hits, testing::ElementsAre("Near", "Far"));
    // Switching Far off ends the contact, so switching it on counts as entering anew.
    far->GetNode()->SetActive(false);
    far->GetNode()->SetActive(true);
    StepFrames(1);
    EXPECT_THAT(hits, testing::ElementsAre("Near", "Far", "Far"));
}

TEST(BoxCollider, ATurnedBoxIsSeenAsTheWorldAlignedBoxAroundItsCornersAndRaysAndSpheresMeetThat) {
    const Ref<Node> node =
        Template::Parse(R"(<BoxCollider center="0 1 0" size="2 2 2" position="10 0 0" rotation="0 45 0"/>)")
            ->Instantiate();
    const Aabb bounds = node->GetComponent<BoxCollider>()->WorldBounds();
    // Half the diagonal of a 2 by 2 square: turned by 45 degrees, the box reaches from 10 - 1.414
    // = 8.586 in x. The height is untouched, from 0 to 2.
    const float reach = std::sqrt(2.0f);
    EXPECT_NEAR(bounds.min.x, 10 - reach, 1e-4f);
    EXPECT_NEAR(bounds.max.z, reach, 1e-4f);
    EXPECT_NEAR(bounds.min.y, 0, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 2, 1e-4f);

    // A ray that starts inside meets the box at distance 0; one that points away or passes above
    // meets nothing.
    const struct {
        Ray ray;
        std::optional<float> distance;
    } rays[] = {
        {{{0, 1, 0}, {1, 0, 0}}, 10 - reach},
        // Beside the turned box itself, but inside the box around it.
        {{{0, 1, 1.3f}, {1, 0, 0}}, 10 - reach},
        {{{0, 1, 0}, {-1, 0, 0}}, std::nullopt},
        {{{0, 3, 0}, {1, 0, 0}}, std::nullopt},
        {{{10, 1, 0}, {0, 0, 1}}, 0},
    };
    for (const auto& [ray, distance] : rays) {
        const auto met = bounds.IntersectRay(ray);
        ASSERT_EQ(met.has_value(), distance.has_value()) << ray.origin.z;
        if (met) EXPECT_NEAR(*met, *distance, 1e-4f);
    }
    // Zero inside the box. The second point is 3 above the top at y = 2, which squared is 9.
    EXPECT_EQ(bounds.SqrDistance({10, 1, 0}), 0);
    EXPECT_NEAR(bounds.SqrDistance({10, 5, 0}), 9, 1e-4f);
    node->Destroy();
}

}  // namespace
}  // namespace wk
