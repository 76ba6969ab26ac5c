/*
 * Exercises the backpack mode from the opening of the mode to the payment of a level. A battle is
 * started, its waves and added squares are reported while it runs, and a result ends it. The
 * server keeps the progress of the run, the stage and the bag of the battle, and the rewards for
 * goods met for the first time. Refused reports are followed by valid ones, which shows that a
 * refusal leaves the battle as it was.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/backpack_mode.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/features/campaign.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kBackpackFunction = Configs::SYSTEM_FUNCTION_BACKPACKSYNTHESIS;
constexpr int kDiamond = ToInt(EItemType::Diamond);
/// The mode opens once five campaign levels are passed.
constexpr int kLevelsToOpen = 5;
// Reported by each result that carries a proper report, for a loss as well as a win.
constexpr int kLastStage = 8;

/// Goods-level ids: goods × 100 + level. The goods' shapes cover 1, 2 and 4 cells; the pieces 1, 2 and 3.
constexpr int kFrostCone = 10201;
constexpr int kNapalm = 10101;
constexpr int kBlock = 10801;
constexpr int kOnePiece = 30101;
constexpr int kTwoPiece = 30201;
constexpr int kThreePiece = 30301;
/// Goods 101 to 110, 201 and 202 pay 20 diamonds each when first met.
constexpr int kHandbookDiamonds = 20;

class BagBattleTest : public StandinTest {
protected:
    // Records the campaign levels straight in the player's data, so no campaign battle has to be
    // played.
    void OpenTheMode() {
        server.EditPlayer([](Player& player) {
            for (int level = 1; level <= kLevelsToOpen; ++level) RecordLevel(player, level, {3});
        });
    }

    /// These give the status.
    int Start(int level) {
        md::ChallengeInstance request;
        request.set_id(kBackpackFunction);
        request.set_gametype(md::InstanceTypeBackpack);
        request.set_level(level);
        Call<md::CMD_CHALLENGE_INSTANCE>(request);
        return client.status;
    }
    // Without items the report names an empty bag, as the one for stage 1 must.
    int Wave(int wave, const std::map<int, int>& items = {}) {
        md::UpdateBackpackWave request;
        request.mutable_updatebackpackdata()->set_wave(wave);
        for (const auto& [id, count] : items)
            MapPut(request.mutable_updatebackpackdata()->mutable_itemmap(), id, count);
        Call<md::CMD_UPDATE_BACKPACK_WAVE>(request);
        return client.status;
    }
    int Square(int piece) {
        md::AddBackpackSquare request;
        request.set_itemid(piece);
        Call<md::CMD_ADD_BACKPACK_SQUARE>(request);
        return client.status;
    }

    /// Reports the last stage reached, or these bytes in place of the report.
    md::UpdateInstanceResultRsp End(int level, bool won = true, std::optional<std::string> resultData = {}) {
        md::UpdateInstanceResult request;
        request.set_id(kBackpackFunction);
        request.set_gametype(md::InstanceTypeBackpack);
        request.set_level(level);
        request.set_battleoutcome(won ? md::BATTLE_OUTCOME_VICTORY : md::BATTLE_OUTCOME_DEFEAT);
        md::ResultDataBackpack data;
        data.set_wave(kLastStage);
        // Only the report bytes are exchanged. The level, the mode and the claimed outcome stay
        // those of an ordinary result.
        request.set_resultdata(resultData.value_or(data.SerializeAsString()));
        return Call<md::CMD_UPDATE_INSTANCE_RESULT>(request);
    }

    md::GameDataBackpack Record() {
        md::GetInstanceData request;
        request.set_id(kBackpackFunction);
        request.set_gametype(md::InstanceTypeBackpack);
        md::GameDataBackpack record;
        record.ParseFromString(Call<md::CMD_GET_INSTANCE_DATA>(request).gamedata());
        return record;
    }

    // Keeps the order of the reply, which the tests compare with the order in the configuration.
    static std::vector<std::pair<int, int>> PairsOf(const md::UpdateInstanceResultRsp& response) {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& reward : response.rewardlist()) pairs.emplace_back(reward.itemid(), reward.quantity());
        return pairs;
    }
};

TEST_F(BagBattleTest, ALevelPaysOnlyForABattleStartedAndOnlyItsFirstWinOfARun) {
    EXPECT_NE(Start(1), 0) << "the mode is not open yet";
    OpenTheMode();
    const auto victory = Pairs(Configs::BackpackMode().At(1).VictoryReward);
    // Counted before the first win, so that the check after the repeats covers the payments of the
    // whole run.
    const int diamonds = Count(kDiamond);

    End(1);
    EXPECT_NE(client.status, 0) << "no battle was started";
    ASSERT_EQ(Start(1), 0);
    EXPECT_THAT(PairsOf(End(1)), testing::ElementsAreArray(victory));
    End(1);
    EXPECT_NE(client.status, 0) << "a result is paid once";
    // A won level may be started and won again in the same run. Each repeat is accepted and pays
    // an empty list.
    for (int again = 0; again < 3; ++again) {
        ASSERT_EQ(Start(1), 0);
        const auto repeat = End(1);
        EXPECT_EQ(client.status, 0);
        EXPECT_EQ(repeat.rewardlist_size(), 0) << "a level already won this run pays nothing more";
    }
    const auto paid = std::ranges::find(victory, kDiamond, &std::pair<int, int>::first);
    ASSERT_NE(paid, victory.end());
    // One win and three repeats together add the diamonds of a single victory.
    EXPECT_EQ(Count(kDiamond), diamonds + paid->second);
    // Only level 1 is won, so level 2 is the furthest that may start.
    EXPECT_NE(Start(3), 0) << "a level past the next one";

    // The mode's rules start the progress again with each run, and its levels pay again.
    server.GetClock().Advance(Record().endtime() - server.GetClock().Now() + 1);
    // The clock stands one second past the end that the record gave, and reading the record now
    // shows the new run.
    EXPECT_EQ(Record().level(), 0);
    ASSERT_EQ(Start(1), 0);
    EXPECT_THAT(PairsOf(End(1)), testing::ElementsAreArray(victory));
}

TEST_F(BagBattleTest, AResultWhoseReportDoesNotDecodeIsRefusedAndTheBattleCanStillEnd) {
    OpenTheMode();
    ASSERT_EQ(Start(1), 0);
    EXPECT_EQ(End(1, true, "\x0a\x05").rewardlist_size(), 0);
    EXPECT_NE(client.status, 0);
    EXPECT_EQ(Record().highlevel(), 0) << "nothing of it counts";
    // No new start comes before this result, so it is the refused battle that ends here and pays
    // in full.
    EXPECT_THAT(PairsOf(End(1)), testing::ElementsAreArray(Pairs(Configs::BackpackMode().At(1).VictoryReward)));
}

// The wave report that opens stage n names what the bag held in stage n - 1.
TEST_F(BagBattleTest, AWaveReportNamesOnlyGoodsItsStagesOfferedWithinTheBagsSquares) {
    OpenTheMode();
    ASSERT_EQ(Start(1), 0);
    ASSERT_EQ(Wave(1), 0);
    std::map<int, int> everyGoods;
    // Goods 101 becomes id 10101, its first level.
    for (const int goods : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 201, 202, 301, 302, 303})
        everyGoods[goods * 100 + 1] = 1;
    // The key describes the case and is printed when it fails; the value holds the stage and the
    // items. The map is sorted by key, so the cases run in alphabetical order, and each must leave
    // stage 1 open for the next.
    const std::map<std::string, std::pair<int, std::map<int, int>>> refused = {
        {"items before any stage was played", {1, {{kFrostCone, 1}}}},
        {"a stage skipped", {3, {}}},
        {"one of every goods", {2, everyGoods}},
        {"a bag piece as an item", {2, {{kOnePiece, 1}}}},
        {"an unknown goods", {2, {{99'901, 1}}}},
        {"no copies", {2, {{kFrostCone, 0}}}},
        {"fewer than none", {2, {{kFrostCone, -1}}}},
        {"more copies than squares", {2, {{kFrostCone, INT_MAX}}}},
        {"ten cells in a bag of nine", {2, {{kBlock, 2}, {kNapalm, 1}}}},
    };
    for (const auto& [name, report] : refused) EXPECT_NE(Wave(report.first, report.second), 0) << name;
    // Goods named in a refused report must not count as met.
    EXPECT_EQ(Call<md::CMD_GET_ITEM_REWARD_DATA>().itemrewarddatamap_size(), 0);

    const int diamonds = Count(kDiamond);
    // Two blocks of 4 cells and a frost cone of 1 make 9, the size of the starting bag.
    ASSERT_EQ(Wave(2, {{kBlock, 2}, {kFrostCone, 1}}), 0) << "nine cells";
    ASSERT_EQ(Wave(2, {{kBlock, 2}, {kFrostCone, 1}}), 0) << "a report may come again";
    // Two different goods were met. Neither the second block nor the repeated report adds an
    // entry.
    EXPECT_EQ(Call<md::CMD_GET_ITEM_REWARD_DATA>().itemrewarddatamap_size(), 2);
    ASSERT_EQ(Square(kTwoPiece), 0);
    // The two-cell piece takes the bag from 9 squares to 11, and 8 + 2 + 1 cells fill it.
    ASSERT_EQ(Wave(3, {{kBlock, 2}, {kNapalm, 1}, {kFrostCone, 1}}), 0) << "eleven cells once the bag has grown";
    md::TakeItemReward all;
    // Item 0 asks for the waiting rewards of all goods at once.
    all.set_itemid(0);
    EXPECT_GT(Call<md::CMD_TAKE_ITEM_REWARD>(all).rewardlist_size(), 0);
    // Block, frost cone and napalm were met, which makes 3 × 20 = 60 diamonds.
    EXPECT_EQ(Count(kDiamond), diamonds + 3 * kHandbookDiamonds);
}

TEST_F(BagBattleTest, ABattlesPiecesAddNoMoreSquaresThanTheLatticeHolds) {
    OpenTheMode();
    ASSERT_EQ(Start(1), 0);
    EXPECT_NE(Square(kNapalm), 0) << "an item is no piece";
    EXPECT_NE(Square(99'901), 0);
    // 35 cells less the 9 that the bag starts with.
    for (int piece = 0; piece < 12; ++piece) ASSERT_EQ(Square(kTwoPiece), 0);
    // Twelve pieces of two fill 24 of the 26 free squares. Three more do not fit, the next two do,
    // and then not even a single one does.
    EXPECT_NE(Square(kThreePiece), 0);
    EXPECT_EQ(Square(kTwoPiece), 0);
    EXPECT_NE(Square(kOnePiece), 0);

    // The battle is ended by a loss so that another can start on the same level.
    End(1, false);
    ASSERT_EQ(Start(1), 0);
    EXPECT_EQ(Square(kThreePiece), 0) << "a new battle's bag starts again";
}

}  // namespace
}  // namespace wk::standin
