#pragma once

#include "config/enums/default_ids.h"
#include "config/tables/global_base_config.h"

namespace wk {

/// The player level that opens a special-skill slot of the fortress: the game shows the lock and the server holds it.
/// A table without the row, or a row short of the slot, leaves that slot open from the first level.
inline int FortSkillSlotUnlockLevel(int slot) {
    const auto* row = Configs::GlobalBaseConfig().Find(kFortSkillSlotLevelsRow);
    return row ? row->IntArrayPara.ValueOr(slot, 0) : 0;
}

}  // namespace wk
