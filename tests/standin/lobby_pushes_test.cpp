#include <gmock/gmock.h>

#include "config/enums/interstitial_pop_behavior.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {

// While set, the first week's two pop-ups are changed: one is given a parameter, the other held back.
static bool changesPushes = false;

WK_STANDIN_FEATURE(PushParameters) {
    routes.On<LobbyPushWanted>([](Player&, const LobbyPushWanted& wanted) {
        if (!changesPushes) return;
        if (wanted.push->id() == Configs::INTERSTITIAL_POP_BEHAVIOR_SEVENSIGNIN) wanted.push->set_intparam(3);
        if (wanted.push->id() == Configs::INTERSTITIAL_POP_BEHAVIOR_SEVENCHALLENGE) *wanted.withheld = true;
    });
}

namespace {

TEST_F(StandinTest, AFeatureGivesItsPushItsParametersOrHoldsItBack) {
    changesPushes = true;
    md::GetLobbyPushData request;
    request.set_reqtype(md::PUSH_REQ_LOGIN);
    const auto reply = Call<md::CMD_GET_LOBBY_PUSH_DATA>(request);
    const auto find = [&reply](int id) {
        const auto found = std::ranges::find(reply.pushlist(), id, &md::PushData::id);
        return found == reply.pushlist().end() ? nullptr : &*found;
    };
    ASSERT_NE(find(Configs::INTERSTITIAL_POP_BEHAVIOR_SEVENSIGNIN), nullptr);
    EXPECT_EQ(find(Configs::INTERSTITIAL_POP_BEHAVIOR_SEVENSIGNIN)->intparam(), 3);
    EXPECT_EQ(find(Configs::INTERSTITIAL_POP_BEHAVIOR_SEVENCHALLENGE), nullptr);
}

TEST_F(StandinTest, ARequestGetsAtMostTwoPushesTheLeastOfferedFirstUntilEachHasBeenShown) {
    const auto pushed = [this] {
        md::GetLobbyPushData request;
        request.set_reqtype(md::PUSH_REQ_LOGIN);
        const auto reply = Call<md::CMD_GET_LOBBY_PUSH_DATA>(request);
        std::vector<int> ids;
        for (const md::PushData& push : reply.pushlist()) ids.push_back(push.id());
        return ids;
    };
    const std::vector<int> first = pushed(), second = pushed();
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 2u);
    EXPECT_THAT(second, testing::Each(testing::Not(testing::AnyOfArray(first))));

    // The first two are shown; those not shown keep coming, the shown ones not again today.
    md::AddLobbyPushCount shown;
    for (const int id : first) shown.add_popidlist(id);
    Call<md::CMD_ADD_LOBBY_PUSH_COUNT>(shown);
    std::vector<int> later;
    for (int request = 0; request < 4; ++request) std::ranges::copy(pushed(), std::back_inserter(later));
    EXPECT_THAT(later, testing::Each(testing::Not(testing::AnyOfArray(first))));
    EXPECT_THAT(later, testing::IsSupersetOf(second));
}

}  // namespace
}  // namespace wk::standin
