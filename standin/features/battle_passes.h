#pragma once

namespace wk::standin {

class Player;

/// Adds to the progress of a normal pass type that its own feature measures (collection, arena, world boss...).
void AddPassProgress(Player& player, int passType, int amount);

}  // namespace wk::standin
