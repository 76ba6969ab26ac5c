// The recharge activity's tasks count the yuan paid in every delivered order.

#include "config/enums/task_behavior.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr int kFenPerYuan = 100;

void CountPaidYuan(Player& player, const PurchaseDelivered& order) {
    const int yuan = order.amountInFen / kFenPerYuan;
    if (yuan > 0) player.Publish(Did{Configs::TASK_BEHAVIOR_RECHARGE_RMB, yuan});
}

}  // namespace

WK_STANDIN_FEATURE(RechargeGifts) { routes.On<PurchaseDelivered>(CountPaidYuan); }

}  // namespace wk::standin
