#include "growth/skills/lobby_skill_manager.h"

#include "config/tables/skill_base.h"

namespace wk {

bool LobbySkillManager::CheckIsUnlock(int skillId, int playerLv, int playerPassLevel) {
    enum UnlockKind { kByPlayerLevel = 1, kByCampaignLevel };
    const auto* skill = Configs::SkillBase().Find(skillId);
    if (!skill || skill->UnlockLevel.Count() < 2) return false;
    const int kind = skill->UnlockLevel[0];
    const int needed = skill->UnlockLevel[1];
    return (kind == kByPlayerLevel && playerLv >= needed) || (kind == kByCampaignLevel && playerPassLevel >= needed);
}

}  // namespace wk
