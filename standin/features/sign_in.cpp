// Two calendars. That of the first week goes by the days since the role was created, and a missed day can be made up.
// That of the task window moves on by one day with each signing, and starts over after its last.

#include <set>

#include "config/tables/novice_sign_in.h"
#include "config/tables/novice_sign_in_hebdo.h"
#include "standin/feature.h"
#include "standin/features/first_week.h"
#include "standin/shared_commands.h"

namespace wk::standin {
namespace {

// Lists and signs the days of both calendars through one pair of handlers. DaysOf joins the chosen
// calendar's table to a status worked out from the player's SignIns; GetList sends the result, and
// Sign looks the requested day up in it, records the signing, grants the row's rewards and lists
// the days anew. A status is computed on each request and not stored, so a new day shows without
// any update.
constexpr int kRoundDays = 7;

struct SignIns {
    std::set<int> firstWeekDays;
    // Counts on past the end of a round; RollingStatus takes the remainder.
    int rollingCount = 0;
    int64_t rollingSignedOn = 0;
    WK_STATE(SignIns, firstWeekDays, rollingCount, rollingSignedOn)
};

struct Day {
    int number;
    md::SIGN_STATUS status;
    // Refers to the table row's own list, so a Day cannot be assigned to, and a vector of them
    // cannot be sorted.
    const ItemRows& rewards;
};

md::SIGN_STATUS FirstWeekStatus(Player& player, int day) {
    // Looked up first, so that a signed day still reads as signed once the week is over.
    if (player.State<SignIns>().firstWeekDays.contains(day)) return md::SIGN_STATUS_ALREADY_SIGN;
    if (day > player.DayNumber() || !first_week::IsRunning(player)) return md::SIGN_STATUS_NOT_ALLOW;
    // On day 3, an unsigned day 2 can be made up, day 3 can be signed and day 4 is not allowed.
    return day == player.DayNumber() ? md::SIGN_STATUS_CAN_SIGN : md::SIGN_STATUS_CAN_REMEDY;
}

md::SIGN_STATUS RollingStatus(Player& player, int day) {
    const SignIns& state = player.State<SignIns>();
    const bool signedToday = state.rollingSignedOn >= player.GetClock().Today();
    // Today's signing is taken off again, so the calendar stays on the signed day until tomorrow.
    // With 7 signings, the last today, this gives 6 % 7 + 1 = 7; tomorrow it gives 7 % 7 + 1 = 1,
    // a new round.
    const int current = (state.rollingCount - (signedToday ? 1 : 0)) % kRoundDays + 1;
    if (day > current) return md::SIGN_STATUS_NOT_ALLOW;
    return day < current || signedToday ? md::SIGN_STATUS_ALREADY_SIGN : md::SIGN_STATUS_CAN_SIGN;
}

std::vector<Day> DaysOf(Player& player, md::SIGN_SYSTEM_TYPE calendar) {
    std::vector<Day> days;
    const auto add = [&](const auto& table, auto statusOf) {
        for (const auto& row : table) days.push_back({row.Days, statusOf(player, row.Days), row.Reward});
    };
    if (calendar == md::SIGN_SYSTEM_TYPE_NOOB) add(Configs::NoviceSignIn(), RollingStatus);
    if (calendar == md::SIGN_SYSTEM_TYPE_NOOB_SEVEN) add(Configs::NoviceSignInHebdo(), FirstWeekStatus);
    // Also catches a calendar that neither line above knows.
    Require(!days.empty(), "签到暂未开放");
    return days;
}

template <class Response>
void ListDays(Player& player, md::SIGN_SYSTEM_TYPE calendar, Response& response) {
    response.set_signtype(calendar);
    for (const Day& day : DaysOf(player, calendar)) {
        md::DailySignItem* item = response.add_itemlist();
        item->set_needday(day.number);
        item->set_status(day.status);
        item->set_ad_status(md::SIGN_STATUS_NOT_ALLOW);
        *item->mutable_rewardlist() = ToRewards(day.rewards);
    }
}

void GetList(Player& player, const md::GetUserSignList& request, md::GetUserSignListRsp& response) {
    ListDays(player, request.signtype(), response);
    const bool timed = request.signtype() == md::SIGN_SYSTEM_TYPE_NOOB_SEVEN;
    response.set_isopen(!timed || first_week::IsRunning(player));
    if (timed) response.set_endtime(first_week::EndTime(player));
}

void Sign(Player& player, const md::UserSign& request, md::UserSignRsp& response) {
    const std::vector<Day> days = DaysOf(player, request.signtype());
    const auto day = std::ranges::find(days, request.signday(), &Day::number);
    Require(day != days.end() && day->status != md::SIGN_STATUS_NOT_ALLOW && !request.signad(), "现在不能签到");
    Require(day->status != md::SIGN_STATUS_ALREADY_SIGN, "已经签到过了");

    SignIns& state = player.State<SignIns>();
    if (request.signtype() == md::SIGN_SYSTEM_TYPE_NOOB_SEVEN) {
        state.firstWeekDays.insert(day->number);
    } else {
        // The day's number is not needed: RollingStatus lets only the current day through.
        ++state.rollingCount;
        state.rollingSignedOn = player.GetClock().Today();
    }
    *response.mutable_rewarditemlist() = player.Grant(day->rewards);
    response.set_signday(day->number);
    // Works the statuses out again after the change, so the reply shows the day as signed.
    ListDays(player, request.signtype(), response);
}

}  // namespace

WK_STANDIN_FEATURE(SignIn) {
    for (const md::SIGN_SYSTEM_TYPE calendar : {md::SIGN_SYSTEM_TYPE_NOOB, md::SIGN_SYSTEM_TYPE_NOOB_SEVEN}) {
        routes.HandleKey<md::CMD_GET_USER_SIGN_LIST>(calendar, GetList);
        routes.HandleKey<md::CMD_USER_SIGN>(calendar, Sign);
    }
}

}  // namespace wk::standin
