/*
 * Numbers the month cards with the same values as their items in `EItemType`; being unscoped, they
 * convert to integers without a cast.
 */
#pragma once

#include <cstdint>

namespace wk::Configs {

/// Keys of the MonthCardPrivilege table.
enum MonthCardEnum : int32_t {
    MONTH_CARD_SOURCH = 20101051,
    MONTH_CARD_SWEEP = 20101052,
    MONTH_CARD_FOREVER = 20101053,
    MONTH_CARD_AD_KS = 20101054,
    MONTH_CARD_RUIN = 20101055,
    MONTH_CARD_AD = 20101056,
    MONTH_CARD_INSTANCE_GOLD = 20101057,
};

}  // namespace wk::Configs
