#pragma once

#include "engine/base/enum.h"

namespace wk::ShopEnum {

/// The shop index of a typed shop.
WK_ENUM(ShopType, Unknow = -1, TimePeddler_1 = 901, TimePeddler_2 = 902, TimePeddler_3 = 903, TimePeddler_4 = 904,
        GuildShop = 1101, LuckyTurntable = 1104, MazeShop = 1401, DragonBoatShop = 1501, ArenaShop = 1901,
        WorldBossShop = 2001, BackpackShop = 2101, GuildPVPShop = 2501);

}  // namespace wk::ShopEnum
