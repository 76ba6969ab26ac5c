// The recharge activities' tasks count the yuan paid in every delivered order, and the days on which something was
// paid.

#include <cstdint>

#include "config/enums/task_behavior.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr int kFenPerYuan = 100;

struct RechargeDays {
    /// The last day with a paid order; 0 before the first.
    int64_t lastPaidDay = 0;
    WK_STATE(RechargeDays, lastPaidDay)
};

void CountPayment(Player& player, const PurchaseDelivered& order) {
    const int yuan = order.amountInFen / kFenPerYuan;
    if (yuan <= 0) return;
    player.Publish(Did{Configs::TASK_BEHAVIOR_RECHARGE_RMB, yuan});
    auto& days = player.State<RechargeDays>();
    const int64_t today = player.GetClock().Today();
    if (days.lastPaidDay == today) return;
    days.lastPaidDay = today;
    player.Publish(Did{Configs::TASK_BEHAVIOR_RECHARGE_EVERY_DAY});
}

}  // namespace

WK_STANDIN_FEATURE(RechargeGifts) { routes.On<PurchaseDelivered>(CountPayment); }

}  // namespace wk::standin
