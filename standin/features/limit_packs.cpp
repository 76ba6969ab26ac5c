// Limited packs of a function, each on offer until bought as often as its row allows; for items or for money.
// A ruins pack is on offer only for a while after its floor is first cleared.

#include "config/tables/gift_pack_config.h"
#include "config/tables/runis_pack_config.h"
#include "proto/commerce/ctl_limit_gift_pack.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "standin/feature.h"
#include "standin/features/instance_battles.h"

namespace wk::standin {
namespace {

using Pack = Configs::GiftPackConfigItem;

constexpr int kMoneyPrice = 3;

struct LimitPacksBought {
    std::map<int, int> times;
    WK_STATE(LimitPacksBought, times)
};

int Bought(Player& player, const Pack& pack) { return player.State<LimitPacksBought>().times[pack.ID]; }

/// A ruins pack is on sale for its time from the first clear of its floor; 0 while it is not, or for other packs.
int64_t RuinsPackEnd(Player& player, const Pack& pack) {
    const auto* ruins = Configs::RunisPackConfig().Find(pack.ID);
    if (!ruins) return 0;
    const int64_t cleared = trials::FirstClearTime(player, md::InstanceTypeRuinsSystem, ruins->UnlockEpisodeID);
    return cleared > 0 ? cleared + ruins->TimeLimit : 0;
}

bool IsOnOffer(Player& player, const Pack& pack) {
    if (pack.IsOpen == 0 || Bought(player, pack) >= std::max(pack.TriggeringTimes, 1)) return false;
    return !Configs::RunisPackConfig().Find(pack.ID) || RuinsPackEnd(player, pack) > player.Now();
}

md::LimitGiftPackData OfferOf(Player& player, const Pack& pack) {
    md::LimitGiftPackData offer;
    offer.set_id(pack.ID);
    offer.set_endtime(RuinsPackEnd(player, pack));
    offer.set_isforever(offer.endtime() == 0);
    offer.set_hadbuycount(Bought(player, pack));
    offer.set_buytype(pack.BuyType == kMoneyPrice ? md::SHOP_BUY_TYPE_RECHARGE : md::SHOP_BUY_TYPE_ITEM);
    if (!pack.Consume.empty()) *offer.add_pricelist() = ToRewards(ItemRows{pack.Consume[0]})[0];
    *offer.mutable_rewardlist() = ToRewards(pack.Reward);
    return offer;
}

void ListPacks(Player& player, const md::GetLimitGiftPack& request, md::GetLimitGiftPackRsp& response) {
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
    ++player.State<LimitPacksBought>().times[pack.ID];
    response.set_giftid(pack.ID);
}

/// A paid order for a money pack's recharge row counts as a purchase of the pack; the row's items are its contents.
void CountPaidPack(Player& player, const PurchaseDelivered& delivery) {
    for (const Pack& pack : Configs::GiftPackConfig()) {
        const bool isPaidBy =
            pack.BuyType == kMoneyPrice && !pack.Consume.empty() && pack.Consume[0].ValueOr(0, 0) == delivery.goodsId;
        if (isPaidBy) player.State<LimitPacksBought>().times[pack.ID] += delivery.quantity;
    }
}

}  // namespace

WK_STANDIN_FEATURE(LimitPacks) {
    routes.Handle<md::CMD_GET_LIMIT_GIFT_PACK>(ListPacks);
    routes.Handle<md::CMD_BUY_LIMIT_GIFT_PACK>(BuyPack);
    routes.On<PurchaseDelivered>(CountPaidPack);
}

}  // namespace wk::standin
