// The three-day first-recharge packs: each is bought once for money and then pays one day's rewards a day.

#include <map>
#include <set>

#include "config/enums/interstitial_pop_behavior.h"
#include "config/tables/first_purchase_gift.h"
#include "config/tables/first_purchase_sign.h"
#include "config/tables/recharge_activity.h"
#include "proto/commerce/ctl_first_purchase_sign.pb.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/orders.h"

namespace wk::standin {
namespace {

constexpr int kPaidWithMoney = 2;
/// New players first learn the game.
constexpr int kLevelsBeforeOffer = 3;

struct ThreeDayPacks {
    /// The day each pack was bought.
    std::map<int, int64_t> boughtDay;
    std::map<int, std::set<int>> claimedDays;
    /// The day of each pack's last claim: one day's rewards a day.
    std::map<int, int64_t> lastClaimDay;
    WK_STATE(ThreeDayPacks, boughtDay, claimedDays, lastClaimDay)
};

/// How the player's last level ended: the packs' two after-battle pop-ups take turns on it.
struct ThreeDayPacksLastBattle {
    bool lost = false;
    WK_STATE(ThreeDayPacksLastBattle, lost)
};

/// The recharge row that sells a pack: the first `Consume` entry [2, recharge id].
int RechargeIdOf(const Configs::FirstPurchaseGiftItem& pack) {
    if (pack.Consume.empty() || pack.Consume[0].ValueOr(0, 0) != kPaidWithMoney) return 0;
    return pack.Consume[0].ValueOr(1, 0);
}

bool IsBought(Player& player, int packId) { return player.State<ThreeDayPacks>().boughtDay.contains(packId); }

/// A bundle sells the packs that it gathers at once: after one of them was bought alone it would sell that one again.
bool IsOpen(Player& player, const Configs::FirstPurchaseGiftItem& pack) {
    if (IsBought(player, pack.ID)) return true;
    return std::ranges::none_of(pack.AssociationGift, [&player](int inside) { return IsBought(player, inside); });
}

std::vector<const Configs::FirstPurchaseSignItem*> DaysOf(int packId) {
    std::vector<const Configs::FirstPurchaseSignItem*> days;
    for (const auto& row : Configs::FirstPurchaseSign()) {
        if (row.FirstPurchaseID == packId) days.push_back(&row);
    }
    std::ranges::sort(days, {}, &Configs::FirstPurchaseSignItem::Day);
    return days;
}

/// Day k of a bought pack can be claimed from the k-th day after the purchase, once the days before it are, and not on
/// the day of another claim.
md::SIGN_STATUS StatusOf(Player& player, int packId, int day) {
    const auto& state = player.State<ThreeDayPacks>();
    const auto bought = state.boughtDay.find(packId);
    if (bought == state.boughtDay.end()) return md::SIGN_STATUS_NOT_ALLOW;
    const auto claimed = state.claimedDays.find(packId);
    const int taken = claimed == state.claimedDays.end() ? 0 : static_cast<int>(claimed->second.size());
    if (claimed != state.claimedDays.end() && claimed->second.contains(day)) return md::SIGN_STATUS_ALREADY_SIGN;
    const int64_t today = player.GetClock().Today();
    const auto last = state.lastClaimDay.find(packId);
    const bool claimedToday = last != state.lastClaimDay.end() && last->second == today;
    const bool due = today - bought->second >= day - 1;
    return day == taken + 1 && due && !claimedToday ? md::SIGN_STATUS_CAN_SIGN : md::SIGN_STATUS_NOT_ALLOW;
}

md::FirstPurchaseSignData DataOf(Player& player, const Configs::FirstPurchaseGiftItem& pack) {
    md::FirstPurchaseSignData data;
    data.set_isopen(IsOpen(player, pack));
    data.set_isunlock(IsBought(player, pack.ID));
    data.mutable_costitem()->set_itemid(RechargeIdOf(pack));
    data.mutable_costitem()->set_quantity(1);
    for (const auto* day : DaysOf(pack.ID)) {
        md::DailySignItem& item = *data.add_itemlist();
        item.set_needday(day->Day);
        item.set_status(StatusOf(player, pack.ID, day->Day));
        *item.mutable_rewardlist() = ToRewards(day->RewardItems);
    }
    return data;
}

void GetPacks(Player& player, const md::GetUserFirstPurchaseSignData&, md::GetUserFirstPurchaseSignDataRsp& response) {
    for (const auto& pack : Configs::FirstPurchaseGift())
        MapPut(response.mutable_datamap(), pack.ID, DataOf(player, pack));
}

/// The day paid out is the one due; the day the client names is not read.
void ClaimDay(Player& player, const md::UserSignFirstPurchase& request, md::UserSignFirstPurchaseRsp& response) {
    Found(Configs::FirstPurchaseGift().Find(request.id()));
    const auto days = DaysOf(request.id());
    const auto due = std::ranges::find_if(
        days, [&](const auto* day) { return StatusOf(player, request.id(), day->Day) == md::SIGN_STATUS_CAN_SIGN; });
    Require(due != days.end(), "今日奖励已领取");
    auto& state = player.State<ThreeDayPacks>();
    state.claimedDays[request.id()].insert((*due)->Day);
    state.lastClaimDay[request.id()] = player.GetClock().Today();
    *response.mutable_rewardlist() = player.Grant((*due)->RewardItems);
    response.set_id(request.id());
    response.set_signday((*due)->Day);
    *response.mutable_itemlist() = DataOf(player, Configs::FirstPurchaseGift().At(request.id())).itemlist();
}

/// A paid order of a pack buys it; the bundle buys the packs it gathers as well.
void BuyPack(Player& player, const PurchaseDelivered& order) {
    auto& state = player.State<ThreeDayPacks>();
    const int64_t today = player.GetClock().Today();
    for (const auto& pack : Configs::FirstPurchaseGift()) {
        if (RechargeIdOf(pack) != order.goodsId || state.boughtDay.contains(pack.ID)) continue;
        state.boughtDay[pack.ID] = today;
        for (const int inside : pack.AssociationGift) state.boughtDay.try_emplace(inside, today);
    }
}

/// A pack is bought once, and a closed bundle not at all.
void CheckOrder(Player& player, const OrderWanted& order) {
    for (const auto& pack : Configs::FirstPurchaseGift()) {
        if (RechargeIdOf(pack) != order.goodsId) continue;
        Require(order.quantity == 1 && !IsBought(player, pack.ID), "该礼包已经购买过了");
        Require(IsOpen(player, pack), "已单独购买过其中的礼包，不能再一次买齐");
    }
}

/// Whether this pop-up may offer the packs now: the login one always, the after-battle ones by the level's outcome.
bool PopFits(Player& player, int popId) {
    const bool lost = player.State<ThreeDayPacksLastBattle>().lost;
    switch (popId) {
        case Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG: return true;
        case Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG2: return !lost;
        case Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTCHARGEBATTLEFAILURE: return lost;
        default: return false;
    }
}

/// The packs offer themselves once the player has passed a few levels, while one can be bought or claimed: at login,
/// and after a level, won or lost.
void OfferPacks(Player& player, const LobbyPushWanted& wanted) {
    const int popId = wanted.push->id();
    if (popId != Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG &&
        popId != Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG2 &&
        popId != Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTCHARGEBATTLEFAILURE) {
        return;
    }
    const auto offered = [&player](const Configs::FirstPurchaseGiftItem& pack) {
        if (!IsOpen(player, pack)) return false;
        if (!IsBought(player, pack.ID)) return true;
        return std::ranges::any_of(DaysOf(pack.ID), [&](const auto* day) {
            return StatusOf(player, pack.ID, day->Day) == md::SIGN_STATUS_CAN_SIGN;
        });
    };
    const bool anyOffered = std::ranges::any_of(Configs::FirstPurchaseGift(), offered);
    if (player.Role().battlelevel() < kLevelsBeforeOffer || !anyOffered || !PopFits(player, popId)) {
        *wanted.withheld = true;
    }
}

void NoteBattle(Player& player, const BattleEnded& battle) {
    if (battle.mode == static_cast<int>(BattleKind::Normal)) player.State<ThreeDayPacksLastBattle>().lost = !battle.won;
}

}  // namespace

WK_STANDIN_FEATURE(ThreeDayPacks) {
    routes.Handle<md::CMD_GET_USER_FIRST_PURCHASE_SIGN_DATA>(GetPacks);
    routes.Handle<md::CMD_USER_SIGN_FIRST_PURCHASE>(ClaimDay);
    routes.On<OrderWanted>(CheckOrder);
    routes.On<PurchaseDelivered>(BuyPack);
    routes.On<LobbyPushWanted>(OfferPacks);
    routes.On<BattleEnded>(NoteBattle);
}

}  // namespace wk::standin
