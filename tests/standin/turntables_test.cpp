/*
 * Drives turntable draws through client calls and checks their prizes, prices, counters,
 * milestones and leaderboards. Some tests add their own rows, weighted so that the results are
 * certain; the others use configured wheels and compare with the tables or with what the server
 * reports. A test usually grants tickets on the server, draws, then reads the state back with a
 * separate data request. client.status describes the last call alone, so it is checked before
 * another request is sent.
 */
#include <gmock/gmock.h>

#include <set>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/turntable.h"
#include "config/tables/turntable_reward_content.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "proto/map.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "tests/standin/standin_fixture.h"
#include "tests/support/table_rows.h"

namespace wk::standin {
namespace {

constexpr int kTicket = 10700001;
constexpr int kStarTicket = 10700002;
constexpr int kLucky = 1012;
constexpr int kStar = 1017;
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kCoin = ToInt(EItemType::Coin);
/// A turntable of its own: a big reward that is never drawn by weight, guaranteed on the fifth draw.
constexpr int kTest = 9901;
constexpr int kBig = 990101, kAlternative = 990102, kSmall = 990103;

// Both big rows have weight 0, which leaves kSmall as the sole outcome until the guarantee falls
// due, so tests can name the exact draws. A single draw costs one ticket, and the milestones pay
// 50 diamonds at 3 draws and 80 at 6.
void AddTestTurntable() {
    AddRows(Configs::Turntable(), {{.TurntableID = kTest,
                                    .FunctionID = Configs::SYSTEM_FUNCTION_LUCKYTURNTABLE2,
                                    .RisingPrice = {{1, kTicket, 1}},
                                    .MultPrice = {{3, kTicket, 0, 3}},
                                    .TotalRewards = {{3, kDiamond, 50}, {6, kDiamond, 80}},
                                    .IsOpen = 1}});
    // kBig is the default grand prize and kAlternative may be chosen in its place; kSmall lacks
    // ChangeGrandPrize, so choosing it is refused.
    AddRows(Configs::TurntableRewardContent(),
            {{.ID = kBig,
              .TurntableID = kTest,
              .RewardID = 10201012,
              .ItemCount = 1,
              .FakeWeight = {{0, 1}},
              .Guaranteed = 5,
              .GrandPrize = 1,
              .DefaultGrandPrize = 1,
              .ChangeGrandPrize = 1},
             {.ID = kAlternative,
              .TurntableID = kTest,
              .RewardID = 10201013,
              .ItemCount = 2,
              .FakeWeight = {{0, 1}},
              .GrandPrize = 1,
              .ChangeGrandPrize = 1},
             {.ID = kSmall, .TurntableID = kTest, .RewardID = kCoin, .ItemCount = 100, .FakeWeight = {{10, 1}}}});
}

class TurntablesTest : public StandinTest {
protected:
    void Grant(int item, int count) {
        server.EditPlayer([&](Player& player) { player.Grant(item, count); });
    }
    // Sends no position; the egg floors need one and build their own request.
    md::TryLuckyRsp Draw(int id, int count) {
        md::TryLucky request;
        request.set_id(id);
        request.set_count(count);
        return Call<md::CMD_TRY_LUCKY>(request);
    }
    md::GetLuckyDataRsp Data(int id) {
        md::GetLuckyData request;
        request.set_id(id);
        return Call<md::CMD_GET_LUCKY_DATA>(request);
    }
};

TEST_F(TurntablesTest, EveryOpenTurntableIsListedWithItsPeriod) {
    const auto list = Call<md::CMD_GET_OPEN_LUCKY_LIST>();
    std::set<int> ids;
    for (const auto& open : list.openlist()) {
        ids.insert(open.id());
        EXPECT_LT(open.starttime(), open.endtime());
        EXPECT_EQ(open.funcid(), Configs::Turntable().At(open.id()).FunctionID);
    }
    // An empty list would pass the loop unchecked, so two known wheels must be in it.
    EXPECT_TRUE(ids.contains(kLucky) && ids.contains(kStar));
}

TEST_F(TurntablesTest, TheGuaranteedRowComesOnItsDrawAndItsCounterStartsAgain) {
    AddTestTurntable();
    Grant(kTicket, 20);
    EXPECT_EQ(MapGet(Data(kTest).guaranteedleftcountmap(), kBig), 5);
    // Each miss lowers the draws left by one: 5 before the first, 1 after the fourth, so the fifth
    // must bring kBig.
    for (int draw = 1; draw <= 4; ++draw) EXPECT_THAT(Draw(kTest, 1).haddrawidlist(), testing::ElementsAre(kSmall));
    EXPECT_EQ(MapGet(Data(kTest).guaranteedleftcountmap(), kBig), 1);
    const auto fifth = Draw(kTest, 1);
    EXPECT_THAT(fifth.haddrawidlist(), testing::ElementsAre(kBig));
    EXPECT_EQ(fifth.rewardlist(0).itemid(), 10201012u);
    EXPECT_EQ(MapGet(fifth.guaranteedleftcountmap(), kBig), 5);
    EXPECT_EQ(Count(kTicket), 15);

    // A chosen alternative takes the guaranteed place, and what it grants.
    md::LuckySelectBigReward choice;
    choice.set_id(kTest);
    choice.set_rewardid(kSmall);
    Call<md::CMD_LUCKY_SELECT_BIG_REWARD>(choice);
    EXPECT_NE(client.status, 0);
    choice.set_rewardid(kAlternative);
    EXPECT_EQ(Call<md::CMD_LUCKY_SELECT_BIG_REWARD>(choice).rewardid(), kAlternative);
    EXPECT_EQ(Data(kTest).selectbigpricerewardid(), kAlternative);
    // These three draws bring the restarted count from 5 down to 2. In the next three, the second
    // is the fifth since the last big reward, so kAlternative lands in the middle, at index 1.
    Draw(kTest, 3);
    const auto multi = Draw(kTest, 3);
    EXPECT_THAT(multi.haddrawidlist(), testing::ElementsAre(kSmall, kAlternative, kSmall));
    EXPECT_EQ(multi.rewardlist(1).itemid(), 10201013u);
}

TEST_F(TurntablesTest, ADrawIsRefusedForAWrongCountOrAMissingTicketAndTakesNothing) {
    AddTestTurntable();
    Grant(kTicket, 2);
    // With two tickets held, 2 is refused because no price is listed for that count, although the
    // tickets would cover two single draws; 3 is a listed count but costs more than is held.
    for (const int count : {2, 0, 3}) {
        Draw(kTest, count);
        EXPECT_NE(client.status, 0) << count;
    }
    EXPECT_EQ(Count(kTicket), 2);
    EXPECT_EQ(Data(kTest).totaldrawcount(), 0);
}

TEST_F(TurntablesTest, RewardsForAccumulatedDrawsAreClaimedOnceEach) {
    AddTestTurntable();
    Grant(kTicket, 10);
    // Leaving progress unset asks for every milestone reached. Before the first draw there is
    // none, so the call is refused.
    md::TakeLuckyExtraReward take;
    take.set_id(kTest);
    Call<md::CMD_TAKE_LUCKY_EXTRA_REWARD>(take);
    EXPECT_NE(client.status, 0);

    Draw(kTest, 3);
    Draw(kTest, 3);
    const auto statuses = Data(kTest).extrarewardstatusmap();
    EXPECT_EQ(MapGet(statuses, 3), md::REWARD_STATUS_UNCLAIMED);
    EXPECT_EQ(MapGet(statuses, 6), md::REWARD_STATUS_UNCLAIMED);
    const int diamonds = Count(kDiamond);
    const auto taken = Call<md::CMD_TAKE_LUCKY_EXTRA_REWARD>(take);
    EXPECT_EQ(taken.rewardlist_size(), 2);
    // Six draws reach both milestones, so one claim pays 50 + 80 = 130.
    EXPECT_EQ(Count(kDiamond), diamonds + 130);
    EXPECT_EQ(MapGet(taken.extrarewardstatusmap(), 6), md::REWARD_STATUS_RECEIVED);
    Call<md::CMD_TAKE_LUCKY_EXTRA_REWARD>(take);
    EXPECT_NE(client.status, 0);
}

TEST_F(TurntablesTest, ARewardNamedByItsProgressIsClaimedAlone) {
    AddTestTurntable();
    Grant(kTicket, 10);
    Draw(kTest, 3);
    Draw(kTest, 3);
    md::TakeLuckyExtraReward take;
    take.set_id(kTest);
    // Six draws have passed 4, but no milestone stands there: progress has to match a configured
    // one exactly. A negative value must not pass as a claim for everything.
    for (const int unknown : {4, -1}) {
        take.set_progress(unknown);
        Call<md::CMD_TAKE_LUCKY_EXTRA_REWARD>(take);
        EXPECT_NE(client.status, 0) << unknown;
    }
    const int diamonds = Count(kDiamond);
    take.set_progress(6);
    const auto taken = Call<md::CMD_TAKE_LUCKY_EXTRA_REWARD>(take);
    EXPECT_EQ(Count(kDiamond), diamonds + 80);
    // Taking the milestone at 6 leaves the one at 3 open, so claims need not be made in order.
    EXPECT_EQ(MapGet(taken.extrarewardstatusmap(), 3), md::REWARD_STATUS_UNCLAIMED);
    EXPECT_EQ(MapGet(taken.extrarewardstatusmap(), 6), md::REWARD_STATUS_RECEIVED);
    Call<md::CMD_TAKE_LUCKY_EXTRA_REWARD>(take);
    EXPECT_NE(client.status, 0) << "claimed once";
}

TEST_F(TurntablesTest, TheStarWheelLosesEachPrizeAndIsDoneAfterEightDrawsAtRisingPrices) {
    const auto& prices = Configs::Turntable().At(kStar).RisingPrice;
    int due = 0;
    // Grants exactly the sum of the listed prices, so a draw charged above its price would leave
    // too little for a later one.
    for (const auto& price : prices) due += price[2];
    Grant(kStarTicket, due);
    std::set<int> drawn;
    for (int draw = 0; draw < 8; ++draw) {
        const int before = Count(kStarTicket);
        const auto reply = Draw(kStar, 1);
        ASSERT_EQ(client.status, 0) << draw;
        drawn.insert(reply.haddrawid());
        // The price row follows the draws already made: the first pays prices[0] and the eighth
        // prices[7].
        EXPECT_EQ(before - Count(kStarTicket), prices[draw][2]) << draw;
    }
    EXPECT_EQ(drawn.size(), 8u);
    EXPECT_EQ(Data(kStar).eliminatehaddrawid_size(), 8);
    // Tops up the tickets so that the ninth draw is not refused merely for an empty balance.
    Grant(kStarTicket, 10);
    Draw(kStar, 1);
    EXPECT_NE(client.status, 0);
}

TEST_F(TurntablesTest, ARingWheelMovesInwardOnEachRingsBigRewardAndCountsRounds) {
    constexpr int kRingsId = 9902;
    AddRows(Configs::Turntable(), {{.TurntableID = kRingsId,
                                    .FunctionID = Configs::SYSTEM_FUNCTION_ADVANCEDRAFFLE,
                                    .Type = 2,
                                    .RisingPrice = {{1, kTicket, 1}},
                                    .MultPrice = {{5, kTicket, 0, 5}},
                                    .TotalRewards = {{1, kDiamond, 30}},
                                    .IsOpen = 1}});
    // Each ring's big reward always comes: one draw a ring, and the fourth ends the round.
    std::vector<Configs::TurntableRewardContentItem> rows;
    for (int ring = 1; ring <= 4; ++ring) {
        rows.push_back({.ID = 990200 + ring,
                        .TurntableID = kRingsId,
                        .MultiWheel = ring,
                        .RewardID = kCoin,
                        .ItemCount = ring,
                        .FakeWeight = {{100, ring}},
                        .GrandPrize = 1});
        // Weight 0 keeps this ordinary row from being drawn, so the ring's big reward is certain.
        rows.push_back({.ID = 990210 + ring,
                        .TurntableID = kRingsId,
                        .MultiWheel = ring,
                        .RewardID = kCoin,
                        .ItemCount = 1,
                        .FakeWeight = {{0, ring}}});
    }
    for (const auto& row : rows) AddRows(Configs::TurntableRewardContent(), {row});
    Grant(kTicket, 5);
    const auto draw = Draw(kRingsId, 5);
    ASSERT_EQ(draw.sequencebigrewarddrawdatalist_size(), 5);
    // The fourth ring leads back to the first, so the fifth draw already belongs to the second
    // round. It wins ring 1 there, which leaves the wheel on ring 2 with one round finished.
    const int expectedRings[] = {1, 2, 3, 4, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(draw.sequencebigrewarddrawdatalist(i).round(), expectedRings[i]) << i;
    const auto data = Data(kRingsId);
    EXPECT_EQ(data.sequencebigrewardcurrentround(), 2);
    EXPECT_EQ(data.sequencebigrewardhaddrawround(), 1);
    EXPECT_EQ(MapGet(data.extrarewardstatusmap(), 1), md::REWARD_STATUS_UNCLAIMED);
}

constexpr int kEggs = 1033;
constexpr int kHammer = ToInt(EItemType::Hammer);

TEST_F(TurntablesTest, EachEggSmashedOpensItsPositionAndTheFloorsGrandPrizeLeadsToTheNextFloor) {
    Grant(kHammer, 10);
    const auto first = Data(kEggs);
    EXPECT_EQ(first.sequencebigrewardcurrentround(), 1);
    EXPECT_EQ(first.currentlayermaxshowrewardcount(), 4);
    EXPECT_TRUE(first.currentroundrewardposdatamap().empty());

    const auto smash = [&](int pos, int count = 1) {
        md::TryLucky request;
        request.set_id(kEggs);
        request.set_count(count);
        request.set_selectpos(pos);
        return Call<md::CMD_TRY_LUCKY>(request);
    };
    // Positions off the floor, and more than one egg at a time, are refused and cost nothing.
    for (const auto& [pos, count] : {std::pair{0, 1}, {5, 1}, {1, 2}}) {
        smash(pos, count);
        EXPECT_NE(client.status, 0) << pos << " " << count;
    }
    EXPECT_EQ(Count(kHammer), 10);

    std::set<int> drawn;
    int pos = 1;
    // Which egg hides the grand prize is not known, so the positions are tried in turn. Breaking
    // out leaves pos equal to the eggs smashed: if the prize is under the third, pos is 3 and 7 of
    // the 10 hammers remain. Without a grand prize pos would end at 5 and fail the assertion after
    // the loop.
    for (; pos <= 4; ++pos) {
        const auto reply = smash(pos);
        ASSERT_EQ(client.status, 0);
        const int id = reply.haddrawidlist(0);
        EXPECT_TRUE(drawn.insert(id).second) << "a floor's prize comes once";
        // Read from the smash's own reply, because a later data request after the grand prize
        // shows the next floor's empty map.
        const auto& egg = MapGet(reply.currentroundrewardposdatamap(), pos);
        EXPECT_EQ(egg.rewardid(), id);
        EXPECT_TRUE(egg.isopen());
        if (Configs::TurntableRewardContent().At(id).GrandPrize == 1) break;
        // This refused repeat must cost nothing, or the hammers left would be fewer than 10 - pos.
        smash(pos);
        EXPECT_NE(client.status, 0) << "an opened egg is smashed once";
    }
    ASSERT_LE(pos, 4) << "the floor's grand prize is among its four eggs";
    EXPECT_EQ(Count(kHammer), 10 - pos);

    const auto second = Data(kEggs);
    EXPECT_EQ(second.sequencebigrewardcurrentround(), 2);
    EXPECT_EQ(second.currentlayermaxshowrewardcount(), 9);
    EXPECT_TRUE(second.currentroundrewardposdatamap().empty());
    // Milestones here count finished floors, not smashes: one floor opens the first, and the
    // second stays disabled even when several eggs were needed.
    EXPECT_EQ(second.sequencebigrewardhaddrawround(), 1);
    EXPECT_EQ(MapGet(second.extrarewardstatusmap(), 1), md::REWARD_STATUS_UNCLAIMED);
    EXPECT_EQ(MapGet(second.extrarewardstatusmap(), 2), md::REWARD_STATUS_DISABLE);
}

constexpr int kFireworks = 1037;
constexpr int kTube = 10600008;
constexpr int kFireworksToday = 3705, kFireworksTotal = 3706, kEggsBoard = 3302;

TEST_F(TurntablesTest, TheLotteryBoardsRankTodaysAndThePeriodsPointsAndTheEggsSmashed) {
    // The player's own score on an activity board, 0 when off it.
    const auto OwnScore = [this](int rankId, md::LB_TIME_RANGE range) -> int64_t {
        md::GetLeaderBoardData request;
        request.set_lbtype(md::LB_TYPE_RANK_ACTIVITY);
        request.mutable_filterparam()->set_intparam(rankId);
        request.mutable_filterparam()->set_lbtyperange(range);
        request.mutable_paginate()->set_page(1);
        request.mutable_paginate()->set_pagesize(20);
        const auto board = Call<md::CMD_GET_LEADER_BOARD_DATA>(request);
        // The seeded players must be there even before the player scores, so a 0 returned comes
        // with a filled board and not with an empty answer.
        EXPECT_GE(board.list_size(), 3) << "seeded players stand on board " << rankId;
        return board.has_myleaderboard() ? board.myleaderboard().data().score() : 0;
    };
    EXPECT_EQ(OwnScore(kFireworksToday, md::LB_TIME_RANGE_EVERYDAY), 0) << "off the boards before a draw";
    Grant(kTube, 10);
    Draw(kFireworks, 10);
    ASSERT_EQ(client.status, 0);
    // The test does not fix how many points ten draws bring, so the turntable's own totals serve
    // as the expected scores.
    const auto data = Data(kFireworks);
    ASSERT_GT(data.totalscore(), 0);
    EXPECT_EQ(OwnScore(kFireworksToday, md::LB_TIME_RANGE_EVERYDAY), data.todayscore());
    EXPECT_EQ(OwnScore(kFireworksTotal, md::LB_TIME_RANGE_DURATION_TIME), data.totalscore());

    Grant(kHammer, 2);
    // If position 1 hides the grand prize, position 2 is an unopened egg on the next floor. Both
    // smashes are therefore accepted either way, and the board counts 2.
    for (const int pos : {1, 2}) {
        md::TryLucky request;
        request.set_id(kEggs);
        request.set_count(1);
        request.set_selectpos(pos);
        Call<md::CMD_TRY_LUCKY>(request);
        ASSERT_EQ(client.status, 0);
    }
    EXPECT_EQ(OwnScore(kEggsBoard, md::LB_TIME_RANGE_UNKNOWN), 2);
}

}  // namespace
}  // namespace wk::standin
