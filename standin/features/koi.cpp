// The new-year koi. The activity of function 101038 runs in issues of one day each, from its first day; buying the
// day's gift (goods of the gift sub-activity's page) makes a player a participant of that day's issue, and the seeded
// players take part in every issue. When an issue has ended its winners are drawn among the participants, the same
// every time they are asked for, and each winner is sent the big rewards by mail. Beside it runs a sign-in of one row a
// day. See docs/STANDIN.md.

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/enums/system_function.h"
#include "config/enums/task_behavior.h"
#include "config/tables/activity.h"
#include "config/tables/activity_sign_in.h"
#include "config/tables/shop_config.h"
#include "proto/activity/ctl_activity_brick.pb.h"
#include "proto/commerce/ctl_sign.pb.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/mail.h"
#include "standin/features/profile.h"
#include "standin/world.h"

namespace wk::standin {
namespace {

constexpr int kGamePlay = 999, kGiftShop = 4, kSignIn = 5;
constexpr int kWinners = 10;

/// Who bought each issue's gift, by the issue's day.
struct KoiIssues {
    std::map<int64_t, std::vector<std::string>> joined;
    WK_STATE(KoiIssues, joined)
};

/// The issues whose winnings have been sent to this player, and the sign-in days taken.
struct KoiPlayer {
    std::set<int64_t> paid;
    std::set<int> signedDays;
    WK_STATE(KoiPlayer, paid, signedDays)
};

const Configs::ActivityItem* PartOf(int specificType) {
    return Configs::Activity().FindIf([&](const auto& row) {
        return row.FunctionId == Configs::SYSTEM_FUNCTION_LUCKYDAY && row.SpecificType == specificType;
    });
}

/// The first and the end day of the running activity; none while it does not run.
std::optional<std::pair<int64_t, int64_t>> DaysOf(Player& player) {
    const auto* play = PartOf(kGamePlay);
    if (!play || !activities::IsFunctionRunning(player, Configs::SYSTEM_FUNCTION_LUCKYDAY)) return std::nullopt;
    const md::SysActivityItem item = activities::ItemOf(player, *play);
    return std::pair{Clock::DayOf(item.enablestarttime()), Clock::DayOf(item.enableendtime())};
}

std::pair<int64_t, int64_t> RunningDays(Player& player) {
    const auto days = DaysOf(player);
    Require(days.has_value(), "活动已结束");
    return *days;
}

std::vector<std::string> ParticipantsOf(Player& player, int64_t day) {
    std::vector<std::string> uids = player.GetWorld().Shared<KoiIssues>().joined[day];
    for (Player* other : player.GetWorld().SeededPlayers()) uids.push_back(other->Uid());
    return uids;
}

/// The issue's winners, drawn by the issue's own day so that they are the same whenever asked.
std::vector<std::string> WinnersOf(Player& player, int64_t day) {
    std::vector<std::string> uids = ParticipantsOf(player, day);
    std::mt19937 draw(static_cast<uint32_t>(day));
    std::shuffle(uids.begin(), uids.end(), draw);
    uids.resize(std::min<size_t>(uids.size(), kWinners));
    return uids;
}

ItemRows BigRewards() {
    const auto* play = PartOf(kGamePlay);
    return play ? ItemRows(play->IntTwoParam) : ItemRows{};
}

md::JoinNewYearKoiReward IssueOf(Player& player, int64_t firstDay, int64_t day, bool ended) {
    md::JoinNewYearKoiReward issue;
    issue.set_round(static_cast<int>(day - firstDay) + 1);
    issue.set_starttime(Clock::StartOfDay(day));
    issue.set_endtime(Clock::StartOfDay(day + 1));
    for (const md::Reward& reward : ToRewards(BigRewards())) *issue.add_rewardlist() = reward;
    if (!ended) return issue;
    for (const std::string& uid : WinnersOf(player, day)) {
        if (Player* winner = player.GetWorld().FindPlayer(uid)) *issue.add_koiplayerlist() = BaseInfoOf(*winner);
    }
    return issue;
}

/// Winnings of ended issues go out by mail the first time the player asks after them.
void PayWinnings(Player& player, int64_t firstDay) {
    auto& paid = player.State<KoiPlayer>().paid;
    for (int64_t day = firstDay; day < player.GetClock().Today(); ++day) {
        if (paid.contains(day)) continue;
        paid.insert(day);
        if (std::ranges::count(WinnersOf(player, day), player.Uid()) == 0) continue;
        SendMail(player, "新春锦鲤", "恭喜你成为第" + std::to_string(day - firstDay + 1) + "期锦鲤，请收下大奖！",
                 BigRewards());
    }
}

void GetIssue(Player& player, const md::GetNewYearKoiData& request, md::GetNewYearKoiDataRsp& response) {
    const auto [first, end] = RunningDays(player);
    const int64_t today = player.GetClock().Today();
    PayWinnings(player, first);
    response.set_activityid(request.activityid());
    response.set_totalround(static_cast<int>(end - first));
    response.set_currentround(static_cast<int>(today - first) + 1);
    response.set_currentjoinplayscount(static_cast<int>(ParticipantsOf(player, today).size()));
    response.set_currentshouldtakerewardplayercount(kWinners);
    *response.mutable_currentkoidata() = IssueOf(player, first, today, false);
}

void GetHistory(Player& player, const md::GetNewYearHistoryKoi&, md::GetNewYearHistoryKoiRsp& response) {
    const auto [first, end] = RunningDays(player);
    PayWinnings(player, first);
    for (int64_t day = first; day <= player.GetClock().Today(); ++day) {
        *response.add_list() = IssueOf(player, first, day, day < player.GetClock().Today());
    }
}

/// Buying the day's gift is taking part in the day's issue.
void JoinOnGift(Player& player, const Did& deed) {
    if (deed.behavior != Configs::TASK_BEHAVIOR_SHOP_BUY_BEHAVOR) return;
    const auto* shop = PartOf(kGiftShop);
    const auto* goods = Configs::ShopConfig().Find(deed.subject);
    if (!shop || !goods || goods->ShopIndex != shop->ShopIdex || !DaysOf(player)) return;
    auto& joined = player.GetWorld().Shared<KoiIssues>().joined[player.GetClock().Today()];
    if (std::ranges::count(joined, player.Uid()) == 0) joined.push_back(player.Uid());
}

/// Days up to today can be signed, once each; later days wait.
google::protobuf::RepeatedPtrField<md::DailySignItem> SignItemsOf(Player& player, int activityId) {
    google::protobuf::RepeatedPtrField<md::DailySignItem> items;
    const auto [first, end] = RunningDays(player);
    const int today = static_cast<int>(player.GetClock().Today() - first) + 1;
    const auto& taken = player.State<KoiPlayer>().signedDays;
    for (const auto& row : Configs::ActivitySignIn()) {
        if (row.ActiviytID != activityId) continue;
        md::DailySignItem& item = *items.Add();
        item.set_needday(row.Days);
        item.set_status(taken.contains(row.Days) ? md::SIGN_STATUS_ALREADY_SIGN
                        : row.Days <= today      ? md::SIGN_STATUS_CAN_SIGN
                                                 : md::SIGN_STATUS_NOT_ALLOW);
        for (const md::Reward& reward : ToRewards(row.Reward)) *item.add_rewardlist() = reward;
    }
    return items;
}

const Configs::ActivitySignInItem& SignRowOf(int activityId, int day) {
    const auto* row = Configs::ActivitySignIn().FindIf(
        [&](const auto& each) { return each.ActiviytID == activityId && each.Days == day; });
    return Found(row);
}

void GetSignList(Player& player, const md::GetUserActivitySignList& request, md::GetUserActivitySignListRsp& response) {
    const auto* sign = PartOf(kSignIn);
    Require(sign && sign->ID == request.activityid(), "活动已结束");
    *response.mutable_itemlist() = SignItemsOf(player, request.activityid());
    response.set_isopen(true);
    response.set_endtime(Clock::StartOfDay(RunningDays(player).second));
}

void Sign(Player& player, const md::TakeUserActivitySignReward& request, md::TakeUserActivitySignRewardRsp& response) {
    const auto* sign = PartOf(kSignIn);
    Require(sign && sign->ID == request.activityid(), "活动已结束");
    const auto& row = SignRowOf(request.activityid(), request.signday());
    const auto items = SignItemsOf(player, request.activityid());
    const auto day = std::ranges::find(items, request.signday(), &md::DailySignItem::needday);
    Require(day != items.end() && day->status() == md::SIGN_STATUS_CAN_SIGN, "今日不可签到");
    player.State<KoiPlayer>().signedDays.insert(row.Days);
    *response.mutable_rewarditemlist() = player.Grant(row.Reward);
    *response.mutable_itemlist() = SignItemsOf(player, request.activityid());
}

}  // namespace

/// The koi runs in rounds of its row's days from the role's first day, and asks for its list by its own function.
std::optional<activities::Window> KoiWindow(Player& player) {
    const auto* parent = Configs::Activity().FindIf([](const auto& row) {
        return row.FunctionId == Configs::SYSTEM_FUNCTION_LUCKYDAY && row.ParenId == 0 && row.IsOpen == 1;
    });
    if (!parent) return std::nullopt;
    const int64_t days = std::max(parent->Duration, 1);
    const int64_t firstDay = Clock::DayOf(player.Role().createtime());
    const int64_t start = firstDay + (player.GetClock().Today() - firstDay) / days * days;
    return activities::Window{Clock::StartOfDay(start), Clock::StartOfDay(start + days)};
}

WK_STANDIN_FEATURE(Koi) {
    activities::SetWindowRule(Configs::SYSTEM_FUNCTION_LUCKYDAY, KoiWindow);
    routes.Handle<md::CMD_GET_NEW_YEAR_KOI_DATA>(GetIssue);
    routes.Handle<md::CMD_GET_NEW_YEAR_HISTORY_KOI>(GetHistory);
    routes.Handle<md::CMD_GET_USER_ACTIVITY_SIGN_LIST>(GetSignList);
    routes.Handle<md::CMD_TAKE_USER_ACTIVITY_SIGN_REWARD>(Sign);
    routes.On<Did>(JoinOnGift);
}

}  // namespace wk::standin
