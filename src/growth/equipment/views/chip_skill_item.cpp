#include "growth/equipment/views/chip_skill_item.h"

#include <string>

#include "engine/ui/image.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {

void ChipSkillItem::OnInit() { BindClick("btn", &ChipSkillItem::OnBtnSkill); }

void ChipSkillItem::OnBtnSkill() { UIManager::OpenWindow(WindowModel::SkillInfoView, {skillId_}); }

void ChipSkillItem::SetData(int skillId) {
    skillId_ = skillId;
    // The icon shows once its picture has come: a reused cell never shows the skill it held before.
    const std::string icon = LobbyChipManager::GetSkillIconPathBySkillId(skillId);
    ResComp()->ClearSprite(Get<Image>("btn/icon"));
    SetActive("btn/icon", false);
    if (!icon.empty()) SetSprite("btn/icon", icon, {.hideUntilLoaded = true});
}

}  // namespace wk
