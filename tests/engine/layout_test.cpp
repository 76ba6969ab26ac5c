/*
 * Shows small XML trees and compares the boxes that come out with figures worked out by hand. Show
 * builds a tree under root, and Frame turns screen bounds into a place inside the outermost node.
 * The later cases change a shown tree, let frames pass or rebuild by hand, and measure again. They
 * also watch the count of rebuilds, so that layout work which nothing called for is noticed.
 */
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"

namespace wk {
namespace {

class LayoutTest : public UiTest {
protected:
    /// Left, top, width and height, from the root's top left corner.
    std::array<float, 4> Frame(std::string_view path) const {
        // Bounds have y pointing up, so the distance from the top is the outer maximum less the
        // inner one. The empty path stands for the root.
        const Rect outer = BoundsOf(""), inner = BoundsOf(path);
        return {inner.min.x - outer.min.x, outer.max.y - inner.max.y, inner.Width(), inner.Height()};
    }
};

TEST_F(LayoutTest, PlacesANodeWhereItsContainerSays) {
    struct Case {
        const char* xml;
        std::array<float, 4> frame;
    };
    // In the first case the top is 10 pad + 20 + 5 gap = 35 and the width 400 - 2 * 10 = 380. In
    // the third, the 300 left beside the fixed box is split 1 to 2, so the last box starts at 100
    // + 100 and is 200 wide. Three grid cells take 320 of 340, which leaves 10 on the left; a
    // centred last row of two takes 210, so its second cell starts at 65 + 110 = 175.
    const Case cases[] = {
        {R"(<Column w="400" pad="10" gap="5"><Box h="20"/><Box name="a" h="30"/></Column>)", {10, 35, 380, 30}},
        {R"(<Column w="400"><Box h="20" active="false"/><Box name="a" size="100"/></Column>)", {150, 0, 100, 100}},
        {R"(<Row size="400 100" gap="0"><Box w="100"/><Box w="fill"/><Box name="a" w="fill" grow="2" h="fill"/></Row>)",
         {200, 0, 200, 100}},
        {R"(<Row size="400 100" gap="0"><Box w="fill" maxW="50"/><Box name="a" w="fill" h="20"/></Row>)",
         {50, 40, 350, 20}},
        {R"(<Row size="400 50" justify="between"><Box size="50"/><Box name="a" size="50"/></Row>)", {350, 0, 50, 50}},
        {R"(<Row size="400 50" gap="0"><Box size="100" scale="0.5"/><Box name="a" size="50"/></Row>)", {50, 0, 50, 50}},
        {R"(<Grid w="340" gap="10"><Box repeat="4" size="100"/><Box name="a" size="100"/></Grid>)",
         {120, 110, 100, 100}},
        {R"(<Grid w="340" gap="10" lastRow="center"><Box repeat="4" size="100"/><Box name="a" size="100"/></Grid>)",
         {175, 110, 100, 100}},
        {R"(<Grid w="340" gap="10" lastRow="center"><Box repeat="2" size="100"/><Box name="a" size="100"/></Grid>)",
         {230, 0, 100, 100}},
        {R"(<Grid w="410" columns="2" gap="10"><Box h="50"/><Box name="a"/></Grid>)", {210, 0, 200, 50}},
        {R"(<Stack size="200" pad="10" justify="right" align="top"><Box name="a" size="20"/></Stack>)",
         {170, 10, 20, 20}},
        {R"(<Box size="200" pad="10"><Box name="a" margin="5"/></Box>)", {15, 15, 170, 170}},
        {R"(<Row size="200"><Box name="a" anchor="bottom-right" size="20" margin="10" y="5"/></Row>)",
         {170, 165, 20, 20}},
        {R"(<Box size="200"><Row name="a" anchor="top" w="fill" margin="10"><Box size="30"/></Row></Box>)",
         {10, 10, 180, 30}},
        {R"(<Box size="200"><PlainButton name="a" anchor="top-right" size="40" margin="10"/></Box>)",
         {150, 10, 40, 40}},
    };
    for (const Case& test : cases) {
        Show(test.xml);
        EXPECT_EQ(Frame("a"), test.frame) << test.xml;
    }
}

TEST_F(LayoutTest, GroupsAndUnnamedNodesLeavePathsAndLayoutApart) {
    Show(R"(<Column w="100" gap="0"><Box name="Top/A/x" h="10"/><Box name="Top/y" h="20"/>
            <Row><Row><Box name="z" size="30"/></Row></Row></Column>)");
    EXPECT_EQ(Frame("Top/y"), (std::array<float, 4>{0, 10, 100, 20}));
    EXPECT_EQ(Frame("z")[1], 30);
    // Top is not an element of its own but comes from the slashes in two names. Switching it off
    // takes both boxes out of the flow, so z moves up from 10 + 20 to 0.
    root->Get("Top")->SetActive(false);
    Step();
    EXPECT_EQ(Frame("z")[1], 0);
}

TEST_F(LayoutTest, WrappedTextGrowsItsAncestorsAndOnlyThen) {
    Show(R"(<Column anchor="center" w="400"><Row><Box size="100 10"/><Text name="text" text="短"/></Row></Column>)");
    const float oneLine = BoundsOf("").Height();
    const Ref<Text> text = root->Get<Text>("text");
    text->SetText("这是一段很长很长很长很长很长很长很长的文字");
    // Rebuilds at once, so that the wrapped height can be read without a frame passing.
    text->GetRectTransform().RebuildLayout();
    EXPECT_GE(BoundsOf("").Height(), 2.5f * oneLine);
    EXPECT_FALSE(text->Lines().Overflows());
    EXPECT_LE(BoundsOf("text").max.x, BoundsOf("").max.x);

    // Neither setting the text it already has nor moving the root may cost a rebuild. Three frames
    // give a postponed one time to show.
    const unsigned rebuilds = Layout::RebuildCount();
    text->SetText(text->GetText());
    root->Get<RectTransform>()->SetAnchoredPosition({5, 5});
    Step(3);
    EXPECT_EQ(Layout::RebuildCount(), rebuilds);
}

TEST_F(LayoutTest, ClonesJoinTheFlowAndReparentingKeepsThePlacementAskedFor) {
    Show(R"(<Box><Row name="row" anchor="top-left" gap="0"><Box name="cell" size="50"/></Row>
            <Box name="other" anchor="center" size="200"/></Box>)");
    const Ref<Node> copy = root->Get("row/cell")->Clone(root->Get("row"));
    Step();
    EXPECT_EQ(BoundsOf("row").Width(), 100);

    const Rect before = copy->Get<RectTransform>()->ScreenBounds();
    // With true the copy keeps its place on the screen, and the row shrinks back to one cell.
    copy->SetParent(root->Get("other"), true);
    Step();
    EXPECT_EQ(copy->Get<RectTransform>()->ScreenBounds(), before);
    EXPECT_EQ(BoundsOf("row").Width(), 50);

    // Without the flag the new parent places the cell, here at its left edge. It is child 1, since
    // the copy came first.
    root->Get("row/cell")->SetParent(root->Get("other"));
    EXPECT_EQ(root->Get("other")->GetChild(1)->Get<RectTransform>()->ScreenBounds().min.x, BoundsOf("other").min.x);
}

}  // namespace
}  // namespace wk
