#pragma once

#include <optional>
#include <string>

#include "engine/base/delegate.h"

namespace md {
class AdvertiseUnit;
class ShopGoods;
}  // namespace md

namespace wk {

namespace Configs {
struct ShopConfigItem;
}

/// The rules that every draw card of the shop shares: the pity line, today's rest, and asking before a paid draw.
namespace ShopDraw {

/// Draws left until the guaranteed prize: from the cycle down to 1. None for a goods without a cycle of 1 or more.
std::optional<int> PityLeft(const Configs::ShopConfigItem& row, int boughtNumber);
/// The count followed by `MinorGuaranteedBottom`; empty without a cycle.
std::string PityText(const Configs::ShopConfigItem& row, int boughtNumber);
/// "今日剩余次数 3/5"; empty when the goods keeps no daily count.
std::string RestText(const md::ShopGoods& goods);
/// The free-draw label of an advert: "免费(2/3)", the views left today of the day's limit; a spent day reads
/// "免费(0/3)".
std::string AdFreeText(const md::AdvertiseUnit& unit);
/// The views of an advert left today, never fewer than none.
int AdViewsLeft(const md::AdvertiseUnit& unit);
/// How many of an item the player holds less what the purchases on their way spend; 0 for no item. Tickets are
/// offered while this lasts: short of them, the server takes the currency instead, which the player was not asked for.
int OwnedCount(int itemId);
/// The `Name` of an item, or empty.
std::string ItemName(int itemId);
/// The don't-ask key of a goods and a draw count: "311001_10".
std::string ConfirmKey(int goodsId, int count);

/// Sends at once when the player asked not to be asked again for this goods and count in this run; else asks the
/// question, with the toggle that sets that mark.
void ConfirmThenSend(int goodsId, int count, const std::string& question, Action send);
/// Checks the player holds the cost (offering a way to get a short currency), then `ConfirmThenSend`.
void PayThenSend(int costId, int costNum, int goodsId, int count, const std::string& question, Action send);

}  // namespace ShopDraw
}  // namespace wk
