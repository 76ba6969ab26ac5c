// Limited packs of a function, for items or for money. A pack with a `GiftTime` is on offer for that long from the
// moment its trigger fires, and buying it opens the next pack of its group; a pack without one is always on offer.
// A ruins pack is on offer only for a while after its floor is first cleared.

#include <algorithm>
#include <set>

#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/gift_pack_config.h"
#include "config/tables/runis_pack_config.h"
#include "proto/commerce/ctl_limit_gift_pack.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/instance_battles.h"
#include "standin/features/orders.h"

namespace wk::standin {
namespace {

using Pack = Configs::GiftPackConfigItem;
using enum Configs::InterstitialPopBehaviorEnum;

constexpr int kMoneyPrice = 3;
constexpr int kRecastStoneGroup = 399;

struct LimitPacksBought {
    std::map<int, int> times;
    /// Timed packs: when each was unlocked; it is on offer for its `GiftTime` from then.
    std::map<int, int64_t> unlockedAt;
    /// Unlocked packs not yet offered by a lobby pop-up.
    std::set<int> toPop;
    /// The last main battle was lost, until a pop-up offers the level packs for it.
    bool lostLastBattle = false;
    /// The last main battle was lost: the player is held up at a level.
    bool heldUp = false;
    WK_STATE(LimitPacksBought, times, unlockedAt, toPop, lostLastBattle, heldUp)
};

LimitPacksBought& Packs(Player& player) { return player.State<LimitPacksBought>(); }

int Bought(Player& player, const Pack& pack) { return Packs(player).times[pack.ID]; }

bool IsTimed(const Pack& pack) { return pack.GiftTime > 0; }

/// A ruins pack is on sale for its time from the first clear of its floor; 0 while it is not, or for other packs.
int64_t RuinsPackEnd(Player& player, const Pack& pack) {
    const auto* ruins = Configs::RunisPackConfig().Find(pack.ID);
    if (!ruins) return 0;
    const int64_t cleared = trials::FirstClearTime(player, md::InstanceTypeRuinsSystem, ruins->UnlockEpisodeID);
    return cleared > 0 ? cleared + ruins->TimeLimit : 0;
}

int64_t EndOf(Player& player, const Pack& pack) {
    if (!IsTimed(pack)) return RuinsPackEnd(player, pack);
    const auto unlocked = Packs(player).unlockedAt.find(pack.ID);
    return unlocked != Packs(player).unlockedAt.end() ? unlocked->second + pack.GiftTime : 0;
}

bool IsOnOffer(Player& player, const Pack& pack) {
    if (pack.IsOpen == 0 || Bought(player, pack) >= std::max(pack.TriggeringTimes, 1)) return false;
    if (IsTimed(pack) || Configs::RunisPackConfig().Find(pack.ID)) return EndOf(player, pack) > player.Now();
    return true;
}

/// A money pack names its recharge row as the one value of its price.
int RechargeIdOf(const Pack& pack) {
    return pack.BuyType == kMoneyPrice && !pack.Consume.empty() ? pack.Consume[0].ValueOr(0, 0) : 0;
}

md::LimitGiftPackData OfferOf(Player& player, const Pack& pack) {
    md::LimitGiftPackData offer;
    offer.set_id(pack.ID);
    offer.set_endtime(EndOf(player, pack));
    offer.set_isforever(offer.endtime() == 0);
    offer.set_hadbuycount(Bought(player, pack));
    const bool forMoney = pack.BuyType == kMoneyPrice;
    offer.set_buytype(forMoney ? md::SHOP_BUY_TYPE_RECHARGE : md::SHOP_BUY_TYPE_ITEM);
    if (!pack.Consume.empty()) {
        md::Reward& price = *offer.add_pricelist();
        price.set_itemid(pack.Consume[0].ValueOr(0, 0));
        price.set_quantity(forMoney ? 1 : pack.Consume[0].ValueOr(1, 0));
    }
    *offer.mutable_rewardlist() = ToRewards(pack.Reward);
    return offer;
}

/// Opens a timed pack's offer and tells the player at once.
void Unlock(Player& player, const Pack& pack) {
    if (!IsTimed(pack) || pack.IsOpen == 0 || Packs(player).unlockedAt.contains(pack.ID)) return;
    Packs(player).unlockedAt[pack.ID] = player.Now();
    Packs(player).toPop.insert(pack.ID);
    md::NoticeUnlockLimitGiftPack notice;
    notice.set_giftid(pack.ID);
    *notice.mutable_data() = OfferOf(player, pack);
    player.Push<md::CMD_NOTICE_UNLOCK_LIMIT_GIFT_PACK>(notice);
}

/// The first pack of a group opens when its trigger fires; the others when the one before is bought.
bool IsFirstOfGroup(const Pack& pack) {
    const auto* previous = Configs::GiftPackConfig().Find(pack.ID - 1);
    return !previous || previous->GroupID != pack.GroupID || previous->FunctionID != pack.FunctionID;
}

/// Which packs a shortage of an item opens: energy the energy packs, recast stones the recast-stone group.
bool OpensOnShortageOf(const Pack& pack, int itemId) {
    if (itemId == ToInt(EItemType::Power)) return pack.FunctionID == Configs::SYSTEM_FUNCTION_LIMITEDTIMEGIFT;
    return itemId == ToInt(EItemType::RefreshStone) && pack.FunctionID == Configs::SYSTEM_FUNCTION_RESOUSEGIFT &&
           pack.GroupID == kRecastStoneGroup;
}

/// Running low: below the pack's `PopUpValue` after a spend.
void UnlockOnShortage(Player& player, const ItemSpent& spent) {
    for (const Pack& pack : Configs::GiftPackConfig()) {
        if (IsFirstOfGroup(pack) && OpensOnShortageOf(pack, spent.itemId) &&
            player.Count(spent.itemId) < pack.PopUpValue)
            Unlock(player, pack);
    }
}

/// Any other timed pack opens when the main levels passed reach its `PopUpValue`.
void UnlockByProgress(Player& player) {
    for (const Pack& pack : Configs::GiftPackConfig()) {
        const bool byShortage =
            OpensOnShortageOf(pack, ToInt(EItemType::Power)) || OpensOnShortageOf(pack, ToInt(EItemType::RefreshStone));
        if (IsTimed(pack) && IsFirstOfGroup(pack) && !byShortage && pack.PopUpValue > 0 &&
            player.Role().battlelevel() >= pack.PopUpValue) {
            Unlock(player, pack);
        }
    }
}

void OnBattleEnded(Player& player, const BattleEnded& battle) {
    if (battle.mode == static_cast<int>(BattleKind::Normal))
        Packs(player).lostLastBattle = Packs(player).heldUp = !battle.won;
    UnlockByProgress(player);
}

void UnlockNextOfGroup(Player& player, const Pack& pack) {
    const auto* next = Configs::GiftPackConfig().Find(pack.ID + 1);
    if (next && next->GroupID == pack.GroupID && next->FunctionID == pack.FunctionID) Unlock(player, *next);
}

void CountPurchase(Player& player, const Pack& pack, int times) {
    Packs(player).times[pack.ID] += times;
    Packs(player).toPop.erase(pack.ID);
    UnlockNextOfGroup(player, pack);
}

void ListPacks(Player& player, const md::GetLimitGiftPack& request, md::GetLimitGiftPackRsp& response) {
    UnlockByProgress(player);
    response.set_functionid(request.functionid());
    for (const Pack& pack : Configs::GiftPackConfig()) {
        if (pack.FunctionID != request.functionid() || !IsOnOffer(player, pack)) continue;
        auto& entry = *response.add_limitpackmap();
        entry.set_key(pack.ID);
        *entry.mutable_value() = OfferOf(player, pack);
    }
}

void BuyPack(Player& player, const md::BuyLimitGiftPack& request, md::BuyLimitGiftPackRsp& response) {
    const Pack& pack = Found(Configs::GiftPackConfig().Find(request.giftid()));
    Require(IsOnOffer(player, pack), "礼包已售罄");
    Require(pack.BuyType != kMoneyPrice, "请通过支付购买");
    player.Take(pack.Consume);
    *response.mutable_rewardlist() = player.Grant(pack.Reward);
    CountPurchase(player, pack, 1);
    response.set_giftid(pack.ID);
}

/// A paid order for a money pack's recharge row counts as a purchase of the pack. The row's items are its contents,
/// shown with the order's notice, so the pack's own notice carries none.
void CountPaidPack(Player& player, const PurchaseDelivered& delivery) {
    for (const Pack& pack : Configs::GiftPackConfig()) {
        if (RechargeIdOf(pack) != delivery.goodsId) continue;
        CountPurchase(player, pack, delivery.quantity);
        md::NoticeIssueLimitGiftPack notice;
        notice.set_giftid(pack.ID);
        player.Push<md::CMD_NOTICE_ISSUE_LIMIT_GIFT_PACK>(notice);
    }
}

/// A money pack is ordered only while it is on offer, and no more times than it has left.
void CheckOrder(Player& player, const OrderWanted& order) {
    for (const Pack& pack : Configs::GiftPackConfig()) {
        if (RechargeIdOf(pack) != order.goodsId) continue;
        Require(IsOnOffer(player, pack) &&
                    FitsUnder(Bought(player, pack), order.quantity, std::max(pack.TriggeringTimes, 1)),
                "礼包已售罄");
    }
}

/// Which pack of its function a pop-up offers.
enum class PackPopReason {
    /// One just unlocked, pushed with its id.
    Unlocked,
    /// After a lost battle, pushed with its id.
    AfterLoss,
    /// At login, one whose time runs, pushed with its id.
    TimeRunning,
    /// At login, while one whose time runs is on sale; the window shows them all.
    AnyTimeRunning,
    /// At login, while the player is held up at a level; the window shows them all.
    HeldUp,
    /// After a battle, while one is on sale; the window shows them all.
    AnyOnSale,
};

struct PackPop {
    int popId;
    int function;
    PackPopReason reason;
};

constexpr PackPop kPackPops[] = {
    {INTERSTITIAL_POP_BEHAVIOR_COMMONLIMITEDTIMEGIFT, Configs::SYSTEM_FUNCTION_LIMITEDTIMEGIFT,
     PackPopReason::Unlocked},
    {INTERSTITIAL_POP_BEHAVIOR_NEWSYSTEMOPENGIFT, Configs::SYSTEM_FUNCTION_RESOUSEGIFT, PackPopReason::Unlocked},
    {INTERSTITIAL_POP_BEHAVIOR_BATTLEFAILLIMITEDTIMEGIFT, Configs::SYSTEM_FUNCTION_PASSPREFERENTIAL,
     PackPopReason::AfterLoss},
    {INTERSTITIAL_POP_BEHAVIOR_LIMITEDTIMEGIFT, Configs::SYSTEM_FUNCTION_LIMITEDTIMEGIFT, PackPopReason::TimeRunning},
    {INTERSTITIAL_POP_BEHAVIOR_RESOUSEGIFT, Configs::SYSTEM_FUNCTION_RESOUSEGIFT, PackPopReason::AnyTimeRunning},
    {INTERSTITIAL_POP_BEHAVIOR_PASSPREFERENTIAL, Configs::SYSTEM_FUNCTION_PASSPREFERENTIAL, PackPopReason::HeldUp},
    {INTERSTITIAL_POP_BEHAVIOR_WEAPONGIFT, Configs::SYSTEM_FUNCTION_WEAPONGIFT, PackPopReason::AnyOnSale},
};

bool IsWaiting(Player& player, PackPopReason reason, const Pack& pack) {
    switch (reason) {
        case PackPopReason::Unlocked: return Packs(player).toPop.contains(pack.ID);
        case PackPopReason::AfterLoss: return Packs(player).lostLastBattle;
        case PackPopReason::TimeRunning:
        case PackPopReason::AnyTimeRunning: return IsTimed(pack);
        case PackPopReason::HeldUp: return Packs(player).heldUp;
        case PackPopReason::AnyOnSale: return true;
    }
    return false;
}

/// A pack pop-up offers a pack of its function for its reason; else it waits.
void FillPackPush(Player& player, const LobbyPushWanted& wanted) {
    const auto pop = std::ranges::find(kPackPops, wanted.push->id(), &PackPop::popId);
    if (pop == std::end(kPackPops)) return;
    int offered = 0;
    for (const Pack& pack : Configs::GiftPackConfig()) {
        if (pack.FunctionID == pop->function && IsWaiting(player, pop->reason, pack) && IsOnOffer(player, pack)) {
            offered = pack.ID;
            break;
        }
    }
    *wanted.withheld = offered == 0;
    const bool showsAll = pop->reason == PackPopReason::AnyTimeRunning || pop->reason == PackPopReason::HeldUp ||
                          pop->reason == PackPopReason::AnyOnSale;
    if (offered == 0 || showsAll) return;
    wanted.push->add_intparams(offered);
    wanted.push->set_intparam(offered);
    if (pop->reason == PackPopReason::AfterLoss) Packs(player).lostLastBattle = false;
}

/// An unlocked pack waits for its pop-up until the player has seen it: one offered while something else held the
/// lobby's pop-ups up comes again.
void NoteShownPack(Player& player, const LobbyPushShown& shown) {
    const auto pop = std::ranges::find(kPackPops, shown.push->id(), &PackPop::popId);
    if (pop == std::end(kPackPops) || pop->reason != PackPopReason::Unlocked) return;
    for (const int pack : shown.push->intparams()) Packs(player).toPop.erase(pack);
}

}  // namespace

WK_STANDIN_FEATURE(LimitPacks) {
    routes.Handle<md::CMD_GET_LIMIT_GIFT_PACK>(ListPacks);
    routes.Handle<md::CMD_BUY_LIMIT_GIFT_PACK>(BuyPack);
    routes.On<OrderWanted>(CheckOrder);
    routes.On<PurchaseDelivered>(CountPaidPack);
    routes.On<ItemSpent>(UnlockOnShortage);
    routes.On<BattleEnded>(OnBattleEnded);
    routes.On<LobbyPushWanted>(FillPackPush);
    routes.On<LobbyPushShown>(NoteShownPack);
}

}  // namespace wk::standin
