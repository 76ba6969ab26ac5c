// The black-market stalls. Each stall has one product a slot, rolled anew at every renewal (every `RefreshFrequency`
// hours from midnight) and at every paid refresh; the n-th paid refresh of a renewal costs the n-th `RefreshExpense`.

#include <map>

#include "config/tables/black_market_base.h"
#include "config/tables/black_market_product.h"
#include "engine/base/random.h"
#include "proto/commerce/ctl_blackmarket.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

/// `MultiplePrice` holds [currency, price before the discount, price paid].
enum PriceColumn { kCurrency, kOrigin, kDiscount };

// A new stall has no goods and a `refreshAt` of 0, so the first `Current` call fills it.
struct Stall {
    int64_t refreshAt = 0;
    // Paid refreshes since the last renewal, and so also the index of the `RefreshExpense` row
    // that the next one costs.
    int refreshCount = 0;
    // Product IDs in ascending slot order.
    std::vector<int> goods;
    // Units bought by product ID since the last roll. An entry may be 0, because the limit check
    // in `Buy` creates it.
    std::map<int, int> bought;
    WK_STATE_PART(Stall, refreshAt, refreshCount, goods, bought)
};

struct BlackMarkets {
    std::map<int, Stall> stalls;
    WK_STATE(BlackMarkets, stalls)
};

// Groups the stall's products by slot, then draws one from each group. Clearing `bought` makes
// purchase limits start afresh with every roll, even for a product that is drawn again.
void Roll(Stall& stall, int baseId) {
    std::map<int, std::vector<int>> bySlot;
    for (const auto& product : Configs::BlackMarketProduct()) {
        if (product.BaseID == baseId) bySlot[product.Slot].push_back(product.ID);
    }
    stall.goods.clear();
    stall.bought.clear();
    for (const auto& [slot, ids] : bySlot) stall.goods.push_back(ids[Random::Global().Range(0, std::ssize(ids))]);
}

/// The stall as it stands now: renewed, with its paid refreshes back, once its time has come.
Stall& Current(Player& player, const Configs::BlackMarketBaseItem& base) {
    Stall& stall = player.State<BlackMarkets>().stalls[base.ID];
    // Without the check for goods, a stall whose roll found no products would stay empty until
    // `refreshAt`.
    if (player.Now() < stall.refreshAt && !stall.goods.empty()) return stall;
    // At least one hour, since a period of 0 would divide by zero below.
    const int64_t period = std::max(base.RefreshFrequency, 1) * kSecondsPerHour;
    const int64_t midnight = Clock::StartOfDay(player.GetClock().Today());
    // The next multiple of the period after midnight, strictly later than now. With 6 hours at
    // 13:30, 48600 / 21600 gives 2, so the stall renews at 3 * 6 = 18:00; at exactly 18:00 it
    // gives 24:00.
    stall.refreshAt = midnight + ((player.Now() - midnight) / period + 1) * period;
    stall.refreshCount = 0;
    Roll(stall, base.ID);
    return stall;
}

// Reads only the first `MultiplePrice` row. With no row, the item and quantity keep their defaults
// of 0.
md::Reward Price(const Configs::BlackMarketProductItem& product, PriceColumn column) {
    md::Reward price;
    if (product.MultiplePrice.empty()) return price;
    price.set_itemid(product.MultiplePrice[0].ValueOr(kCurrency, 0));
    price.set_quantity(product.MultiplePrice[0].ValueOr(column, 0));
    return price;
}

md::BlackMarketData DataOf(const Configs::BlackMarketProductItem& product, const Stall& stall) {
    md::BlackMarketData data;
    data.set_id(product.ID);
    data.set_rewardid(product.ItemID);
    data.set_rewardnum(product.ItemCount);
    *data.mutable_originprice() = Price(product, kOrigin);
    *data.mutable_discountprice() = Price(product, kDiscount);
    const auto bought = stall.bought.find(product.ID);
    data.set_boughtnumber(bought == stall.bought.end() ? 0 : bought->second);
    data.set_limitamount(product.PurchaseLimit);
    data.set_sort(product.Sort);
    data.set_isshow(product.IsShow != 0);
    return data;
}

const Configs::BlackMarketBaseItem& BaseOf(int baseId) {
    const auto* base = Configs::BlackMarketBase().Find(baseId);
    Require(base != nullptr, "黑市暂未开放");
    return *base;
}

// Even this read can change state, as `Current` may renew the stall.
void GetStall(Player& player, const md::GetBlackMarketData& request, md::GetBlackMarketDataRsp& response) {
    const auto& base = BaseOf(request.blackmarketbaseid());
    const Stall& stall = Current(player, base);
    for (const int id : stall.goods) *response.add_list() = DataOf(Configs::BlackMarketProduct().At(id), stall);
    // The prices of the refreshes still to come, the next first.
    for (int i = stall.refreshCount; i < std::min<int>(base.RefreshQuantity, base.RefreshExpense.Count()); ++i) {
        md::Reward& price = *response.add_refreshpricelist();
        price.set_itemid(base.RefreshExpense[i].ValueOr(0, 0));
        price.set_quantity(base.RefreshExpense[i].ValueOr(1, 0));
    }
    response.set_refreshcount(stall.refreshCount);
    response.set_maxrefreshcount(base.RefreshQuantity);
    response.set_refreshtime(stall.refreshAt);
    response.set_isopen(true);
    response.set_blackmarketbaseid(base.ID);
}

void Buy(Player& player, const md::BlackMarketBuyProduct& request, md::BlackMarketBuyProductRsp& response) {
    const auto& product = Found(Configs::BlackMarketProduct().Find(request.id()));
    // Renewing comes first, so a product from an expired roll is refused by the next check instead
    // of sold.
    Stall& stall = Current(player, BaseOf(product.BaseID));
    Require(std::ranges::count(stall.goods, product.ID) > 0, "商品已刷新，请重新选择");
    const int count = CountOf(request.count());
    Require(FitsUnder(stall.bought[product.ID], count, product.PurchaseLimit), "已达到购买上限");
    const md::Reward price = Price(product, kDiscount);
    // The price is for one purchase, which grants `ItemCount` items: at price 30 and `ItemCount`
    // 5, a count of 4 takes 120, adds 4 to `bought` and grants 20.
    player.Take(price.itemid(), ItemCount(CheckedProduct(price.quantity(), count)));
    stall.bought[product.ID] += count;
    *response.add_rewarditemlist() = player.Grant(product.ItemID, ItemCount(CheckedProduct(product.ItemCount, count)));
    *response.mutable_data() = DataOf(product, stall);
}

void Refresh(Player& player, const md::RefreshBlackMarket& request, md::RefreshBlackMarketRsp& response) {
    const auto& base = BaseOf(request.blackmarketbaseid());
    Stall& stall = Current(player, base);
    // The smaller of the two limits also keeps the index below within `RefreshExpense`.
    Require(stall.refreshCount < std::min<int>(base.RefreshQuantity, base.RefreshExpense.Count()), "刷新次数已用完");
    const auto& cost = base.RefreshExpense[stall.refreshCount];
    player.Take(cost.ValueOr(0, 0), cost.ValueOr(1, 0));
    // Raised only after the cost is read, so the first refresh pays row 0. `refreshAt` stays as it
    // was: a paid refresh doesn't delay the next renewal.
    ++stall.refreshCount;
    Roll(stall, base.ID);
    response.set_blackmarketbaseid(base.ID);
}

}  // namespace

// No timer renews the stalls; each of these handlers does it through `Current` when a request
// arrives.
WK_STANDIN_FEATURE(BlackMarket) {
    routes.Handle<md::CMD_GET_BLACK_MARKET_DATA>(GetStall);
    routes.Handle<md::CMD_BLACK_MARKET_BUY_PRODUCT>(Buy);
    routes.Handle<md::CMD_REFRESH_BLACK_MARKET>(Refresh);
}

}  // namespace wk::standin
