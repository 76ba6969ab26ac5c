#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_mode.h"
#include "tools/drive/driver.h"

namespace wk::drive {

/// How a battle went.
struct PlayedBattle {
    BattleMode mode = BattleMode::None;
    int level = 0;
    std::string roundId;
    bool won = false;
    float seconds = 0;  ///< On the battle's clock.
    int picks = 0;
    int kills = 0;
    int wallHp = 0;
    int wallFull = 0;
    /// For each boss of the player's side, in the order they came: the seconds on the battle's clock that it stood
    /// wholly in view (`IsWhollyInView`) until it died or the battle ended.
    std::vector<float> bossesInView;
};

/// Plays the battle that is starting as an unhurried player would: it taps the skill choices and whatever else holds
/// the battle up, confirms the summary, and returns once the lobby is back. `glance` runs at every look at the screen
/// while the battle stands, every 0.4 s of the game's clock.
PlayedBattle PlayBattle(Driver& driver, const std::function<void()>& glance = {});

/// Between the waves of a bag battle: drags an offered attack item onto the first free squares that its shape fits.
/// False when no such item is offered.
bool DragAttackItemIntoBag(Driver& driver);

/// Signs the player up for the arena, has the server match a rival, and starts the duel against it.
void StartArenaDuel(Driver& driver);

}  // namespace wk::drive
