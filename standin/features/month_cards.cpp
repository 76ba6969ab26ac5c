// Month cards: privileges bought in the shop for money or items, each lasting its goods' days or for good, with a daily
// reward task that only a valid card may claim.

#include <algorithm>
#include <utility>

#include "config/enums/error_code.h"
#include "config/enums/task_behavior.h"
#include "config/tables/month_card_privilege.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "config/tables/task_list.h"
#include "engine/base/ordered_map.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/commerce/ctl_privilgecard.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/month_cards.h"
#include "standin/features/orders.h"
#include "standin/features/tasks.h"

namespace wk::standin {
namespace {

struct MonthCards {
    std::map<int, md::PrivilegeCardData> byId;
    WK_STATE(MonthCards, byId)
};

const Configs::ShopConfigItem* GoodsOf(const Configs::MonthCardPrivilegeItem& card) {
    return Configs::ShopConfig().Find(card.GoodsId);
}

/// The card that a recharge row sells, and its goods; none for a row that sells no card.
std::pair<const Configs::MonthCardPrivilegeItem*, const Configs::ShopConfigItem*> CardSoldBy(int rechargeId) {
    const auto* recharge = Configs::RechargeActivity().Find(rechargeId);
    const auto* card =
        recharge && !recharge->BaseItems.empty() ? Configs::MonthCardPrivilege().Find(recharge->BaseItems[0]) : nullptr;
    return {card, card ? GoodsOf(*card) : nullptr};
}

/// A card with no channels of its own is sold on every channel.
bool IsSold(Player& player, const Configs::MonthCardPrivilegeItem& card) {
    const auto& channels = card.ChannelID;
    return card.GoodsId >= 1 &&
           (channels.empty() || std::ranges::find(channels, player.User().channelid()) != channels.end());
}

bool IsValid(Player& player, int cardId) {
    const auto* card = FindValue(player.State<MonthCards>().byId, cardId);
    return card && card->bought() && (card->endtime() < 1 || player.Now() < card->endtime());
}

void GetCards(Player& player, const md::GetPrivilegeCardData&, md::GetPrivilegeCardDataRsp& response) {
    for (const auto& row : Configs::MonthCardPrivilege()) {
        if (!IsSold(player, row)) continue;
        md::PrivilegeCardData card = ValueOr(player.State<MonthCards>().byId, row.ID);
        card.set_cardid(row.ID);
        const auto* goods = GoodsOf(row);
        const bool forGood = goods && goods->ItemTime < 1;
        card.set_cardtype(forGood ? md::PRIVILEGE_CARD_TYPE_SUPER_MONTH_CARD
                                  : md::PRIVILEGE_CARD_TYPE_NORMAL_MONTH_CARD);
        MapPut(response.mutable_cards(), row.ID, card);
    }
}

/// Every way of buying a card grants its item: the card then runs for its goods' days more, or for good.
void OnCardGranted(Player& player, const ItemGranted& granted) {
    const auto* row = Configs::MonthCardPrivilege().Find(granted.itemId);
    if (!row) return;
    const auto* goods = GoodsOf(*row);
    md::PrivilegeCardData& card = player.State<MonthCards>().byId[row->ID];
    const bool wasValid = IsValid(player, row->ID);
    card.set_cardid(row->ID);
    if (!card.bought()) card.set_createtime(player.Now());
    card.set_bought(true);
    const int days = goods ? goods->ItemTime : 0;
    const int64_t from = wasValid ? card.endtime() : player.Now();
    card.set_endtime(days < 1 ? 0 : from + days * kSecondsPerDay * granted.count);
    if (!wasValid) player.Publish(Did{Configs::TASK_BEHAVIOR_OWN_MONTH_CARD, 1, row->ID});
}

/// A card bought for money brings its goods' extras too, which the shop gives only to an item purchase.
void AddExtras(Player& player, const PurchaseDelivered& order) {
    const auto* goods = CardSoldBy(order.goodsId).second;
    if (!goods || goods->ExtraItemCount.empty()) return;
    for (const md::Reward& extra : player.Grant(goods->ExtraItemCount, order.quantity)) {
        *order.notice->add_extraitems() = extra;
    }
}

/// A card held for good is not sold to its holder again, however it came to be held.
void RefuseCardHeldForGood(Player& player, const OrderWanted& order) {
    const auto [card, goods] = CardSoldBy(order.goodsId);
    if (!card || !goods || goods->ItemTime > 0) return;
    Require(!IsValid(player, card->ID), "已永久拥有该特权卡", Configs::ERROR_CODE_ORDER_BUY_LIMIT);
}

void CountCardDays(Player& player, const DayStarted&) {
    for (const auto& [id, card] : player.State<MonthCards>().byId) {
        if (IsValid(player, id)) player.Publish(Did{Configs::TASK_BEHAVIOR_OWN_MONTH_CARD, 1, id});
    }
}

void RefuseLapsedCardTask(Player& player, const TaskBeingClaimed& claim) {
    const std::string prefix = std::to_string(Configs::TASK_BEHAVIOR_OWN_MONTH_CARD) + ":";
    const std::string_view behavior = claim.row.TaskBehaviorExp;
    if (!behavior.starts_with(prefix)) return;
    const int cardId = std::stoi(std::string(behavior.substr(prefix.size())));
    Require(IsValid(player, cardId), "月卡已过期，无法领取");
}

void ListCardsInBattle(Player& player, const LinkDataWanted& wanted) {
    for (const auto& [id, card] : player.State<MonthCards>().byId) {
        if (IsValid(player, id)) MapPut(wanted.link->mutable_ownsupermonthcard(), id, 1);
    }
}

}  // namespace

bool month_cards::Holds(Player& player, int cardId) { return IsValid(player, cardId); }

WK_STANDIN_FEATURE(MonthCardRoutes) {
    routes.Handle<md::CMD_GET_PRIVILEGE_CARD_DATA>(GetCards);
    routes.On<ItemGranted>(OnCardGranted);
    routes.On<PurchaseDelivered>(AddExtras);
    routes.On<OrderWanted>(RefuseCardHeldForGood);
    routes.On<DayStarted>(CountCardDays);
    routes.On<TaskBeingClaimed>(RefuseLapsedCardTask);
    routes.On<LinkDataWanted>(ListCardsInBattle);
}

}  // namespace wk::standin
