#pragma once

#include <functional>

#include "proto/commerce/ctl_shop.pb.h"
#include "standin/player.h"

namespace wk::Configs {
struct ShopConfigItem;
}

/// The shops of every feature answer through one pair of commands. A feature whose pages follow rules of their own
/// adds them here, from its own file; the goods' rows give the rest.
namespace wk::standin::shop {

using Goods = Configs::ShopConfigItem;

struct PageRules {
    /// Whether the player sees the page and may buy from it; empty: always.
    std::function<bool(Player&)> isVisible;
    /// Refuses a purchase that the page forbids beyond the goods' own limits.
    std::function<void(Player&, const Goods&, int count)> checkBuy;
    /// Grants a purchase in place of `count` times the goods' item; the extras and first double still follow.
    std::function<Rewards(Player&, const Goods&, int count)> grant;
    /// Adds what the page shows beyond the goods' own columns.
    std::function<void(Player&, const Goods&, md::ShopGoods&)> decorate;
};

/// Sets the rules of one shop index.
void Page(int shopIndex, PageRules rules);

/// Opens `count` of a box goods' item through its drop tables, every pity-cycle-th draw at least at its quality.
Rewards OpenBoxes(Player& player, const Goods& goods, int count);

/// Opens one box of an item through its drop tables; with a quality above 0, a drop without an entry of at least that
/// quality gives one of those entries instead. An item that is no box is granted itself.
Rewards OpenBox(Player& player, int boxItemId, int guaranteedQuality);

/// The `Quality` of an item, 0 for none.
int QualityOfItem(int itemId);

/// Refuses an order's link parameter whose picks the goods that the recharge row sells does not offer: once paid,
/// such an order could never be delivered.
void CheckOrderLink(int rechargeId, const std::string& linkParam);

/// Whether a page lists the goods: a bundle only while it can be bought, as the client offers any bundle listed.
bool IsListed(Player& player, const Goods& goods);

/// How many more of the goods that a recharge row links to the player may buy this period; -1 for no limit.
int PaidGoodsLeft(Player& player, int rechargeId);

/// The goods as the player sees them now.
md::ShopGoods GoodsOf(Player& player, const Goods& goods);

/// Buys `count` of the goods with its price of this kind (money included, for a delivered order), taking the price and
/// granting the goods. Refuses what the goods' limits, prices or page forbid.
Rewards Buy(Player& player, const Goods& goods, int count, md::SHOP_BUY_TYPE buyType,
            const google::protobuf::RepeatedPtrField<md::SelectedItem>& picks = {});

}  // namespace wk::standin::shop
