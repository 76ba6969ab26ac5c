// The first-recharge gift bag, a chain of stages opened by the first paid order, and the boxes whose reward the
// player picks.

#include <algorithm>

#include "config/tables/first_purchase.h"
#include "config/tables/item_config.h"
#include "proto/commerce/ctl_recharge.pb.h"
#include "proto/map.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr int kClaimForFree = 1;
constexpr int kBuyWithItems = 2;
/// The `UseType` of a choose-one box, the only item that the bag offers to open by a pick.
constexpr int kChooseOneBox = 3;

struct FirstRecharge {
    /// The stage on offer; 0 before the first list.
    int current = 0;
    /// The stages taken, with the item that marks each as taken.
    std::map<int, int> taken;
    WK_STATE(FirstRecharge, current, taken)
};

/// The stage after `id`; the first stage follows 0.
const Configs::FirstPurchaseItem* NextStage(int id) {
    for (const auto& row : Configs::FirstPurchase()) {
        if (row.PreId == id) return &row;
    }
    return nullptr;
}

md::FirstChargeData StageData(Player& player, int id) {
    const auto& taken = player.State<FirstRecharge>().taken;
    md::FirstChargeData data;
    data.set_firstchargeid(id);
    if (taken.contains(id)) {
        data.set_firstchargerewardstatus(md::REWARD_STATUS_RECEIVED);
        data.set_currentrewardid(taken.at(id));
    } else {
        // Every stage waits for the first paid order.
        data.set_firstchargerewardstatus(player.Role().purchased() ? md::REWARD_STATUS_UNCLAIMED
                                                                   : md::REWARD_STATUS_DISABLE);
    }
    return data;
}

/// A taken stage gives way to the next one at the next list.
void GetFirstRecharge(Player& player, const md::GetFirstRechargeInfo&, md::GetFirstRechargeInfoRsp& response) {
    auto& state = player.State<FirstRecharge>();
    if (state.current == 0) {
        const auto* first = NextStage(0);
        state.current = first ? first->Id : 0;
    }
    if (state.taken.contains(state.current)) {
        if (const auto* next = NextStage(state.current)) state.current = next->Id;
    }
    for (const auto& [id, item] : state.taken) MapPut(response.mutable_data(), id, StageData(player, id));
    if (state.current != 0) MapPut(response.mutable_data(), state.current, StageData(player, state.current));
    response.set_currentfirstchargeid(state.current);
}

void TakeFirstRechargeReward(Player& player, const md::TakeFirstRechargeReward& request,
                             md::TakeFirstRechargeRewardRsp& response) {
    auto& state = player.State<FirstRecharge>();
    Require(request.firstrechargeid() == state.current && state.current != 0, "首充礼包尚未开放");
    Require(!state.taken.contains(state.current), "首充礼包已经领取过了");
    Require(player.Role().purchased(), "完成首次充值后才能领取");
    const auto& row = Configs::FirstPurchase().At(state.current);
    const int kind = row.Activation.empty() ? kClaimForFree : row.Activation[0];
    if (kind == kBuyWithItems) {
        Require(row.Activation.size() > 2, "首充礼包配置错误");
        player.Take(row.Activation[1], row.Activation[2]);
    }
    *response.mutable_rewardlist() = player.Grant(row.Award);
    state.taken[state.current] = row.Award.empty() ? 0 : row.Award[0][0];
    response.set_firstrechargeid(state.current);
    *response.mutable_data() = StageData(player, state.current);
}

void UseItemSelectReward(Player& player, const md::UseItemSelectReward& request, md::UseItemSelectRewardRsp& response) {
    const auto& box = Found(Configs::ItemConfig().Find(static_cast<int>(request.itemid())));
    // Another item's rewards are drawn, or are groups to draw from: a pick would choose the draw.
    Require(box.UseType == kChooseOneBox, "该道具不能自选奖励");
    Require(request.selecteditems_size() == 1, "请选择一件奖励");
    Require(player.Count(box.Id) >= 1, "道具不足");
    const int chosenId = request.selecteditems(0).itemid();
    const auto chosen = std::ranges::find(box.UseRewardItem, chosenId, [](const auto& reward) { return reward[0]; });
    Require(chosen != box.UseRewardItem.end(), "宝箱中没有这件奖励");
    player.Take(box.Id, 1);
    response.set_itemid(box.Id);
    *response.mutable_selecteditems() = request.selecteditems();
    *response.mutable_rewarditemlist() = player.Grant(ItemRows{*chosen});
}

}  // namespace

WK_STANDIN_FEATURE(FirstRechargeRoutes) {
    routes.Handle<md::CMD_GET_FIRST_RECHARGE_INFO>(GetFirstRecharge);
    routes.Handle<md::CMD_TAKE_FIRST_RECHARGE__REWARD>(TakeFirstRechargeReward);
    routes.Handle<md::CMD_USE_ITEM_SELECT_REWARD>(UseItemSelectReward);
}

}  // namespace wk::standin
