// The returning player. A player who logs in a week or more after the last logout starts a return period of seven
// days, with its own sign-in calendar, its tasks, its shop and its offers; none of them is open outside the period.

#include <set>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/commerce/ctl_sign.pb.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/tasks.h"
#include "standin/shared_commands.h"

namespace wk::standin {
namespace {

constexpr int64_t kAbsence = 7 * kSecondsPerDay;
constexpr int64_t kPeriod = 7 * kSecondsPerDay;
constexpr int kComebackCoin = ToInt(EItemType::ComebackCoin);

struct DayReward {
    int itemId;
    int count;
};
/// What each day of the come-back calendar gives.
constexpr DayReward kDays[][2] = {
    {{kComebackCoin, 30}, {ToInt(EItemType::Coin), 5000}},
    {{kComebackCoin, 30}, {ToInt(EItemType::Power), 30}},
    {{kComebackCoin, 40}, {ToInt(EItemType::Diamond), 100}},
    {{kComebackCoin, 40}, {ToInt(EItemType::SecrectPaper), 20}},
    {{kComebackCoin, 50}, {ToInt(EItemType::Coin), 8000}},
    {{kComebackCoin, 50}, {10501001, 2}},
    {{kComebackCoin, 80}, {ToInt(EItemType::FireCoin), 100}},
};

struct Comeback {
    int64_t start = 0;
    int64_t end = 0;
    std::set<int> signedDays;
    WK_STATE(Comeback, start, end, signedDays)
};

bool IsRunning(Player& player) {
    const Comeback& period = player.State<Comeback>();
    return period.start <= player.Now() && player.Now() < period.end;
}

/// A first login has no logout before it and opens nothing.
void OpenOnReturn(Player& player, const LoggedIn&) {
    const int64_t lastLogout = player.User().lastloginouttime();
    if (lastLogout <= 0 || player.Now() - lastLogout < kAbsence || IsRunning(player)) return;
    player.State<Comeback>() = {.start = player.Now(), .end = player.Now() + kPeriod};
}

std::optional<activities::Window> WindowOf(Player& player) {
    if (!IsRunning(player)) return std::nullopt;
    const Comeback& period = player.State<Comeback>();
    return activities::Window{period.start, period.end};
}

void GetData(Player& player, const md::GetComeBackData&, md::GetComeBackDataRsp& response) {
    const Comeback& period = player.State<Comeback>();
    const bool running = IsRunning(player);
    md::ComeBackData& info = *response.mutable_comebackinfo();
    info.set_starttime(period.start);
    info.set_endtime(period.end);
    info.set_isopen(running);
    info.set_lastcomebacktime(period.start);
    info.set_comebackcoin(kComebackCoin);
    info.set_comebackcoinnum(player.Count(kComebackCoin));
    if (!running) return;
    for (const auto& row : Configs::Activity()) {
        if (row.FunctionId == Configs::SYSTEM_FUNCTION_RETURNEVENT)
            *response.add_comebackactivitylist() = activities::ItemOf(player, row);
    }
}

/// Day d opens on the d-th day of the period; a missed day stays open until the period ends.
md::SIGN_STATUS StatusOf(Player& player, int day) {
    if (player.State<Comeback>().signedDays.contains(day)) return md::SIGN_STATUS_ALREADY_SIGN;
    if (!IsRunning(player)) return md::SIGN_STATUS_NOT_ALLOW;
    const int64_t opened = (player.Now() - player.State<Comeback>().start) / kSecondsPerDay + 1;
    return day <= opened ? md::SIGN_STATUS_CAN_SIGN : md::SIGN_STATUS_NOT_ALLOW;
}

template <class Response>
void ListDays(Player& player, Response& response) {
    response.set_signtype(md::SIGN_SYSTEM_TYPE_COME_BACK);
    for (int day = 1; day <= std::ssize(kDays); ++day) {
        md::DailySignItem& item = *response.add_itemlist();
        item.set_needday(day);
        item.set_status(StatusOf(player, day));
        item.set_ad_status(md::SIGN_STATUS_NOT_ALLOW);
        for (const auto& [itemId, count] : kDays[day - 1]) {
            md::Reward& reward = *item.add_rewardlist();
            reward.set_itemid(itemId);
            reward.set_quantity(count);
        }
    }
}

/// Outside a period the days are listed shut, for the client asks after every state reply.
void GetSignList(Player& player, const md::GetUserSignList&, md::GetUserSignListRsp& response) {
    response.set_isopen(IsRunning(player));
    response.set_endtime(player.State<Comeback>().end);
    ListDays(player, response);
}

void Sign(Player& player, const md::UserSign& request, md::UserSignRsp& response) {
    Require(IsRunning(player), "活动已结束");
    const int day = request.signday();
    Require(
        day >= 1 && day <= std::ssize(kDays) && !request.signad() && StatusOf(player, day) != md::SIGN_STATUS_NOT_ALLOW,
        "现在不能签到");
    ClaimOnce(player.State<Comeback>().signedDays, day, "已经签到过了");
    for (const auto& [itemId, count] : kDays[day - 1]) *response.add_rewarditemlist() = player.Grant(itemId, count);
    response.set_signday(day);
    ListDays(player, response);
}

void CheckClaim(Player& player, const TaskBeingClaimed& claim) {
    if (claim.row.TaskSystem == md::TASK_SYSTEM_TYPE_COME_BACK) Require(IsRunning(player), "活动已结束");
}

}  // namespace

WK_STANDIN_FEATURE(Comeback) {
    activities::SetWindowRule(Configs::SYSTEM_FUNCTION_RETURNEVENT, WindowOf);
    routes.On<LoggedIn>(OpenOnReturn);
    routes.On<TaskBeingClaimed>(CheckClaim);
    routes.Handle<md::CMD_GET_COME_BACK_DATA>(GetData);
    routes.HandleKey<md::CMD_GET_USER_SIGN_LIST>(md::SIGN_SYSTEM_TYPE_COME_BACK, GetSignList);
    routes.HandleKey<md::CMD_USER_SIGN>(md::SIGN_SYSTEM_TYPE_COME_BACK, Sign);
}

}  // namespace wk::standin
