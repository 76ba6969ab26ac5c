#include <gtest/gtest.h>

#include "core/components/scroll_view_nevigation.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/text/typewriter.h"
#include "engine/template/template.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

using Dots = RedDotManager;

Ref<Node> Show(const std::string& xml) { return Template::Parse("<Canvas>" + xml + "</Canvas>")->Instantiate(); }

TEST(RedDots, ParentsSumTheirChildren) {
    Dots::setRedDotCount("parent", 1);
    Dots::setRedDotCount("leaf", 4);
    Dots::registerWithChild("top", "parent");
    Dots::registerWithChild("other", "leaf");
    for (int i = 0; i < 2; ++i) Dots::registerWithChild("parent", "leaf");
    EXPECT_EQ(Dots::getRedDotCount("top"), 5);
    Dots::setRedDotCount("leaf", 2);
    EXPECT_EQ(Dots::getRedDotCount("top"), 2);
    Dots::setRedDotCount("leaf", -1);
    EXPECT_EQ(Dots::getRedDotCount("other"), 0);
    EXPECT_THROW(Dots::registerWithChild("leaf", "top"), Error);
}

TEST(RedDots, AMarkerPrefersTheNumberAndMayBeDestroyed) {
    const Ref<Node> marker = Show(R"(<Box name="defaultContent"/><Text name="numberContent/countNum"/>)");
    Dots::bindObj("dot", marker);
    EXPECT_FALSE(marker->ActiveSelf());
    Dots::setRedDotCount("dot", 2);
    EXPECT_TRUE(marker->Get("defaultContent")->ActiveInHierarchy());
    Dots::setRedDotCount("dot", 5, RED_DOT_SHOW_TYPE::NUMBER);
    EXPECT_FALSE(marker->Get("defaultContent")->ActiveSelf());
    EXPECT_EQ(marker->Get<Text>("numberContent/countNum")->GetText(), "5");
    marker->DestroyNow();
    EXPECT_NO_THROW(Dots::setRedDotCount("dot", 0));
}

TEST(ScrollNavigation, CentresAnItemAndLeavesTheStillAxisAlone) {
    const Ref<Node> list =
        Show(
            R"(<Scroll name="List" anchor="center" size="300" gap="0"><Box name="row$i" repeat="10" h="100"/></Scroll>)")
            ->Get("List");
    const auto scroll = list->Get<ScrollRect>();
    const auto row = list->Get<RectTransform>("Viewport/Content/row6");
    list->AddComponent<ScrollViewNevigation>()->Nevigate(*row);
    StepFrames(60);
    EXPECT_LT(glm::distance(row->ScreenBounds().Center(), scroll->viewport->ScreenBounds().Center()), 1);
}

TEST(Typewriter, NeverCutsACharacterOrATag) {
    const auto label = Show(R"(<Text name="Label"/>)")->Get<Text>("Label");
    Utils::DOText(label, "守<b>城</b>", 0.4f).SetEase(Ease::Linear);
    StepFrames(2, 0.1);
    EXPECT_EQ(label->GetText(), "守<b>");
    StepFrames(3, 0.1);
    EXPECT_EQ(label->GetText(), "守<b>城</b>");
}

}  // namespace
}  // namespace wk
