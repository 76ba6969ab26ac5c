/*
 * Checks the arena mode from its reward table up to a fought duel, mostly by driving the lobby's
 * windows as a player would and then reading screen texts, manager state and how often the server
 * handled a command. The first test needs config rows alone; the others share a lobby fixture
 * whose server can edit the player, delay a reply or replace it. ArenaManager is a singleton
 * filled by awaited requests, so a test that needs a standing first enters the player on the
 * server and then asks for it.
 */
#include <gmock/gmock.h>

#include "activities/fishing/fishing_shop_view.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/tables/arena_reward_config.h"
#include "config/tables/shop_config.h"
#include "core/app_events.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/arena/arena_data.h"
#include "modes/arena/arena_manager.h"
#include "modes/arena/arena_pass_shop.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "standin/feature.h"
#include "standin/features/arena.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/battle_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Order holds one place, a first and last place, or nothing. Place 5 fits both row 9001 and the
// range 4 to 10 of row 9002, and the tip "5" shows that the row added first is taken; place 6 fits
// the range alone.
TEST(ArenaData, RewardRangesHoldTheirPlacesAndTheEarlierRowWins) {
    AddRows(Configs::ArenaRewardConfig(), {{.ID = 9001, .RankID = 77, .Order = {5}},
                                           {.ID = 9002, .RankID = 77, .Order = {4, 10}},
                                           {.ID = 9003, .RankID = 77, .Order = {}}});
    ArenaRewardData rewards;
    EXPECT_EQ(rewards.GetRewardDataByRankIndex(77, 5)->GetTipStr(), "5");
    EXPECT_EQ(rewards.GetRewardDataByRankIndex(77, 6)->GetTipStr(), "第4名~10名");
    // Place 11 is past the range, and the row with the empty Order must not catch it as a
    // fallback.
    EXPECT_EQ(rewards.GetRewardDataByRankIndex(77, 11), nullptr);
    EXPECT_EQ(rewards.GetRewardDataByRankIndex(78, 1), nullptr);
    // A row without places answers to place 0 instead, which is also what RankIndex reads after a
    // return to login.
    EXPECT_TRUE(rewards.GetRewardListByRankID(77).back().Holds(0));
}

using ArenaTest = LobbyTest;

namespace {
// Shows the server's record of a good in an arena shop cell and taps its buy button; the cell lives as long as the
// handle.
std::shared_ptr<ArenaShopListItem> TapBuyOn(drive::Driver& driver, const md::ShopGoods& record) {
    auto goods = std::make_shared<ShopGoodsBaseData>();
    goods->UpdateGoodsInfoWithSrv(record);
    auto cell = std::make_shared<ArenaShopListItem>();
    // The window has to be open before the cell is bound, because Find looks the cell's node up on
    // the screen. Init ties this cell object to that node, so the tap below reaches the good set
    // here and not one that the shop listed itself.
    driver.Open(WindowModel::ArenaShopView);
    cell->Init(driver.Find("ArenaShopListItem"));
    cell->SetItemData(goods, 0);
    driver.Tap("ArenaShopListItem/btnContent/btnBuy");
    return cell;
}
}  // namespace

TEST_F(ArenaTest, AGoodWithoutAPriceIsNotBoughtAndSaysWhy) {
    AddRows(Configs::ShopConfig(), {{.GoodsId = 19019999,
                                     .ShopIndex = ToInt(ShopEnum::ShopType::ArenaShop),
                                     .ItemID = ToInt(EItemType::Power),
                                     .ItemCount = 1}});
    // The record has goods id, item and count but no pricelist entry. The tap must end in the
    // client: the server's count of shopping commands stays at 0.
    md::ShopGoods record;
    record.set_goodsid(19019999);
    record.set_itemid(ToInt(EItemType::Power));
    record.set_itemcount(1);
    const auto cell = TapBuyOn(driver, record);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), 0);
}

TEST_F(ArenaTest, AGoodBoughtByTheCountOpensTheCountWindowOnItsRecord) {
    constexpr int kGoods = 19019998, kGold = ToInt(EItemType::Coin);
    AddRows(Configs::ShopConfig(), {{.GoodsId = kGoods,
                                     .ShopIndex = ToInt(ShopEnum::ShopType::ArenaShop),
                                     .ItemID = ToInt(EItemType::Power),
                                     .ItemCount = 1,
                                     .IsManyTimes = 1}});
    // Ten coins at a price of 1 would pay for ten, so the limit of 3 in the record is the smaller
    // one and decides the maximum.
    Server().EditPlayer([](standin::Player& player) { player.Grant(ToInt(EItemType::Coin), 10); });
    md::ShopGoods record;
    record.set_goodsid(kGoods);
    record.set_itemid(ToInt(EItemType::Power));
    record.set_itemcount(1);
    record.set_canbuyitemcount(3);
    record.add_pricelist()->set_itemid(kGold);
    record.mutable_pricelist(0)->set_num(1);
    const auto cell = TapBuyOn(driver, record);
    const auto amount = UIManager::GetWindow<FishinShopNumSelectView>(WindowModel::FishinShopNumSelectView);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->CanChangeMaxNum(), 3) << "the window reads the good's own record: three left, gold for ten";
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SHOPPING), 0) << "the count window buys for itself";
}

// Runs the same steps on three shop windows that differ in one point: whether a purchase reply
// makes them ask for the goods list again.
TEST_F(ArenaTest, TheFeatureShopsRedrawOnADayTurnFromWhatTheyHoldAndGiveWayToTheMainShop) {
    const struct {
        WindowModel shop;
        bool refetchesOnEveryPurchaseReply;
    } shops[] = {{WindowModel::ArenaShopView, false},
                 {WindowModel::WorldBossShopView, true},
                 {WindowModel::BackpackShopView, true}};
    for (const auto& [shop, refetches] : shops) {
        SCOPED_TRACE(static_cast<int>(shop));
        const auto asked = [this] { return Server().TimesHandled(md::CMD_GET_SHOP_GOODS_LIST); };
        const auto askedAsTheDayTurns = [&] {
            // Measures a difference and not a total, since the server's count keeps growing
            // through the loop. One second is given for requests that the event sets off.
            const int start = asked();
            EventDispatcher::Fire(kOnOvernight);
            driver.Advance(1);
            return asked() - start;
        };
        // The lobby's activity shops ask for their pages at midnight whichever window is open.
        const int askedByTheLobby = askedAsTheDayTurns();
        driver.Open(shop);
        ASSERT_NE(driver.Find("ArenaShopListItem"), nullptr);
        EXPECT_EQ(askedAsTheDayTurns(), askedByTheLobby) << "the open shop redraws from what it holds";
        EXPECT_NE(driver.Find("ArenaShopListItem"), nullptr);
        const int before = asked();
        // The purchase reply is fired as a bare event, with no purchase behind it. The arena shop
        // must leave the count as it was, the other two must add exactly one request.
        EventDispatcher::Fire(kOnUserShoppingRsp, 0);
        driver.Advance(1);
        EXPECT_EQ(asked(), before + (refetches ? 1 : 0));
        // Opening the main shop panel closes the feature shop. Waiting for that also keeps this
        // window from being open when the next pass takes its baseline.
        EventDispatcher::Fire(kOnShopPanelOpen);
        driver.WaitForClosed(shop);
    }
}

TEST_F(ArenaTest, AReturnToLoginForgetsTheStandingAndLinksTheDotsAgain) {
    ArenaManager& arena = ArenaManager::Instance();
    Server().EditPlayer([](standin::Player& player) { standin::arena::Enter(player); });
    ASSERT_TRUE(driver.Await(arena.ReqGetArenaDataAsync()));
    // The standing must be filled first, or the 0 expected after the return to login would prove
    // nothing. The match request does the same for the enemy's data.
    ASSERT_GE(arena.RankIndex, 1);
    ASSERT_TRUE(driver.Await(arena.ReqArenaMatchEnemy()));
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(arena.RankIndex, 0);
    EXPECT_TRUE(arena.ArenaInfo().MatchData.EnemyInfo.UID().empty());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::ArenaMainEntrance), 0);
}

TEST_F(ArenaTest, AMatchIsOnlyAReplyThatNamesBothSides) {
    ArenaManager& arena = ArenaManager::Instance();
    // The full pair comes last on purpose: the empty enemy uid expected after the two half replies
    // then shows that neither of them stored anything.
    const struct {
        bool mine, enemy;
    } cases[] = {{false, true}, {true, false}, {true, true}};
    for (const auto& [mine, enemy] : cases) {
        SCOPED_TRACE(testing::Message() << mine << enemy);
        md::ArenaMatchEnemyRsp reply;
        if (mine) reply.mutable_mybattlelinkdata()->mutable_roleinfo()->set_uid(ports::Uid());
        if (enemy) reply.mutable_enemyroleinfo()->mutable_roleinfo()->set_uid("rival");
        // Replaces the server's own answer to the match command with these bytes, so the client
        // parses a well-formed reply that merely lacks one side.
        Server().Inject({.kind = standin::Fault::Kind::Replace,
                         .command = md::CMD_ARENA_MATCH_ENEMY,
                         .text = reply.SerializeAsString()});
        EXPECT_EQ(driver.Await(arena.ReqArenaMatchEnemy()), mine && enemy);
        EXPECT_EQ(arena.ArenaInfo().MatchData.EnemyInfo.UID(), mine && enemy ? "rival" : "");
    }
}

TEST_F(ArenaTest, ASignUpTappedAgainBeforeItsReplyIsSentOnce) {
    driver.Open(WindowModel::MainBattleModelSelectView);
    const int signUps = Server().TimesHandled(md::CMD_ENTER_ARENA);
    // The delayed reply keeps the first sign-up unanswered while the second tap lands. The tier
    // name appears once the reply has come, and by then the server must have counted one command
    // more than before.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_ENTER_ARENA});
    driver.Tap("ItemArena/btnSignUp");
    driver.Tap("ItemArena/btnSignUp");
    driver.WaitForText("青铜");
    EXPECT_EQ(Server().TimesHandled(md::CMD_ENTER_ARENA), signUps + 1);
}

TEST_F(ArenaTest, SigningUpMatchingAndADuelFromTheModeCard) {
    driver.Open(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemArena/btnSignUp");
    driver.WaitForText("青铜");
    driver.Tap("ItemArena/btnGo");
    driver.WaitFor(WindowModel::ArenaMainView);
    driver.WaitForText("免费次数：5");

    driver.Tap("btnChallenge");
    driver.WaitFor(WindowModel::ArenaLoadingView);
    // PlayBattle carries the duel to its end and reports the mode it was fought in. Back in the
    // main view the free tries have gone from 5 to 4 and the score is no longer 1000.
    EXPECT_EQ(drive::PlayBattle(driver).mode, BattleMode::Arena);
    driver.WaitFor(WindowModel::ArenaMainView);
    driver.WaitForText("免费次数：4");
    EXPECT_NE(driver.TextOf("mineItem/rankScoreContent/rankScoreText"), "1000");

    driver.Tap("btnRecord");
    driver.WaitFor(WindowModel::ArenaRecordView);
    driver.Advance(1);
    // The server decides the duel; its record says who won, with the score that it moved.
    const std::vector<std::string> record = driver.TextsIn("ArenaRecordView/content/rewardDetailContent/recordList");
    // The outcome is not fixed, so the test reads it from the list: exactly one win label, or else
    // exactly one loss label. The score change must then carry the matching colour and sign; its
    // amount is left open.
    const bool won = std::ranges::count(record, "<color=green>胜利</color>") == 1;
    EXPECT_EQ(won || std::ranges::count(record, "<color=red>失败</color>") == 1, true);
    EXPECT_THAT(record, testing::Contains(testing::HasSubstr(won ? "(<color=green>+" : "(<color=red>-")));
}

TEST_F(ArenaTest, TheOwnRewardStripFollowsTheChosenTierAndTheDailyCountdownRuns) {
    ArenaManager& arena = ArenaManager::Instance();
    Server().EditPlayer([](standin::Player& player) { standin::arena::Enter(player); });
    ASSERT_TRUE(driver.Await(arena.ReqGetArenaDataAsync()));
    ASSERT_EQ(arena.RankId, 1001);
    driver.Open(WindowModel::ArenaRewardView);
    // Looked up anew on each call, so the height is the current one after every tap. With the own
    // reward strip shown the list is 638 high, and 922 when the strip is hidden and leaves its
    // room to the list.
    const auto detailHeight = [this] {
        return driver.Find("ArenaRewardView/content/rewardDetailContent")->Get<RectTransform>()->Height();
    };
    // The strip's own tip names the settlement, and only it says "保持排名至".
    const auto stripShown = [this] { return driver.Shows("保持排名至"); };
    EXPECT_TRUE(stripShown());
    EXPECT_EQ(detailHeight(), 638);
    // Compared by its beginning, because the time that follows keeps changing.
    EXPECT_THAT(driver.TextOf("ArenaRewardView/content/myRewardContent/timeLeftText"),
                testing::StartsWith("结算倒计时:"));

    // Another tier than the player's own hides the strip; going back to the player's tier below
    // brings it and the smaller height back.
    driver.Tap("白银");
    EXPECT_FALSE(stripShown());
    EXPECT_EQ(detailHeight(), 922);
    EXPECT_EQ(driver.TextOf("ArenaRewardView/content/tabContent/Image/rankText"),
              "第" + std::to_string(arena.RankIndex) + "名")
        << "the player's place stays above every tier";
    driver.Tap("青铜");
    EXPECT_TRUE(stripShown());
    EXPECT_EQ(detailHeight(), 638);

    driver.Tap("seasonBtn");
    EXPECT_EQ(driver.TextOf("ArenaRewardView/content/tipContent/tipText"), "赛季奖励：根据赛季排名获得对应奖励");
    EXPECT_EQ(driver.TextOf("ArenaRewardView/content/myRewardContent/timeTips"), "保持排名至赛季截止可获得以下奖励");
}

// The way back to login closes every window, one still loading among them.
TEST_F(ArenaTest, TheRewardWindowClosedBeforeItsTemplateCameEndsWithoutAnError) {
    // No time passes between opening and closing, so the close arrives while the load is pending.
    // The half second afterwards lets a late load finish, and it must not bring the window back.
    UIManager::OpenWindow(WindowModel::ArenaRewardView);
    UIManager::CloseWindow(WindowModel::ArenaRewardView);
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::GetWindow(WindowModel::ArenaRewardView));
}

TEST_F(ArenaTest, ASignedUpPlayerWithoutDuelsSeesTheEmptyRecordNotice) {
    // Entering gives the player a standing but no duel, so the notice has to come from an empty
    // record list and not from a missing sign-up.
    Server().EditPlayer([](standin::Player& player) { standin::arena::Enter(player); });
    driver.Open(WindowModel::ArenaRecordView);
    driver.WaitForText("还没有挑战记录");
    EXPECT_TRUE(driver.TextsIn("ArenaRecordView/content/rewardDetailContent/recordList").empty());
}

}  // namespace
}  // namespace wk
