// The challenge of the first week, and the sprint: two races whose prizes are paid once the week is over.

#include "standin/features/first_week.h"

#include "config/enums/system_function.h"
#include "config/tables/rush_reward.h"
#include "config/tables/task_list.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/tasks.h"
#include "standin/shared_commands.h"

namespace wk::standin {
namespace {

constexpr int kMaxPageSize = 100;
constexpr md::LB_TYPE kRaces[] = {md::LB_TYPE_RANK_SEVEN_DAY_RUSH, md::LB_TYPE_RANK_FIGHT_VALUE_RUSH};

// One flag covers both races, so PayPrizes settles them together and a later day finds nothing
// left to pay.
struct SprintPrizes {
    bool paid = false;
    WK_STATE(SprintPrizes, paid)
};

/// A task's `IntParam` is its day; the chests have none.
void GetChallenge(Player& player, const md::GetNoobTaskList&, md::GetNoobTaskListRsp& response) {
    // The dates and the running flag are filled in before the early return, so a client asking
    // after the seventh day still learns when the event was, with no tasks listed.
    response.set_userregisterdays(player.DayNumber());
    response.set_enablestarttime(first_week::StartTime(player));
    response.set_enableendtime(first_week::EndTime(player));
    response.set_isopennoob(first_week::IsRunning(player));
    if (!response.isopennoob()) return;
    for (const auto& row : Configs::TaskList()) {
        if (row.TaskSystem != md::TASK_SYSTEM_TYPE_NOOB) continue;
        // A row with IntParam 3 goes under key 3 of the daily map, and one with 0 goes to the
        // total list. Tasks of days still to come are listed too; it is CheckClaim that holds them
        // back.
        auto* list = row.IntParam > 0 ? MapEntry(response.mutable_dailyactivitytaskmap(), row.IntParam).mutable_value()
                                      : response.mutable_totalactivitytask();
        *list->add_tasklist() = TaskOf(player, row);
    }
}

// Hears of claims from other task systems as well, hence the first test. On day 3 a task of day 4
// is refused, while a chest's 0 passes the day test.
void CheckClaim(Player& player, const TaskBeingClaimed& claim) {
    if (claim.row.TaskSystem != md::TASK_SYSTEM_TYPE_NOOB) return;
    Require(first_week::IsRunning(player), "活动已结束");
    Require(claim.row.IntParam <= player.DayNumber(), "暂未解锁");
}

void GetSprint(Player& player, const md::GetActivityList&, md::GetActivityListRsp& response) {
    md::SysActivityItem* sprint = response.add_activitylist();
    sprint->set_enablestarttime(first_week::StartTime(player));
    sprint->set_enableendtime(first_week::EndTime(player));
}

// Reads the role itself, while the order of a board comes from ListedScoreOf. Both must choose the
// same field for a race, or the scores shown would not match the ranks.
int ScoreOf(Player& player, md::LB_TYPE race) {
    return race == md::LB_TYPE_RANK_SEVEN_DAY_RUSH ? player.Role().battlelevel() : player.Role().bestfightvalue();
}

/// The same score, as the directory holds it.
int64_t ListedScoreOf(const Directory::Listing& listing, md::LB_TYPE race) {
    return race == md::LB_TYPE_RANK_SEVEN_DAY_RUSH ? listing.battleLevel : listing.bestFightValue;
}

/// Everyone who has scored, best first, by uid: read in the directory, so that no player is opened to be ranked.
std::vector<std::string> Standings(World& world, md::LB_TYPE race) {
    std::vector<std::pair<std::string, int64_t>> scored;
    for (const auto& [uid, listing] : world.GetDirectory().All()) {
        // A score of 0 is left out here, which is what gives such a player rank 0 and no prize.
        if (const int64_t score = ListedScoreOf(listing, race); score > 0) scored.emplace_back(uid, score);
    }
    // Equal scores keep the directory's order and still take separate ranks: 50, 80, 50 become 80,
    // the first 50, the second 50, ranked 1, 2 and 3.
    std::ranges::stable_sort(scored, std::greater(), &std::pair<std::string, int64_t>::second);
    std::vector<std::string> uids;
    for (auto& [uid, score] : scored) uids.push_back(std::move(uid));
    return uids;
}

/// 0 for a player who has not scored.
int RankOf(const Player& player, const std::vector<std::string>& standings) {
    // The position counts from 0 and the rank from 1, so the front of the list is rank 1.
    const auto place = std::ranges::find(standings, player.Uid());
    return place != standings.end() ? static_cast<int>(place - standings.begin()) + 1 : 0;
}

md::LeaderBoardItem EntryOf(Player& player, md::LB_TYPE race, int rank) {
    md::LeaderBoardItem entry;
    entry.set_index(rank);
    *entry.mutable_info()->mutable_roleinfo() = player.Role();
    entry.mutable_data()->set_uid(player.Uid());
    entry.mutable_data()->set_score(ScoreOf(player, race));
    return entry;
}

void GetRace(Player& player, const md::GetLeaderBoardData& request, md::GetLeaderBoardDataRsp& response) {
    const md::LB_TYPE race = request.lbtype();
    // The window of this first call is dropped. It gives a bad page request the chance to be
    // refused before the whole directory is read and sorted.
    PageOf(request.paginate(), 0, kMaxPageSize);

    const std::vector<std::string> standings = Standings(player.GetWorld(), race);
    const PageWindow window = PageOf(request.paginate(), std::ssize(standings), kMaxPageSize);
    // Only the players of this page are opened. Index i counts from 0, so the entry at 20 is shown
    // with rank 21.
    for (int64_t i = window.first; i < window.end; ++i) {
        *response.add_list() =
            EntryOf(Found(player.GetWorld().FindPlayer(standings[i])), race, static_cast<int>(i) + 1);
    }
    *response.mutable_myleaderboard() = EntryOf(player, race, RankOf(player, standings));
    response.set_lbtype(race);
    response.set_summarytime(first_week::EndTime(player));
}

void PayPrizes(Player& player, const DayStarted&) {
    // The order of the two tests matters: while the week runs, the exchange is not reached and the
    // flag stays false. On day 7 nothing happens; the first DayStarted from day 8 on sets the flag
    // and pays by the standings of that moment.
    if (first_week::IsRunning(player) || std::exchange(player.State<SprintPrizes>().paid, true)) return;
    for (const md::LB_TYPE race : kRaces) {
        const int rank = RankOf(player, Standings(player.GetWorld(), race));
        const auto* band = Configs::RushReward().FindIf([=](const auto& row) {
            // Both ends of a band count: {4, 10} takes ranks 4 to 10, and a list of one value
            // takes just that rank, its front and back being the same.
            return row.RushID == race && row.RankingList[0] <= rank && rank <= row.RankingList.back();
        });
        if (band) player.Grant(band->Reward);
    }
}

}  // namespace

WK_STANDIN_FEATURE(FirstWeek) {
    routes.Handle<md::CMD_GET_NOOB_TASK_LIST>(GetChallenge);
    routes.HandleKey<md::CMD_GET_ACTIVITY_LIST>(Configs::SYSTEM_FUNCTION_SEVENDAYSRUSH, GetSprint);
    // Both races share one handler, which tells them apart by the type in the request. ScoreOf
    // takes whatever is not the seven-day race for fight value, so a third race needs its own case
    // there.
    for (const md::LB_TYPE race : kRaces) routes.HandleKey<md::CMD_GET_LEADER_BOARD_DATA>(race, GetRace);
    routes.On<TaskBeingClaimed>(CheckClaim);
    routes.On<DayStarted>(PayPrizes);
}

}  // namespace wk::standin
