/*
 * Plays fishing through requests and compares the replies with the config tables and the player's
 * item counts. Cast and Finish work as a pair: the cast takes the lures and names the fish, the
 * finish closes it, pays, and reports the running score. That score only comes from casts, and it
 * decides which maps and exchange goods are open. One test skips the requests and calls the
 * landing rule directly on the player. client.status belongs to the latest call, so read it before
 * the next one.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/tables/fishing_config.h"
#include "config/tables/fishing_rod.h"
#include "config/tables/fishing_scenes.h"
#include "config/tables/shop_config.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "standin/features/fishing.h"
#include "standin/refusal.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kLure = ToInt(EItemType::FishingLure), kScoreCoin = ToInt(EItemType::FishingScore);
constexpr int kDefaultRod = 11101001, kCarbonRod = 11101002;
constexpr int kSecondMap = 2;

class FishingStandinTest : public StandinTest {
protected:
    void Grant(int item, int count) {
        server.EditPlayer([&](Player& player) { player.Grant(item, count); });
    }
    // The defaults are a cast that a new player may make: quality 3 is accepted where 4 is
    // refused, and map 1 is open at score 0. Whether the cast was refused shows in client.status,
    // not in the return value.
    md::StartFishRsp Cast(int count, int quality = 3, int map = 1) {
        md::StartFish request;
        request.set_quality(quality);
        request.set_count(count);
        request.set_mapid(map);
        return Call<md::CMD_START_FISH>(request);
    }
    // A result of 1 lands the open cast and 0 loses it.
    md::FinishFishRsp Finish(int result) {
        md::FinishFish request;
        request.set_result(result);
        return Call<md::CMD_FINISH_FISH>(request);
    }
    static int SecondMapScore() { return Configs::FishingScenes().At(kSecondMap).UnlockConsumption[0][1]; }
};

TEST_F(FishingStandinTest, ACastTakesItsLuresAndHooksFishOfTheMap) {
    Grant(kLure, 5);
    const auto cast = Cast(3);
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(Count(kLure), 2);
    ASSERT_EQ(cast.fishidlist_size(), 3);
    // Only membership is checked, so one fish may be hooked more than once in a cast.
    for (const int fish : cast.fishidlist())
        EXPECT_THAT(Configs::FishingScenes().At(1).IndexesFishID, testing::Contains(fish));

    // Refused: more lures than held, a quality off the bar, a map the score has not opened.
    Cast(3);
    EXPECT_NE(client.status, 0);
    Cast(1, 4);
    EXPECT_NE(client.status, 0);
    Cast(1, 3, kSecondMap);
    EXPECT_NE(client.status, 0);
    // The first cast left 5 - 3 = 2 lures, and none of the three refused casts may take one.
    EXPECT_EQ(Count(kLure), 2);
}

TEST_F(FishingStandinTest, ALandedCastPaysAndScoresWhileALostOnePaysItsConsolation) {
    Grant(kLure, 4);
    const auto cast = Cast(2);
    const auto landed = Finish(1);
    ASSERT_EQ(client.status, 0);
    ASSERT_EQ(landed.fishrewarddatalist_size(), 2);
    int expected = 0;
    // The list has one entry for each lure, so a fish caught twice adds its tokens twice. Tokens
    // other than the score coin are left out of the sum, and the 0.1 at either end of the weight
    // range leaves room for rounding.
    for (const auto& fish : landed.fishrewarddatalist()) {
        const auto& row = Configs::FishingConfig().At(fish.fishid());
        EXPECT_GE(fish.weight(), row.BasicWeight * row.WeightCoefficient[0] - 0.1f);
        EXPECT_LE(fish.weight(), row.BasicWeight * row.WeightCoefficient[1] + 0.1f);
        for (const auto& token : row.BasicTokens) expected += token[0] == kScoreCoin ? token[1] : 0;
    }
    EXPECT_EQ(landed.score(), expected);
    EXPECT_EQ(Count(kScoreCoin), expected);

    // The second finish of one cast finds nothing open; a lost cast lists no fish.
    EXPECT_EQ(Finish(1).rewardlist_size(), 0);
    Cast(1);
    const auto lost = Finish(0);
    EXPECT_EQ(lost.fishrewarddatalist_size(), 0);
    EXPECT_GT(lost.rewardlist_size(), 0);
    // A lost cast adds to the running score too, so the total ends above what the landed cast
    // alone had earned.
    EXPECT_GT(lost.score(), expected);
    EXPECT_EQ(Call<md::CMD_GET_FISH_DATA>().score(), lost.score());
}

TEST_F(FishingStandinTest, TheScoreOpensTheNextMap) {
    EXPECT_THAT(Call<md::CMD_GET_FISH_DATA>().unlockmapidlist(), testing::ElementsAre(1));
    // The score is what the casts earned, not the coins held; fish until it is reached.
    Grant(kLure, 200);
    int score = 0;
    // The 200 lures pay for 40 casts of five. The bound of 100 ends the loop if the score never
    // gets there, and the assertion after it then reports that.
    for (int i = 0; i < 100 && score < SecondMapScore(); ++i) {
        Cast(5);
        score = Finish(1).score();
    }
    ASSERT_GE(score, SecondMapScore());
    EXPECT_THAT(Call<md::CMD_GET_FISH_DATA>().unlockmapidlist(), testing::Contains(kSecondMap));
    Cast(1, 3, kSecondMap);
    EXPECT_EQ(client.status, 0);
}

TEST_F(FishingStandinTest, TheExchangeOpensItsGoodsAtTheScoreGathered) {
    constexpr int kKeysAtThreeHundred = 2801005;
    const auto& goods = Configs::ShopConfig().At(kKeysAtThreeHundred);
    const int need = goods.BuyConditionParam[0];
    // A price row holds the kind of purchase, the item and the amount, in that order. Ten times
    // the price is in hand before the first try, so that refusal is not for want of means.
    Grant(goods.MultiplePrice[0][1], 10 * goods.MultiplePrice[0][2]);
    EXPECT_NE(Shop(kKeysAtThreeHundred, 1), 0);
    Grant(kLure, 200);
    int score = 0;
    for (int i = 0; i < 100 && score < need; ++i) {
        Cast(5);
        score = Finish(1).score();
    }
    ASSERT_GE(score, need);
    EXPECT_EQ(Shop(kKeysAtThreeHundred, 1), 0);
}

TEST_F(FishingStandinTest, LandingFishOfAMapIsACastLandedAndHoldsToTheMapsRules) {
    const auto& bay = Configs::FishingScenes().At(1).IndexesFishID;
    const std::vector<int> haul(30, bay.back());
    // Calls the landing rule without a request. The refusal is caught inside the edit, so it ends
    // up as a false result instead of an exception that leaves EditPlayer.
    const auto land = [&](int map, const std::vector<int>& fish) {
        bool refused = false;
        server.EditPlayer([&](Player& player) {
            try {
                fishing::Land(player, map, fish);
            } catch (const Refusal&) {
                refused = true;
            }
        });
        return !refused;
    };
    // 30 lures go to the haul and the last one to the second map's fish. The two refusals before
    // the haul must take none, or the counts below would not come out.
    Grant(kLure, 31);
    // The fish does belong to this map, which leaves the unopened map as the reason to refuse.
    EXPECT_FALSE(land(kSecondMap, {Configs::FishingScenes().At(kSecondMap).IndexesFishID[0]}));
    EXPECT_FALSE(land(1, {Configs::FishingScenes().At(3).IndexesFishID.back()}));
    ASSERT_TRUE(land(1, haul));
    EXPECT_EQ(Count(kLure), 1);
    const int score = Count(kScoreCoin);
    EXPECT_EQ(score, 30 * Configs::FishingConfig().At(bay.back()).BasicTokens[0][1]);
    const auto record = Call<md::CMD_GET_FISH_DATA>();
    EXPECT_EQ(record.score(), score);
    // The haul has to earn the second map's score by itself, or the landing there would be
    // refused.
    ASSERT_GE(score, SecondMapScore());
    EXPECT_THAT(record.unlockmapidlist(), testing::Contains(kSecondMap));
    EXPECT_TRUE(land(kSecondMap, {Configs::FishingScenes().At(kSecondMap).IndexesFishID[0]}));
    EXPECT_FALSE(land(kSecondMap, {Configs::FishingScenes().At(kSecondMap).IndexesFishID[0]}));  // no lure left
}

TEST_F(FishingStandinTest, ARodMustBeTheDefaultOrOwned) {
    md::SelectFishRod request;
    request.set_fishrodid(kCarbonRod);
    Call<md::CMD_SELECT_FISH_ROD>(request);
    EXPECT_NE(client.status, 0);
    Grant(kCarbonRod, 1);
    EXPECT_EQ(Call<md::CMD_SELECT_FISH_ROD>(request).fishrodid(), kCarbonRod);
    EXPECT_EQ(Call<md::CMD_GET_FISH_DATA>().currentselectrod(), kCarbonRod);
    request.set_fishrodid(kDefaultRod);
    Call<md::CMD_SELECT_FISH_ROD>(request);
    // The default rod is reported as 0, not by its own id.
    EXPECT_EQ(Call<md::CMD_GET_FISH_DATA>().currentselectrod(), 0);
}

TEST_F(FishingStandinTest, TheBoardOfRankTenRanksAnglersBestFirst) {
    md::GetLeaderBoardData request;
    request.set_lbtype(md::LB_TYPE_RANK_ACTIVITY);
    request.mutable_filterparam()->set_intparam(10);
    request.mutable_paginate()->set_page(1);
    request.mutable_paginate()->set_pagesize(20);
    const auto board = Call<md::CMD_GET_LEADER_BOARD_DATA>(request);
    ASSERT_EQ(client.status, 0);
    // An empty or single-row board would pass the order check below without comparing anything.
    // Equal scores may stand next to each other.
    ASSERT_GE(board.list_size(), 4);
    for (int i = 1; i < board.list_size(); ++i)
        EXPECT_GE(board.list(i - 1).data().score(), board.list(i).data().score());
    // Another activity's rank id lists nobody.
    request.mutable_filterparam()->set_intparam(9999);
    EXPECT_EQ(Call<md::CMD_GET_LEADER_BOARD_DATA>(request).list_size(), 0);
}

}  // namespace
}  // namespace wk::standin
