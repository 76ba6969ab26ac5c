#include "tools/drive/sight.h"

#include "engine/render/sprite_renderer.h"
#include "engine/sprite/sprite.h"
#include "tools/drive/in_view.h"

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/template/template.h"
#include "engine/ui/text.h"
#include "tests/support/log_capture.h"

namespace wk::drive {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

constexpr char kButton[] =
    R"(<PlainButton name="ok" anchor="center" size="300 100" bg="blue"><Text text="确定"/></PlainButton>)";

/// An interface that is on screen while this lives.
struct Shown {
    explicit Shown(const std::string& content)
        : root(Template::Parse("<Canvas>" + content + "</Canvas>", "View")->Instantiate()) {
        StepFrames(1);
    }
    ~Shown() { root->DestroyNow(); }

    Ref<Node> root;
};

/// A row of buttons across the screen, as a level's conditions stand.
constexpr char kButtonRow[] =
    R"(<Box anchor="center" w="fill" h="104"><Row justify="center"><PlainButton size="96" bg="blue"/></Row></Box>)";

std::string Under(const std::string& cover) { return kButton + cover; }

TEST(SightTest, FindsLayoutFaults) {
    const std::pair<std::string, const char*> cases[] = {
        {R"(<Text anchor="center" size="100 40" text="这一行字远远放不下"/>)", "overflows its box"},
        {"<Text anchor=\"center\" text=\"\U0010FFFD\"/>", "has no glyph"},
        {R"(<Text anchor="center" text="剩余{0}次"/>)", "unfilled placeholder"},
        {R"(<Text anchor="right" x="60" text="半个身子在外"/>)", "is off screen"},
        {R"(<Box anchor="center" size="400 100" scale="0.6"><Text fontSize="body" text="缩小的字"/></Box>)",
         "below the least size"},
        {R"(<PlainButton anchor="bottom" y="-30" size="200" bg="blue"/>)", "button is off screen"},
        {R"(<Box anchor="center" size="100" clip="true"><PlainButton anchor="center" x="90" size="100"/></Box>)",
         "cut off"},
        {Under(R"(<PlainButton name="other" anchor="center" size="200" bg="red"/>)"), "is under View/other"},
        {Under(R"(<Box name="picture" bg="red"/>)"), "is under View/picture"},
        {R"(<Text anchor="center" text="左边的字"/><Text anchor="center" x="60" text="右边的字"/>)", "runs into"},
        {R"(<Row anchor="center" gap="0"><Column><Text text="100000-499999"/></Column><Column><Text text="20000-99999"/></Column></Row>)",
         "runs into"},
        {R"(<Text anchor="center" text="名字"/><Stack anchor="center" x="20" size="50" bg="gold"><Text text="S"/></Stack>)",
         "runs into"},
        {R"(<Scroll anchor="center" size="300 100" dir="x"><Box w="600" h="100"/><Text anchor="left" x="-80" text="第一段被切掉"/></Scroll>)",
         "is cut at the left"},
    };
    for (const auto& [content, fault] : cases) {
        EXPECT_THAT(LayoutFaults(Shown(content).root), ElementsAre(HasSubstr(fault))) << content;
    }
}

TEST(SightTest, LeavesSoundLayoutsAlone) {
    const std::string cases[] = {
        std::string(R"(<PlainButton name="mask" bg="black/60"/>)") + kButton,
        Under(R"(<PlainButton name="modal" bg="black/60"/>)"),
        Under(R"(<Box bg="red" active="false"/>)"),
        R"(<Box anchor="center" size="400 100" scale="0.5"><Text fontSize="68" text="写大的字"/></Box>)",
        R"(<Scroll anchor="center" size="600"><PlainButton repeat="20" h="200" bg="blue"><Text text="行"/></PlainButton></Scroll>)",
        // A tab's selected look over its plain one; a pop-up over a list; a veil over a card's description.
        R"(<Text anchor="center" text="每日"/><Text anchor="center" text="每日" color="gold"/>)",
        R"(<Text anchor="center" text="下面的字"/><Box anchor="center" size="800 600" bg="panel"><Text text="上面的字"/></Box>)",
        R"(<Text anchor="center" text="被挡住的描述"/><Stack anchor="center" size="400 120" bg="night"><Text text="需要前置技能"/></Stack>)",
        R"(<Row anchor="center"><Text text="战力"/><Text text="20000"/></Row>)",
        R"(<Row anchor="center" gap="0"><Text text="Lv"/><Text text="6/9"/></Row>)",
    };
    for (const std::string& content : cases) EXPECT_THAT(LayoutFaults(Shown(content).root), IsEmpty()) << content;
}

// Templates refuse a size below the least, so a smaller fixed one was set by the code, and only drawing it smaller
// counts.
TEST(SightTest, AFixedSizeThatTheCodeSetsBelowTheLeastMayNotBeDrawnSmallerStill) {
    for (const float scale : {1.0f, 0.5f}) {
        const Shown view(R"(<Box anchor="center" size="400 100"><Text name="count" fontSize="tiny" text="x3"/></Box>)");
        const Ref<Node> count = view.root->Get("count");
        count->TryGet<Text>()->SetFontSize(20);
        count->SetLocalScale(scale);
        StepFrames(1);
        EXPECT_THAT(LayoutFaults(view.root), SizeIs(scale < 1 ? 1 : 0)) << scale;
    }
}

// A banner that turns about its length shows its text squashed until it faces the screen again; a text turned within
// the screen's plane stays whole.
TEST(SightTest, FindsATextCaughtMidTurn) {
    const std::pair<Vec3, bool> cases[] = {
        {{0, 0, 0}, false}, {{15, 0, 0}, false}, {{0, 0, 90}, false}, {{60, 0, 0}, true}, {{0, 50, 0}, true}};
    for (const auto& [degrees, squashed] : cases) {
        const Shown view(R"(<Box name="banner" anchor="center" size="500 100"><Text text="11:59:52"/></Box>)");
        view.root->Get("banner")->SetLocalEulerAngles(degrees);
        StepFrames(1);
        const Faults faults = LayoutFaults(view.root);
        if (squashed) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr("is turned away"))) << degrees.x << " " << degrees.y;
        } else {
            EXPECT_THAT(faults, IsEmpty()) << degrees.x << " " << degrees.z;
        }
    }
}

/// A camera on the field, which is 10.8 world units wide and centred on it, and the numbers shown there while this
/// lives.
struct Field {
    Field() {
        camera->AddComponent<Camera>()->orthographicSize = 11.7f;
        camera->SetPosition({0, 0, -10});
    }
    ~Field() {
        for (const Ref<Node>& node : numbers) node->DestroyNow();
        camera->DestroyNow();
    }

    Ref<TextRenderer> Number(Vec2 at) {
        const auto text = Node::Create("Number")->AddComponent<TextRenderer>();
        text->text = "-6042";
        text->style.size = 60;
        text->GetNode()->SetPosition({at, 0});
        numbers.push_back(text->GetNode());
        return text;
    }

    Ref<Node> camera = Node::Create("Camera");
    std::vector<Ref<Node>> numbers;
};

// A number in its middle, one half past its left edge and one wholly beyond it.
TEST(SightTest, FindsAWorldTextThatTheScreensEdgeCuts) {
    Field field;
    field.Number({0, 0});
    const Ref<TextRenderer> halfOut = field.Number({-5.4f, 0});
    field.Number({-9, 0});
    StepFrames(1);
    EXPECT_THAT(WorldTextFaults(), ElementsAre(HasSubstr("\"-6042\" is cut by the screen's edge")));
    halfOut->style.align = TextAlign::Left;
    EXPECT_THAT(WorldTextFaults(), IsEmpty());
}

// The number stands in the middle of the screen, where the button is, or half past the screen's side.
TEST(SightTest, FindsAWorldTextThatAControlHides) {
    constexpr char kVeil[] = R"(<PlainButton name="veil" bg="black/60"/>)";
    constexpr char kSideButton[] = R"(<PlainButton anchor="right" size="300 100" bg="blue"/>)";
    struct Case {
        std::string content;
        bool hides;
        float x = 0;
    };
    const Case cases[] = {
        {kButton, true},
        {R"(<Box anchor="center" size="200 60" bg="gold"/>)", true},
        {R"(<Text anchor="center" text="剩余时间"/>)", true},
        {R"(<PlainButton anchor="top" size="300 100" bg="blue"/>)", false},
        // A button that draws nothing, an announcement across the screen, and a pop-up over its veil.
        {R"(<PlainButton anchor="center" size="300 100"/>)", false},
        {R"(<Box anchor="center" w="fill" h="250"><Text text="首领来袭"/></Box>)", false},
        // A row of buttons across the screen is no announcement.
        {kButtonRow, true},
        {std::string(kVeil) + kButton, false},
        // The veil hides what the screen shows of a number that its edge cuts.
        {kSideButton, true, 5.4f},
        {std::string(kVeil) + kSideButton, false, 5.4f},
    };
    for (const auto& [content, hides, x] : cases) {
        Field field;
        field.Number({x, 0});
        const Shown view(content);
        EXPECT_THAT(WorldTextsUnderControls(), SizeIs(hides ? 1 : 0)) << content;
        // Besides what the controls hide, a number half past the side is cut by the screen's edge, and nothing else.
        const std::size_t cut = x == 0 ? 0 : 1;
        EXPECT_THAT(WorldTextFaults(),
                    AllOf(IsSupersetOf(WorldTextsUnderControls()), SizeIs(WorldTextsUnderControls().size() + cut)))
            << content;
    }
}

// An HP bar with its name above it, as a boss carries them, and numbers on the bar, on the name, above both and beside.
TEST(SightTest, FindsAWorldTextAcrossABossBarOrName) {
    Field field;
    const Ref<Node> bar = Node::Create("Bar");
    const auto frame = bar->AddComponent<SpriteRenderer>();
    frame->sprite = Sprite::FromShape({});
    frame->size = {1.9f, 0.3f};
    bar->SetPosition({0, 1, 0});
    const auto name = Node::Create("Name", bar)->AddComponent<TextRenderer>();
    name->text = "幽穴蛛后";
    name->style.size = 34;
    name->GetNode()->SetLocalPosition({0, 0.38f, 0});
    const Ref<Node> hud[] = {bar};
    const std::pair<Vec2, const char*> cases[] = {
        {{0, 1}, "crosses Bar"}, {{0.5f, 1.4f}, "crosses Bar/Name"}, {{0, 2.2f}, nullptr}, {{3, 1}, nullptr}};
    for (const auto& [at, fault] : cases) {
        const Ref<TextRenderer> number = field.Number(at);
        StepFrames(1);
        if (fault) {
            EXPECT_THAT(WorldTextsCrossing(hud), ElementsAre(HasSubstr(fault))) << at.x << "," << at.y;
        } else {
            EXPECT_THAT(WorldTextsCrossing(hud), IsEmpty()) << at.x << "," << at.y;
        }
        number->GetNode()->SetActive(false);
    }
    bar->DestroyNow();
}

// A body two world units square, 200 screen units, with a name above it, seen by the same camera; the interface that
// lies over it, and what a player would say of it.
TEST(SightTest, AThingOfTheWorldIsWhollyInViewOnlyOnScreenAndUnderNoControl) {
    const Ref<Node> camera = Node::Create("Camera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 11.7f;
    const Ref<Node> body = Node::Create("Body");
    const auto sprite = body->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromShape({});
    sprite->size = Vec2(2);
    const auto name = Node::Create("Name")->AddComponent<TextRenderer>();
    name->text = "巨魔首领";
    const Ref<Node> parts[] = {body, name->GetNode()};
    struct Case {
        Vec2 at;
        float nameAbove;
        std::string interface;
        const char* fault;
    };
    const Case cases[] = {
        {{0, 0}, 1.5f, "", ""},
        {{-5, 0}, 1.5f, "", "the screen's edge cuts it"},
        {{0, 10.5f}, 1.5f, "", "the screen's edge cuts it"},
        {{0, -1.5f}, 1.5f, kButton, "it is under View/ok"},
        {{0, 3}, 1.5f, kButton, ""},
        // What hides a floating number hides a boss: a row of buttons, and an announcement for its moment.
        {{0, 0}, 1.5f, kButtonRow, "it is under"},
        {{0, 0},
         1.5f,
         R"(<Box name="banner" anchor="center" w="fill" h="250"><Image name="band" bg="red" raycast="false"/></Box>)",
         "it is under View/banner/band"},
        // A backdrop that spans the screen is drawn over the whole field, meant to be seen through.
        {{0, 0}, 1.5f, R"(<Box name="veil" bg="black" alpha="0.3"/>)", ""},
    };
    for (const auto& [at, nameAbove, interface, fault] : cases) {
        body->SetPosition({at, 0});
        name->GetNode()->SetPosition({at.x, at.y + nameAbove, 0});
        const Shown shown(interface);
        EXPECT_THAT(OutOfView(parts), testing::StartsWith(fault)) << at.x << "," << at.y << " " << interface;
        if (!*fault) EXPECT_EQ(OutOfView(parts), "");
    }
    body->SetActive(false);
    name->GetNode()->SetActive(false);
    EXPECT_EQ(OutOfView(parts), "no camera shows it");
    for (const Ref<Node>& node : {camera, body, name->GetNode()}) node->DestroyNow();
}

TEST(SightTest, TargetsArePathEndsOrLabels) {
    const Shown view(std::string(R"(<Box name="Win">)") + kButton +
                     R"(<Text name="hint" anchor="top" text="请点确定"/><Box name="faded" alpha="0"/></Box>)");
    for (const char* path : {"ok", "Win/ok", "View/ok"}) {
        EXPECT_THAT(FindTargets(path), ElementsAre(view.root->Get("Win/ok"))) << path;
    }
    for (const char* path : {"Other/ok", "Win/View/ok", "faded", ""}) EXPECT_THAT(FindTargets(path), IsEmpty()) << path;
    ASSERT_THAT(FindTargets("确定"), SizeIs(1));
    EXPECT_TRUE(ReachablePoint(FindTargets("确定").front()));
    ASSERT_THAT(FindTargets("请点"), SizeIs(1));
    EXPECT_FALSE(ReachablePoint(FindTargets("请点").front()));
}

TEST(SightTest, OnlyWhatIsUncoveredCanBeReached) {
    const Shown view(
        Under(R"(<PlainButton name="mask" bg="black/60"/><Box anchor="center" size="900 1800" bg="panel"/>)"));
    EXPECT_FALSE(ReachablePoint(view.root->Get("ok")));
    EXPECT_THAT(WhyUnreachable(view.root->Get("ok")), HasSubstr("is under"));
    EXPECT_TRUE(ReachablePoint(view.root->Get("mask")));
}

TEST(SightTest, AModalBackdropCoversWhatLiesBeneathIt) {
    const Shown view(Under(R"(<PlainButton name="mask" bg="black/60"/>)"
                           R"(<PlainButton name="close" anchor="top" size="100 100" bg="red"/>)"));
    EXPECT_EQ(ModalOver(view.root->Get("ok")), view.root->Get("mask"));
    EXPECT_FALSE(ModalOver(view.root->Get("mask")));
    EXPECT_FALSE(ModalOver(view.root->Get("close")));
}

TEST(SightTest, ACoverChangesWithWhatLiesOverTheMiddle) {
    const Shown view(Under(R"(<Box name="panel" anchor="center" size="900 1800" bg="panel"/>)"));
    const Ref<Node> ok = view.root->Get("ok");
    const Cover covered = CoverOf(ok);
    ASSERT_THAT(covered.hits, testing::Contains(view.root->Get("panel")));
    StepFrames(1);
    EXPECT_EQ(CoverOf(ok), covered);
    view.root->Get("panel")->SetActive(false);
    EXPECT_NE(CoverOf(ok), covered);
    EXPECT_TRUE(ReachablePoint(ok));
}

}  // namespace
}  // namespace wk::drive
