// The fireworks' exchange pages: a goods there may cost several items at once, and every one of them is paid.

#include <utility>

#include "config/enums/error_code.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "standin/feature.h"
#include "standin/features/shop.h"

namespace wk::standin {
namespace {

constexpr int kExchangeKind = 3;
/// `MultiplePrice` entries are [kind, item, count, discounted count].
constexpr int kPriceKind = 0, kPriceItem = 1, kPrice = 2, kDiscount = 3;

int CostOf(const Configs::Array<int>& entry) {
    const int discounted = entry.ValueOr(kDiscount, 0);
    return discounted > 0 ? discounted : entry.ValueOr(kPrice, 0);
}

template <class Each>
void ForEachItemCost(const shop::Goods& goods, Each each) {
    for (const auto& entry : goods.MultiplePrice) {
        if (entry.ValueOr(kPriceKind, 0) == md::SHOP_BUY_TYPE_ITEM && entry.ValueOr(kPriceItem, 0) > 0 &&
            CostOf(entry) > 0)
            each(entry.ValueOr(kPriceItem, 0), CostOf(entry));
    }
}

/// Every cost is checked before the shop takes the first, so a refused exchange takes nothing.
void CheckEveryCost(Player& player, const shop::Goods& goods, int count) {
    ForEachItemCost(goods, [&](int item, int cost) {
        Require(player.Count(item) >= ItemCount(CheckedProduct(cost, count)), "兑换材料不足",
                Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    });
    // A page row without a purchase limit takes any count: the grant must fit what a player holds as well.
    ItemCount(CheckedProduct(goods.ItemCount, count));
}

/// The shop has taken the first cost; the others go here, before the goods' item is granted.
Rewards TakeOtherCosts(Player& player, const shop::Goods& goods, int count) {
    bool first = true;
    ForEachItemCost(goods, [&](int item, int cost) {
        if (!std::exchange(first, false)) player.Take(item, static_cast<int>(CheckedProduct(cost, count)));
    });
    Rewards granted;
    if (goods.ItemID > 0 && goods.ItemCount > 0)
        *granted.Add() = player.Grant(goods.ItemID, ItemCount(CheckedProduct(goods.ItemCount, count)));
    return granted;
}

}  // namespace

WK_STANDIN_FEATURE(FireworksExchange) {
    for (const auto& row : Configs::Activity()) {
        if (row.FunctionId == Configs::SYSTEM_FUNCTION_SPRINGFESTIVALTURNTABLE && row.SpecificType == kExchangeKind &&
            row.ShopIdex > 0)
            shop::Page(row.ShopIdex, {.checkBuy = CheckEveryCost, .grant = TakeOtherCosts});
    }
}

}  // namespace wk::standin
