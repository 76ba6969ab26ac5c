#pragma once

#include <map>
#include <string>

#include "proto/clan/ctl_clan.pb.h"

// Constants that the guild's model, manager and windows share.
namespace wk::GuildEnum {

inline const std::map<md::CLAN_MEMBER_TYPE, std::string> MemberTypeStrDic{
    {md::CLAN_MEMBER_CAPTAIN, "会长"},
    {md::CLAN_MEMBER_SUB_CAPTAIN, "副会长"},
    {md::CLAN_MEMBER_GENERAL, "成员"},
};

/// Hours before a player who left may join again; only shown, the server keeps the time.
inline constexpr int QUIT_GUILD_CD_TIEM = 8;
inline constexpr int MAX_DAMAGE_RANK_PAGE_COUNT = 6;
/// The attribute that the boss buff raises.
inline constexpr int ATTACK_ATTRIBUTE_ID = 2004;
/// A membership must be longer than this before the welfare, the boss and the war open.
inline constexpr int64_t kDayOfMembership = 86399;
inline constexpr int kWelfareLevel = 2;
inline constexpr int kBossLevel = 3;

enum class GuildTab { MainView = 1, Lobby, Warefare, Rank, Task, Donate, Shop, Boss, GuildWar };
enum class GuildLobbyTab { Member = 1, History };
enum class GuildBossTaskTab { PerSonDamage = 1, GuildDamage };

}  // namespace wk::GuildEnum
