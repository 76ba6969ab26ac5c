// The game hall's privileges. The privilege centre's three pages are activities of their own function that run for
// as long as the role exists. The hall's level follows a growth score made from the role's level and passed levels;
// a level card, held for the first week of the role, lifts the level in effect one above the real one. Each level has
// a weekly gift and a one-time gift, claimed only while that level is in effect.

#include <algorithm>

#include "config/enums/game_hall_level.h"
#include "config/enums/system_function.h"
#include "config/tables/big_shot.h"
#include "config/tables/big_shot_privileged.h"
#include "config/tables/task_list.h"
#include "proto/lobby/ctl_channelsystem.pb.h"
#include "standin/clock.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/tasks.h"

namespace wk::standin {
namespace {

constexpr int64_t kCardDays = 7;
constexpr int kScorePerRoleLevel = 100;
constexpr int kScorePerPassedLevel = 10;
/// The levels from lowest to highest, as the server numbers them, with the score each starts at.
constexpr std::pair<QQBigShotLevelType, int> kLevels[] = {{QQBigShotLevelType::Shot1, 0},
                                                          {QQBigShotLevelType::Shot2, 1500},
                                                          {QQBigShotLevelType::Shot3, 3000},
                                                          {QQBigShotLevelType::Shot4, 5000}};
/// The kinds of privilege that are gifts.
constexpr int kWeeklyGift = 2;
constexpr int kOnceGift = 3;
/// The centre's pages run for ten years from the role's first day.
constexpr int64_t kPagesDays = 3650;

int Score(Player& player) {
    return player.Role().level() * kScorePerRoleLevel + player.Role().battlelevel() * kScorePerPassedLevel;
}

int RankOfScore(int score) {
    int rank = 0;
    for (int i = 0; i < std::ssize(kLevels); ++i) {
        if (score >= kLevels[i].second) rank = i;
    }
    return rank;
}

int64_t CardExpiry(Player& player) { return Clock::StartOfDay(Clock::DayOf(player.Role().createtime()) + kCardDays); }

bool IsUsingCard(Player& player) { return player.Now() < CardExpiry(player); }

/// The level in effect: the real one, or one above it while the card is held.
int LevelInEffect(Player& player) {
    const int real = RankOfScore(Score(player));
    const int rank = IsUsingCard(player) ? std::min(real + 1, static_cast<int>(std::ssize(kLevels)) - 1) : real;
    return static_cast<int>(kLevels[rank].first);
}

/// The task of a gift of a level; none when the level has no gift of that kind.
const Configs::TaskListItem* GiftTask(int level, int kind) {
    const auto* row = Configs::BigShot().FindIf([&](const auto& shot) { return shot.LevelID == level; });
    if (!row) return nullptr;
    for (const int id : row->PrivilegedID) {
        const auto* privilege = Configs::BigShotPrivileged().Find(id);
        if (privilege && privilege->PrivilegedType == kind) return Configs::TaskList().Find(privilege->TaskID);
    }
    return nullptr;
}

void AddGift(Player& player, int level, int kind, google::protobuf::RepeatedPtrField<md::TaskData>& list) {
    if (const auto* task = GiftTask(level, kind)) *list.Add() = TaskOf(player, *task);
}

void GetUserData(Player& player, const md::GetQqGameUserData&, md::GetQqGameUserDataRsp& response) {
    const int level = LevelInEffect(player);
    response.set_level(level);
    response.set_reallevel(static_cast<int>(kLevels[RankOfScore(Score(player))].first));
    response.set_score(Score(player));
    response.set_isusingcard(IsUsingCard(player));
    response.set_cardexpirets(CardExpiry(player));
    AddGift(player, level, kWeeklyGift, *response.mutable_weekgifttasklist());
    AddGift(player, level, kOnceGift, *response.mutable_oncetasklist());
}

/// A level's gift is claimed only while that level is in effect.
void CheckClaim(Player& player, const TaskBeingClaimed& claim) {
    for (const auto& privilege : Configs::BigShotPrivileged()) {
        if (privilege.TaskID != claim.row.Id) continue;
        const int level = LevelInEffect(player);
        Require(GiftTask(level, privilege.PrivilegedType) == &claim.row, "当前等级无法领取该礼包");
        return;
    }
}

std::optional<activities::Window> PagesWindow(Player& player) {
    const int64_t firstDay = Clock::DayOf(player.Role().createtime());
    return activities::Window{Clock::StartOfDay(firstDay), Clock::StartOfDay(firstDay + kPagesDays)};
}

}  // namespace

WK_STANDIN_FEATURE(GameHall) {
    activities::SetWindowRule(Configs::SYSTEM_FUNCTION_HALLPRIVILEGES, PagesWindow);
    routes.Handle<md::CMD_GET_QQ_GAME_USER_DATA>(GetUserData);
    routes.On<TaskBeingClaimed>(CheckClaim);
}

}  // namespace wk::standin
