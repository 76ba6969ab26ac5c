/*
 * Fills a preview card from one config row without touching its visibility, so a hidden card also
 * needs SetShow(true).
 */
#include "growth/skills/skill_preview_item.h"

#include "config/tables/battle_skill_buff.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {

void SkillPreviewItem::OnInit() {
    // Only hides the card: its texts stay until the next SetData.
    BindClick("btnClosePreview", [this] { SetShow(false); });
}

void SkillPreviewItem::SetData(int id) {
    const Configs::BattleSkillBuffItem& buff = Configs::BattleSkillBuff().At(id);
    SetText("rectOptionalItem/textPreviewName", buff.BuffSkillName);
    SetText("rectOptionalItem/textPreviewDesc", buff.Desc);
    SetSprite("rectOptionalItem/ImgPreviewIcon", IconAddress(buff.Icon));
}

}  // namespace wk
