#pragma once

#include "config/array.h"
#include "proto/commerce/ctl_shop.pb.h"

namespace wk {

/// The columns of a price entry of a goods row's `MultiplePrice`: [buy type, item or recharge id, price, discounted
/// price, advert].
enum ShopPriceColumn { kShopPriceBuyType, kShopPriceItem, kShopPriceAmount, kShopPriceDiscount, kShopPriceAdvert };

/// The entry as a goods lists it, at its place among the goods' prices.
inline md::ShopPrice ShopPriceOf(const Configs::Array<int>& entry, int index) {
    md::ShopPrice price;
    price.set_buytype(static_cast<md::SHOP_BUY_TYPE>(entry.ValueOr(kShopPriceBuyType, md::SHOP_BUY_TYPE_ITEM)));
    price.set_itemid(entry.ValueOr(kShopPriceItem, 0));
    price.set_num(entry.ValueOr(kShopPriceAmount, 0));
    price.set_discountnum(entry.ValueOr(kShopPriceDiscount, 0));
    price.set_adid(entry.ValueOr(kShopPriceAdvert, 0));
    price.set_priceidx(index);
    return price;
}

}  // namespace wk
