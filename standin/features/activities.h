#pragma once

#include <functional>
#include <optional>

#include "proto/activity/ctl_activity.pb.h"
#include "standin/player.h"

namespace wk::Configs {
struct ActivityItem;
struct ShopConfigItem;
}  // namespace wk::Configs

namespace wk::standin::activities {

struct Window {
    int64_t start;
    int64_t end;
};
/// When a function's activities run for a player, where the calendar of `OpeningTime` and `Duration` does not decide.
using WindowRule = std::function<std::optional<Window>(Player&)>;
void SetWindowRule(int functionId, WindowRule rule);

/// The record of a running row, with its running sub-activities.
md::SysActivityItem ItemOf(Player& player, const Configs::ActivityItem& row);

/// Whether the row runs for the player now.
bool IsRunning(Player& player, const Configs::ActivityItem& row);

/// The round of the row that runs for the player now; none when it does not run.
std::optional<Window> CurrentRound(Player& player, const Configs::ActivityItem& row);

/// Whether an activity of the function runs for the player now.
bool IsFunctionRunning(Player& player, int functionId);

/// What a function's exchange counts against the threshold of its goods' score condition (6).
using ExchangeScore = std::function<int64_t(Player&)>;
void SetExchangeScore(int functionId, ExchangeScore score);
/// Refuses goods of a score condition while the score of their page's function is below their threshold; goods of a
/// function that keeps no score stay closed.
void CheckExchangeScore(Player& player, const Configs::ShopConfigItem& goods, int count);

}  // namespace wk::standin::activities
