// The airdrop: the first won battle of a day drops one crate, whose contents are drawn from `Airdrop` by weight. It
// stays until it is claimed or given up, or the next day's crate takes its place: the client, which does not refetch
// at midnight, offers the crate's advert for as long as its window is up.

#include "config/tables/airdrop.h"
#include "config/enums/advertise_id.h"
#include "engine/base/random.h"
#include "proto/activity/ctl_airdrop.pb.h"
#include "standin/feature.h"
#include "standin/features/ads.h"

namespace wk::standin {
namespace {

/// The different items that a crate holds.
constexpr int kItemsACrate = 3;

struct AirdropCrate {
    bool open = false;
    std::vector<md::Reward> contents;
    WK_STATE(AirdropCrate, open, contents)
};

struct AirdropToday {
    bool dropped = false;
    WK_STATE(AirdropToday, dropped)
};

/// Draws without putting back, so that a crate holds different items.
std::vector<md::Reward> Draw() {
    std::vector<const Configs::AirdropItem*> pool;
    for (const auto& row : Configs::Airdrop()) {
        if (row.Weight > 0) pool.push_back(&row);
    }
    std::vector<md::Reward> contents;
    while (std::ssize(contents) < kItemsACrate && !pool.empty()) {
        int total = 0;
        for (const auto* row : pool) total += row->Weight;
        int roll = Random::Global().Range(0, total);
        auto picked = pool.begin();
        while ((roll -= (*picked)->Weight) >= 0) ++picked;
        md::Reward& reward = contents.emplace_back();
        reward.set_itemid((*picked)->ItemID);
        reward.set_quantity((*picked)->ItemNumb);
        pool.erase(picked);
    }
    return contents;
}

void DropOnFirstWin(Player& player, const BattleEnded& battle) {
    if (!battle.won || std::exchange(player.Daily<AirdropToday>().dropped, true)) return;
    AirdropCrate& airdrop = player.State<AirdropCrate>();
    airdrop.open = true;
    airdrop.contents = Draw();
}

void GetCrate(Player& player, const md::GetAirDropData&, md::GetAirDropDataRsp& response) {
    const AirdropCrate& airdrop = player.State<AirdropCrate>();
    response.set_isopen(airdrop.open);
    if (airdrop.open) response.mutable_rewardlist()->Assign(airdrop.contents.begin(), airdrop.contents.end());
}

/// The claim comes after the airdrop's own advert, a view of which it spends as the shop's advert prices do.
void TakeCrate(Player& player, const md::TakeAirDropReward& request, md::TakeAirDropRewardRsp& response) {
    AirdropCrate& airdrop = player.State<AirdropCrate>();
    Require(airdrop.open, "空投补给已经消失了");
    airdrop.open = false;
    if (request.isgiveup()) return;
    ads::SpendView(player, Configs::ADVERTISE_ID_AIRDROP);
    for (const md::Reward& reward : airdrop.contents) {
        *response.add_rewardlist() = player.Grant(reward.itemid(), static_cast<int>(reward.quantity()));
    }
}

}  // namespace

WK_STANDIN_FEATURE(Airdrop) {
    routes.Handle<md::CMD_GET_AIR_DROP_DATA>(GetCrate);
    routes.Handle<md::CMD_TAKE_AIR_DROP_REWARD>(TakeCrate);
    routes.On<BattleEnded>(DropOnFirstWin);
}

}  // namespace wk::standin
