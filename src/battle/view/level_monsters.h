#pragma once

#include <vector>

#include "ui/framework/cell_list.h"
#include "ui/widgets/monster_item.h"

namespace wk {

/// The kinds of monster that the running level, or challenge floor, announces; a boss of its own comes last.
std::vector<int> LevelMonsterIds();
/// Shows the first three kinds of the current challenge floor.
void ShowFloorMonsters(CellList<MonsterItem>& cells);

}  // namespace wk
