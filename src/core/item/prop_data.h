#pragma once

#include <cstdint>
#include <string>

#include "engine/base/enum.h"

namespace wk {

/// The kind of an item, which follows from its id.
WK_ENUM(PropType, Item, Chip, Role, Gun, FortressSkin, MonthCard, Armor, FishRod, Fish, Guard, Collectibles,
        CollectiblesDebris, NewGun)

/// So many of one item.
struct PropDataBase {
    PropDataBase() = default;
    PropDataBase(int id, int num) : propID(id), count(num) {}

    int propID = 0;
    int count = 1;
};

/// An item as the screens show it. What its kind's table does not provide stays empty.
struct PropData : PropDataBase {
    using PropDataBase::PropDataBase;

    PropType propType = PropType::Item;
    std::string propName;
    std::string propDesc;
    std::string propIcon;
    int quality = 0;
    /// The expiry that came with the item, or 0.
    int64_t ttlNum = 0;
};

}  // namespace wk
