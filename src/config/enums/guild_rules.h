#pragma once

#include <array>
#include <cstdint>

#include "config/enums/month_card.h"

// The guild's rules that the game shows and the server holds.
namespace wk::GuildEnum {

/// Hours before a player who left may join again; only shown, the server keeps the time.
inline constexpr int QUIT_GUILD_CD_TIEM = 8;
/// A membership must be longer than this before the welfare, the boss and the war open.
inline constexpr int64_t kDayOfMembership = 86399;
inline constexpr int kWelfareLevel = 2;
inline constexpr int kBossLevel = 3;
/// Either of these month cards raises the day's donations to the higher limit.
inline constexpr std::array kDonateMonthCards{Configs::MONTH_CARD_AD, Configs::MONTH_CARD_AD_KS};

}  // namespace wk::GuildEnum
