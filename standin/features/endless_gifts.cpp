// Endless gifts: chains of tiers taken one after another, each for items, for watching an advert or for nothing. A gift
// runs for its `GiftTime` from the first time it is listed (for ever without one) and leaves once every tier is
// taken. The gift after another of the same `LargeGroupID` waits until that one is taken out.

#include "config/enums/advertise_id.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/system_function.h"
#include "config/tables/activity_gift.h"
#include "config/tables/activity_gift_son.h"
#include "proto/commerce/ctl_endless_gift_pack.pb.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "standin/feature.h"
#include "standin/features/ads.h"

namespace wk::standin {
namespace {

using Gift = Configs::ActivityGiftItem;
using Tier = Configs::ActivityGiftSonItem;
using enum Configs::ErrorCodeEnum;

/// The window lays out at most this many tiers at once.
constexpr int kTiersShown = 6;
constexpr int kLevelCondition = 1;

struct EndlessGiftsTaken {
    /// By gift: the tiers taken, and when it was first listed.
    std::map<int, int> taken;
    std::map<int, int64_t> listedAt;
    WK_STATE(EndlessGiftsTaken, taken, listedAt)
};

EndlessGiftsTaken& Taken(Player& player) { return player.State<EndlessGiftsTaken>(); }

std::vector<const Tier*> TiersOf(const Gift& gift) {
    std::vector<const Tier*> tiers;
    for (const Tier& tier : Configs::ActivityGiftSon()) {
        if (tier.ActivityGiftID == gift.ID) tiers.push_back(&tier);
    }
    return tiers;
}

bool IsTakenOut(Player& player, const Gift& gift) {
    return Taken(player).taken[gift.ID] >= static_cast<int>(TiersOf(gift).size());
}

/// Level conditions are [1, main levels passed].
bool MeetsConditions(Player& player, const Gift& gift) {
    for (const auto& condition : gift.UnlockParameter) {
        if (condition.ValueOr(0, 0) == kLevelCondition && player.Role().battlelevel() < condition.ValueOr(1, 0))
            return false;
    }
    return true;
}

/// 0 for a gift that runs for ever.
int64_t EndOf(Player& player, const Gift& gift) {
    if (gift.GiftTime <= 0) return 0;
    const auto listed = Taken(player).listedAt.find(gift.ID);
    return listed != Taken(player).listedAt.end() ? listed->second + gift.GiftTime : player.Now() + gift.GiftTime;
}

bool IsLive(Player& player, const Gift& gift) {
    if (gift.IsOpen == 0 || !MeetsConditions(player, gift) || IsTakenOut(player, gift)) return false;
    const int64_t end = EndOf(player, gift);
    return end == 0 || end > player.Now();
}

/// The gift before it in its chain is taken out, or it has none.
bool MayTake(Player& player, const Gift& gift) {
    const auto* previous = Configs::ActivityGift().Find(gift.ID - 1);
    return !previous || previous->LargeGroupID != gift.LargeGroupID || IsTakenOut(player, *previous);
}

md::EndlessGiftPrice PriceOf(const Tier& tier) {
    md::EndlessGiftPrice price;
    price.set_buytype(static_cast<md::ENDLESS_GIFT_BUY_TYPE>(tier.GiftType));
    if (tier.GiftType == md::ENDLESS_GIFT_BUY_TYPE_ITEM && !tier.Consume.empty()) {
        price.set_itemid(tier.Consume[0].ValueOr(0, 0));
        price.set_num(tier.Consume[0].ValueOr(1, 0));
    }
    if (tier.GiftType == md::ENDLESS_GIFT_BUY_TYPE_AD) price.set_adid(Configs::ADVERTISE_ID_ENDLESSGIFT);
    return price;
}

md::EndlessGiftPackStruct StructOf(Player& player, const Gift& gift) {
    md::EndlessGiftPackStruct entry;
    entry.set_functionid(gift.FunctionID);
    entry.set_activitygiftid(gift.ID);
    entry.set_starttime(Taken(player).listedAt[gift.ID]);
    entry.set_endtime(EndOf(player, gift));
    entry.set_isforever(gift.GiftTime <= 0);
    entry.set_isopen(true);
    const int taken = Taken(player).taken[gift.ID];
    entry.set_buynums(taken);
    const auto tiers = TiersOf(gift);
    const bool mayTake = MayTake(player, gift);
    for (int i = taken; i < std::min<int>(taken + kTiersShown, static_cast<int>(tiers.size())); ++i) {
        md::EndlessGiftPackData& shown = *entry.add_subendlessgift();
        shown.set_curgiftid(tiers[i]->ID);
        shown.set_unlock(i == taken && mayTake);
        *shown.add_pricelist() = PriceOf(*tiers[i]);
        *shown.mutable_rewardlist() = ToRewards(tiers[i]->Reward);
    }
    return entry;
}

/// The live gifts of the function asked for, or of every function for 0.
void ListGifts(Player& player, const md::GetEndlessGiftPack& request, md::GetEndlessGiftPackRsp& response) {
    for (const Gift& gift : Configs::ActivityGift()) {
        if (request.functionid() != 0 && gift.FunctionID != request.functionid()) continue;
        if (gift.IsOpen == 0 || !MeetsConditions(player, gift)) continue;
        Taken(player).listedAt.try_emplace(gift.ID, player.Now());
        if (IsLive(player, gift)) *response.add_endlesspackstructlist() = StructOf(player, gift);
    }
}

void TakeTier(Player& player, const md::BuyEndlessGiftPack& request, md::BuyEndlessGiftPackRsp& response) {
    const Gift& gift = Found(Configs::ActivityGift().Find(request.activitygiftid()));
    Require(IsLive(player, gift), "礼包未开放", ERROR_CODE_GIFT_NOT_OPENED);
    Require(MayTake(player, gift), "请先领取上一个礼包", ERROR_CODE_END_LESS_GIFT_NEED_BEFORE);
    int& taken = Taken(player).taken[gift.ID];
    const Tier* tier = TiersOf(gift).at(taken);
    Require(tier->ID == request.curgiftid(), "领取上一档奖励后解锁", ERROR_CODE_GIFT_NOT_UNLOCKED);
    if (tier->GiftType == md::ENDLESS_GIFT_BUY_TYPE_ITEM) player.Take(tier->Consume);
    if (tier->GiftType == md::ENDLESS_GIFT_BUY_TYPE_AD) ads::Watched(player);
    ++taken;
    response.set_activitygiftid(gift.ID);
    response.set_curgiftid(tier->ID);
    *response.mutable_endlessgiftrewardlist() = player.Grant(tier->Reward);
}

/// The endless gift's pop-up waits for a tier that the player may take for nothing or for an advert.
void OfferEndlessGift(Player& player, const LobbyPushWanted& wanted) {
    if (wanted.push->id() != Configs::INTERSTITIAL_POP_BEHAVIOR_ENDLESSGIFT) return;
    const bool takeable = std::ranges::any_of(Configs::ActivityGift(), [&](const Gift& gift) {
        if (gift.FunctionID != Configs::SYSTEM_FUNCTION_ENDLESSGIFT || !IsLive(player, gift) || !MayTake(player, gift))
            return false;
        const int type = TiersOf(gift).at(Taken(player).taken[gift.ID])->GiftType;
        return type == md::ENDLESS_GIFT_BUY_TYPE_FREE || type == md::ENDLESS_GIFT_BUY_TYPE_AD;
    });
    if (!takeable) *wanted.withheld = true;
}

}  // namespace

WK_STANDIN_FEATURE(EndlessGifts) {
    routes.Handle<md::CMD_GET_ENDLESS_GIFT_PACK>(ListGifts);
    routes.Handle<md::CMD_BUY_ENDLESS_GIFT_PACK>(TakeTier);
    routes.On<LobbyPushWanted>(OfferEndlessGift);
}

}  // namespace wk::standin
