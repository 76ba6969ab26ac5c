#pragma once

#include "core/singleton.h"

namespace wk {

/// The player's skills outside a battle.
class LobbySkillManager : public Singleton<LobbySkillManager> {
public:
    /// Whether a player of that level, who has passed that campaign level, may use the skill.
    static bool CheckIsUnlock(int skillId, int playerLv, int playerPassLevel);
};

}  // namespace wk
