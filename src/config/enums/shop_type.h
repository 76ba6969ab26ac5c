#pragma once

#include "engine/base/enum.h"

namespace wk {

/// The shop indexes (keys of `ShopIdex`) that the shop itself names. docs/TABLES.md holds the numbering of all.
namespace ShopIndex {
inline constexpr int kChipBox = 311;
inline constexpr int kWeaponChest = 312;
inline constexpr int kRoleBox = 313;
inline constexpr int kMercenaryBox = 314;
inline constexpr int kCollectTreasure = 307;
inline constexpr int kGunDrawFirst = 351;
inline constexpr int kGunDrawSecond = 352;
inline constexpr int kResources = 402;
inline constexpr int kMoney = 501;
inline constexpr int kSkillQuickStudy = 801;
inline constexpr int kEnergy = 802;
inline constexpr int kRuinsPrivilege = 2602;
}  // namespace ShopIndex

namespace ShopEnum {

/// The shop index of a typed shop.
WK_ENUM(ShopType, Unknow = -1, TimePeddler_1 = 901, TimePeddler_2 = 902, TimePeddler_3 = 903, TimePeddler_4 = 904,
        GuildShop = 1101, LuckyTurntable = 1104, MazeShop = 1401, DragonBoatShop = 1501, ArenaShop = 1901,
        WorldBossShop = 2001, BackpackShop = 2101, GuildPVPShop = 2501);

/// The shop indexes of the three currency shops.
WK_ENUM(CoinRechargeShopId, FireCoin = 511, Diamond = 512, GoldCoin = 513);

}  // namespace ShopEnum
}  // namespace wk
