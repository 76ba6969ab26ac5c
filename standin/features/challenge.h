#pragma once

#include "standin/feature.h"

namespace wk::standin {

/// The highest floor of the challenge tower that the player has cleared, 0 before the first: the record that the
/// tower's runs raise.
int& ChallengeFloorsCleared(Player& player);

}  // namespace wk::standin
