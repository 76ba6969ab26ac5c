#pragma once

#include <string>

#include "config/enums/shop_type.h"
#include "engine/base/enum.h"

namespace wk {

/// How the count window bounds its count: `Ore` also by the free room of the home base's mineral store.
WK_ENUM(SelectNumType, Normal = 0, Ore = 1);

/// The pages of the main shop, keys of the `ShopPage` table: 1 to 7 on the classic tab, 10 to 14 on the shop tab.
WK_ENUM(PageType, None = 0, Box = 1, GiftBag = 2, Resources = 3, Recharge = 4, MonthCard = 5, Recruit = 6, GunDraw = 7,
        LevelShop = 10, BlackMarket = 11, BoxShop = 12, giftBagShop = 13, RechargeShop = 14);

/// The enumerations of the shop world, and its small text and image tables.
namespace ShopEnum {

/// How often a goods' purchase count starts again.
WK_ENUM(ShopRefreshType, Forever = 0, Daily = 1, Week = 2, Month = 3, Minute = 4);

/// The shop indexes of the pack pages.
WK_ENUM(ShopPackType, GiftDaily = 20101, GiftWeek = 20102, GiftMonth = 20103, SelfSelectGift = 20104, Daily = 20201,
        Week = 20202, Month = 20203, SelectGift = 20204, ActivityGift = 20205, CollectDaily = 3001,
        CollectWeekly = 3002, CollectMonthly = 3003);

/// The chest kinds of the chest page: the `LinkShopID` of a `ShopIdex` row. `None` is the kind of a page that is no
/// chest's, as the look-up by page gives it.
WK_ENUM(ShopBoxType, None = 0, Chip = 1, Gun = 2, Role = 3, mercenary = 4);

/// The typed shops (ShopEnum::ShopType) are the `ShopType` of the shared ids, which the stand-in knows too.

/// "每日限购:" and the like (its LimiteTypeStrDic); empty for a refresh kind that shows no limit.
std::string LimiteTypeStr(ShopRefreshType type);
/// "日礼包" and the like (its ShopPackDic); empty for a shop index that is no pack page.
std::string ShopPackTitle(int packType);
/// The pack page whose title, reset time and count a gift group of the classic tab shares.
int PackKindOfGiftGroup(int packType);
/// The badge behind a "{0}折" label, by tenths of the price (the dicountBgDic).
std::string DicountBg(int tenths);

}  // namespace ShopEnum
}  // namespace wk
