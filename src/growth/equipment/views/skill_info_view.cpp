#include "growth/equipment/views/skill_info_view.h"

#include "config/tables/skill_base.h"
#include "growth/equipment/lobby_chip_manager.h"

namespace wk {

void SkillInfoView::OnInit(const Args& args) {
    if (!args.empty()) skillId_ = args.GetInt(0);
}

void SkillInfoView::OnLoadComplete() { BindClick("mask", &SkillInfoView::CloseSelf); }

void SkillInfoView::OnRefresh() { UpdateNameAndDesc(); }

void SkillInfoView::UpdateNameAndDesc() {
    // An unknown skill leaves what was shown.
    if (const auto* skill = LobbyChipManager::GetSkillCfgBySkillId(skillId_)) {
        SetText("win/name", skill->NameKey);
        SetText("win/desc", skill->SkillDesc);
    }
    if (const std::string icon = LobbyChipManager::GetSkillIconPathBySkillId(skillId_); !icon.empty()) {
        SetSprite("win/icon", icon);
    }
}

}  // namespace wk
