#include "growth/equipment/views/chip_skill_item.h"

#include <string>

#include "growth/equipment/lobby_chip_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void ChipSkillItem::OnInit() { BindClick("btn", &ChipSkillItem::OnBtnSkill); }

void ChipSkillItem::OnBtnSkill() { UIManager::OpenWindow(WindowModel::SkillInfoView, {skillId_}); }

void ChipSkillItem::SetData(int skillId) {
    skillId_ = skillId;
    if (const std::string icon = LobbyChipManager::GetSkillIconPathBySkillId(skillId); !icon.empty()) {
        SetSprite("btn/icon", icon);
    }
}

}  // namespace wk
