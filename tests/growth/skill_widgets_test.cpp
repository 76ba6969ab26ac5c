/*
 * Builds a preview widget from one line of XML on the fixture's canvas and checks it against a
 * table row that the test adds itself. SetData looks the row up by id and fills the name,
 * description and icon; SetShow makes the root active and a click on the close button makes it
 * inactive again.
 */
#include <gtest/gtest.h>

#include "config/tables/battle_skill_buff.h"
#include "engine/sprite/sprite.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"
#include "growth/skills/skill_preview_item.h"
#include "tests/support/table_rows.h"
#include "tests/ui/view_fixture.h"
#include "ui/ui_feature.h"

namespace wk {
namespace {

class SkillWidgetsTest : public ViewTest {
protected:
    SkillWidgetsTest() { RegisterUIFeature(); }

    template <class T>
    std::shared_ptr<T> Make(const std::string& xml) const {
        const auto widget = std::make_shared<T>();
        widget->Init(Template::Parse(xml, "Test")->Instantiate(canvas));
        return widget;
    }
};

TEST_F(SkillWidgetsTest, APreviewShowsTheUpgradeUntilItsCloseButton) {
    AddRows(Configs::BattleSkillBuff(), {{.BattleSkillID = 990001,
                                          .BuffSkillName = "穿甲弹",
                                          .Desc = "子弹穿透2个敌人",
                                          .Icon = "Assets/GameAssets/UI/Texture/SkillUpgrade/napalm/damage.png"}});
    const auto preview = Make<SkillPreviewItem>("<SkillPreviewItem/>");
    preview->SetData(990001);
    preview->SetShow(true);
    Settle();
    const Ref<Node> root = preview->GetNode();
    EXPECT_EQ(TextOf(root, "rectOptionalItem/textPreviewName"), "穿甲弹");
    EXPECT_EQ(TextOf(root, "rectOptionalItem/textPreviewDesc"), "子弹穿透2个敌人");
    const auto& icon = root->Get<Image>("rectOptionalItem/ImgPreviewIcon")->GetSprite();
    ASSERT_TRUE(icon);
    // The sprite is named after the file alone: napalm/damage.png gives damage, without folder or
    // extension.
    EXPECT_EQ(icon->Name(), "damage");
    Click(root->Get("btnClosePreview"));
    EXPECT_FALSE(root->ActiveSelf());
    // Only 990001 was added, so 990002 has no row and SetData throws.
    EXPECT_THROW(preview->SetData(990002), Error);
}

}  // namespace
}  // namespace wk
