#include <gmock/gmock.h>

#include "config/enums/interstitial_pop_behavior.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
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

}  // namespace
}  // namespace wk::standin
