#pragma once

#include "battle/battle_fwd.h"

// Steps that the launcher's own files share.
namespace wk {

/// Makes the record of a mercenary, whose attack is a share of its owner's.
void AddMercenaryRecord(const BattleCharacterData& owner, int mercenaryId, int quality);

/// Back to idle after a failed launch. The records go too: a set-up adds to them, so a retry would count bonuses twice.
void AbandonLaunch();

}  // namespace wk
