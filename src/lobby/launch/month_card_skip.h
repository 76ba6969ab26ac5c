#pragma once

#include <functional>
#include <optional>

#include "engine/base/delegate.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {

/// What a start button does once the server has said whether the lifelong card can end the level: play it, offer the
/// card to a player strong enough to crush it, or offer to end it at once. `interrupt` may take the turn before any
/// offer (a tip shown instead of it) by returning true. Nothing when the answer was a refusal of the start itself.
void StartOrSkipByMonthCard(const std::optional<md::CanEndBattleLevelByUseMonthCardRsp>& answer, int level,
                            md::BATTLE_LEVEL_TYPE type, Action start, const std::function<bool()>& interrupt = {});

}  // namespace wk
