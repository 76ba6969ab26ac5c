#include <gmock/gmock.h>

#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/system_function.h"
#include "engine/base/scope_exit.h"
#include "proto/commerce/ctl_limit_gift_pack.pb.h"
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
    const ScopeExit restore([] { changesPushes = false; });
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

// The offers on the way back from a battle: one a return, in their order, each until it has been shown, and none
// before it has something to offer.
TEST_F(StandinTest, AReturnFromBattleGetsOneOfferAndTheOthersComeOnLaterReturns) {
    using enum Configs::InterstitialPopBehaviorEnum;
    const auto returns = [this](int count) {
        std::vector<std::vector<int>> offers;
        for (int i = 0; i < count; ++i) {
            md::GetLobbyPushData request;
            request.set_reqtype(md::PUSH_REQ_BATTLE_FINISH);
            const auto reply = Call<md::CMD_GET_LOBBY_PUSH_DATA>(request);
            md::AddLobbyPushCount shown;
            for (const md::PushData& push : reply.pushlist()) shown.add_popidlist(push.id());
            if (shown.popidlist_size() > 0) Call<md::CMD_ADD_LOBBY_PUSH_COUNT>(shown);
            offers.emplace_back(shown.popidlist().begin(), shown.popidlist().end());
        }
        return offers;
    };
    // A new player's only offer is the endless gift's free tier: the level-pass gift opens at level 3.
    EXPECT_THAT(returns(2),
                testing::ElementsAre(testing::ElementsAre(INTERSTITIAL_POP_BEHAVIOR_ENDLESSGIFT), testing::IsEmpty()));

    server.EditPlayer([](Player& player) { player.Role().set_battlelevel(3); });
    EXPECT_THAT(returns(3),
                testing::ElementsAre(testing::ElementsAre(INTERSTITIAL_POP_BEHAVIOR_PASSGIFT),
                                     testing::ElementsAre(INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG2),
                                     testing::IsEmpty()));
}

// A growth pack that a pop-up offered while something else held the lobby's pop-ups up is offered again, until the
// player has seen it.
TEST_F(StandinTest, AnUnlockedPackIsOfferedAgainUntilItsPopUpHasBeenShown) {
    constexpr int kFirstGrowthPack = 20101;
    server.EditPlayer([](Player& player) { player.Role().set_battlelevel(3); });
    md::GetLimitGiftPack list;
    list.set_functionid(Configs::SYSTEM_FUNCTION_RESOUSEGIFT);
    Call<md::CMD_GET_LIMIT_GIFT_PACK>(list);
    const auto offers = [this](int returns, bool shown) {
        std::vector<int> packs;
        for (int i = 0; i < returns; ++i) {
            md::GetLobbyPushData request;
            request.set_reqtype(md::PUSH_REQ_BATTLE_FINISH);
            const auto reply = Call<md::CMD_GET_LOBBY_PUSH_DATA>(request);
            for (const md::PushData& push : reply.pushlist()) {
                if (push.id() != Configs::INTERSTITIAL_POP_BEHAVIOR_NEWSYSTEMOPENGIFT) continue;
                packs.push_back(push.intparam());
                if (!shown) continue;
                md::AddLobbyPushCount count;
                count.add_popidlist(push.id());
                *count.mutable_pushdata() = push;
                Call<md::CMD_ADD_LOBBY_PUSH_COUNT>(count);
            }
        }
        return packs;
    };
    EXPECT_THAT(offers(6, false), testing::ElementsAre(kFirstGrowthPack, kFirstGrowthPack));
    // Seen once, it is offered no more.
    EXPECT_THAT(offers(12, true), testing::ElementsAre(kFirstGrowthPack));
}

}  // namespace
}  // namespace wk::standin
