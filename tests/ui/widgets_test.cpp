/*
 * Builds widgets and controls from small XML templates and checks their texts, sprites, sizes and
 * timers after stepping frames. Much of it concerns late results: sprites, models and web pictures
 * arrive some frames after they are asked for, and one that was overtaken must not land. Tests
 * therefore make several calls in a row before settling, and look at the state both before and
 * after. The countdown tests at the end set the server's clock by hand and step frames so that the
 * timers read it.
 */
#include <filesystem>
#include <fstream>
#include "config/tables/avatar_frame.h"
#include "config/tables/chip_config.h"
#include "config/tables/item_config.h"
#include "config/tables/monster.h"
#include "core/format.h"
#include "core/item/item_events.h"

#include "engine/assets/asset_store.h"
#include "engine/base/time.h"
#include "engine/io/files.h"
#include "engine/io/loopback_server.h"
#include "engine/particles/particle_system.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/sprite/sprite.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "net/login/server_manager.h"
#include "tests/support/table_rows.h"
#include "tests/ui/view_fixture.h"
#include "ui/controls/dragable.h"
#include "ui/controls/event_permeate.h"
#include "ui/controls/list_view.h"
#include "ui/controls/loop_scroll_view.h"
#include "ui/controls/model_rt_item.h"
#include "ui/controls/particles_helper.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/controls/url_img_item.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/popups/prop_desc_tip_view.h"
#include "ui/ui_feature.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/head_item.h"
#include "ui/widgets/monster_item.h"
#include "ui/widgets/prop_item_bar.h"
#include "ui/widgets/stars_item.h"

namespace wk {
namespace {

// The views are registered as well, because taps on some widgets open windows.
class WidgetsTest : public ViewTest {
protected:
    WidgetsTest() { RegisterUIFeature(); }

    // The node goes under the fixture's canvas, so it stays in the tree even when the widget made
    // on it is dropped or ended.
    Ref<Node> Build(const std::string& xml) const { return Template::Parse(xml, "Test")->Instantiate(canvas); }
    template <class T>
    std::shared_ptr<T> Make(const std::string& xml) const {
        // The widget gets no companion for its loads here; the test that needs a shared one calls
        // Init itself.
        const auto widget = std::make_shared<T>();
        widget->Init(Build(xml));
        return widget;
    }
    static std::string SpriteOf(const UIElement& widget, const char* path) {
        const auto& sprite = widget.Get<Image>(path)->GetSprite();
        // An image without a sprite reads as an empty name, so a missing picture can be compared
        // like any other.
        return sprite ? sprite->Name() : "";
    }
};

TEST_F(WidgetsTest, AReusedCellShowsOnlyItsLatestItem) {
    const auto cell = Make<PropItem>("<PropItem/>");
    cell->SetData(kCoin, 5);
    // Two days in seconds, 172800, which the label shows as whole days.
    cell->SetTtlIsShow(2 * 86400, true);
    EXPECT_EQ(TextOf(cell->GetNode(), "Root/rectTtl/textTtl"), "2天");
    Settle();
    // The coin's sprites are cached by now, and so arrive before the diamond's.
    cell->SetData(kDiamond, 1);
    // The diamond asked for just before is now outdated. Its sprites come later than the cached
    // coin's and must not replace them. The count of zero leaves the label empty, and the time
    // limit set earlier is cleared with the new item.
    cell->SetData(kCoin, 0);
    Settle();
    EXPECT_EQ(SpriteOf(*cell, "Root/imgIcon"), "coin");
    EXPECT_EQ(SpriteOf(*cell, "Root/imgFrame"), "pingzhidi_common_2");
    EXPECT_EQ(TextOf(cell->GetNode(), "Root/textNum"), "");
    EXPECT_FALSE(cell->Get("Root/rectTtl")->ActiveSelf());

    // No row is added for this id. The old icon has to go, and a tap must not open a tip.
    cell->SetData(42);
    Click(cell->GetNode());
    EXPECT_EQ(SpriteOf(*cell, "Root/imgIcon"), "");
    EXPECT_TRUE(UIManager::OpenWindows().empty());
}

TEST_F(WidgetsTest, ALongCountInASmallCellStandsUnderTheIconNotOverIt) {
    const auto small = Make<PropItem>(R"(<PropItem size="90"/>)");
    const auto large = Make<PropItem>(R"(<PropItem size="150"/>)");
    const auto iconFoot = [](const PropItem& cell) {
        // The icon's lower edge above the foot of the cell: its lower anchor is a share of the
        // cell's height, so the product is a length.
        return RectTransform::Of(*cell.Get("Root/imgIcon")).AnchorMin().y * RectTransform::Of(*cell.GetNode()).Height();
    };
    small->SetData(kCoin, 10000);
    large->SetData(kCoin, 10000);
    Settle();
    // Three quarters of the label's height stand for the top of the digits, and the icon has to
    // begin no lower than that.
    const float countTop = RectTransform::Of(*small->Get("Root/textNum")).GetRect().Height() * 0.75f;
    EXPECT_GE(iconFoot(*small), countTop);
    // A short count, and any count in a cell large enough, keep the icon's margin all round.
    const float largeFoot = iconFoot(*large);
    small->SetData(kCoin, 5);
    // Also shows that a reused cell takes the raised icon back down when the count gets short.
    EXPECT_LT(iconFoot(*small), countTop);
    EXPECT_FLOAT_EQ(iconFoot(*large), largeFoot);
}

TEST_F(WidgetsTest, ATagRibbonWaitsForItsPictureAndStaysAboveAMaskedIcon) {
    // Both rows use the coin's icon, so the ribbon's picture is what differs between them.
    constexpr int kTagged = 10199003, kOtherTag = 10199004;
    const std::string icon = Configs::ItemConfig().At(kCoin).Icon;
    AddRows(Configs::ItemConfig(),
            {{.Id = kTagged, .TypeDesc = {UITexture("Common/common_jiaobiao01_img.png"), "限定"}, .Icon = icon},
             {.Id = kOtherTag, .TypeDesc = {UITexture("Main/mode_arena.png"), ""}, .Icon = icon}});
    const auto cell = Make<PropItem>("<PropItem/>");
    // Masking moves the icon from the root to under the mask node, which is what could upset the
    // order of the layers checked below.
    cell->SetMaskType(EPropItemMaskType::Custom, {PropItem::EImgResType::Icon});
    const Ref<Node> root = cell->Get("Root"), mask = root->Get("rectMaskRoot"), tag = root->Get("rectTag");
    cell->SetData(kTagged);
    EXPECT_FALSE(tag->ActiveSelf()) << "the ribbon's template plate must not show before its picture";
    Settle();
    EXPECT_TRUE(tag->ActiveSelf());
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(root->Get("rectMaskRoot/imgIcon")->Parent(), mask);
    // Later siblings are drawn over earlier ones: the frame at 0, the mask with the icon at 1, and
    // the ribbon on top at 2.
    EXPECT_EQ(root->Get("imgFrame")->SiblingIndex(), 0);
    EXPECT_EQ(mask->SiblingIndex(), 1);
    EXPECT_EQ(tag->SiblingIndex(), 2);

    // Replaced by an item without a ribbon before its picture comes, the ribbon stays hidden.
    cell->SetData(kOtherTag);
    // The other ribbon names a picture this test has not loaded before, so it is still on its way
    // when the coin takes the cell.
    cell->SetData(kCoin);
    Settle();
    EXPECT_FALSE(tag->ActiveSelf());
}

// A reused cell whose view cleared its effects shows the glow of its next item again.
TEST_F(WidgetsTest, AGlowClearedWithTheViewsEffectsPlaysAgainForTheNextItem) {
    constexpr int kGlowing = 10199005;
    AddRows(Configs::ItemConfig(), {{.Id = kGlowing, .Icon = Configs::ItemConfig().At(kCoin).Icon, .ShowRewardFx = 1}});
    const auto cell = Make<PropItem>("<PropItem/>");
    const Ref<Node> mount = cell->Get("Root/effectContent");
    // Counts active children only, so an effect that has been switched off but is still in the
    // tree is not taken for a glow.
    const auto glows = [&] {
        int shown = 0;
        for (int i = 0; i < mount->ChildCount(); ++i) shown += mount->GetChild(i)->ActiveSelf() ? 1 : 0;
        return shown;
    };
    cell->SetData(kGlowing, 1);
    Settle();
    EXPECT_EQ(glows(), 1);
    cell->ResComp()->ClearAllEffect();
    Settle();
    EXPECT_EQ(glows(), 0);
    // The item is the same and only its count differs. The cell must not conclude from the
    // unchanged id that the glow is still there.
    cell->SetData(kGlowing, 2);
    Settle();
    EXPECT_EQ(glows(), 1);
}

TEST_F(WidgetsTest, CostsShowOwnedAgainstNeeded) {
    const auto cost = Make<ProgressCostItem>("<ProgressCostItem/>");
    // The substitute fills what the coins leave open. With 2 coins and 1 diamond that makes 3 of
    // 5, in red. With 2 and 4, only 3 diamonds are counted, so the total stops at 5 and not at 6.
    const std::tuple<int, int, bool, const char*> cases[] = {
        {5, 0, true, "<color=green>5</color>/5"},
        {2, 1, false, "<color=red>3</color><color=orange>(1)</color>/5"},
        {2, 4, true, "<color=green>5</color><color=orange>(3)</color>/5"}};
    for (const auto& [coins, substitutes, enough, text] : cases) {
        owned = {{kCoin, coins}, {kDiamond, substitutes}};
        EXPECT_EQ(cost->RefreshCost2(kCoin, 5, kDiamond), enough);
        EXPECT_EQ(TextOf(cost->GetNode(), "textCost"), text);
    }
    // The last case leaves 2 coins of 5, and the bar shows that share alone, without the
    // substitutes.
    EXPECT_FLOAT_EQ(cost->Get<Image>("imgProgressBg/imgProgress")->FillAmount(), 0.4f);

    // Names several items that could pay, each with its amount. The 2 coins fall short of 9 while
    // the 4 diamonds meet 4, so the cost turns to the diamonds although it is refreshed for coins.
    cost->SetMultipDetection({{kCoin, 9}, {kDiamond, 4}});
    EXPECT_TRUE(cost->RefreshCost(kCoin, 5));
    EXPECT_EQ(cost->ItemId(), kDiamond);

    // An item without a picture leaves hidden the icon that a text-only cost hid.
    constexpr int kPlain = 10199001;
    AddRows(Configs::ItemConfig(), {{.Id = kPlain, .Name = "plain"}});
    // The list of payers is cleared, or it would still decide which item the next cost shows.
    cost->SetMultipDetection({});
    cost->SetCostText("free", true);
    cost->RefreshCost(kPlain, 1);
    EXPECT_FALSE(cost->Get("imageCost")->ActiveSelf());
}

TEST_F(WidgetsTest, ACostIconShowsWithItsSpriteAndATapDescribesTheItemEvenAChip) {
    const auto cost = Make<CostItem>("<CostItem/>");
    const auto iconShown = [&] { return cost->Get("imageCost")->ActiveSelf(); };
    cost->SetCanClick(true);
    // The text hides the icon, so the following refresh starts from a hidden one and must wait for
    // the sprite to show it.
    cost->SetCostText("free", true);
    cost->RefreshCost(kCoin, 1);
    EXPECT_FALSE(iconShown()) << "the icon waits for its sprite";
    Settle();
    EXPECT_TRUE(iconShown());
    EXPECT_EQ(SpriteOf(*cost, "imageCost"), "coin");

    // A text that takes the cost's place before the sprite comes keeps the icon hidden.
    cost->RefreshCost(kDiamond, 1);
    cost->SetCostText("free", true);
    Settle();
    EXPECT_FALSE(iconShown());

    // Where a chip would open its detail elsewhere, as the paying item it is described by its tip.
    constexpr int kChip = 10199002;
    AddRows(Configs::ChipConfig(), {{.ChipID = kChip}});
    AddRows(Configs::ItemConfig(),
            {{.Id = kChip, .Name = "chip", .Description = "a chip", .Icon = Configs::ItemConfig().At(kCoin).Icon}});
    // Gives the chip's detail window a view, so that a tap which went there would really open it
    // and be caught by the last check.
    UIManager::RegisterView<PropDescTipView>({WindowModel::SlotChipDetailView, "Tip/PropDescTipView"});
    cost->SetItemAndText(kChip, "1");
    Settle();
    Click(cost->Get("imageCost"));
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::PropDescTipView));
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::SlotChipDetailView));
}

// The coin's sprite is in place, the diamond's is loading, and the plain item asks for none. The
// change to it must still outdate the diamond's load.
TEST_F(WidgetsTest, ACostSwitchedToAnItemWithoutAPictureKeepsTheLoadingIconOfTheLastOneAway) {
    constexpr int kPlain = 10199001;
    AddRows(Configs::ItemConfig(), {{.Id = kPlain, .Name = "plain"}});
    for (const bool progress : {false, true}) {
        // Both branches are given the base type, since the two pointer types have no common one
        // for the conditional to pick.
        const auto cost = progress ? std::shared_ptr<CostItem>(Make<ProgressCostItem>("<ProgressCostItem/>"))
                                   : Make<CostItem>("<CostItem/>");
        cost->RefreshCost(kCoin, 1);
        Settle();
        cost->RefreshCost(kDiamond, 1);
        cost->RefreshCost(kPlain, 1);
        Settle();
        EXPECT_EQ(SpriteOf(*cost, "imageCost"), "coin") << progress;
    }
}

// An empty path asks for no picture: the one still loading for the cell's last item must not land after it.
TEST_F(WidgetsTest, AnEmptyIconPathOutdatesTheIconStillLoading) {
    const auto cell = Make<PropItem>("<PropItem/>");
    cell->SetData(kCoin);
    Settle();
    cell->SetIconImg(Configs::ItemConfig().At(kDiamond).Icon);
    cell->SetIconImg("");
    Settle();
    // The coin had landed before, and the empty path leaves it in place.
    EXPECT_EQ(SpriteOf(*cell, "Root/imgIcon"), "coin");
}

// A widget may end before the view that shares its companion, and its node may stay for the next widget.
TEST_F(WidgetsTest, AnEndedWidgetsLoadsLandNowhereThoughItsNodeStays) {
    for (const bool progress : {false, true}) {
        // A companion of its own for each, since its sprites, once cached, would land at once.
        const auto shared = std::make_shared<UIResComp>();
        const std::shared_ptr<CostItem> cost =
            progress ? std::shared_ptr<CostItem>(std::make_shared<ProgressCostItem>()) : std::make_shared<CostItem>();
        // The companion is passed in and held by the test as well, so the widget's end doesn't end
        // the loads with it. The widget has to drop their results itself.
        cost->Init(Build(progress ? "<ProgressCostItem/>" : "<CostItem/>"), shared);
        const Ref<Node> node = cost->GetNode();
        cost->RefreshCost(kCoin, 1);
        // Ended before any frame has passed, while the sprites are still loading.
        cost->Destroy();
        Settle();
        for (const char* path : {"imageCost", "imageFrame"}) {
            // Find may give null where a template has no such image, and the check is then
            // skipped.
            const Ref<Node> image = node->Find(path);
            if (image) EXPECT_EQ(image->Get<Image>()->GetSprite(), nullptr) << path;
        }
    }
}

TEST_F(WidgetsTest, AProgressCostOfAFortressSkinLeavesTheFrameAlone) {
    constexpr int kSkin = 70100001;
    AddRows(Configs::ItemConfig(), {{.Id = kSkin, .Name = "skin", .Quality = 4}});
    const auto cost = Make<ProgressCostItem>("<ProgressCostItem/>");
    cost->RefreshCost(kCoin, 1);
    Settle();
    cost->RefreshCost(kSkin, 1);
    Settle();
    // The frame the coin brought is still there after the change to the skin.
    EXPECT_EQ(SpriteOf(*cost, "imageFrame"), "pingzhidi_common_2");
}

// A cell's owner may hold it past the end of its object.
TEST_F(WidgetsTest, ACellWhoseObjectHasEndedIgnoresSetActive) {
    const auto cell = Make<PropItem>("<PropItem/>");
    // Destroyed at once and not at the end of the frame, so the next call really meets a widget
    // without its object.
    cell->GetNode()->DestroyNow();
    EXPECT_NO_THROW(cell->SetActive(false));
}

// Changing the owned count alone redraws nothing. The event names the diamond, so the coin's bar
// stays at 0, and only the refresh for all items makes it read the 7.
TEST_F(WidgetsTest, ABarFollowsItsOwnItem) {
    const auto bar = Make<PropItemBar>("<PropItemBar/>");
    bar->SetItem(kCoin);
    owned[kCoin] = 7;
    EventDispatcher::Fire(kOnItemCountChange, kDiamond, 7);
    EXPECT_EQ(TextOf(bar->GetNode(), "textNum"), "0");
    EventDispatcher::Fire(kNeedAllItemCountRefresh);
    EXPECT_EQ(TextOf(bar->GetNode(), "textNum"), "7");
    owned[kDiamond] = 3;
    // The item is given here as an enum value, not a number.
    bar->SetItem(EItemType::Diamond);
    EXPECT_EQ(TextOf(bar->GetNode(), "textNum"), "3") << "a named item shows its owned count";
}

TEST_F(WidgetsTest, StarsFillTheirRowOnceTheirSpriteHasCome) {
    const auto stars = Make<StarsItem>("<StarsItem/>");
    // Settles first and then writes the row as text: a star for a lit place, a dot for an unlit
    // one. Places switched off are left out, so the length of the text is the number of places.
    const auto shown = [&] {
        Settle();
        std::string text;
        for (const Ref<Node>& star : stars->Get("rectRoot")->Children()) {
            if (star->ActiveInHierarchy()) text += star->Get("imgStar")->ActiveSelf() ? '*' : '.';
        }
        return text;
    };
    const auto row = [&](int lit, int total) {
        stars->SetData(9, lit, total);
        return shown();
    };
    stars->SetData(9, 3, 5);
    EXPECT_FALSE(stars->Get("rectRoot")->ActiveSelf()) << "the row waits for its sprite";
    EXPECT_EQ(shown(), "***..");
    // With a total of zero the row has just its lit stars and no empty places.
    EXPECT_EQ(row(2, 0), "**");
    EXPECT_EQ(row(0, 0), "");
    stars->isPreview = true;
    // The preview lights one star more than it is given: 3 become 4 of 5.
    EXPECT_EQ(row(3, 5), "****.");

    stars->SetData(0, 3, 5);  // another set, still on its way
    // The preview is still on, so 1 of 2 gives two lit stars. Had the earlier call drawn the row
    // after this one, it would have five places.
    stars->SetData(9, 1, 2);
    EXPECT_EQ(shown(), "**") << "the latest call draws the row";
}

TEST_F(WidgetsTest, AHeadKeepsOnlyTheLatestFrameEffect) {
    const std::string first = UIEffect("ui_fx_obtain_big");
    AddRows(Configs::AvatarFrame(),
            {{.Id = 91, .EffectsRes = first}, {.Id = 92, .EffectsRes = UIEffect("ui_fx_outfit_showReward")}});
    // Both heads are set before a frame has passed, so two pictures and two effects are loading
    // together and only the second pair may stay.
    const auto head = Make<HeadItem>("<HeadItem/>");
    head->SetData("a", UITexture("ItemIcon/coin.png"), 91);
    head->SetData("b", UITexture("ItemIcon/diamond.png"), 92);
    Settle();
    EXPECT_EQ(SpriteOf(*head, "imgIcon"), "diamond");
    EXPECT_EQ(head->Get("imgFrame")->ChildCount(), 1);
    head->SetData("c", "", 0);
    Settle();
    // A head without a frame takes the last effect away and doesn't leave it playing.
    EXPECT_EQ(head->Get("imgFrame")->ChildCount(), 0);
}

TEST_F(WidgetsTest, AMonsterWalksThroughItsFrames) {
    // The names in AnimRes are pictures of the atlas, shown one after the other. Type 2 adds the
    // mark behind the name.
    AddRows(Configs::Monster(), {{.ID = 99,
                                  .Name = "A",
                                  .Type = 2,
                                  .AtlasPath = UITexture("ItemIcon/ItemIcon.spriteatlas"),
                                  .AnimRes = {"coin", "diamond"},
                                  .PlaySpeed = 1}});
    const auto monster = Make<MonsterItem>("<MonsterItem/>");
    monster->SetData(99);
    Settle();
    EXPECT_EQ(TextOf(monster->GetNode(), "textName"), "A<color=#FF00D7>(精英)</color>");
    EXPECT_EQ(SpriteOf(*monster, "imgIcon"), "coin");
    // Sixty frames are enough to move on to the second picture.
    StepFrames(60);
    EXPECT_EQ(SpriteOf(*monster, "imgIcon"), "diamond");
}

TEST_F(WidgetsTest, AButtonTakesAClickOnlySoOften) {
    const Ref<UIButton> button = Build(R"(<Button anchor="center"/>)")->Get<UIButton>();
    std::string heard;
    button->onClick.Add([&] { heard += "click "; });
    button->onInterval.Add([&] { heard += "early "; });
    // The presses come at 0, 0.15 and 0.25 seconds. The second is too early and the third is
    // accepted, although only 0.1 seconds have passed since the second. The wait therefore runs
    // from the last accepted click, and an early press doesn't extend it.
    for (const double pause : {0.15, 0.1, 0.0}) {
        button->Press();
        StepFrames(10, pause / 10);
    }
    EXPECT_EQ(heard, "click early click ");

    button->OnPointerDown({});
    Settle();
    EXPECT_FLOAT_EQ(button->GetNode()->LocalScale().x, 0.85f);
    // Switching the button off while it is held must restore its size, or it would come back
    // shrunk.
    button->GetNode()->SetActive(false);
    EXPECT_FLOAT_EQ(button->GetNode()->LocalScale().x, 1);

    // A wide button dips by the same share as a small one.
    const Ref<UIButton> wide = Build(R"(<Button anchor="center" size="900 120"/>)")->Get<UIButton>();
    wide->OnPointerDown({});
    Settle();
    EXPECT_FLOAT_EQ(wide->GetNode()->LocalScale().x, 0.85f);

    // One drawn at twice its size widens the area that takes the pointer by what it loses at that size.
    const Ref<UIButton> big = Build(R"(<Button anchor="center"/>)")->Get<UIButton>();
    big->GetNode()->SetLocalScale(2);
    big->OnPointerDown({});
    Settle();
    // The dip multiplies the button's own scale: 2 * 0.85 = 1.7.
    EXPECT_FLOAT_EQ(big->GetNode()->LocalScale().x, 1.7f);
    const float width = RectTransform::Of(*big->GetNode()).Size().x;
    // A button 100 wide gives -100 * 2 * 0.15 * 2 * 0.5 = -30. The sign matters, as negative
    // padding makes the area larger.
    EXPECT_FLOAT_EQ(big->TargetGraphic()->raycastPadding.left, -width * 2 * 0.15f * 2 * 0.5f);
}

TEST_F(WidgetsTest, AHeldPointerRepeatsUntilItLeaves) {
    const Ref<UIEventListener> listener = UIEventListener::Get(Build("<Box/>"));
    std::string heard;
    listener->onPress.Add([&] { heard += "repeat "; });
    listener->onLongOncePress.Add([&] { heard += "long "; });
    listener->OnPointerDown({});
    // Long enough for three repeats, with the long press reported once, between the first and the
    // second.
    StepFrames(72);
    listener->OnPointerExit({});
    // The same time again after the pointer has left adds nothing, so leaving stops the repeats
    // even though the pointer was not released.
    StepFrames(72);
    EXPECT_EQ(heard, "repeat long repeat repeat ");
}

TEST_F(WidgetsTest, AClickIsPassedToAsManyBeneathAsAllowed) {
    // Later siblings lie above earlier ones, so from the top down the order is top, high, low.
    // With a pass count of 1 the click gets as far as high.
    const Ref<Node> stack = Build(R"(<Box><Box name="low" with="PlainButton"/><Box name="high" with="PlainButton"/>
        <Box name="top" with="PassMouseEvent" passCount="1"/></Box>)");
    std::string heard;
    for (const char* name : {"low", "high"}) stack->Get<Button>(name)->onClick.Add([&heard, name] { heard += name; });
    Settle();
    const PointerEvent click{.position = {500, 500}};
    stack->Get<PassMouseEvent>("top")->OnPointerClick(click);
    // Empties the record as it reads it, so the next check sees only what the second control
    // passes on.
    EXPECT_EQ(std::exchange(heard, {}), "high");

    const Ref<EventPermeate> mask = EventPermeate::Get(stack->Get("top"));
    // A named target gets the event directly, although another button lies above it.
    mask->target = stack->Get("low");
    mask->PassEvent(click, PointerAction::Click);
    EXPECT_EQ(heard, "low");
}

TEST_F(WidgetsTest, ADraggedNodeStopsAtItsLimits) {
    // Both modes leave 100 to each side in a box of 300. An object of 100 has (300 - 100) / 2 to
    // move before it leaves the box; a map of 500 has (500 - 300) / 2 before it bares an edge.
    for (const auto& [mode, size] : {std::pair(DragMode::Obj, "100"), {DragMode::Map, "500"}}) {
        const Ref<Dragable> dragged =
            Build(
                Format(
                    R"(<Box anchor="center" size="300"><Box name="it" with="Dragable" anchor="center" size="{0}"/></Box>)",
                    size))
                ->Get<Dragable>("it");
        Settle();
        dragged->Init(mode);
        dragged->OnBeginDrag({});
        dragged->OnDrag({.position = {999, -30}});
        // The pull of 999 is cut to 100, while -30 lies within the limits and is kept.
        EXPECT_EQ(dragged->GetRectTransform().AnchoredPosition(), Vec2(100, -30));
    }
}

TEST_F(WidgetsTest, AListViewKeepsOnlyTheCellsInView) {
    const Ref<ListView> list =
        Build(
            R"(<Scroll type="ListView" layout="none" anchor="center" size="300 120"><Box name="Cell" size="100 50"/></Scroll>)")
            ->Get<ListView>();
    list->ItemTemplate = list->content->GetNode()->Get("Cell");
    list->DataCount = 7;
    // Seven cells of 100 by 50 in a view of 300 by 120. In rows of three they need three rows, 150
    // high. In columns of two they need four columns, 400 wide. In a single column they are 7 * 50
    // = 350 high.
    const std::pair<ItemLayoutType, Vec2> layouts[] = {{ItemLayoutType::HorizontalThenVertical, {300, 150}},
                                                       {ItemLayoutType::VerticalThenHorizontal, {400, 120}},
                                                       {ItemLayoutType::Vertical, {300, 350}}};
    for (const auto& [layout, size] : layouts) {
        list->LayoutType = layout;
        list->UpdateData();
        EXPECT_EQ(list->content->Size(), size);
    }

    // The list is still in the single-column layout of the last round.
    list->DataCount = 10'000;
    list->UpdateData();
    list->ScrollTo(5000);
    EXPECT_TRUE(list->ShouldItemFullySeenAtIndex(5000));
    EXPECT_EQ(list->ShownCells().size(), 4u);
    // Ten thousand entries share a handful of nodes, which shows that cells are reused as the list
    // scrolls.
    EXPECT_LE(list->content->GetNode()->ChildCount(), 10);
    list->DataCount = 0;
    list->UpdateData();
    EXPECT_TRUE(list->ShownCells().empty());
}

TEST_F(WidgetsTest, ALoopScrollViewLaysOutAPaddedGrid) {
    const Ref<LoopScrollView> grid = Build(R"(<Scroll type="LoopScrollView" layout="none" anchor="center" size="450 60"
        orientation="HorizontalThenVertical" cellPad="5 10" spacing="8 6"><Box name="Cell" size="100 40"/></Scroll>)")
                                         ->Get<LoopScrollView>();
    int last = 0;
    grid->SetTemplate(grid->content->GetNode()->Get("Cell"));
    grid->SetUpdateFunc([&](int index, const Ref<Node>&) { last = index; });
    grid->SetDataCount(7);
    grid->UpdateData();
    // Three cells fit in a row, so seven need three rows: 3 * 40 + 2 * 6 + 10 = 142. The last 10
    // is the padding of 5 above and below.
    EXPECT_EQ(grid->content->Height(), 142);
    // Cell 4 is second in the second row: 10 + 100 + 8 = 118 across and 5 + 40 + 6 = 51 down,
    // negative because the content hangs from its top.
    EXPECT_EQ(grid->CalculatePos(4), Vec2(118, -51));
    // Only the first two rows are filled, cells 0 to 5, as the view is 60 high.
    EXPECT_EQ(last, 5);
    // An index past the end stops at the last cell instead of failing. The frames after it let the
    // scrolling finish.
    grid->ScrollTo(99, true);
    StepFrames(30);
    EXPECT_EQ(last, 6);

    // The rows are as wide as the content, which need not be as wide as the view.
    grid->content->SetSize({240, grid->content->Height()});
    grid->UpdateData();
    EXPECT_EQ(grid->content->Size(), Vec2(240, 40 * 4 + 6 * 3 + 10));
    // The narrower content takes two cells in a row, so cell 4 now starts the third row.
    EXPECT_EQ(grid->CalculatePos(4), Vec2(10, -(5 + 46 * 2)));
}

TEST_F(WidgetsTest, ALoopScrollViewMeasuresWhatItsViewHolds) {
    const Ref<LoopScrollView> list = Build(R"(<Scroll type="LoopScrollView" layout="none" anchor="center" size="200 100"
        orientation="Vertical" cellPad="5 0" spacing="0 10"><Box name="Cell" size="200 40"/></Scroll>)")
                                         ->Get<LoopScrollView>();
    list->SetTemplate(list->content->GetNode()->Get("Cell"));
    list->SetDataCount(20);
    list->UpdateData();
    ASSERT_EQ(list->content->Height(), 40 * 20 + 10 * 19 + 10);
    // The padding counts once against the view and once more in every cell's step: ceil(90 / 60).
    EXPECT_EQ(list->CalculateNeedCount(), 2);
    EXPECT_EQ(list->ItemInsList().size(), 2u);
    // The numbers fit one view length before the position and one cell plus one view length after
    // it, over a content of 1000: (300 - 100) / 1000 = 0.2 and (300 + 40 + 100) / 1000 = 0.44.
    EXPECT_EQ(list->CalculateShowAndHideValue(300), std::pair(0.2f, 0.44f));
    // At 950 the same sum gives 0.85 and 1.09, and the upper value is held at 1.
    EXPECT_EQ(list->CalculateShowAndHideValue(950), std::pair(0.85f, 1.0f));
    // Emptied, the padding alone makes the content's length, here none: the view covers all of it.
    list->SetDataCount(0);
    list->UpdateData();
    ASSERT_EQ(list->content->Height(), 0);
    EXPECT_EQ(list->CalculateShowAndHideValue(0), std::pair(0.0f, 1.0f));
}

// The first system ends after 0.2 + 1 = 1.2 seconds and the second after 1.5. The effect must
// still be there after 1.4 seconds and be hidden after 1.6. The spare one's 9 seconds would keep
// it up far longer if they counted.
TEST_F(WidgetsTest, AnEffectHidesItselfAfterItsLongestActiveSystem) {
    const Ref<Node> effect = Build(R"(<Node with="ParticlesHelper" autoHide="true">
        <ParticleSystem duration="1" startDelay="0.2"/><ParticleSystem duration="1.5"/>
        <ParticleSystem name="Spare" duration="9" active="false" isClip="false"/></Node>)");
    const Ref<ParticlesHelper> helper = effect->Get<ParticlesHelper>();
    helper->Play();
    StepFrames(14, 0.1);
    EXPECT_TRUE(effect->ActiveSelf());
    StepFrames(2, 0.1);
    EXPECT_FALSE(effect->ActiveSelf());
    // The switched-off system neither plays nor lengthens the effect, but is cut by the lists all the same.
    EXPECT_FALSE(effect->Get<ParticleSystem>("Spare")->IsPlaying());
    helper->SetClipState(true);
    EXPECT_TRUE(effect->Get<ParticleSystem>("Spare")->isClip);
}

TEST_F(WidgetsTest, ModelPreviewsStandApartAndReleaseWhatTheyLoaded) {
    const std::string model = UIEffect("ui_fx_obtain_big");
    std::vector<float> places;
    const auto preview = [&] {
        const auto item = Make<ModelRTItem>(R"(<RawImage size="200"/>)");
        // The position is noted when the model is handed over, which shows the place its stage was
        // given.
        item->Show(model, [&](const Ref<Node>& shown) { places.push_back(shown->Position().x); });
        Settle();
        return item;
    };
    const auto first = preview();
    const auto second = preview();
    first->Destroy();
    // The first preview has ended by now, so this one takes over its place at 100 while the second
    // still holds 200.
    preview()->Destroy();
    second->Destroy();
    EXPECT_THAT(places, testing::ElementsAre(100, 200, 100));
    // Each preview that ends must give back its own hold on the shared model, and the count is
    // zero only after all three.
    EXPECT_EQ(AssetStore::HoldCount(model), 0);
}

TEST_F(WidgetsTest, AModelPreviewDrawsIntoTheTextureSizeItsWindowNames) {
    const auto item = Make<ModelRTItem>(R"(<RawImage size="200"/>)");
    Ref<Node> stage;
    item->Show(UIEffect("ui_fx_obtain_big"), [&stage](const Ref<Node>& shown) { stage = shown; });
    Settle();
    ASSERT_TRUE(stage);
    // Without a size of its own the texture takes that of the image, 200.
    EXPECT_EQ(item->Get<RawImage>()->texture->width, 200);
    while (stage->Parent()) stage = stage->Parent();

    // The model is already shown, so the new size needs a new texture. Both the image and the
    // camera have to change to it, or the image would stay on one that is no longer drawn.
    item->SetTextureSize(400, 400);
    const std::shared_ptr<RenderTexture> texture = item->Get<RawImage>()->texture;
    EXPECT_EQ(texture->width, 400);
    EXPECT_EQ(stage->GetComponentInChildren<Camera>()->targetTexture, texture);
    item->Destroy();
}

// The first model is overtaken before it has loaded. It must be neither created nor held, and the
// widget must forget it well enough to load it again when asked.
TEST_F(WidgetsTest, AModelOvertakenWhileLoadingIsCreatedWhenShownAgain) {
    const std::string first = UIEffect("ui_fx_obtain_big");
    const std::string second = UIEffect("ui_fx_outfit_showReward");
    std::vector<std::string> created;
    const auto item = Make<ModelRTItem>(R"(<RawImage size="200"/>)");
    const auto show = [&](const std::string& path) {
        item->Show(path, [&created, path](const Ref<Node>&) { created.push_back(path); });
    };
    show(first);
    show(second);
    Settle();
    // The overtaken load has given its asset back, though the widget is still alive.
    EXPECT_EQ(AssetStore::HoldCount(first), 0);
    show(first);
    Settle();
    EXPECT_THAT(created, testing::ElementsAre(second, first));
    item->Destroy();
    EXPECT_EQ(AssetStore::HoldCount(first) + AssetStore::HoldCount(second), 0);
}

TEST_F(WidgetsTest, ARemoteImageTakesOnlyWebAddressesAndShowsTheLatestAtItsOwnSize) {
    // A picture of 40 by 30 is written and read back as bytes for the local server to send. Its
    // size differs from the image's 10, so resizing can be seen.
    const std::filesystem::path file = Files::DataDir() / "remote_image_40x30.png";
    Bitmap(40, 30).SavePng(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> asked;
    LoopbackServer pictures{0, {.onRequest = [&](const HttpRequest& request) {
                                asked.push_back(request.url);
                                // The missing picture is answered with the same valid bytes and
                                // only the status differs, so the widget has to go by the status.
                                return HttpResponse{.status = request.url == "/gone.png" ? 404 : 200, .body = png};
                            }}};
    const std::string site = Format("http://127.0.0.1:{0}", pictures.Port());

    const Ref<Node> node = Build(R"(<Image with="UrlImgItem" size="10"/>)");
    const Ref<UrlImgItem> item = node->Get<UrlImgItem>();
    std::vector<std::string> answered;
    const auto note = [&answered](const std::string& url, std::shared_ptr<Sprite> sprite) {
        // Records the last part of the address, and a null sprite as a failure.
        answered.push_back(url.substr(url.rfind('/')) + (sprite ? "" : " failed"));
    };
    const auto load = [&](std::vector<std::string> paths) {
        // Only paths that begin with a slash go to the server and are waited for. Reading the
        // first character is defined for an empty string too, where it gives the null character.
        const size_t expected =
            answered.size() + std::ranges::count_if(paths, [](auto& path) { return path[0] == '/'; });
        for (const std::string& path : paths) item->SetUrl(path.starts_with('/') ? site + path : path, note);
        for (int frame = 0; frame < 100 && answered.size() < expected; ++frame) StepFrames(1);
        // A few frames more than needed, so that an answer too many would show as well.
        StepFrames(5);
    };
    // None of these is a web address. They must be dropped without a request and without calling
    // back, which is why no answer is expected.
    load({"", "ftp://127.0.0.1/a.png", "file:///etc/passwd", UITexture("ItemIcon/coin.png")});
    EXPECT_THAT(answered, testing::IsEmpty());
    EXPECT_THAT(asked, testing::IsEmpty());

    // Both addresses are asked for before either answer comes. Both callbacks run, in either
    // order, but the image must end with the second picture.
    load({"/first.png", "/second.png"});
    EXPECT_THAT(answered, testing::UnorderedElementsAre("/first.png", "/second.png"));
    ASSERT_NE(node->Get<Image>()->GetSprite(), nullptr);
    EXPECT_EQ(node->Get<Image>()->GetSprite()->Name(), site + "/second.png");
    EXPECT_EQ(RectTransform::Of(*node).Size(), Vec2(40, 30));

    load({"/gone.png"});
    EXPECT_EQ(answered.back(), "/gone.png failed");
    // A failed load takes the former picture away and doesn't leave it under the new address.
    EXPECT_EQ(node->Get<Image>()->GetSprite(), nullptr);
    EXPECT_THAT(std::exchange(log.errors, {}), testing::ElementsAre(testing::HasSubstr("/gone.png")));

    item->SetUrl(site + "/late.png", note);
    // The image goes while its request is under way. The server still sees the request, but the
    // callback is not run, so the answers stay at 2 + 1 = 3.
    node->Destroy();
    StepFrames(30);
    EXPECT_EQ(answered.size(), 3U) << "nothing is told once the image has gone";
    EXPECT_EQ(asked.back(), "/late.png");
}

// Both loads ask for the native size. The asset gets it, while the picture from the web leaves the
// image at 10, so that a picture of unknown size can't change the layout.
TEST_F(WidgetsTest, OnlyAnAssetIsSizedToItsSpriteAWebPictureKeepsTheImagesSize) {
    const std::filesystem::path file = Files::DataDir() / "web_picture_40x30.png";
    Bitmap(40, 30).SavePng(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    LoopbackServer pictures{
        0, {.onRequest = [&](const HttpRequest&) { return HttpResponse{.status = 200, .body = png}; }}};
    const auto resComp = std::make_shared<UIResComp>();
    for (const bool web : {true, false}) {
        SCOPED_TRACE(web);
        const Ref<Node> node = Build(R"(<Image size="10"/>)");
        const std::string path =
            web ? Format("http://127.0.0.1:{0}/face.png", pictures.Port()) : UITexture("ItemIcon/coin.png");
        const Task<bool> shown = resComp->setImgResWithPath(node->Get<Image>(), path, {.nativeSize = true});
        for (int frame = 0; frame < 100 && !shown.IsCompleted(); ++frame) StepFrames(1);
        // Completion is tested first, so the result is read only from a task that has finished.
        ASSERT_TRUE(shown.IsCompleted() && shown.Result());
        // Compares two truth values: the size must be unchanged for the web picture and changed
        // for the asset.
        EXPECT_EQ(RectTransform::Of(*node).Size() == Vec2(10), web);
    }
}

TEST_F(WidgetsTest, ABackgroundOverhangsTheSidesOfTheScreenAndKeepsItsShape) {
    const Ref<Node> background = Build(R"(<Image anchor="fill" with="AspectFitter AutoAdapt" ratio="0.5"/>)");
    Settle();
    // The screen is never taller than the design's 1080 x 2340, so the width rules.
    EXPECT_EQ(background->Get<AspectFitter>()->mode, AspectMode::WidthControlsHeight);
    // The image is 2 wider than the screen, and a ratio of 0.5 makes it twice as high as wide: a
    // screen 1080 wide gives 1082 by 2164.
    EXPECT_EQ(RectTransform::Of(*background).Size(), Vec2(Screen::width + 2, (Screen::width + 2) / 0.5f));
}

// Shows the bare number of seconds, so an expected text is simply the end minus the clock.
std::string Seconds(int64_t seconds) { return std::to_string(seconds); }

/// Countdowns on one label, the server's clock at `kNow`.
class CountdownTest : public WidgetsTest {
protected:
    static constexpr int64_t kNow = 1'000'000;
    // The tests move this clock in jumps and then step frames, so that the next tick comes due and
    // reads it.
    CountdownTest() { ServerManager::SetServerTime(kNow); }
    std::shared_ptr<ListItem> TimeCell() const { return Make<ListItem>(R"(<Box><Text name="time"/></Box>)"); }
};

TEST_F(CountdownTest, ACountdownRunsToItsEndOnceAndKeepsItsLastText) {
    const auto cell = TimeCell();
    int ended = 0;
    // A result other than zero is a running timer. The end is one second ahead, so the label
    // begins at 1.
    EXPECT_NE(ShowCountdown(*cell, "time", kNow + 1, "还有{0}秒", Seconds, {.run = [&] { ++ended; }}), 0);
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "还有1秒");
    // The clock stands exactly on the end. The label reads 0, but the countdown has not ended yet;
    // that takes a tick past the end.
    ServerManager::SetServerTime(kNow + 1);
    StepFrames(70);
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "还有0秒");
    ServerManager::SetServerTime(kNow + 5);
    StepFrames(200);
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "还有0秒");
    // Many ticks have come due since the end, yet the action ran once.
    EXPECT_EQ(ended, 1);

    // An end already past writes nothing and starts no timer.
    EXPECT_EQ(ShowCountdown(*cell, "time", kNow, "{0}", Seconds, {.run = [&] { ++ended; }}), 0);
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "还有0秒");
    EXPECT_EQ(ended, 2);
}

TEST_F(CountdownTest, ACountdownReadFromItsRecordFollowsAMovedEnd) {
    const auto cell = TimeCell();
    int64_t end = kNow + 10;
    int ended = 0;
    // The end is a function here, read again at each tick, so a record that changes needs no new
    // countdown.
    ShowCountdown(*cell, "time", [&] { return end; }, "{0}", Seconds, {.run = [&] { ++ended; }});
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "10");
    end = kNow + 3;  // sped up
    StepFrames(70);
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "3");
    // One second past the moved end of kNow + 3, though well before the first one of kNow + 10.
    ServerManager::SetServerTime(kNow + 4);
    StepFrames(70);
    EXPECT_EQ(ended, 1);
}

TEST_F(CountdownTest, ACountdownWithAnEndedTextShowsItFromTheEndOn) {
    const auto cell = TimeCell();
    // The end equals the clock, which still counts as running: the timer starts, and the ended
    // text waits for a tick past the end.
    EXPECT_NE(ShowCountdown(*cell, "time", kNow, "还有{0}秒", Seconds, {.text = "已结束"}), 0);
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "还有0秒") << "the last second still counts";
    ServerManager::SetServerTime(kNow + 1);
    StepFrames(70);
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "已结束");

    // Past already: the ended text at once.
    const auto other = TimeCell();
    // The clock has moved to kNow + 1 by now, so the same end is past and no timer is started.
    EXPECT_EQ(ShowCountdown(*other, "time", kNow, "{0}", Seconds, {.text = "已结束"}), 0);
    EXPECT_EQ(TextOf(other->GetNode(), "time"), "已结束");
}

TEST_F(CountdownTest, AnUnscaledCountdownTicksWhileGameTimeStands) {
    const auto scaled = TimeCell();
    const auto unscaled = TimeCell();
    Time::SetTimeScale(0);
    ShowCountdown(*scaled, "time", kNow + 10, "{0}", Seconds);
    // The last argument selects unscaled time, and the empty braces before it leave the end
    // without an action or a text.
    ShowCountdown(*unscaled, "time", kNow + 10, "{0}", Seconds, {}, true);
    StepFrames(2);  // past the first tick, which is due at once
    // The server's clock moves on for both, so they differ only in whether their tick comes due.
    ServerManager::SetServerTime(kNow + 3);
    StepFrames(70);
    // Put back before the checks, so the scale does not stay at zero for what runs next.
    Time::SetTimeScale(1);
    // 10 - 3 = 7 seconds are left.
    EXPECT_EQ(TextOf(unscaled->GetNode(), "time"), "7");
    EXPECT_EQ(TextOf(scaled->GetNode(), "time"), "10") << "a paused game holds a countdown of game time";
}

TEST_F(CountdownTest, ACountdownThatEndsAtZeroActsOnTheTickThatFindsNoSecondLeft) {
    const auto cell = TimeCell();
    int ended = 0;
    // With atZero set, the end comes when no second is left. An ordinary countdown would show 0 at
    // that tick and act only on a later one.
    ShowCountdown(*cell, "time", kNow + 1, "还有{0}秒", Seconds,
                  {.run = [&] { ++ended; }, .text = "还有0秒", .atZero = true});
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "还有1秒");
    ServerManager::SetServerTime(kNow + 1);
    StepFrames(70);
    EXPECT_EQ(ended, 1) << "no second left is the end";
    StepFrames(200);
    // The zero tick has ended it, so further frames don't run the action again.
    EXPECT_EQ(ended, 1);
}

TEST_F(CountdownTest, ACountdownUntilRefreshedAsksAtEveryTickPastTheEndUntilStopped) {
    const auto cell = TimeCell();
    int asked = 0;
    // The timer's number is kept because this kind of countdown doesn't end by itself: past the
    // end it runs its action at each tick until it is stopped.
    const int timer =
        ShowCountdown(*cell, "time", kNow + 1, "{0}", Seconds, {.run = [&] { ++asked; }, .untilRefreshed = true});
    ServerManager::SetServerTime(kNow + 2);
    StepFrames(200);
    EXPECT_GE(asked, 2) << "an unanswered ask is made again";
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "1") << "the label keeps its last time";
    cell->StopTimer(timer);
    const int before = asked;
    StepFrames(200);
    // Stopping the timer is what ends the asking, and the count stays where it was.
    EXPECT_EQ(asked, before);
}

TEST_F(CountdownTest, ALabelShownEverySecondFollowsItsText) {
    const auto cell = TimeCell();
    int seconds = 0;
    // The text function counts its own calls, so the label tells how often it was asked: once at
    // the start, which shows 0, and then once at each tick.
    ShowEverySecond(*cell, "time", [&] { return std::to_string(seconds++); });
    EXPECT_EQ(TextOf(cell->GetNode(), "time"), "0");
    StepFrames(130);
    // Compared as a minimum, so that one tick more within these frames doesn't matter.
    EXPECT_GE(std::stoi(TextOf(cell->GetNode(), "time")), 2);
}

}  // namespace
}  // namespace wk
