#pragma once

#include <map>
#include <string>

#include "tools/drive/driver.h"

namespace wk::drive {

/// Taps the target if it is within reach now.
bool TapIfReachable(Driver& driver, std::string_view target);

/// Does the one thing that the story, the guide or a pop-up is asking for, if any is, and lets a moment pass.
void FollowPrompt(Driver& driver);

/// How many taps changed the account, by the tab and the button's name ("技能 升级").
using Growth = std::map<std::string, int>;

/// What a player took up in the lobby after a loss.
struct AfterALoss {
    /// The rewards waiting for the account, claimed.
    Growth claimed;
    /// The upgrades paid for.
    Growth grown;

    bool Empty() const { return claimed.empty() && grown.empty(); }
};

/// What a player does after a loss: claims what the battle tab and the shop hold for the account, then in each tab of
/// the lobby whose red dot is lit, follows the dots and the guide, and taps what they point at for as long as the
/// account can pay.
AfterALoss GrowWhereTheLobbyPoints(Driver& driver);

/// Follows the prompts and, once there are none, starts the first level not yet passed. Returns as the battle loads.
void GoToNextBattle(Driver& driver);

}  // namespace wk::drive
