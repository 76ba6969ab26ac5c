/*
 * Plays the trial modes from their cards in the mode selection window: a gold rush level won and
 * then swept, and the backpack mode with its runs, tasks, shop, ranking and pass. Progress that a
 * test does not play itself is written straight into the server's player, and one test replaces
 * table rows to make the offers predictable. Rewards, prices and level limits are mostly read from
 * the config tables, so the checks follow the tables when these change. Owned gives the server's
 * count.
 */
#include <gmock/gmock.h>

#include "battle/battle_round.h"
#include "battle/round/bag_round.h"
#include "commerce/shop/shop_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/activity.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/battle_pass_level.h"
#include "config/tables/battle_pass_type.h"
#include "config/tables/shop_config.h"
#include "config/tables/task_list.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/backpack/backpack_grid_views.h"
#include "modes/backpack/backpack_manager.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "standin/events.h"
#include "standin/features/backpack.h"
#include "standin/features/battles.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kGoldTicket = ToInt(EItemType::GoldRushTicket);
constexpr int kBagTaskActivity = 1501;
constexpr int kBagShop = ToInt(ShopEnum::ShopType::BackpackShop);
// The BuyCondition value that marks goods locked behind a level of this mode.
constexpr int kBagLevelCondition = 2;

class TrialsJourney : public LobbyTest {
protected:
    int Owned(int item) {
        int count = 0;
        // The callback only reads; the count leaves it through the captured reference.
        Server().EditPlayer([&count, item](standin::Player& player) { count = player.Count(item); });
        return count;
    }
};

TEST_F(TrialsJourney, AGoldRushLevelIsWonFromItsCardAndThenSwept) {
    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    // The gold rush's card stands below the fold.
    driver.Drag("mScrollView", Vec2(0, 700));
    driver.Tap("ItemGoldRush/btnGo");
    driver.WaitFor(WindowModel::GoldRushLevelPreView);
    driver.WaitForText("第1关");
    const int tickets = Owned(kGoldTicket);
    driver.Tap("ChallengeBtn");
    const drive::PlayedBattle battle = drive::PlayBattle(driver);
    // The pass mark, the next level and the sweep all need a victory, so a lost battle ends the
    // test here.
    ASSERT_TRUE(battle.won);
    EXPECT_EQ(Owned(kGoldTicket), tickets - 1);

    // Back in the lobby the level window stands again, on the next level.
    driver.WaitFor(WindowModel::GoldRushLevelPreView);
    driver.WaitForText("第2关");
    EXPECT_TRUE(LobbyGoldRushManager::Instance().CheckIsPass(1));
    driver.Tap("SweepBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The win took one ticket and the sweep another: starting from 5, the count goes to 4 and then
    // 3.
    EXPECT_EQ(Owned(kGoldTicket), tickets - 2);
}

TEST_F(TrialsJourney, ABagRunIsStartedFromItsCardAndItsRecordKeepsTheWavesReached) {
    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemBackpackSyn/btnGo");
    driver.WaitFor(WindowModel::BackpackSynMainView);
    driver.Tap("fireBtn");
    const drive::PlayedBattle battle = drive::PlayBattle(driver);
    driver.WaitFor(WindowModel::BackpackSynMainView);
    // Bound by reference, so the wait below sees the record when it is filled in or replaced. It
    // may still be null at first, hence the test before level().
    const auto& record = BackpackManager::Instance().backpackSynData;
    driver.WaitUntil("the new record",
                     [&record, &battle] { return record && record->level() == (battle.won ? 1 : 0); });
    // The record holds the highest level won and the one to play next: 1 and 2 after a victory, 0
    // and 1 after a defeat.
    EXPECT_EQ(record->curlevel(), battle.won ? 2 : 1);
}

/// Where the first check cell of an item's view stands, and its centre.
std::pair<Vec2, Vec2> GripOf(const BackpackItemLogic& item) {
    const Ref<Node> view = item.View()->GetNode();
    // The grid can hold inactive cells, and the press has to land on an active one.
    for (const auto& cell : view->Get("grid")->Children()) {
        if (cell->ActiveSelf()) return {Vec2(cell->Position()), Vec2(view->Position())};
    }
    // With no active cell the press point is the centre itself, so the offset between the two is
    // zero.
    return {Vec2(view->Position()), Vec2(view->Position())};
}

TEST_F(TrialsJourney, ABagRunRefreshesItsOfferForCoinsAndMergesTwinsInTheBag) {
    // Every offer of this run holds three level-1 barrels, so that twins meet.
    Configs::BackpackModeItem stage = Configs::BackpackMode().At(1);
    // A weight list with a single entry leaves nothing to chance: each offer has three items, all
    // of them goods 105.
    stage.GoodsMaximumWeight = {{3, 100}};
    stage.GoodsWeight = {{105, 100}};
    stage.GridMaximumWeight = {{0, 100}};
    // The row is a changed copy of row 1, so everything not set above stays as configured. It has
    // to be in place before the run starts.
    AddRows(Configs::BackpackMode(), {stage});
    Configs::BackpackGoodsItem barrel = Configs::BackpackGoods().At(105);
    // Set for both kinds of refresh, so the offer paid for with coins holds level-1 barrels as
    // well.
    barrel.AutoRefreshWeight = barrel.ResourcesRefreshWeight = {{1, 100}};
    AddRows(Configs::BackpackGoods(), {barrel});

    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemBackpackSyn/btnGo");
    driver.WaitFor(WindowModel::BackpackSynMainView);
    driver.Tap("fireBtn");
    driver.WaitUntil("the bag", [] { return !drive::FindTargets("BackpackSynPlayMainPanel/startBtn").empty(); });
    // The wave's refresh counts and its first offer come after the server's answer: wait for them, not for a time.
    driver.WaitUntil("the first offer and its refreshes", [] {
        const BackpackPlayMgr& play = BackpackPlayMgr::Instance();
        // The manager may not exist yet, so it is tested before its items are read. A manual
        // refresh must also be available, or the tap on the refresh button below would bring no
        // new offer.
        return play.ItemMgr() && play.ItemMgr()->ItemsInSpawn().size() == 3 &&
               play.GetCanRefreshItemCntInCurWaveByType(BackpackPlayMgr::RefreshType::Manual) > 0;
    });
    BackpackItemMgr& items = *BackpackPlayMgr::Instance().ItemMgr();
    BagRound& round = *BattleRound::bagRound();

    // Taken just before the refresh, whose price of 10 coins is checked as a difference.
    const float purse = round.Coin();
    // By entity id: a new item may take the freed address of the old one.
    const int before = items.ItemsInSpawn().front()->EntityID();
    driver.Tap("BackpackSynPlayMainPanel/refreshBtn");
    EXPECT_EQ(round.Coin(), purse - 10);
    // front() below needs a filled offer.
    ASSERT_EQ(items.ItemsInSpawn().size(), 3u);
    EXPECT_NE(items.ItemsInSpawn().front()->EntityID(), before) << "a new offer";

    // Puts one of the three barrels into the bag; two remain in the offer, and the first of them
    // becomes the twin.
    ASSERT_TRUE(drive::DragAttackItemIntoBag(driver));
    const int placed = BackpackPlayMgr::Instance().ItemCellMgr()->GetAllItemEntityIDsInCell().at(0);
    const BackpackItemLogic& target = *items.GetBackpackItemLogicByID(placed);
    const BackpackItemLogic& twin = *items.ItemsInSpawn().front();
    const auto [press, centre] = GripOf(twin);
    const auto [goal, targetCentre] = GripOf(target);
    // The drag ends at the goal less the grip's offset from the centre, which suits an item whose
    // centre follows the pointer. With press (100,50), centre (110,40) and goal (300,200), the
    // offset is (-10,10), the pointer ends at (310,190) and the drag is (210,140). The gripped
    // cell, at (-10,10) from the pointer, then lies on (300,200).
    driver.DragFrom(press, goal - (press - centre) - press);
    EXPECT_EQ(target.Data()->Level(), 2) << "the twin merged into the placed barrel";

    driver.Tap("BackpackSynPlayMainPanel/startBtn");
    // Exactly one entry is expected: the merged barrels count as one item, and the barrel left in
    // the offer adds none.
    EXPECT_THAT(round.lastSetSkills, testing::ElementsAre(BagRound::ItemSkill{106, 2}));
}

/// The mode's window, opened from its card.
void OpenBagMode(drive::Driver& driver) {
    // Starts from the lobby's main panel, so it cannot be called while another window covers it.
    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemBackpackSyn/btnGo");
    driver.WaitFor(WindowModel::BackpackSynMainView);
}

TEST_F(TrialsJourney, TheBagTaskWindowClaimsEveryFinishedTaskOfItsActivityAtOnce) {
    // Being constexpr, it can be used in the lambda below without a capture.
    constexpr int kRuns = 3;
    Server().EditPlayer([](standin::Player& player) {
        // Reports three finished runs to the server at once, so no battle has to be played.
        player.Publish(
            standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, kRuns, static_cast<int>(standin::BattleKind::Bag)});
    });
    // What the finished run tasks pay, by item.
    std::map<int, int> owed;
    for (const int id : Configs::Activity().At(kBagTaskActivity).TaskList) {
        const auto& task = Configs::TaskList().At(id);
        // Leaves out tasks of another behaviour and those needing more than three runs: a task for
        // 1 or 3 runs counts, one for 5 does not. Rewards of the same item add up, so 20 and 30
        // are owed as 50.
        if (task.TaskBehaviorExp != "1002:10" || task.NumberOfTask.at(0) > kRuns) continue;
        for (const auto& reward : task.TaskRewards) owed[reward.at(0)] += reward.at(1);
    }
    // An empty map would let the reward loop below pass without checking anything.
    ASSERT_GE(owed.size(), 1u);
    std::map<int, int> before;
    // Read before the claim, as only the differences are compared.
    for (const auto& [item, count] : owed) before[item] = Owned(item);

    OpenBagMode(driver);
    driver.WaitUntil("the task dot", [] { return RedDotManager::getRedDotCount(RedDotID::BackpackTaskPass) > 0; });
    driver.Tap("btnTask");
    driver.WaitFor(WindowModel::BackpackSynTaskView);
    driver.WaitForText("进行背包合成挑战3次(3/3)");
    // A single tap has to pay for all the finished tasks, which is why the sums over all of them
    // are compared.
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    for (const auto& [item, count] : owed) EXPECT_EQ(Owned(item), before[item] + count) << item;
    driver.WaitUntil("the dot cleared", [] { return RedDotManager::getRedDotCount(RedDotID::BackpackTaskPass) == 0; });
    // The shop opening closes the mode's window, not the task list over it.
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.WaitForClosed(WindowModel::BackpackSynMainView);
    EXPECT_TRUE(driver.IsOpen(WindowModel::BackpackSynTaskView));
}

TEST_F(TrialsJourney, TheBagShopSellsItsLevelLockedGoodsOnlyOnceTheLevelIsPassed) {
    // Picks whichever row fits, so the test is not tied to one item. The parameter list must not
    // be empty, because its first entry is read as the needed level. The result is null when no
    // row fits.
    const auto* locked = Configs::ShopConfig().FindIf([](const auto& row) {
        return row.ShopIndex == kBagShop && row.BuyCondition == kBagLevelCondition && !row.BuyConditionParam.empty();
    });
    ASSERT_TRUE(locked);
    const int needed = locked->BuyConditionParam[0];
    const auto& price = locked->MultiplePrice.at(0);
    // Entry 1 of the price is the item to pay with and entry 2 the amount. Twice the amount is
    // granted, so the first purchase cannot fail for want of means.
    Server().EditPlayer([&price](standin::Player& player) { player.Grant(price.at(1), price.at(2) * 2); });

    OpenBagMode(driver);
    driver.Tap("btnShop");
    driver.WaitFor(WindowModel::BackpackShopView);
    driver.WaitForText(Format("背包等级{0}解锁", needed));
    const int held = Owned(locked->ItemID);
    auto& shop = ShopManager::Instance();
    // Announced before the request, because the refusal raises this message.
    driver.ExpectError("背包关卡进度不足");
    // Sent through the manager and not by a tap, so the request is made even though the window
    // shows the goods as locked.
    EXPECT_FALSE(driver.Await(shop.ReqUserShoppingAsync(locked->GoodsId, 1, md::SHOP_BUY_TYPE_ITEM)));
    EXPECT_EQ(Owned(locked->ItemID), held);

    Server().EditPlayer([needed](standin::Player& player) {
        md::UpdateInstanceResult won;
        won.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
        // Records a win for every level up to the needed one, in order: 1, 2 and 3 if 3 is needed.
        for (int level = 1; level <= needed; ++level) standin::backpack::RecordResult(player, level, won);
    });
    EXPECT_TRUE(driver.Await(shop.ReqUserShoppingAsync(locked->GoodsId, 1, md::SHOP_BUY_TYPE_ITEM)));
    // One purchase delivers ItemCount pieces, which need not be one.
    EXPECT_EQ(Owned(locked->ItemID), held + locked->ItemCount);
}

TEST_F(TrialsJourney, TheBagBoardPlacesThePlayerByTheHighestLevelWonAmongSeededRivals) {
    constexpr int kWon = 2;
    Server().EditPlayer([](standin::Player& player) {
        md::UpdateInstanceResult won;
        won.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
        // Levels 1 and 2 are won in turn, so the highest, 2, is what the board must show.
        for (int level = 1; level <= kWon; ++level) standin::backpack::RecordResult(player, level, won);
    });
    OpenBagMode(driver);
    driver.Tap("btnRank");
    driver.WaitFor(WindowModel::BackpackRankView);
    const auto& board = LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY);
    // The player's entry is null until the board has arrived, and it is dereferenced right after
    // this wait.
    driver.WaitUntil("the board", [&board] { return board.getMineData(BackpackManager::kRankId) != nullptr; });
    const LeaderBoardItemData& mine = *board.getMineData(BackpackManager::kRankId);
    EXPECT_EQ(mine.getBattleLevel(), kWon);
    // The exact place depends on the rivals, so only its lower bound is checked.
    EXPECT_GE(mine.getIndex(), 1);
    EXPECT_FALSE(board.getLeftListData(BackpackManager::kRankId).empty()) << "seeded rivals stand on the board";
    driver.WaitForText("背包合成排行");
}

TEST_F(TrialsJourney, ABagRunRaisesTheModesPassWhoseFreeRewardIsThenTaken) {
    // The result carries no victory, unlike in the tests above: a run alone has to raise the pass.
    Server().EditPlayer(
        [](standin::Player& player) { standin::backpack::RecordResult(player, 1, md::UpdateInstanceResult()); });
    // Goes from the pass type to its basic gear and takes that gear's level 1, whose award is the
    // one to claim.
    const auto* first = Configs::BattlePassLevel().FindIf([](const auto& row) {
        return row.BattlePassId == Configs::BattlePassType().At(BackpackManager::kPassType).PreBasicGear &&
               row.Level == 1;
    });
    // The pointer is tested first, since the award is read through it.
    ASSERT_TRUE(first && !first->Award.empty());
    const int item = first->Award[0][0];
    const int held = Owned(item);

    OpenBagMode(driver);
    driver.WaitUntil("the pass dot", [] { return RedDotManager::getRedDotCount(RedDotID::BackpackBattlePass) > 0; });
    driver.Tap("btnZhanling");
    driver.WaitFor(WindowModel::BackpackBattlePassView);
    driver.WaitForText("背包战令");
    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
    // At least this much is expected, because the button takes everything on offer and another
    // reward could pay the same item.
    EXPECT_GE(Owned(item), held + first->Award[0][1]);
    driver.WaitUntil("the dot cleared",
                     [] { return RedDotManager::getRedDotCount(RedDotID::BackpackBattlePass) == 0; });
}

}  // namespace
}  // namespace wk
