/*
 * Fills a pop-up with one skill's name, description and icon: the id is taken from the opening
 * arguments, and each refresh looks it up again.
 */
#include "growth/equipment/views/skill_info_view.h"

#include "config/tables/skill_base.h"
#include "growth/equipment/lobby_chip_manager.h"

namespace wk {

void SkillInfoView::OnInit(const Args& args) {
    // Without arguments the id stays as it was, 0 in a new window.
    if (!args.empty()) skillId = args.GetInt(0);
}

void SkillInfoView::OnLoadComplete() { BindClick("mask", &SkillInfoView::CloseSelf); }

void SkillInfoView::OnRefresh() { UpdatePanel(); }

void SkillInfoView::UpdatePanel() {
    UpdateNameAndDesc();
    // Looked up apart from the texts, so either half can change while the other stays.
    SetIconImg();
}

/// An unknown skill leaves what was shown.
void SkillInfoView::UpdateNameAndDesc() {
    if (const auto* skill = LobbyChipManager::GetSkillCfgBySkillId(skillId)) {
        SetText("win/name", skill->NameKey);
        SetText("win/desc", skill->SkillDesc);
    }
}

/// A skill without a picture keeps the template's.
void SkillInfoView::SetIconImg() {
    if (const std::string icon = LobbyChipManager::GetSkillIconPathBySkillId(skillId); !icon.empty()) {
        SetSprite("win/icon", icon);
    }
}

}  // namespace wk
