/*
 * Drives small interface and core helpers the way a running game does and checks what a player
 * would see or touch. Tests that need an interface build a node tree from template text with Show,
 * while others create nodes directly; StepFrames then moves time forward wherever a helper works
 * over several frames. Red dot counts are kept behind static calls, so each test there uses names
 * of its own.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "config/tables/language_cn.h"
#include "core/components/alpha_raycast_filter_image.h"
#include "core/components/ani_sprite.h"
#include "core/components/language_localize_comp.h"
#include "core/components/scroll_view_nevigation.h"
#include "core/effect/effect_sorting.h"
#include "core/format.h"
#include "core/game_object_holder.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/text/typewriter.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sprite/sprite.h"
#include "engine/template/template.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

using Dots = RedDotManager;

// Returns the canvas that wraps the given elements, so several siblings may be passed and are
// looked up by name from it. Keep the returned reference or one taken from it.
Ref<Node> Show(const std::string& xml) { return Template::Parse("<Canvas>" + xml + "</Canvas>")->Instantiate(); }

TEST(RedDots, ParentsSumTheirChildren) {
    Dots::setRedDotCount("parent", 1);
    Dots::setRedDotCount("leaf", 4);
    // Here the parent still has its own count of 1 and no child.
    Dots::registerWithChild("top", "parent");
    Dots::registerWithChild("other", "leaf");
    // Linking the same pair twice counts the child once: 1 of the parent's own plus 4 from the
    // leaf makes 5.
    for (int i = 0; i < 2; ++i) Dots::registerWithChild("parent", "leaf");
    EXPECT_EQ(Dots::getRedDotCount("top"), 5);
    Dots::setRedDotCount("leaf", 2);
    // A change in a child recomputes the parent from its children alone, so the parent's earlier 1
    // is gone.
    EXPECT_EQ(Dots::getRedDotCount("top"), 2);
    Dots::setRedDotCount("leaf", -1);
    // A negative count does not reach the parent as less than zero.
    EXPECT_EQ(Dots::getRedDotCount("other"), 0);
    // The link would close a circle, since top already leads through parent to leaf.
    EXPECT_THROW(Dots::registerWithChild("leaf", "top"), Error);
}

TEST(RedDots, TheTreeIsTheSameInWhicheverOrderItsLinksCome) {
    // A fold over an icon over a page with two tabs, and a task beside the page: counts are lit before any link.
    std::array<std::pair<std::string, std::string>, 5> links{
        {{"fold", "icon"}, {"icon", "page"}, {"icon", "task"}, {"page", "tab1"}, {"page", "tab2"}}};
    // Stepping through permutations covers all of them only when it starts from the sorted order.
    std::ranges::sort(links);
    int tree = 0;
    do {
        // The number of the round is part of each name, so links and counts from earlier rounds
        // cannot affect this one.
        const auto id = [&tree](const std::string& name) { return Format("{0}_{1}", name, tree); };
        Dots::setRedDotCount(id("tab1"), 1);
        Dots::setRedDotCount(id("task"), 2);
        for (const auto& [parent, child] : links) Dots::registerWithChild(id(parent), id(child));
        // The second tab has no count yet and adds nothing: page is 1, and icon and fold are 1 + 2
        // = 3.
        EXPECT_EQ(Dots::getRedDotCount(id("page")), 1);
        EXPECT_EQ(Dots::getRedDotCount(id("fold")), 3);
        Dots::setRedDotCount(id("tab2"), 4);
        // Setting a leaf after linking must travel up every level: page becomes 5, then icon and
        // fold 5 + 2 = 7.
        EXPECT_EQ(Dots::getRedDotCount(id("icon")), 7);
        EXPECT_EQ(Dots::getRedDotCount(id("fold")), 7);
        ++tree;
    } while (std::ranges::next_permutation(links).found);
    // Five links have 5! = 120 orders.
    EXPECT_EQ(tree, 120);
}

TEST(RedDots, AMarkerPrefersTheNumberAndMayBeDestroyed) {
    const Ref<Node> marker = Show(R"(<Box name="defaultContent"/><Text name="numberContent/countNum"/>)");
    Dots::bindObj("dot", marker);
    // Binding alone hides the marker, because the count is still zero.
    EXPECT_FALSE(marker->ActiveSelf());
    Dots::setRedDotCount("dot", 2);
    EXPECT_TRUE(marker->Get("defaultContent")->ActiveInHierarchy());
    // The same dot now has a number to show, which replaces the plain marker instead of appearing
    // beside it.
    Dots::setRedDotCount("dot", 5, RED_DOT_SHOW_TYPE::NUMBER);
    EXPECT_FALSE(marker->Get("defaultContent")->ActiveSelf());
    EXPECT_EQ(marker->Get<Text>("numberContent/countNum")->GetText(), "5");
    marker->DestroyNow();
    // The binding outlives the node, so a later count must cope with a destroyed marker.
    EXPECT_NO_THROW(Dots::setRedDotCount("dot", 0));
}

TEST(ScrollNavigation, CentresAnItemAndLeavesTheStillAxisAlone) {
    const Ref<Node> list =
        Show(
            R"(<Scroll name="List" anchor="center" size="300" gap="0"><Box name="row$i" repeat="10" h="100"/></Scroll>)")
            ->Get("List");
    const auto scroll = list->Get<ScrollRect>();
    const auto navigation = list->AddComponent<ScrollViewNevigation>();
    // Sixty frames let the glide come to rest before a position is read.
    const auto glideTo = [&](const char* name) {
        const auto row = list->Get<RectTransform>(std::string("Viewport/Content/") + name);
        navigation->Nevigate(*row);
        StepFrames(60);
        return row;
    };
    const float still = scroll->NormalizedPosition().x;
    // Ten rows of 100 in a view of 300 leave 700 to scroll. The centre of row 6 lies at 550, so it
    // needs a scroll of 400 and can reach the middle.
    const auto row = glideTo("row6");
    EXPECT_LT(glm::distance(row->ScreenBounds().Center(), scroll->viewport->ScreenBounds().Center()), 1);
    EXPECT_EQ(scroll->NormalizedPosition().x, still);
    // Rows that cannot reach the middle stop at the ends of the content.
    for (const auto& [name, end] : {std::pair{"row10", 0.f}, {"row1", 1.f}}) {
        // Row 10 would need a scroll of 800 and row 1 one of -100, so they stop at the bottom, 0,
        // and the top, 1.
        glideTo(name);
        EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, end) << name;
    }
}

TEST(Typewriter, NeverCutsACharacterOrATag) {
    const auto label = Show(R"(<Text name="Label"/>)")->Get<Text>("Label");
    Utils::DOText(label, "守<b>城</b>", 0.4f).SetEase(Ease::Linear);
    StepFrames(2, 0.1);
    // Halfway through the 0.4 seconds the opening tag is there as a whole, and the character after
    // it is not there yet.
    EXPECT_EQ(label->GetText(), "守<b>");
    // This runs to 0.5 seconds, past the end, so rounding in the steps cannot leave the text
    // unfinished.
    StepFrames(3, 0.1);
    EXPECT_EQ(label->GetText(), "守<b>城</b>");
}

TEST(FrameAnimation, ShowsEachFrameAfterItsWaitAndMayStopOnTheLast) {
    std::vector<std::shared_ptr<Sprite>> frames;
    for (const float radius : {1, 2, 3}) frames.push_back(Sprite::FromShape({.radius = radius}));
    const auto renderer = Node::Create("Flag")->AddComponent<SpriteRenderer>();
    const auto animation = renderer->GetNode()->AddComponent<AniSprite>();
    animation->sprites = frames;
    animation->speed = 0.25f;
    animation->isLoop = false;
    animation->Play();
    // After 0.2 seconds the first wait of 0.25 is not over, so even the first frame is not shown.
    StepFrames(2, 0.1);
    EXPECT_EQ(renderer->sprite, nullptr);
    std::vector<std::shared_ptr<Sprite>> shown;
    for (int i = 0; i < 5; ++i) {
        // A wait of 0.25 takes three steps of 0.1, since the time left over is not carried on.
        // Each sample thus finds the next frame, until the last one stays.
        StepFrames(3, 0.1);
        shown.push_back(renderer->sprite);
    }
    EXPECT_EQ(shown, (std::vector{frames[0], frames[1], frames[2], frames[2], frames[2]}));

    // With no wait, each step shows one frame. Play starts again from the first, and looping
    // returns to it after the third.
    animation->speed = 0;
    animation->isLoop = true;
    animation->Play();
    shown.clear();
    for (int i = 0; i < 4; ++i) {
        StepFrames(1);
        shown.push_back(renderer->sprite);
    }
    EXPECT_EQ(shown, (std::vector{frames[0], frames[1], frames[2], frames[0]}));
    animation->sprites.clear();
    // The animation is still playing here, so it must manage with an empty list.
    EXPECT_NO_THROW(StepFrames(1));
}

TEST(AlphaFilter, TakesTouchesOnlyWhereTheSpriteIsOpaqueEnough) {
    Bitmap strip(4, 1);
    // The image is 400 wide, so each of the four pixels covers 100 and the points below hit their
    // centres. Alpha 128 takes the touch and 25 does not, so the limit lies between them.
    for (int x = 0; x < 4; ++x) strip.At(x, 0).a = std::array<uint8_t, 4>{255, 128, 25, 0}[x];
    const auto image = Show(R"(<AlphaRaycastFilterImage name="Hit" anchor="center" w="400" h="100"/>)")
                           ->Get<AlphaRaycastFilterImage>("Hit");
    image->SetSprite(std::make_shared<Sprite>("strip", Picture::FromBitmap(strip)));
    StepFrames(1);
    const Rect bounds = image->GetRectTransform().ScreenBounds();
    std::vector<bool> hits;
    for (const float quarter : {0.125f, 0.375f, 0.625f, 0.875f}) {
        hits.push_back(EventSystem::Raycast({Lerp(bounds.min.x, bounds.max.x, quarter), bounds.Center().y}) ==
                       image->GetNode());
    }
    EXPECT_EQ(hits, (std::vector{true, true, false, false}));
    image->SetSprite(nullptr);
    // Without a sprite there is no alpha to read, and the image takes no touch.
    EXPECT_FALSE(image->Raycast(bounds.Center()));
}

TEST(LocalizedLabel, ShowsItsTextAgainWhenTheLanguageChanges) {
    AddRows(Configs::Language_CN(), {{.Id = 990002, .Text = "开始"}});
    const auto root = Show(R"(<Text name="Title" with="LanguageLocalizeComp" LanguageID="990002"/>
                              <Text name="Plain" with="LanguageLocalizeComp" text="固定"/>
                              <Text name="Unlabelled" with="LanguageLocalizeComp" LanguageID="990002"/>)");
    const auto title = root->Get<Text>("Title");
    EXPECT_EQ(title->GetText(), "开始");
    // A label taken off its node since is skipped, and the others still change.
    root->Get<Text>("Unlabelled")->Destroy();
    // Destroy is not immediate, unlike DestroyNow, so a frame passes before the language change.
    StepFrames(1);
    // The row has the same Id as before, so only its text changes, and the label shows it once the
    // event is fired.
    AddRows(Configs::Language_CN(), {{.Id = 990002, .Text = "继续"}});
    const LogCapture log;
    EventDispatcher::Fire(kOnLanguageChanged);
    EXPECT_EQ(log.errors, std::vector<std::string>{});
    EXPECT_EQ(title->GetText(), "继续");
    // A label without a LanguageID keeps the text written in the template.
    EXPECT_EQ(root->Get<Text>("Plain")->GetText(), "固定");
    title->GetNode()->DestroyNow();
    EXPECT_NO_THROW(EventDispatcher::Fire(kOnLanguageChanged));
}

TEST(EffectSorting, LiftsAnEffectJustAboveTheInterfaceAndKeepsItsInnerOrder) {
    const Ref<Node> effect = Node::Create("Effect");
    std::vector<Ref<ParticleSystem>> systems;
    for (const int order : {5, -2, 0}) {
        systems.push_back(Node::Create("Part", effect)->AddComponent<ParticleSystem>());
        systems.back()->sortingOrder = order;
    }
    Utils::SetEffectOrderBaseOnUIOrder(effect, 100, "Popup");
    std::vector<int> orders;
    for (const auto& system : systems) orders.push_back(system->sortingOrder);
    // Orders become ranks above the base: -2, 0 and 5 turn into 101, 102 and 103. Merely adding
    // 100 would put the -2 part at 98, below the interface.
    EXPECT_EQ(orders, (std::vector{103, 101, 102}));
    EXPECT_EQ(systems[0]->SortingLayer(), "Popup");
    EXPECT_NO_THROW(Utils::SetEffectOrderBaseOnUIOrder(nullptr, 100));
}

TEST(ObjectHolder, FirstEntryAnswersALookUpAndTheLastFillsTheDictionary) {
    // Keys and objects are paired by position, so icon stands for both A and C, and gone for D.
    const Ref<Node> root = Show(R"(<GameObjectHolder name="Holder" keys="icon|frame|icon|gone" objects="A|B|C|D"
        ViewPath="Views/Shop" ExtendClass="Panel"><Node name="A"/><Node name="B"/><Node name="C"/><Node name="D"/>
        </GameObjectHolder>)");
    const Ref<GameObjectHolder> holder = root->Get<GameObjectHolder>("Holder");
    const Ref<Node> a = root->Get("Holder/A"), c = root->Get("Holder/C");
    root->Get("Holder/D")->DestroyNow();

    EXPECT_FALSE(holder->Enabled());
    EXPECT_EQ(holder->GetAsset("icon"), a);
    // An entry whose node was destroyed answers like a key that was never there.
    EXPECT_EQ(holder->GetAsset("gone"), nullptr);
    EXPECT_EQ(holder->GetAsset("missing"), nullptr);
    const auto assets = holder->GetAssetDict();
    // Four entries give two: the repeated icon takes one place, and gone is left out.
    EXPECT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets.at("icon"), c);
    // The text form, in contrast, keeps each entry in order, repeated and destroyed ones included.
    EXPECT_EQ(holder->ToString(), fmt::format("icon={}|frame={}|icon={}|gone=null|", a->InstanceId(),
                                              root->Get("Holder/B")->InstanceId(), c->InstanceId()));
    EXPECT_EQ(holder->ViewPath, "Views/Shop");
    EXPECT_EQ(holder->ExtendClass, ViewType::Panel);

    const Ref<Node> copy = holder->GetNode()->Clone(root);
    // A clone's entries point to its own children, not to those of the original.
    EXPECT_EQ(copy->Get<GameObjectHolder>()->GetAsset("frame"), copy->Get("B"));
}

}  // namespace
}  // namespace wk
