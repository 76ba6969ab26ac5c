#pragma once

#include <map>
#include <string>

#include "config/enums/guild_rules.h"
#include "config/enums/skill_attribute.h"
#include "engine/base/enum.h"
#include "proto/clan/ctl_clan.pb.h"

// Constants that the guild's model, manager and windows share.
namespace wk::GuildEnum {

inline const std::map<md::CLAN_MEMBER_TYPE, std::string> MemberTypeStrDic{
    {md::CLAN_MEMBER_CAPTAIN, "会长"},
    {md::CLAN_MEMBER_SUB_CAPTAIN, "副会长"},
    {md::CLAN_MEMBER_GENERAL, "成员"},
};

inline constexpr int MAX_DAMAGE_RANK_PAGE_COUNT = 6;
/// The attribute that the boss buff raises.
inline constexpr int ATTACK_ATTRIBUTE_ID = ToInt(ESkillAttribute::RoleActRate);

enum class GuildTab { MainView = 1, Lobby, Warefare, Rank, Task, Donate, Shop, Boss, GuildWar };
enum class GuildLobbyTab { Member = 1, History };
enum class GuildBossTaskTab { PerSonDamage = 1, GuildDamage };

}  // namespace wk::GuildEnum
