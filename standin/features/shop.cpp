// The goods of every shop: pages, prices, limits by period, free timers, tickets, picks and first doubles.

#include "standin/features/shop.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "config/enums/shop_price.h"
#include "config/enums/task_behavior.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_idex.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/commerce/ctl_recharge.pb.h"
#include "standin/feature.h"
#include "standin/features/ads.h"
#include "standin/features/orders.h"

namespace wk::standin::shop {
namespace {

enum Refresh { kForever = 0, kDaily = 1, kWeekly = 2, kMonthly = 3, kMinutes = 4 };

constexpr int64_t kFreeCooldown = 4 * kSecondsPerHour;
/// The most units of one goods that one purchase buys: the count pickers stop at 9 999, the fishing shop's at 10 000.
constexpr int64_t kMostBoughtAtOnce = 10'000;

struct Purchases {
    int64_t period = 0;
    int count = 0;
    WK_STATE_PART(Purchases, period, count)
};

struct ShopLedger {
    std::map<int, Purchases> bought;
    std::map<int, int> everBought;
    std::map<int, int64_t> freeAgainAt;
    std::map<int, std::vector<md::SelectedItem>> picks;
    WK_STATE(ShopLedger, bought, everBought, freeAgainAt, picks)
};

/// Deliveries by recharge id.
struct RechargeCounts {
    std::map<int, int> delivered;
    WK_STATE(RechargeCounts, delivered)
};

std::map<int, PageRules>& Rules() {
    static auto* const rules = new std::map<int, PageRules>();
    return *rules;
}

const PageRules* RulesOf(int shopIndex) {
    const auto found = Rules().find(shopIndex);
    return found != Rules().end() ? &found->second : nullptr;
}

bool IsPageVisible(Player& player, int shopIndex) {
    const PageRules* rules = RulesOf(shopIndex);
    return !rules || !rules->isVisible || rules->isVisible(player);
}

bool IsOnSale(Player& player, const Goods& goods) {
    return goods.IsShow != 0 && IsPageVisible(player, goods.ShopIndex);
}

int RefreshKind(const Goods& goods) {
    return goods.RefreshTypeValue.empty() ? kForever : goods.RefreshTypeValue[0].ValueOr(0, kForever);
}
int Limit(const Goods& goods) { return goods.RefreshTypeValue.empty() ? 0 : goods.RefreshTypeValue[0].ValueOr(1, 0); }
int64_t PeriodMinutes(const Goods& goods) {
    return goods.RefreshTypeValue.empty() ? 0 : std::max(goods.RefreshTypeValue[0].ValueOr(2, 0), 1);
}

int64_t MonthOf(int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    return static_cast<int>(date.year()) * 12 + static_cast<int64_t>(static_cast<unsigned>(date.month())) - 1;
}

int64_t StartOfMonth(int64_t month) {
    const std::chrono::year_month_day first{std::chrono::year(static_cast<int>(month / 12)),
                                            std::chrono::month(static_cast<unsigned>(month % 12 + 1)),
                                            std::chrono::day(1)};
    return Clock::StartOfDay(std::chrono::sys_days(first).time_since_epoch().count());
}

int64_t PeriodOf(Player& player, const Goods& goods) {
    switch (RefreshKind(goods)) {
        case kDaily: return player.GetClock().Today();
        case kWeekly: return player.GetClock().ThisWeek();
        case kMonthly: return MonthOf(player.GetClock().Today());
        case kMinutes: return player.Now() / (PeriodMinutes(goods) * kSecondsPerMinute);
        default: return 0;
    }
}

/// When the current period ends; 0 for goods whose count never starts again.
int64_t PeriodEnd(Player& player, const Goods& goods) {
    switch (RefreshKind(goods)) {
        case kDaily: return player.GetClock().NextMidnight();
        case kWeekly: return player.GetClock().NextMonday();
        case kMonthly: return StartOfMonth(PeriodOf(player, goods) + 1);
        case kMinutes: return (PeriodOf(player, goods) + 1) * PeriodMinutes(goods) * kSecondsPerMinute;
        default: return 0;
    }
}

int BoughtThisPeriod(Player& player, const Goods& goods) {
    const auto& bought = player.State<ShopLedger>().bought;
    const auto found = bought.find(goods.GoodsId);
    return found != bought.end() && found->second.period == PeriodOf(player, goods) ? found->second.count : 0;
}

/// -1 for goods without a limit.
int PurchasesLeft(Player& player, const Goods& goods) {
    return Limit(goods) > 0 ? std::max(Limit(goods) - BoughtThisPeriod(player, goods), 0) : -1;
}

void CountPurchase(Player& player, const Goods& goods, int count) {
    auto& ledger = player.State<ShopLedger>();
    ledger.bought[goods.GoodsId] = {PeriodOf(player, goods), BoughtThisPeriod(player, goods) + count};
    ledger.everBought[goods.GoodsId] += count;
}

constexpr const char* kPackBought = "该礼包已经购买过了";

/// Why a pack that gathers other goods cannot be sold now, or null while it can: it sells once a period, and not once
/// one of the goods it gathers was bought alone, which it would sell again.
const char* BundleClosure(Player& player, const Goods& goods) {
    if (goods.PackShopList.empty()) return nullptr;
    if (PurchasesLeft(player, goods) == 0) return kPackBought;
    const auto boughtAlone = [&player](int packed) {
        const Goods* inside = Configs::ShopConfig().Find(packed);
        return inside && BoughtThisPeriod(player, *inside) > 0;
    };
    return std::ranges::any_of(goods.PackShopList, boughtAlone) ? "已单独购买过其中的礼包，不能再一次买齐" : nullptr;
}

bool HasFreePrice(const Goods& goods) {
    return std::ranges::any_of(goods.MultiplePrice, [](const auto& entry) {
        return entry.ValueOr(kShopPriceBuyType, 0) == md::SHOP_BUY_TYPE_FREE;
    });
}

void AddSelections(const Goods& goods, md::ShopGoods& shown) {
    // `SelectItemConfig` holds one row a slot: [item, count, item, count, ...].
    for (int slot = 0; slot < goods.SelectItemConfig.Count(); ++slot) {
        auto& entry = *shown.add_selectitemmap();
        entry.set_key(slot);
        const auto& row = goods.SelectItemConfig[slot];
        for (int i = 0; i + 1 < row.Count(); i += 2) {
            auto& reward = *entry.mutable_value()->add_rewardlist();
            reward.set_itemid(row[i]);
            reward.set_quantity(row[i + 1]);
        }
    }
}

/// The candidate of the slot with this item, or null.
const md::Reward* Candidate(const md::ShopGoods& shown, int slot, int itemId) {
    for (const auto& entry : shown.selectitemmap()) {
        if (entry.key() != slot) continue;
        for (const md::Reward& reward : entry.value().rewardlist()) {
            if (static_cast<int>(reward.itemid()) == itemId) return &reward;
        }
    }
    return nullptr;
}

/// Refuses picks that are not one candidate of each slot, in slot order.
void CheckPicks(const Goods& goods, const google::protobuf::RepeatedPtrField<md::SelectedItem>& picks) {
    if (goods.SelectItemConfig.empty()) return;
    Require(picks.size() == goods.SelectItemConfig.Count(), "请选择礼包内容");
    md::ShopGoods shown;
    AddSelections(goods, shown);
    for (int slot = 0; slot < picks.size(); ++slot) {
        Require(Candidate(shown, slot, picks[slot].itemid()) != nullptr, "礼包选择有误");
    }
}

Rewards GrantPicks(Player& player, const Goods& goods,
                   const google::protobuf::RepeatedPtrField<md::SelectedItem>& picks, int count) {
    if (goods.SelectItemConfig.empty()) return {};
    CheckPicks(goods, picks);
    md::ShopGoods shown;
    AddSelections(goods, shown);
    Rewards granted;
    for (int slot = 0; slot < picks.size(); ++slot) {
        // The slot's own quantity, whatever the client sent.
        const md::Reward& reward = Found(Candidate(shown, slot, picks[slot].itemid()));
        *granted.Add() =
            player.Grant(static_cast<int>(reward.itemid()), ItemCount(CheckedProduct(reward.quantity(), count)));
    }
    player.State<ShopLedger>().picks[goods.GoodsId].assign(picks.begin(), picks.end());
    return granted;
}

void PayWithItems(Player& player, const Goods& goods, const md::ShopPrice& price, int count) {
    const int64_t tickets = CheckedProduct(std::max(goods.ReplacePropPrice, 1), count);
    if (goods.ReplaceProp > 0 && player.Count(goods.ReplaceProp) >= tickets) {
        return player.Take(goods.ReplaceProp, ItemCount(tickets));
    }
    if (price.itemid() > 0 && price.num() + price.discountnum() > 0) {
        const int each = price.discountnum() > 0 ? price.discountnum() : price.num();
        player.Take(price.itemid(), ItemCount(CheckedProduct(each, count)));
    }
}

/// The goods' price of the kind; an item purchase of goods that is free takes its free price.
md::ShopPrice ChosenPrice(const md::ShopGoods& shown, md::SHOP_BUY_TYPE buyType) {
    for (const md::ShopPrice& price : shown.pricelist()) {
        if (price.buytype() == buyType) return price;
    }
    // A price with an advert may also be paid by watching it.
    for (md::ShopPrice price : shown.pricelist()) {
        if (buyType != md::SHOP_BUY_TYPE_AD || price.adid() < 1) continue;
        price.set_buytype(md::SHOP_BUY_TYPE_AD);
        return price;
    }
    for (const md::ShopPrice& price : shown.pricelist()) {
        // A money price lists no amount (the recharge row holds it), so only an item price can cost nothing.
        const bool costsNothing = price.buytype() == md::SHOP_BUY_TYPE_FREE ||
                                  (price.buytype() == md::SHOP_BUY_TYPE_ITEM && price.num() + price.discountnum() <= 0);
        // Goods that cost nothing show a free button, which some cells send as a free purchase.
        const bool takesForNothing = buyType == md::SHOP_BUY_TYPE_ITEM || buyType == md::SHOP_BUY_TYPE_FREE;
        if (takesForNothing && costsNothing) return price;
    }
    Refuse("购买方式不正确");
}

/// Free goods wait four hours, but never past the turn of their period: the goods row offers a free take whenever
/// the period's count has one left, so a take late in the day is ready again at midnight.
int64_t FreeAgainAt(Player& player, const Goods& goods) {
    const int64_t cooled = player.Now() + kFreeCooldown;
    const int64_t periodEnd = PeriodEnd(player, goods);
    return periodEnd > 0 ? std::min(cooled, periodEnd) : cooled;
}

void Pay(Player& player, const Goods& goods, const md::ShopPrice& price, int count) {
    auto& ledger = player.State<ShopLedger>();
    switch (price.buytype()) {
        case md::SHOP_BUY_TYPE_AD:
            Require(count == 1, "每次只能领取一次");
            // A spent placement is no longer offered.
            Require(price.adid() > 0, "今日观看次数已用完");
            ads::SpendView(player, price.adid());
            break;
        case md::SHOP_BUY_TYPE_FREE:
            Require(count == 1 && player.Now() >= ledger.freeAgainAt[goods.GoodsId], "免费次数还未恢复");
            ledger.freeAgainAt[goods.GoodsId] = FreeAgainAt(player, goods);
            break;
        case md::SHOP_BUY_TYPE_ITEM: PayWithItems(player, goods, price, count); break;
        default: break;  // Money was paid through the order.
    }
}

Rewards GrantGoods(Player& player, const Goods& goods, int count,
                   const google::protobuf::RepeatedPtrField<md::SelectedItem>& picks) {
    const PageRules* rules = RulesOf(goods.ShopIndex);
    const bool isDouble = goods.FirstDouble != 0 && player.State<ShopLedger>().everBought[goods.GoodsId] == 0;
    Rewards granted;
    if (rules && rules->grant) {
        granted = rules->grant(player, goods, count);
    } else if (goods.ItemID > 0 && goods.ItemCount > 0) {
        const int64_t items = CheckedProduct(CheckedProduct(goods.ItemCount, count), isDouble ? 2 : 1);
        *granted.Add() = player.Grant(goods.ItemID, ItemCount(items), goods.ItemTime);
    }
    for (md::Reward& pick : GrantPicks(player, goods, picks, count)) *granted.Add() = std::move(pick);
    for (md::Reward& extra : player.Grant(goods.ExtraItemCount, count)) *granted.Add() = std::move(extra);
    return granted;
}

void ListGoods(Player& player, const md::GetShopGoodsList& request, md::GetShopGoodsListRsp& response) {
    Bounded(request.pageidx_size(), 0, kMostLookedUpAtOnce, "请求的商店过多");
    *response.mutable_requestpageidx() = request.pageidx();
    std::set<int> listed;
    for (const int shopIndex : request.pageidx()) {
        // A page named twice is listed once.
        if (!listed.insert(shopIndex).second || !IsPageVisible(player, shopIndex)) continue;
        response.add_pageidx(shopIndex);
        for (const Goods& goods : Configs::ShopConfig()) {
            if (goods.ShopIndex == shopIndex && IsOnSale(player, goods) && IsListed(player, goods))
                *response.add_shopgoodslist() = GoodsOf(player, goods);
        }
    }
}

void UserShopping(Player& player, const md::UserShopping& request, md::UserShoppingRsp& response) {
    const Goods& goods = Found(Configs::ShopConfig().Find(request.id()));
    Require(request.shopbuytype() != md::SHOP_BUY_TYPE_RECHARGE, "请通过支付购买");
    *response.mutable_rewarditemlist() =
        Buy(player, goods, request.count(), request.shopbuytype(), request.selecteditems());
    response.set_shopid(goods.GoodsId);
    response.set_buycount(request.count());
    *response.mutable_shopgoods() = GoodsOf(player, goods);
}

md::RechargeInfo RechargeInfoOf(Player& player, const Configs::RechargeActivityItem& row) {
    md::RechargeInfo info;
    info.set_id(row.ID);
    info.set_rmb(row.RMB);
    info.set_limitnum(row.LimitNum);
    info.set_rechargedcount(player.State<RechargeCounts>().delivered[row.ID]);
    *info.mutable_baseitems() = ToRewards(ItemRows{row.BaseItems});
    *info.mutable_extraitems() = ToRewards(row.ExtraItems);
    return info;
}

void GetRechargeInfo(Player& player, const md::GetRechargeInfo&, md::GetRechargeInfoRsp& response) {
    for (const auto& row : Configs::RechargeActivity()) {
        auto& entry = *response.add_rechargedatamap();
        entry.set_key(row.ID);
        *entry.mutable_value() = RechargeInfoOf(player, row);
    }
}

constexpr int kLinkToShopGoods = 2;

google::protobuf::RepeatedPtrField<md::SelectedItem> PicksOf(const std::string& linkParam) {
    google::protobuf::RepeatedPtrField<md::SelectedItem> picks;
    const auto link = nlohmann::json::parse(linkParam, nullptr, false);
    if (!link.is_object() || !link.contains("SelectedItems") || !link["SelectedItems"].is_array()) return picks;
    for (const auto& entry : link["SelectedItems"]) {
        const bool named = entry.is_object() && entry.contains("ItemId") && entry["ItemId"].is_number_integer();
        const int64_t item = named ? entry["ItemId"].get<int64_t>() : 0;
        Require(item > 0 && item <= INT32_MAX, "礼包选择有误");
        picks.Add()->set_itemid(static_cast<int>(item));
    }
    return picks;
}

/// The shop goods that a recharge row sells, or null.
const Goods* LinkedGoods(int rechargeId) {
    const auto* row = Configs::RechargeActivity().Find(rechargeId);
    if (!row || row->LinkFunction.ValueOr(0, 0) != kLinkToShopGoods) return nullptr;
    return Configs::ShopConfig().Find(row->LinkFunction.ValueOr(1, 0));
}

/// The goods that a paid order stands for: it counts as bought, and brings its extras and picks.
void DeliverLinkedGoods(Player& player, const PurchaseDelivered& delivery) {
    const Goods* goods = LinkedGoods(delivery.goodsId);
    if (!goods) return;
    auto& ledger = player.State<ShopLedger>();
    const bool isDouble = goods->FirstDouble != 0 && ledger.everBought[goods->GoodsId] == 0;
    Rewards extras = player.Grant(goods->ExtraItemCount, delivery.quantity);
    if (isDouble && goods->ItemID > 0) *extras.Add() = player.Grant(goods->ItemID, goods->ItemCount);
    for (md::Reward& pick : GrantPicks(player, *goods, PicksOf(delivery.linkParam), delivery.quantity)) {
        *extras.Add() = std::move(pick);
    }
    for (md::Reward& extra : extras) *delivery.notice->add_extraitems() = std::move(extra);
    CountPurchase(player, *goods, delivery.quantity);
    // A pack brings the goods it gathers, which count as bought with it.
    for (const int packed : goods->PackShopList) {
        if (const Goods* inside = Configs::ShopConfig().Find(packed)) CountPurchase(player, *inside, delivery.quantity);
    }
}

bool IsInABundle(const Goods& goods) {
    return Configs::ShopConfig().FindIf([&goods](const Goods& row) {
        return std::ranges::count(row.PackShopList, goods.GoodsId) > 0;
    }) != nullptr;
}

/// A bundle is ordered only while it is listed, and a pack that a bundle gathers is refused in its own words once
/// bought, with the bundle or alone: its window offers it until it reads the goods again after the delivery.
void RefuseBoughtPack(Player& player, const OrderWanted& order) {
    const Goods* goods = LinkedGoods(order.goodsId);
    if (!goods) return;
    if (IsInABundle(*goods) && PurchasesLeft(player, *goods) == 0) Refuse(kPackBought);
    if (const char* reason = BundleClosure(player, *goods)) Refuse(reason);
}

void CountDelivery(Player& player, const PurchaseDelivered& delivery) {
    DeliverLinkedGoods(player, delivery);
    player.State<RechargeCounts>().delivered[delivery.goodsId] += delivery.quantity;
    md::NoticeUpdateRechargeInfo notice;
    auto& entry = *notice.add_rechargedatamap();
    entry.set_key(delivery.goodsId);
    *entry.mutable_value() = RechargeInfoOf(player, Configs::RechargeActivity().At(delivery.goodsId));
    player.Push<md::CMD_NOTICE_UPDATE_RECHARGE_INFO>(notice);
}

/// Purchases of paid goods that a replacement item paid for; they number the orders.
struct ItemPaidOrders {
    int issued = 0;
    WK_STATE(ItemPaidOrders, issued)
};

constexpr int kMaxOrderCount = 99;

/// The count of a link parameter that names this recharge row, as the client writes it; refuses any other.
int CheckedLinkCount(const std::string& linkParam, int rechargeId) {
    const auto link = nlohmann::json::parse(linkParam, nullptr, false);
    const bool isWellFormed = link.is_object() && link.value("ID", 0) == rechargeId &&
                              link.value("ShopBuyType", 0) == md::SHOP_BUY_TYPE_RECHARGE;
    const int count = isWellFormed ? link.value("Count", 0) : 0;
    Require(count >= 1 && count <= kMaxOrderCount, "购买参数有误", Configs::ERROR_CODE_ORDER_INVALID_GOODS_PARAMS);
    return count;
}

void BuyItemReplacePurchase(Player& player, const md::BuyItemReplacePurchase& request,
                            md::BuyItemReplacePurchaseRsp& response) {
    const auto& row = Found(Configs::RechargeActivity().Find(request.rechargeid()));
    Require(row.ReplaceBuyItems.Count() >= 2, "该商品不能用道具购买");
    const int count = CheckedLinkCount(request.linkfunctionparam(), row.ID);
    RequireOrderable(player, row.ID, count);
    player.Take(row.ReplaceBuyItems[0], ItemCount(CheckedProduct(row.ReplaceBuyItems[1], count)));
    const std::string orderId = fmt::format("{}-item-{}", player.Uid(), ++player.State<ItemPaidOrders>().issued);
    DeliverGoods(player, orderId, row.ID, count, 0, request.linkfunctionparam(), true);
    response.set_rechargeid(row.ID);
    *response.mutable_rewardlist() = ToRewards(ItemRows{row.BaseItems}, count);
    for (md::Reward& extra : ToRewards(row.ExtraItems, count)) *response.add_rewardlist() = std::move(extra);
    if (const Goods* goods = LinkedGoods(row.ID)) *response.mutable_shopgoods() = GoodsOf(player, *goods);
}

}  // namespace

void Page(int shopIndex, PageRules rules) { Rules()[shopIndex] = std::move(rules); }

void CheckOrderLink(int rechargeId, const std::string& linkParam) {
    if (const Goods* goods = LinkedGoods(rechargeId)) CheckPicks(*goods, PicksOf(linkParam));
}

bool IsListed(Player& player, const Goods& goods) { return BundleClosure(player, goods) == nullptr; }

int PaidGoodsLeft(Player& player, int rechargeId) {
    const Goods* goods = LinkedGoods(rechargeId);
    return goods ? PurchasesLeft(player, *goods) : -1;
}

md::ShopGoods GoodsOf(Player& player, const Goods& goods) {
    const auto& ledger = player.State<ShopLedger>();
    md::ShopGoods shown;
    shown.set_goodsid(goods.GoodsId);
    shown.set_shopidx(goods.ShopIndex);
    shown.set_itemid(goods.ItemID);
    shown.set_itemcount(goods.ItemCount);
    shown.set_itemtime(goods.ItemTime);
    // The period's kind, then its length in its own units: minutes for timed goods, else one day, week or month.
    shown.add_refreshtype(RefreshKind(goods));
    if (RefreshKind(goods) != kForever)
        shown.add_refreshtype(RefreshKind(goods) == kMinutes ? PeriodMinutes(goods) : 1);
    shown.set_limititemamount(Limit(goods));
    shown.set_boughtnumber(BoughtThisPeriod(player, goods));
    shown.set_canbuyitemcount(PurchasesLeft(player, goods));
    for (int i = 0; i < goods.MultiplePrice.Count(); ++i)
        *shown.add_pricelist() = ShopPriceOf(goods.MultiplePrice[i], i);
    // A spent advert is offered again tomorrow: until then the client shows no advert button.
    for (md::ShopPrice& price : *shown.mutable_pricelist()) {
        if (price.adid() > 0 && !ads::HasViewLeft(player, price.adid())) price.set_adid(0);
    }
    // A free price counts the free draws ready now: one, or none while its timer runs.
    for (md::ShopPrice& price : *shown.mutable_pricelist()) {
        if (price.buytype() != md::SHOP_BUY_TYPE_FREE) continue;
        const auto again = ledger.freeAgainAt.find(goods.GoodsId);
        price.set_num(again == ledger.freeAgainAt.end() || player.Now() >= again->second ? 1 : 0);
    }
    shown.set_isfirstdoublereward(goods.FirstDouble != 0 && !ledger.everBought.contains(goods.GoodsId));
    *shown.mutable_extraitemreward() = ToRewards(goods.ExtraItemCount);
    // The same extras as the goods' further rewards, which the exchange rows of activity shops list.
    *shown.mutable_extrarewardlist() = shown.extraitemreward();
    shown.set_replaceprop(goods.ReplaceProp);
    shown.set_buycondition(goods.BuyCondition);
    shown.mutable_buyconditionparam()->Assign(goods.BuyConditionParam.begin(), goods.BuyConditionParam.end());
    AddSelections(goods, shown);
    if (const auto picks = ledger.picks.find(goods.GoodsId); picks != ledger.picks.end()) {
        shown.mutable_selecteditems()->Assign(picks->second.begin(), picks->second.end());
    }
    shown.set_refreshtime(PeriodEnd(player, goods));
    if (RefreshKind(goods) == kMinutes && shown.canbuyitemcount() == 0)
        shown.set_nextcanbuyendtime(PeriodEnd(player, goods));
    if (HasFreePrice(goods)) {
        const auto again = ledger.freeAgainAt.find(goods.GoodsId);
        shown.set_nextfreerefreshtime(again != ledger.freeAgainAt.end() ? again->second : 0);
    }
    if (const PageRules* rules = RulesOf(goods.ShopIndex); rules && rules->decorate)
        rules->decorate(player, goods, shown);
    return shown;
}

Rewards Buy(Player& player, const Goods& goods, int count, md::SHOP_BUY_TYPE buyType,
            const google::protobuf::RepeatedPtrField<md::SelectedItem>& picks) {
    Require(IsOnSale(player, goods), "商品未上架", Configs::ERROR_CODE_SHOP_ID_NOT_EXIST);
    CountOf(count, kMostBoughtAtOnce, "购买数量不正确");
    const int left = PurchasesLeft(player, goods);
    Require(left < 0 || count <= left, "已达到购买上限", Configs::ERROR_CODE_ERR_SHOPPING_ID_OUT_LIMIT);
    if (const PageRules* rules = RulesOf(goods.ShopIndex); rules && rules->checkBuy)
        rules->checkBuy(player, goods, count);
    const md::ShopGoods shown = GoodsOf(player, goods);
    Pay(player, goods, ChosenPrice(shown, buyType), count);
    Rewards granted = GrantGoods(player, goods, count, picks);

    CountPurchase(player, goods, count);
    player.Publish(Did{Configs::TASK_BEHAVIOR_SHOP_BUY_BEHAVOR, count, goods.GoodsId});
    return granted;
}

}  // namespace wk::standin::shop

namespace wk::standin {

WK_STANDIN_FEATURE(Shop) {
    routes.Handle<md::CMD_GET_SHOP_GOODS_LIST>(shop::ListGoods);
    routes.Handle<md::CMD_USER_SHOPPING>(shop::UserShopping);
    routes.Handle<md::CMD_GET_RECHARGE_INFO>(shop::GetRechargeInfo);
    routes.Handle<md::CMD_BUY_ITEM_REPLACE_PURCHASE>(shop::BuyItemReplacePurchase);
    routes.On<PurchaseDelivered>(shop::CountDelivery);
    routes.On<OrderWanted>(shop::RefuseBoughtPack);
}

}  // namespace wk::standin
