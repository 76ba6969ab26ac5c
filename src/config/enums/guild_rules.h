#pragma once

#include <cstdint>

// The guild's rules that the game shows and the server holds.
namespace wk::GuildEnum {

/// Hours before a player who left may join again; only shown, the server keeps the time.
inline constexpr int QUIT_GUILD_CD_TIEM = 8;
/// A membership must be longer than this before the welfare, the boss and the war open.
inline constexpr int64_t kDayOfMembership = 86399;
inline constexpr int kWelfareLevel = 2;
inline constexpr int kBossLevel = 3;

}  // namespace wk::GuildEnum
