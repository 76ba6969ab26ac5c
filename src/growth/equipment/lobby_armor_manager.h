#pragma once

#include "core/item/prop_helper.h"
#include "core/singleton.h"

namespace wk {

/// The player's armour. The table rules that item cells need too are kept in core.
// TODO(armour): the inventory, its requests and the attribute rules.
class LobbyArmorManager : public Singleton<LobbyArmorManager> {
public:
    static int GetSlot(int itemId) { return PropHelper::GetSlot(itemId); }
    static int QualityToShowQuality(int quality) { return PropHelper::QualityToShowQuality(quality); }
};

}  // namespace wk
