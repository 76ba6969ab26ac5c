#include <gmock/gmock.h>

#include "battle/battle_round.h"
#include "battle/round/bag_round.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_mode.h"
#include "modes/backpack/backpack_grid_views.h"
#include "modes/backpack/backpack_manager.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kGoldTicket = 10201050;

class TrialsJourney : public LobbyTest {
protected:
    int Owned(int item) {
        int count = 0;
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
    ASSERT_TRUE(battle.won);
    EXPECT_EQ(Owned(kGoldTicket), tickets - 1);

    // Back in the lobby the level window stands again, on the next level.
    driver.WaitFor(WindowModel::GoldRushLevelPreView);
    driver.WaitForText("第2关");
    EXPECT_TRUE(LobbyGoldRushManager::Instance().CheckIsPass(1));
    driver.Tap("SweepBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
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
    const auto& record = BackpackManager::Instance().backpackSynData;
    driver.WaitUntil("the new record",
                     [&record, &battle] { return record && record->level() == (battle.won ? 1 : 0); });
    EXPECT_EQ(record->curlevel(), battle.won ? 2 : 1);
}

/// Where the first check cell of an item's view stands, and its centre.
std::pair<Vec2, Vec2> GripOf(const BackpackItemLogic& item) {
    const Ref<Node> view = item.View()->GetNode();
    for (const auto& cell : view->Get("grid")->Children()) {
        if (cell->ActiveSelf()) return {Vec2(cell->Position()), Vec2(view->Position())};
    }
    return {Vec2(view->Position()), Vec2(view->Position())};
}

TEST_F(TrialsJourney, ABagRunRefreshesItsOfferForCoinsAndMergesTwinsInTheBag) {
    // Every offer of this run holds three level-1 barrels, so that twins meet.
    Configs::BackpackModeItem stage = Configs::BackpackMode().At(1);
    stage.GoodsMaximumWeight = {{3, 100}};
    stage.GoodsWeight = {{105, 100}};
    stage.GridMaximumWeight = {{0, 100}};
    AddRows(Configs::BackpackMode(), {stage});
    Configs::BackpackGoodsItem barrel = Configs::BackpackGoods().At(105);
    barrel.AutoRefreshWeight = barrel.ResourcesRefreshWeight = {{1, 100}};
    AddRows(Configs::BackpackGoods(), {barrel});

    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemBackpackSyn/btnGo");
    driver.WaitFor(WindowModel::BackpackSynMainView);
    driver.Tap("fireBtn");
    driver.WaitUntil("the bag", [] { return !drive::FindTargets("BackpackSynPlayMainPanel/startBtn").empty(); });
    driver.Advance(1);
    BackpackItemMgr& items = *BackpackPlayMgr::Instance().ItemMgr();
    BagRound& round = *BattleRound::Round<BagRound>();

    const float purse = round.Coin();
    const BackpackItemLogic* before = items.ItemsInSpawn().front();
    driver.Tap("BackpackSynPlayMainPanel/refreshBtn");
    EXPECT_EQ(round.Coin(), purse - 10);
    ASSERT_EQ(items.ItemsInSpawn().size(), 3u);
    EXPECT_NE(items.ItemsInSpawn().front(), before) << "a new offer";

    ASSERT_TRUE(drive::DragAttackItemIntoBag(driver));
    const int placed = BackpackPlayMgr::Instance().ItemCellMgr()->GetAllItemEntityIDsInCell().at(0);
    const BackpackItemLogic& target = *items.GetBackpackItemLogicByID(placed);
    const BackpackItemLogic& twin = *items.ItemsInSpawn().front();
    const auto [press, centre] = GripOf(twin);
    const auto [goal, targetCentre] = GripOf(target);
    driver.DragFrom(press, goal - (press - centre) - press);
    EXPECT_EQ(target.Data()->Level(), 2) << "the twin merged into the placed barrel";

    driver.Tap("BackpackSynPlayMainPanel/startBtn");
    EXPECT_THAT(round.lastSetSkills, testing::ElementsAre(BagRound::ItemSkill{106, 2}));
}

}  // namespace
}  // namespace wk
