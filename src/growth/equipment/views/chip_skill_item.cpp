#include "growth/equipment/views/chip_skill_item.h"

#include <string>

#include "engine/ui/image.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {

void ChipSkillItem::OnInit() { BindClick("btn", &ChipSkillItem::OnBtnSkill); }

void ChipSkillItem::OnBtnSkill() { UIManager::OpenWindow(WindowModel::SkillInfoView, {skillId}); }

void ChipSkillItem::SetData(int id) {
    skillId = id;
    SetIconImg(LobbyChipManager::GetSkillIconPathBySkillId(id));
}

// A reused cell never shows the skill it held before; of two loads the later wins, which stands for the `taskIds`
// of pending loads.
void ChipSkillItem::SetIconImg(const std::string& path) {
    ResComp()->ClearSprite(Get<Image>("btn/icon"));
    SetActive("btn/icon", false);
    if (!path.empty()) SetSprite("btn/icon", path, {.hideUntilLoaded = true});
}

}  // namespace wk
