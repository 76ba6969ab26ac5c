#include <gmock/gmock.h>

#include "config/enums/interstitial_pop_behavior.h"
#include "proto/commerce/ctl_activitybattlepass.pb.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/features/battles.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

/// The season's end pop-up in the login pushes, or null.
const md::PushData* SeasonEndPush(const md::GetLobbyPushDataRsp& reply) {
    const auto found =
        std::ranges::find(reply.pushlist(), Configs::INTERSTITIAL_POP_BEHAVIOR_BATTLEPASSENDTIPS, &md::PushData::id);
    return found == reply.pushlist().end() ? nullptr : &*found;
}

TEST_F(StandinTest, TheSeasonEndPopUpComesInTheLastDaysWithTheDaysLeft) {
    md::GetLobbyPushData login;
    login.set_reqtype(md::PUSH_REQ_LOGIN);
    // At noon on the first, the month has most of its days to go.
    EXPECT_EQ(SeasonEndPush(Call<md::CMD_GET_LOBBY_PUSH_DATA>(login)), nullptr);

    // At noon on the 30th a day and a half is left: two days, counted up.
    server.GetClock().Advance(29 * 86400);
    const auto reply = Call<md::CMD_GET_LOBBY_PUSH_DATA>(login);
    ASSERT_NE(SeasonEndPush(reply), nullptr);
    EXPECT_EQ(SeasonEndPush(reply)->intparam(), 2);
}

TEST_F(StandinTest, TheSeasonGathersTheDaysActivityPointsAndNotTheLevelsWon) {
    constexpr int kOneBattleTask = 700020;
    constexpr int kTaskPoints = 20;
    const auto process = [this] {
        const auto season = Call<md::CMD_GET_USER_SEASON_BATTLE_PASS_DATA>();
        return season.battlepassdatamap().empty() ? -1 : season.battlepassdatamap(0).value().process();
    };
    server.EditPlayer([](Player& player) {
        player.Publish(BattleEnded{.mode = static_cast<int>(BattleKind::Normal), .levelId = 1, .won = true});
    });
    EXPECT_EQ(process(), 0);

    // The won level finished a daily task, whose reward is the day's activity points.
    md::GetTaskReward claim;
    claim.set_taskid(kOneBattleTask);
    claim.set_tasksystemtype(md::TASK_SYSTEM_TYPE_DAILY);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    ASSERT_EQ(client.status, 0) << client.refusal;
    EXPECT_EQ(process(), kTaskPoints);
}

}  // namespace
}  // namespace wk::standin
