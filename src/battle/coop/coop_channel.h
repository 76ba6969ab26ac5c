#pragma once

#include <cstdint>
#include <string>

#include "battle/skills/skill_id.h"

namespace wk {

/// Something that a player did with a skill, to be repeated on the team-mate's device.
struct BattleSkillSyncData {
    enum class Type : uint8_t { AddSkill = 1, AddBuffSkill, CastCombatSkill };

    Type type{};
    std::string uid;
    SkillID skillID{};
    int buffSkillID = 0;
};

/// One line of a team's chat.
struct BattleChatMsgData {
    std::string uid;
    std::string msg;
};

/// The relay between the two players of a team battle. Skill actions are numbered, resent until acknowledged, and
/// applied once and in order; chat lines are sent once. In other modes nothing is sent.
class CoopChannel {
public:
    static void Open();
    static void Close();
    /// Resends the oldest unacknowledged action when its time has come.
    static void OnUpdate();

    static void SendSkillSyncMsg(const BattleSkillSyncData& action);
    /// The sender sees the line, through `kOnBattleMsgSync`, once the server has accepted it.
    static void SendBattleChatMsg(const BattleChatMsgData& line);
};

}  // namespace wk
