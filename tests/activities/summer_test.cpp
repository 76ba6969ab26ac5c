#include <gmock/gmock.h>

#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/summer/summer_exchange_view.h"
#include "activities/summer/summer_fund_view.h"
#include "activities/summer/summer_main_view.h"
#include "activities/summer/summer_manager.h"
#include "activities/summer/summer_rank_views.h"
#include "activities/summer/summer_select_view.h"
#include "activities/summer/summer_shop_view.h"
#include "commerce/pass/battle_pass_data.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/turntable_reward_content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/platform/purchase_manager.h"
#include "standin/events.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kExchange = 5103;

class SummerTest : public LobbyTest {
protected:
    static SummerManager& Manager() { return SummerManager::Instance(); }
    void WaitForParts() {
        // The lookup gives null until the parts have come; the exchange part stands for the whole
        // set.
        driver.WaitUntil("the summer parts", [] { return Manager().GetSummerActivityInfoById(kExchange) != nullptr; });
    }
};

TEST_F(SummerTest, TheGamePartRunsAndTheLobbyIconOpensTheTurntable) {
    WaitForParts();
    // Waited for on its own, since having the parts does not yet say that the game part is the
    // open one.
    driver.WaitUntil("the game part", [] { return Manager().CurOpenStatus() == ActivityEnum::GamePlay; });
    driver.WaitUntil("the icon", [] {
        const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::Summer));
        return icon && icon->isEffective;
    });
    IconActions::Run(EFuncType::Summer);
    driver.WaitFor(WindowModel::SummerActivityMainView);
    driver.WaitForText("剩余数量：");
    EXPECT_THAT(driver.TextOf("Win/timeText"), testing::HasSubstr("活动剩余时间"));
    EXPECT_TRUE(driver.Shows("次必抽得大奖"));
}

// The day's tasks turn at midnight: a battle's claim lit today goes out tomorrow rather than be refused.
TEST_F(SummerTest, ADailyClaimLitBeforeMidnightGoesOutAfterIt) {
    constexpr int kDailyBattle = 1501212;
    // The battle is reported to the server's player alone; the client learns of it through the
    // update asked for next.
    Server().EditPlayer(
        [](standin::Player& player) { player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH}); });
    Manager().UpdateSummerInfo();
    // A missing task also counts as nothing to claim, so the last check holds whether the new day
    // resets the task or drops it from the list.
    const auto claimable = [] {
        const TaskPtr task = TaskManager::Instance().TaskInfo().GetTaskDataWithID(kDailyBattle);
        return task && task->IsCanReceveiReward();
    };
    driver.WaitUntil("the lit claim", claimable);
    standin::Clock& clock = Server().GetClock();
    // One minute past midnight on the server's clock. The test presses nothing afterwards: within
    // the 20 seconds the client has to put the claim out by itself.
    clock.Set(clock.NextMidnight() + 60);
    driver.Advance(20);
    EXPECT_FALSE(claimable());
}

TEST_F(SummerTest, TheExchangeLocksOnlyGoodsThatNeedTenMillion) {
    WaitForParts();
    driver.Open(WindowModel::SummerExchangeView, {kExchange});
    driver.Advance(0.5f);
    const auto view = UIManager::GetWindow<SummerExchangeView>(WindowModel::SummerExchangeView);
    const auto& normal = view->LoopListDatas();
    ASSERT_FALSE(normal.empty());
    for (const auto& row : normal) EXPECT_TRUE(row.isUnlock) << "a need of 9999999 is not a lock";
    EXPECT_THAT(driver.TextOf("Win/textTime"), testing::HasSubstr("剩余时间："));
    driver.Tap("btnSpecial");
    EXPECT_TRUE(driver.Shows("积分累计10000000分解锁"));

    // A redraw of the rows, as after a purchase, keeps the player's place. The view is cut short so that the few
    // rows of the page scroll down; the next layout gives it back its height, which leaves them short of the top.
    const Ref<ScrollRect> scroll = driver.Find("Win/scroll")->Get<ScrollRect>();
    scroll->viewport->SetSize({scroll->viewport->Width(), 200});
    // 0 is the bottom of the list and 1 the top. If the rows fitted the view there would be no
    // place to lose, hence the ASSERT before the redraw.
    scroll->SetVerticalNormalizedPosition(0);
    ASSERT_LT(scroll->VerticalNormalizedPosition(), 0.01f) << "the special tab's rows scroll";
    // Fired by hand in place of a purchase's answer; nothing is bought.
    EventDispatcher::Fire(kOnUserShoppingRsp, 0);
    driver.Step();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.99f) << "the rows went back to the first";
}

TEST_F(SummerTest, TheTaskPartListsAStepOfEachChainAndAClaimPaysItsPearls) {
    constexpr int kPearl = ToInt(EItemType::SummerShiningPearl);
    WaitForParts();
    // The same window serves the tasks and the shop; the argument picks the part.
    driver.Open(WindowModel::SummerShopView, {ActivityEnum::NormalTask});
    driver.WaitForText("今日登录游戏");
    EXPECT_TRUE(driver.Shows("完成3场战斗")) << "the chain shows its first step";
    EXPECT_FALSE(driver.Shows("完成10场战斗"));
    const auto view = UIManager::GetWindow<SummerShopView>(WindowModel::SummerShopView);
    EXPECT_FALSE(view->GetNode()->Find("Win/PropItemBar")->ActiveSelf()) << "the bars belong to the shop";
    // Read before the claim, so that the gain of 5 is measured whatever the player already owned.
    // The new count is waited for, as it may arrive after the reward window has opened.
    const int pearls = LobbyPlayerDataManager::Instance().GetItemOwnNums(kPearl);
    driver.Tap("task_1501211/rectTask/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitUntil("the pearls",
                     [&] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kPearl) == pearls + 5; });
}

TEST_F(SummerTest, TheShopShowsItsGoodsWithTheTwoCurrencyBars) {
    WaitForParts();
    driver.Open(WindowModel::SummerShopView, {ActivityEnum::PurchaseShop});
    driver.WaitForText("精密齿轮");
    EXPECT_TRUE(driver.Find("PropItemBar"));
    EXPECT_TRUE(driver.Find("PropItemBar2"));
    EXPECT_TRUE(driver.Shows("免费领取"));
}

class SummerTurntableTest : public SummerTest {
protected:
    static constexpr int kConch = ToInt(EItemType::SummerShiningConch);
    // Reads the client's count, not the server's, so a check on it also shows that the change has
    // reached the client.
    static int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }
    // Leaves the player with exactly the given number: what is held is taken first and the new
    // amount granted after, so 3 held and 5 asked gives 3 - 3 + 5 = 5. The edit precedes the
    // window, so that the panel opens on the new count.
    Ref<SummerTurnTablePanel> OpenTurntable(int conches) {
        Server().EditPlayer([=](standin::Player& player) {
            player.Take(kConch, player.Count(kConch));
            player.Grant(kConch, conches);
        });
        WaitForParts();
        driver.WaitUntil("the game part", [] { return Manager().CurOpenStatus() == ActivityEnum::GamePlay; });
        driver.Advance(0.2f);
        driver.Open(WindowModel::SummerActivityMainView);
        driver.WaitForText("剩余数量：");
        const auto view = UIManager::GetWindow<SummerActivityMainView>(WindowModel::SummerActivityMainView);
        return view->GetPanel<SummerTurnTablePanel>(PanelModel::SummerTurnTablePanel);
    }
};

TEST_F(SummerTurntableTest, ShortOfTheMultiDrawTotalOpensThePurchaseShopAndDrawsNothing) {
    // The multi draw costs 5, so 4 is the largest amount that falls short.
    const auto panel = OpenTurntable(4);
    ASSERT_TRUE(panel && panel->TurntableData());
    driver.Tap("btnGetMult");
    driver.WaitFor(WindowModel::SummerShopView);
    EXPECT_EQ(UIManager::GetWindow<SummerShopView>(WindowModel::SummerShopView)->CurSelectActType(),
              ActivityEnum::PurchaseShop);
    EXPECT_FALSE(panel->IsLuckyIng());
    EXPECT_EQ(Owned(kConch), 4);
}

TEST_F(SummerTurntableTest, ADrawLightsTheWheelHoldsTheWindowAndShowsTheRewardsAfterTheLastPrize) {
    const auto panel = OpenTurntable(5);
    driver.Tap("btnGetMult");
    driver.WaitUntil("the draw", [&] { return panel->IsLuckyIng(); });
    // The five conches are gone while the draw still runs, not when its prizes have been shown.
    EXPECT_EQ(Owned(kConch), 0);
    driver.Tap("btnReturn");
    driver.Advance(0.1f);
    EXPECT_TRUE(driver.Shows("正在游戏中"));
    EXPECT_TRUE(driver.IsOpen(WindowModel::SummerActivityMainView));
    driver.Advance(5.0f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << "five prizes light in turn before any reward shows";
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_FALSE(panel->IsLuckyIng());
}

TEST_F(SummerTurntableTest, ASecondPressBeforeTheAnswerDrawsNothingMore) {
    // Two conches would pay for two single draws, so the price does not stop the second press. The
    // delayed answer keeps both presses inside the wait; one more request handled and 2 - 1 = 1
    // conch left show that one draw was made.
    const auto panel = OpenTurntable(2);
    const int draws = Server().TimesHandled(md::CMD_TRY_LUCKY);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TRY_LUCKY, .seconds = 1});
    driver.Tap("btnGet");
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TRY_LUCKY), draws + 1);
    EXPECT_EQ(Owned(kConch), 1);
}

TEST_F(SummerTurntableTest, ADrawAnsweredAfterTheWindowClosedStillShowsItsRewards) {
    OpenTurntable(1);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TRY_LUCKY, .seconds = 1});
    driver.Tap("btnGet");
    // Closed with the answer still a second away, so the rewards have to come without the window.
    // The limit of 3 seconds leaves room for that delay.
    UIManager::CloseWindow(WindowModel::SummerActivityMainView);
    driver.WaitFor(WindowModel::CommonRewardView, 3);
    EXPECT_EQ(Owned(kConch), 0);
}

TEST_F(SummerTurntableTest, WithTheSkipToggleOnTheRewardsShowAtOnce) {
    const auto panel = OpenTurntable(1);
    driver.Tap("skipAnimToggle");
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_FALSE(panel->IsLuckyIng());
    EXPECT_EQ(Owned(kConch), 0);
}

TEST_F(SummerTurntableTest, TheChoiceMarksTheFirstPrizeAndAConfirmedOtherOneBecomesTheWheelsBigReward) {
    const auto panel = OpenTurntable(0);
    const int turntable = panel->TurntableData()->getCurTurntableID();
    // The window's entries follow this list: reward2 is the second entry and matches choices[1]
    // and entries[1]. The size check guards those indexes.
    const auto choices = LuckyTurntableManager::getReplaceRewardByTurntableID(turntable, 0);
    ASSERT_GE(choices.size(), 2u);
    driver.Tap("btnSelect");
    driver.WaitFor(WindowModel::SummerTurnTableSelectView);
    driver.Advance(0.2f);
    const auto view = UIManager::GetWindow<SummerTurnTableSelectView>(WindowModel::SummerTurnTableSelectView);
    EXPECT_EQ(view->CurSelectId(), choices.front()->ID) << "with no choice made the first prize is marked";
    const auto entries = view->GetNode()->Find("Win/rewardContent")->Children();
    driver.Tap("reward2");
    EXPECT_EQ(view->CurSelectId(), choices[1]->ID);
    EXPECT_TRUE(entries[1]->Find("selectBg")->ActiveSelf());
    EXPECT_FALSE(entries[0]->Find("selectBg")->ActiveSelf());
    driver.Tap("sureBtn");
    // The mark in the window changes on the tap, but the wheel's own data takes the new prize
    // after the confirmation, so this is waited for.
    driver.WaitUntil("the new big reward",
                     [&] { return panel->TurntableData()->getBigReward()->getID() == choices[1]->ID; });
    EXPECT_FALSE(driver.IsOpen(WindowModel::SummerTurnTableSelectView));
}

TEST_F(SummerTurntableTest, ABigRewardWithAModelShowsItInItsPreviewInPlaceOfTheLastPicture) {
    const auto panel = OpenTurntable(0);
    const Ref<Node> big = panel->GetNode()->Find("Win/TurntableContent/bigBox/bigReward");
    EXPECT_TRUE(big->Find("picture1")->ActiveSelf());
    driver.Tap("btnSelect");
    driver.WaitFor(WindowModel::SummerTurnTableSelectView);
    driver.Tap("reward3");
    driver.Tap("sureBtn");
    // ShowType 4 is here the prize shown as a model. The half second that follows gives the
    // preview time to be filled.
    driver.WaitUntil("the model's big reward",
                     [&] { return panel->TurntableData()->getBigReward()->Row().ShowType == 4; });
    driver.Advance(0.5f);
    const Ref<Node> preview = big->Find("LoongImg");
    EXPECT_TRUE(preview->ActiveSelf());
    EXPECT_NE(preview->Get<RawImage>()->texture, nullptr);
    EXPECT_FALSE(big->Find("modeImg")->ActiveSelf());
    EXPECT_FALSE(big->Find("picture1")->ActiveSelf()) << "the last big reward's picture goes";
    EXPECT_TRUE(driver.Shows("赤隼的碎片"));
}

/// The fund and the boards measure conches spent on the wheel in the round.
class SummerScoreTest : public SummerTest {
protected:
    static constexpr int kConch = ToInt(EItemType::SummerShiningConch);
    static constexpr int kFundGroup = 5110;
    static constexpr int kWheel = 1501;
    static constexpr int kFundRecharge = 515101;
    // Grants and takes the same number, so the balance ends where it began while the server counts
    // the conches as spent.
    void SpendConches(int count) {
        Server().EditPlayer([=](standin::Player& player) {
            player.Grant(kConch, count);
            player.Take(kConch, count);
        });
    }
    /// The hub, and from it one of its windows.
    void OpenFromHub(const char* button, WindowModel window) {
        WaitForParts();
        driver.WaitUntil("the game part", [] { return Manager().CurOpenStatus() == ActivityEnum::GamePlay; });
        driver.Open(WindowModel::SummerActivityMainView);
        driver.WaitForText("剩余数量：");
        driver.Tap(button);
        driver.WaitFor(window);
        driver.Advance(0.3f);
    }
    // Null while the fund has not come. It is looked up on each call, so a wait sees the fund as
    // the manager holds it at that moment.
    static const SinglePassData* Fund() {
        return BattlePassManager::Instance().PassData().GetSinglePassData_Act(kFundGroup);
    }
    // Searches from the fund window's root, so nodes of the hub cannot match; the window must be
    // open.
    Ref<Node> Fund362(const char* path) {
        return UIManager::GetWindow<SummerFundBattlePassView>(WindowModel::SummerFundBattlePassView)
            ->GetNode()
            ->Find(path);
    }
};

TEST_F(SummerScoreTest, ADrawMovesTheFundOnWhichClaimsItsReachedLevelsAtOnceAndStillSendsAnEmptyClaimGreyed) {
    // 7 points reach the level at 5 but not the one at 10. The draw's 5 conches make it 12, so the
    // two claims expected below show that the draw counted.
    SpendConches(7);
    Server().EditPlayer([](standin::Player& player) { player.Grant(kConch, 5); });
    OpenFromHub("skipAnimToggle", WindowModel::SummerActivityMainView);
    driver.Tap("btnGetMult");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Tap("btnFund");
    driver.WaitFor(WindowModel::SummerFundBattlePassView);
    driver.Advance(0.3f);
    ASSERT_TRUE(Fund());
    EXPECT_EQ(Fund()->GetCanReceiveRewardCount(), 2) << "the free levels at 5 and 10 points";
    EXPECT_TRUE(Fund362("Win/btnGetAll/RedDotItem")->ActiveSelf());
    EXPECT_TRUE(driver.Shows("活动期间每消耗1个闪耀海螺"));
    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitUntil("the claimed fund", [] { return Fund()->GetCanReceiveRewardCount() == 0; });
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    EXPECT_FALSE(Fund362("Win/btnGetAll/RedDotItem")->ActiveSelf());
    EXPECT_EQ(Fund362("Win/btnGetAll")->Get<Graphic>()->color.r, 0.5f) << "greyed with nothing to claim";
    // The grey is a look and not a lock: the press still sends the claim and an error is logged,
    // so it is announced before the tap.
    driver.ExpectError("没有可领取的奖励");
    driver.Tap("btnGetAll");
    driver.WaitForText("没有可领取的奖励");
}

// The lobby's fetch of the passes can end before they ever came: refused, or cleared with the connection by a return
// to the login screen, which forgets them. The fund's window asks for its fund again, says that it has not come while
// that fails, and draws it once it has.
TEST_F(SummerScoreTest, AFundThatHasNotComeIsAskedForAgainAndDrawnWhenItComes) {
    constexpr const char* kWaiting = "基金数据尚未送达，请稍后重新打开";
    BattlePassManager::Instance().PassData().Clear();  // As a return to the login screen leaves it.
    driver.ExpectError("refused with 600");
    // The refusal meets the request behind the window's first opening; by the second opening it no
    // longer applies and the fund comes.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA});
    OpenFromHub("btnFund", WindowModel::SummerFundBattlePassView);
    driver.WaitForText(kWaiting);
    // ActiveInHierarchy also takes a hidden parent into account, so it does not matter at which
    // level the buttons are hidden.
    EXPECT_FALSE(Fund362("Win/rectLvBtns")->ActiveInHierarchy()) << "no fund, no track to sell";

    // Opening the window is what asks for the fund, so it is closed and opened again.
    driver.Tap("btnReturn");
    driver.WaitForClosed(WindowModel::SummerFundBattlePassView);
    driver.Tap("btnFund");
    driver.WaitForText("活动期间每消耗1个闪耀海螺");
    ASSERT_TRUE(Fund());
    EXPECT_FALSE(driver.Shows(kWaiting));
    EXPECT_TRUE(Fund362("Win/rectLvBtns")->ActiveInHierarchy());
}

TEST_F(SummerScoreTest, ThePaidTrackBoughtWithMoneyShowsItsMarkAndItsButtonGoes) {
    // 6 points reach the level at 5 but not the one at 10, so once the paid track is bought, one
    // level on each of two tracks gives 2 claims.
    SpendConches(6);
    OpenFromHub("btnFund", WindowModel::SummerFundBattlePassView);
    EXPECT_TRUE(Fund362("Win/rectLvBtns/rectLv/btnLv")->ActiveSelf());
    EXPECT_TRUE(driver.Shows("30元"));
    // The payment is started with the goods id, not by a tap on the price button. A sub pass id of
    // 0 afterwards means that no track is left to buy.
    PurchaseManager::PayHandleFlow({.goodsId = kFundRecharge});
    driver.WaitUntil("the bought track", [] { return Fund()->GetCanBuySubPassID() == 0; });
    driver.Advance(0.5f);
    EXPECT_FALSE(Fund362("Win/rectLvBtns/rectLv/btnLv")->ActiveSelf());
    EXPECT_TRUE(Fund362("Win/rectLvBtns/rectLv/imgGotLv")->ActiveSelf());
    EXPECT_EQ(Fund()->GetCanReceiveRewardCount(), 2) << "the first level on both tracks";
}

TEST_F(SummerScoreTest, TheTotalTabShowsTheSmallerRankIdsBoardWithItsRewards) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kConch, 5); });
    OpenFromHub("skipAnimToggle", WindowModel::SummerActivityMainView);
    driver.Tap("btnGetMult");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    const auto wheel = LuckyTurntableManager::Instance().GetTurntableDataByTurntableId(kWheel);
    // The player's row on the board is compared with this score further down, so the score must
    // have reached the client first.
    driver.WaitUntil("the wheel's points", [&] { return wheel->GetTotalScore() > 0; });
    // The boards are held back a moment, so that the window is seen before the first one comes.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_LEADER_BOARD_DATA, .seconds = 1});
    driver.Tap("btnRank");
    driver.WaitFor(WindowModel::SummerScoreRankView);
    const auto view = UIManager::GetWindow<SummerScoreRankView>(WindowModel::SummerScoreRankView);
    // Find throws while the button is absent. The delay set above keeps the board away long enough
    // for this check.
    EXPECT_THROW(driver.Find("btnRewardPreview"), std::exception) << "the preview waits for the first board";
    ASSERT_EQ(view->RankIds().size(), 2u);
    // The checks below read the board of RankIds()[0] as the one shown first, so the order of the
    // ids matters.
    EXPECT_LT(view->RankIds()[0], view->RankIds()[1]);
    driver.WaitForText("总积分排行");
    // The lookup gives something once the player's own row on this board has come; before that
    // there is no level text to compare.
    driver.WaitUntil("the first board", [&] {
        return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY).getMineData(view->RankIds()[0]);
    });
    driver.Advance(0.1f);
    EXPECT_NO_THROW(driver.Find("btnRewardPreview"));
    EXPECT_EQ(driver.TextOf("mineContent/mineItem/levelInfo/levelText"), std::to_string(wheel->GetTotalScore()))
        << "the first board is the period's points";
    driver.Tap("btnRewardPreview");
    driver.WaitFor(WindowModel::SummerRankRewardView);
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.Shows("4~10"));
    EXPECT_TRUE(driver.Shows("51~100"));
}

}  // namespace
}  // namespace wk
