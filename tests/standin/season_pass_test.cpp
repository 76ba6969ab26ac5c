#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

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

/// The machine's time zone, for one scope.
class MachineZone {
public:
    explicit MachineZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        Set(zone);
    }
    ~MachineZone() {
        if (old_) {
            Set(old_->c_str());
        } else {
            unsetenv("TZ");
            tzset();
        }
    }

private:
    static void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    std::optional<std::string> old_;
};

TEST_F(StandinTest, TheSeasonEndsAtTheTurnOfTheMonthInTheGamesZoneWhereverTheServerRuns) {
    // The clock stands at noon on 1 January in the game's zone, UTC+8, whose month ends at 16:00 UTC on 31 January.
    constexpr int64_t kFebruaryInTheGamesZone = 1'738'339'200;
    md::GetLobbyPushData login;
    login.set_reqtype(md::PUSH_REQ_LOGIN);
    // Zones in POSIX form, which need no zone files: ten hours behind UTC, and eleven ahead.
    for (const char* zone : {"UTC", "BEHIND+10", "AHEAD-11"}) {
        SCOPED_TRACE(zone);
        const MachineZone machine(zone);
        EXPECT_EQ(Call<md::CMD_GET_USER_SEASON_BATTLE_PASS_DATA>().endtime(), kFebruaryInTheGamesZone);
        EXPECT_EQ(SeasonEndPush(Call<md::CMD_GET_LOBBY_PUSH_DATA>(login)), nullptr) << "the month has just begun";
    }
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
