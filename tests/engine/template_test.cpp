/*
 * Builds node trees from template markup and checks what comes out: component values, expanded
 * pieces, cloned controls, canvas drawing and error messages. The fixture's Show puts markup under
 * its canvas and the tests then look up nodes by path from root, while some parse a template
 * themselves. A small component registered here stands for one that a game adds, with a node
 * handle, an enum and a list to read.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/template/registry.h"
#include "engine/template/theme.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui_fixture.h"

namespace wk {
namespace {

// Markup spells the values in lower case with hyphens, so HoldFire is written "hold-fire".
WK_ENUM(Stance, Idle, HoldFire);

/// Notes what it knew when it was created.
struct Turret : Component {
    // True only if the muzzle handle was already set and the scene's last node already existed
    // when the hook ran.
    void OnCreate() override { readyAtCreation = muzzle && Scene::Find("Last"); }

    Ref<Node> muzzle;
    Stance stance = Stance::Idle;
    std::vector<float> delays;
    bool readyAtCreation = false;
};

// Ties markup attributes to fields; an attribute that isn't read here is reported as unknown.
WK_TEMPLATE_COMPONENT(Turret, [](Turret& turret, const Attributes& in) {
    in.Read("muzzle", turret.muzzle);
    in.Read("stance", turret.stance);
    in.Read("delays", turret.delays);
});

using TemplateTest = UiTest;

// The turret comes first in the text but points to a node written after it, so handles can be
// resolved only when the whole tree stands, and the hooks must wait for that.
TEST_F(TemplateTest, SceneComponentsAreReadBeforeAnyHook) {
    Template::Parse(
        R"(<Scene><Node name="First"><Turret name="T" muzzle="../Gun/Tip" stance="hold-fire" delays="1 2.5"/>
                       <Node name="Gun/Tip" position="1 2 3"/></Node><Node name="Last"/></Scene>)")
        ->InstantiateScene();
    const Ref<Turret> turret = Scene::Find("First/T")->Get<Turret>();
    EXPECT_TRUE(turret->readyAtCreation);
    // The parents of the tip have no placement of their own, so its local position is its world
    // position too.
    EXPECT_EQ(turret->muzzle->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(turret->stance, Stance::HoldFire);
    EXPECT_EQ(turret->delays, (std::vector{1.0f, 2.5f}));
    // Nodes of a scene are plain ones; the rectangle belongs to interface nodes.
    EXPECT_FALSE(turret->GetNode()->GetComponent<RectTransform>());
}

// A piece defined with parameters is used twice through repeat, with $i counting from 1, so the
// copies are named perk1 and perk2.
TEST_F(TemplateTest, PiecesTakeParametersSlotsRepeatsAndStyles) {
    Show(R"(<Define tag="Perk" text="none" icon="">
              <Row><Box if="$icon" name="Icon"/><Text name="Label" text="$text $$"/><Box name="End"><Slot name="end"/></Box></Row>
            </Define>
            <Dialog frame="Root/Win" close="Top/Close" title="T">
              <Perk name="perk$i" repeat="2" text="第${i}档"><Text slot="end" name="Note" style="title tiny"/></Perk>
            </Dialog>)");
    // In the second copy ${i} becomes 2, and the doubled $$ comes out as one plain dollar sign.
    EXPECT_EQ(root->Get<Text>("Root/Win/perk2/Label")->GetText(), "第2档 $");
    // No icon was passed, so the box with that condition isn't built at all.
    EXPECT_FALSE(root->Find("Root/Win/perk1/Icon"));
    // The text was handed to the slot "end", so it sits inside the box that holds the slot. Its
    // two styles add up: it is bold and still has the size of "tiny".
    const TextStyle& note = root->Get<Text>("Root/Win/perk1/End/Note")->Style();
    EXPECT_TRUE(note.bold);
    EXPECT_EQ(note.size, Theme::Get().ParseNumber("tiny"));
    EXPECT_TRUE(root->Find("Root/Win/Top/Close"));
    EXPECT_TRUE(root->Get<Button>("mask"));
}

// The toggle keeps handles to its own checkmark; if cloning left them on the original, switching
// the copy would show the wrong mark.
TEST_F(TemplateTest, AClonedControlWorksOnItsOwnParts) {
    Show(R"(<Column><Toggle name="first"/></Column>)");
    const Ref<Node> copy = root->Get("first")->Clone(root);
    copy->Get<Toggle>()->SetIsOn(true);
    EXPECT_TRUE(copy->Get("Background/Checkmark")->ActiveSelf());
    EXPECT_FALSE(root->Get("first/Background/Checkmark")->ActiveSelf());
}

TEST_F(TemplateTest, AWorldCanvasIsDrawnByCamerasAndTakesNoInput) {
    const Ref<Node> sign =
        Template::Parse(R"(<Canvas world="true" size="200" scale="0.01"><Box bg="red"/></Canvas>)")->Instantiate();
    // Without a camera a world canvas draws nothing, hence no triangles.
    Graphics::Render();
    EXPECT_EQ(Graphics::Stats().triangles, 0);
    const Ref<Node> eye = Node::Create("Eye");
    eye->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    Graphics::Render();
    // The red box is one rectangle, which is two triangles.
    EXPECT_EQ(Graphics::Stats().triangles, 2);
    EXPECT_FALSE(EventSystem::Raycast({0, 0}));
    // 200 units at a scale of 0.01 are 2 wide, and centred on the origin they reach to x = 1.
    EXPECT_FLOAT_EQ(sign->Get<RectTransform>()->WorldCorners()[2].x, 1);
}

// A laptop-sized window shows the screen 707 pixels high; a font under about 10 pixels is hard to read there.
TEST_F(TemplateTest, TheLeastSizeIsAFontOfTenPixelsInALaptopSizedWindow) {
    constexpr float kLaptopHeight = 707;
    constexpr float kLeastPixels = 10;
    // Font sizes count in units of the screen's height, so they shrink with the window: at a
    // height of 1414, for example, "tiny" would have to be at least 20.
    EXPECT_GE(Theme::Get().ParseNumber("tiny") * kLaptopHeight / Screen::height, kLeastPixels);
}

TEST_F(TemplateTest, FaultsNameTheirLineAndLeaveNoNodes) {
    // Each pair holds a faulty element and a part of the message it must give.
    const std::pair<const char*, const char*> cases[] = {
        {"<Boxx/>", "unknown tag or component 'Boxx'"},
        {"<Text colour='red'/>", "unknown attribute 'colour'"},
        {"<Button txet='a'/>", "unknown attribute 'txet'"},
        {"<Progress colors='gren'/>", "'gren' is no colour"},
        {"<Box style='fancy'/>", "unknown style 'fancy'"},
        {"<Box w='wide'/>", "w: 'wide' is no number"},
        {"<Text fontSize='20'/>", "fontSize: is below the least size"},
        {"<Text fontSize='body' minFontSize='16'/>", "minFontSize: is below the least size"},
        {"<TextRenderer fontSize='24'/>", "fontSize: is below the least size"},
        {"<Box pad='1 2 3'/>", "1, 2 or 4"},
        {"<Turret muzzle='Nowhere'/>", "no node 'Nowhere'"},
        {"<Include src='../../secret'/>", "no template"},
        {"<Text text='$what'/>", "unknown parameter"},
        {"<Panel><Box slot='roof'/></Panel>", "no slot 'roof'"},
        {"<Box repeat='-1'/>", "whole number"},
        {"<Box a=1/>", "attribute"},
    };
    for (const auto& [element, problem] : cases) {
        EXPECT_THAT([&] { Show(std::string("<Column>\n") + element + "\n</Column>"); },
                    testing::ThrowsMessage<Error>(
                        testing::AllOf(testing::StartsWith("Template:2: "), testing::HasSubstr(problem))));
    }
    // A piece that contains itself has to be refused, since expanding it would never end.
    EXPECT_THROW(Show("<Define tag='Loop'><Loop/></Define><Loop/>"), Error);
    // A template that fails midway must take back what it had built, so the canvas is empty after
    // all the failures.
    EXPECT_EQ(canvas->ChildCount(), 0);
}

TEST_F(TemplateTest, NoTextOfTheShowcaseOverflows) {
    root = AssetStore::LoadNow<Template>("Assets/GameAssets/Kit/Showcase.prefab")->Instantiate(canvas);
    // Shows the dialog so that its texts are measured as well; inactive texts are skipped below.
    root->Get("dialog")->SetActive(true);
    // Lets a frame pass so that the lines are laid out before they are read.
    Step();
    for (const Ref<Text>& text : root->GetComponentsInChildren<Text>()) {
        if (text->IsActiveAndEnabled()) EXPECT_FALSE(text->Lines().Overflows()) << text->GetText();
    }
}

}  // namespace
}  // namespace wk
