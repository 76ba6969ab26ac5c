/*
 * Builds a star row from its template, gives it a star count and checks, before and after
 * Settle(), whether the row shows, which slots are lit and which sprites they carry.
 */
#include <gtest/gtest.h>

#include "engine/sprite/sprite.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"
#include "growth/artifacts/artifact_views.h"
#include "tests/ui/view_fixture.h"
#include "ui/ui_feature.h"

namespace wk {
namespace {

class ArtifactStarsTest : public ViewTest {
protected:
    ArtifactStarsTest() { RegisterUIFeature(); }

    template <class T>
    std::shared_ptr<T> Make(const std::string& xml) const {
        const auto widget = std::make_shared<T>();
        widget->Init(Template::Parse(xml, "Test")->Instantiate(canvas));
        return widget;
    }
    static std::string SpriteOf(const Ref<Node>& slot, const char* path) {
        // An image may hold no sprite, so the pointer is tested before Name() is called on it.
        const auto& sprite = slot->Get<Image>(path)->GetSprite();
        return sprite ? sprite->Name() : "";
    }
};

TEST_F(ArtifactStarsTest, TheSummaryWaitsForItsStarThenLightsTheStarsOfItsTenOverTheTierBelow) {
    const auto stars = Make<ArtifactStarsComp>(R"(<Include src="UI/Prefab/Artifact/ArtifactStars"/>)");
    stars->SetDataWithAutoChangeColor(23, 0, 10);
    const Ref<Node> row = stars->Get("rectRoot");
    EXPECT_FALSE(row->ActiveSelf()) << "the row waits for its star sprite";
    Settle();
    ASSERT_TRUE(row->ActiveSelf());
    std::string shown;
    std::vector<Ref<Node>> slots;
    for (const Ref<Node>& slot : row->Children()) {
        if (!slot->ActiveSelf()) continue;
        shown += slot->Get("imgStar")->ActiveSelf() ? '*' : '.';
        slots.push_back(slot);
    }
    // 23 is two full tens and 3 over, so three slots are lit and seven are not.
    EXPECT_EQ(shown, "***.......");
    // Ends the test on a wrong count, as slots[9] below needs ten entries.
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_EQ(SpriteOf(slots[0], "imgStar"), "wuqi_xingjie03_img");
    // The tenth slot is unlit, so its Image shows the tier below, 02 against the lit stars' 03.
    EXPECT_EQ(SpriteOf(slots[9], "Image"), "wuqi_xingjie02_img");
}

}  // namespace
}  // namespace wk
