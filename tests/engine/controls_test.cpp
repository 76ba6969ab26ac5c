/*
 * Drives UI controls through simulated pointer and key input and checks what a player would see:
 * positions, values and events. Each test builds a tree from markup with Show, finds nodes by name
 * or path, acts with Click, Drag or Input calls, and reads the result, often after Step has let
 * the engine run. Screen y grows upwards here, so a node's top is its bounds' max.y. Several tests
 * go on from the state that their earlier lines left, so the order of their blocks matters.
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui_fixture.h"

namespace wk {
namespace {

using ControlsTest = UiTest;

// The layer decides before the order does, and a child comes before its parent: "child" precedes
// "low". The rest are missed for separate reasons: the text is no target, the 9000-wide image is
// clipped to a 10-unit box, one image sits under a group that lets rays through, and one has scale
// 0.
TEST_F(ControlsTest, ThePointerMeetsNodesInReverseDrawingOrder) {
    Show(R"(<Box><Box name="tip" bg="red" sortingLayer="Tip" order="0"/>
              <Box name="high" bg="red" sortingLayer="Popup" order="200"/>
              <Box name="low" bg="red" sortingLayer="Popup" order="100"><Image name="child"/><Text text="text"/></Box>
              <Box anchor="top" size="10" clip="true"><Image anchor="center" size="9000"/></Box>
              <Box with="CanvasGroup" blocksRaycasts="false"><Image/></Box>
              <Image scale="0"/><Image name="plain"/></Box>)");
    std::vector<std::string> names;
    for (const Ref<Node>& hit : EventSystem::RaycastAll({500, 500})) names.push_back(hit->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"tip", "high", "child", "low", "plain"}));
}

TEST_F(ControlsTest, AButtonMayDestroyItselfAndADisabledOneIsDeaf) {
    Show(R"(<Column><PlainButton name="button" h="100"><Image/></PlainButton></Column>)");
    int clicks = 0;
    const Ref<Button> button = root->Get<Button>("button");
    button->onClick.Add([&] { ++clicks, root->DestroyNow(); });
    // Taken while the button exists, because the last click comes after the handler has destroyed
    // the whole tree and there is nothing left to measure.
    const Vec2 point = BoundsOf("button").Center();
    button->SetInteractable(false);
    Click(point);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Click(point);
    // Lands where the button was; the count stays at 1.
    Click(point);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ADragFromAButtonScrollsTheListThatRunsItsWay) {
    Show(
        R"(<Scroll size="500"><Box h="200"/><RewardStrip name="strip"><PlainButton name="button" size="900 200"/></RewardStrip>
            <Box h="2000"/></Scroll>)");
    const Ref<ScrollRect> outer = root->Get<ScrollRect>(), inner = root->Get<ScrollRect>("Viewport/Content/strip");
    int clicks = 0;
    root->GetComponentInChildren<Button>()->onClick.Add([&] { ++clicks; });
    Drag(BoundsOf("Viewport/Content/strip").Center(), {0, 100});
    // The vertical drag starts on a button inside the horizontal strip, yet the outer list takes
    // it and the strip stays at 0. The sideways drag below does the reverse, and neither counts as
    // a click.
    EXPECT_NEAR(outer->content->AnchoredPosition().y, 100, 12);
    EXPECT_EQ(inner->HorizontalNormalizedPosition(), 0);
    Drag(BoundsOf("Viewport/Content/strip").Center(), {-100, 0});
    EXPECT_GT(inner->HorizontalNormalizedPosition(), 0.1f);
    EXPECT_EQ(clicks, 0);

    Drag(BoundsOf("").Center(), {0, -400}, true);
    // A vertical position of 1 is the top, so more than 1 means that the content was pulled past
    // its edge. After 90 steps it must have sprung back to exactly 1.
    EXPECT_GT(outer->VerticalNormalizedPosition(), 1);
    Step(90);
    EXPECT_EQ(outer->VerticalNormalizedPosition(), 1);
    Drag(BoundsOf("").Center(), {0, 200}, true);
    Step(30);
    // The pointer itself moved only 200, so the rest of the way past 400 is the content coasting
    // on after the release.
    EXPECT_GT(outer->content->AnchoredPosition().y, 400);
}

TEST_F(ControlsTest, TogglesSliderAndDropdownFollowThePointer) {
    Show(R"(<Column><TabBar with="ToggleGroup"><ToggleTab name="a" isOn="true"/><ToggleTab name="b"/></TabBar>
            <Dropdown name="pick" options="一|二|三"/><Slider name="slider" max="10" whole="true"/></Column>)");
    Click("b");
    // A second click on the tab that is already on must not turn it off.
    Click("b");
    EXPECT_FALSE(root->Get<Toggle>("a")->IsOn());
    EXPECT_TRUE(root->Get<Toggle>("b")->IsOn());

    const Ref<Dropdown> dropdown = root->Get<Dropdown>("pick");
    std::vector<int> picked;
    dropdown->onValueChanged.Add([&](int value) { picked.push_back(value); });
    // Three rounds: choosing item 2 reports it, choosing it again reports nothing, and a click
    // outside only closes the list. That last click must not reach tab "a" beneath, which is
    // checked below.
    for (const char* target : {"pick/Template/Viewport/Content/Item 2", "pick/Template/Viewport/Content/Item 2", "a"}) {
        Click("pick");
        ASSERT_TRUE(dropdown->IsExpanded());
        Click(target);
        EXPECT_FALSE(dropdown->IsExpanded());
    }
    EXPECT_EQ(picked, std::vector{2});
    EXPECT_EQ(dropdown->caption->GetText(), "三");
    EXPECT_FALSE(root->Get<Toggle>("a")->IsOn());

    // A click at the middle of a range that ends at 10 gives 5; a drag far beyond the end stops at
    // 10.
    Click("slider");
    EXPECT_EQ(root->Get<Slider>("slider")->Value(), 5);
    Drag(BoundsOf("slider").Center(), {2000, 0});
    EXPECT_EQ(root->Get<Slider>("slider")->Value(), 10);
}

TEST_F(ControlsTest, TypingCountsCharactersAndKeepsKeysFromTheGame) {
    Show(R"(<Column><Input name="name" limit="4"/><Input name="count" content="integer"/></Column>)");
    const Ref<InputField> field = root->Get<InputField>("name");
    std::string ended;
    field->onEndEdit.Add([&](const std::string& text) { ended = text; });
    Click("name");
    Input::Compose("cheng");
    // The limit of 4 counts characters, not UTF-8 bytes, so 卫 is dropped. Two moves left put the
    // caret before "a", and Backspace then removes 墙, which leaves "城a守". The composed "cheng"
    // leaves no trace.
    Input::Type("城墙a守卫");
    Input::KeyDown(Key::Left);
    Input::KeyDown(Key::Left);
    Input::KeyDown(Key::Backspace);
    Input::KeyDown(Key::Escape);
    Step();
    EXPECT_EQ(ended, "城a守");
    // The Escape that ended the edit was used up by the field, so game code does not see it as
    // pressed.
    EXPECT_FALSE(Input::WasKeyPressed(Key::Escape));
    EXPECT_FALSE(Input::TypingArea());

    Click("count");
    // An integer field takes a leading minus and digits; the "x", the second minus and the dot are
    // dropped.
    Input::Type("-1x2-.3");
    Input::KeyUp(Key::Escape);
    Step();
    EXPECT_EQ(root->Get<InputField>("count")->GetText(), "-123");
}

TEST_F(ControlsTest, AFieldThatSelectsOnFocusLetsTheFirstKeyReplaceItsText) {
    Show(R"(<Column><Input name="name" text="老兵" selectOnFocus="true"/></Column>)");
    const Ref<InputField> field = root->Get<InputField>("name");
    // Focuses the field, sends the keys and reads the text before Escape ends the edit. Leaving
    // the field each time makes the next click a fresh focus.
    const auto edit = [&](const std::function<void()>& keys) {
        Click("name");
        keys();
        Step();
        const std::string text = field->GetText();
        Input::KeyDown(Key::Escape);
        Step();
        return text;
    };
    EXPECT_EQ(edit([] { Input::Type("新"); }), "新");
    EXPECT_EQ(edit([] {
                  Input::Compose("ruo");
                  Input::Type("若");
              }),
              "若")
        << "composing replaces it too";
    field->SetText("老兵");
    EXPECT_EQ(edit([] {
                  Input::KeyDown(Key::Left);
                  Input::Type("x");
              }),
              "老x兵")
        << "a move keeps the text";
    EXPECT_EQ(edit([] {
                  Input::Type("a");
                  Input::Type("b");
              }),
              "ab")
        << "only the first key replaces";
    // The field still holds "ab" from the edit before, so an empty result shows that Backspace
    // removed the whole selection and not just the "b".
    EXPECT_EQ(edit([] { Input::KeyDown(Key::Backspace); }), "");
}

TEST_F(ControlsTest, AListKeepsOnlyTheCellsInViewWhateverTheirKindAndHeight) {
    Show(
        R"(<List size="500 600" gap="10"><Box name="Head" h="50"/><Column name="Row"><Box name="Body" h="1"/></Column></List>)");
    const Ref<RecyclingList> list = root->Get<RecyclingList>();
    int asked = 0;
    // Rows are 100, 140 or 180 high by index and heads are 50, so the list cannot work out a
    // position from one fixed height. Init itself asks for no cell.
    list->Init(10000, [&](RecyclingList& from, int index) {
        ++asked;
        const Ref<Node> cell = from.NewListViewItem(index % 10 == 0 ? "Head" : "Row")->GetNode();
        if (index % 10 != 0) cell->Get<RectTransform>("Body")->SetHeight(static_cast<float>(100 + index % 3 * 40));
    });
    EXPECT_EQ(asked, 0);
    const auto boundsOf = [&](int index) { return list->ShownItem(index)->GetRectTransform().ScreenBounds(); };
    // Neighbours must lie exactly one gap of 10 apart, and the first and last cells must reach the
    // view's edges to within that gap.
    const auto expectSeamless = [&] {
        const std::vector<Ref<ListCell>> cells = list->ShownItems();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_NEAR(boundsOf(cells[i]->index).max.y, boundsOf(cells[i]->index - 1).min.y - 10, 0.2);
        }
        EXPECT_GE(boundsOf(cells.front()->index).max.y, BoundsOf("").max.y - 10);
        EXPECT_LE(boundsOf(cells.back()->index).min.y, BoundsOf("").min.y + 10);
    };

    list->MoveToItem(5001, 20);
    Step();
    EXPECT_NEAR(boundsOf(5001).max.y, BoundsOf("").max.y - 20, 0.2);
    EXPECT_EQ(boundsOf(5001).Width(), 500);
    Drag(BoundsOf("").Center(), {0, -300});
    EXPECT_NEAR(boundsOf(5001).max.y, BoundsOf("").max.y - 320, 0.2);
    expectSeamless();

    // The last item cannot rise to the top without leaving a hole below it, so it rests on the
    // bottom edge instead.
    list->MoveToItem(9999);
    Step();
    EXPECT_NEAR(boundsOf(9999).min.y, BoundsOf("").min.y, 0.2);
    // The list stands near item 9999 when it shrinks to 8 items, so it has to come back to a place
    // that still has cells.
    list->SetListItemCount(8, false);
    Step();
    expectSeamless();
    EXPECT_TRUE(list->ShownItem(7));
    // Far fewer nodes than items: the cells are reused.
    EXPECT_LT(list->content->GetNode()->ChildCount(), 25);
    list->SetListItemCount(0);
    Step();
    EXPECT_TRUE(list->ShownItems().empty());
}

TEST_F(ControlsTest, AGridReflowsAndASnappingListRestsOnAnItem) {
    Show(R"(<Column><GridList name="grid" size="430 300" gap="10"><Box size="100"/></GridList>
            <List name="wheel" dir="x" size="600 200" gap="0" snap="true"><Box w="200"/></List></Column>)");
    const Ref<RecyclingGrid> grid = root->Get<RecyclingGrid>("grid");
    const Ref<RecyclingList> wheel = root->Get<RecyclingList>("wheel");
    const auto anyCell = [](RecyclingList& list, int) { list.NewListViewItem(); };
    grid->Init(100, anyCell);
    wheel->Init(5, anyCell);
    Step();
    // Four columns fill the width, 4 * 100 + 3 * 10 = 430, and three rows at a pitch of 110 reach
    // into the height of 300, which makes 12. With two columns it is 6.
    EXPECT_EQ(grid->ShownItems().size(), 12u);
    grid->columns = 2;
    Step();
    EXPECT_EQ(grid->ShownItems().size(), 6u);

    int rested = -1;
    wheel->onSnapFinished.Add([&](int index) { rested = index; });
    // 330 is no multiple of the 200-wide cells, so the drag alone leaves no item centred; the list
    // must move on by itself.
    Drag(BoundsOf("wheel").Center(), {-330, 0});
    Step(60);
    EXPECT_EQ(rested, 2);
    EXPECT_NEAR(wheel->ShownItem(2)->GetNode()->Position().x, BoundsOf("wheel").Center().x, 0.1);
}

TEST_F(ControlsTest, AListSizedToFitIsAsLongAsItsCellsUpToItsLimitAndThenScrolls) {
    Show(
        R"(<Column w="500" gap="0"><List name="list" h="fit" maxH="700" gap="10" pad="20"><Box name="Row" h="1"/></List>
            <Box name="below" h="50"/></Column>)");
    const Ref<RecyclingList> list = root->Get<RecyclingList>("list");
    // Cells of another height than their template's, which the list learns only as it shows them.
    list->Init(2, [](RecyclingList& from, int) { from.NewListViewItem()->GetRectTransform().SetHeight(150); });
    Step(3);
    EXPECT_NEAR(BoundsOf("list").Height(), 20 + 150 + 10 + 150 + 20, 0.5);
    EXPECT_NEAR(BoundsOf("below").max.y, BoundsOf("list").min.y, 0.5);
    list->SetListItemCount(30);
    Step(3);
    EXPECT_EQ(BoundsOf("list").Height(), 700);
    // After the padding of 20, cells start every 160, so at most five begin within the 700.
    EXPECT_LT(list->ShownItems().size(), 6u);
    list->SetListItemCount(0);
    Step(3);
    // With no cells the two paddings of 20 remain.
    EXPECT_NEAR(BoundsOf("list").Height(), 40, 0.5);
}

}  // namespace
}  // namespace wk
