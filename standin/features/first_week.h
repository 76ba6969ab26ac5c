#pragma once

#include "standin/player.h"

/// The events of a new player run from the day the role was created to the end of the seventh.
namespace wk::standin::first_week {

inline constexpr int kDays = 7;

inline bool IsRunning(const Player& player) { return player.DayNumber() <= kDays; }
inline int64_t StartTime(Player& player) { return Clock::StartOfDay(Clock::DayOf(player.Role().createtime())); }
inline int64_t EndTime(Player& player) { return Clock::StartOfDay(Clock::DayOf(player.Role().createtime()) + kDays); }

}  // namespace wk::standin::first_week
