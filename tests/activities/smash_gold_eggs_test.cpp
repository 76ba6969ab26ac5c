#include <gmock/gmock.h>

#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/smash_gold_eggs_main_view.h"
#include "activities/lottery/smash_gold_eggs_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/activity.h"
#include "config/tables/activity_rank.h"
#include "config/tables/turntable_reward_content.h"
#include "core/format.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/login/server_manager.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LeaderBoardPanelBaseData& ActivityBoards() {
    return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY);
}

constexpr int kHammer = ToInt(EItemType::Hammer);
constexpr int kEggTurntable = 1033;

class SmashGoldEggsTest : public LobbyTest {
protected:
    // Can be null until the turntable's data has come, which is why the wait in Open tests the
    // pointer before asking isOpen.
    static LuckyTurntableDataPtr Eggs() {
        return LuckyTurntableManager::Instance().getViewDataByFuncType(EFuncType::SmashingGoldenEggs);
    }
    // The hammers are added to those the player already has, so a second call in the same test
    // raises the count and does not set it.
    Ref<SmashGoldEggsMainView> Open(int hammers) {
        Server().EditPlayer([=](standin::Player& player) { player.Grant(kHammer, hammers); });
        driver.WaitUntil("the egg turntable", [] { return Eggs() && Eggs()->isOpen(); });
        driver.Open(WindowModel::SmashGoldEggsMainView, {EFuncType::SmashingGoldenEggs});
        driver.Advance(0.5f);
        return UIManager::GetWindow<SmashGoldEggsMainView>(WindowModel::SmashGoldEggsMainView);
    }
    /// Smashes an egg of the floor shown and waits out its reward window; true when it held the grand prize.
    bool Smash(const Ref<SmashGoldEggsMainView>& view, std::string_view floor, int pos) {
        // Positions count from 1, as the nodes are named, while the list of eggs counts from 0;
        // hence the pos - 1 below.
        const std::string cell = std::string(floor) + "/egg" + std::to_string(pos);
        driver.Tap(cell + "/btnClick");
        driver.Advance(0.2f);
        EXPECT_TRUE(view->IsInAnim());
        // The hammer swings, and a grand prize's banner plays its own state before the prize shows.
        const Ref<Node> egg = view->EggsOf(view->ViewData()->GetLayerShowRewardCount())->at(pos - 1)->GetNode();
        const Ref<Node> hammer = egg->Find("hammer"), banner = egg->Find("bigRewardIcon");
        driver.WaitUntil("the hammer", [&] { return hammer->ActiveSelf(); });
        EXPECT_EQ(hammer->Get<Animator>()->CurrentState(), "Swing");
        // An ordinary prize has no banner, so the hammer's going away has to end the wait as well.
        driver.WaitUntil("the prize", [&] { return banner->ActiveSelf() || !hammer->ActiveSelf(); });
        if (banner->ActiveSelf()) EXPECT_EQ(banner->Get<Animator>()->CurrentState(), "bigRewardIconAnim");
        // Looks at the nodes anew at each call. It is used twice: first to wait for a burst, then
        // to check that it has gone out.
        const auto bursts = [&] {
            return egg->Find("breakBox/rewardEff")->ActiveSelf() || egg->Find("breakBox/bigRewardEff")->ActiveSelf();
        };
        driver.WaitUntil("the prize's burst", bursts);
        driver.WaitFor(WindowModel::CommonRewardView);
        // Read while the reward window is still open. Closing it lets the next floor come after a
        // grand prize, and the count would then turn from 4 to 9 and point at other eggs.
        const auto& prize = view->EggsOf(view->ViewData()->GetLayerShowRewardCount())->at(pos - 1)->PosData();
        EXPECT_TRUE(prize.has_value()) << "the smashed egg shows its prize before the rewards";
        // A missing prize has already failed the check above; testing it again keeps the lookup
        // from reading an empty value.
        const bool big = prize && Configs::TurntableRewardContent().At(prize->rewardid()).GrandPrize == 1;
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        // Gives the rest of the animation time to finish, so that the next smash is not ignored.
        driver.Advance(1.5f);
        EXPECT_FALSE(bursts()) << "the burst goes out by itself";
        return big;
    }
};

TEST_F(SmashGoldEggsTest, TheActivityMarksItsIconAndBindsTheEggTurntable) {
    auto& manager = SmashGoldEggsManager::Instance();
    driver.WaitUntil("the activity", [&] { return manager.ActivityInfo() != nullptr; });
    const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::SmashingGoldenEggs));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isEffective);
    // The activity's number parameter is what ties it to its turntable; the turntable's own id is
    // compared with the same value further on.
    EXPECT_EQ(manager.ActivityInfo()->GetIntParam(), kEggTurntable);
    const auto own = manager.ViewDataOf(EFuncType::SmashingGoldenEggs);
    ASSERT_NE(own, nullptr);
    driver.WaitUntil("its data", [&] { return own->isOpen(); });
    EXPECT_EQ(own->getCurTurntableID(), kEggTurntable);
    // The bands are those of the game-play activity, which the board is named by.
    const auto bands = std::ranges::count_if(Configs::ActivityRank(), [&](const auto& row) {
        return row.ActId == manager.ActivityInfo()->ActivityID() && !row.Reward.empty();
    });
    ASSERT_GT(bands, 0);
    EXPECT_EQ(std::ssize(manager.GetRankRewardList()), bands);

    // Another account finds the activity anew.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(manager.ActivityInfo(), nullptr);
    // Reads the entry found before the event: it has to stay in the icon list and just lose its
    // mark.
    EXPECT_FALSE(icon->isEffective);
    EXPECT_TRUE(manager.GetRankRewardList().empty()) << "no activity, no bands";
}

TEST_F(SmashGoldEggsTest, EachTapSmashesOneEggAndTheGrandPrizeBringsTheNineEggsOfTheNextFloor) {
    // Six hammers cover all four eggs of the first floor, wherever the grand prize lies, and leave
    // at least two.
    const auto view = Open(6);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(driver.Find("type1") != nullptr);
    EXPECT_EQ(driver.TextOf("titlleText"), "第1层");
    const auto* fours = view->EggsOf(4);
    ASSERT_NE(fours, nullptr);
    ASSERT_EQ(fours->size(), 4u);

    int smashed = 0;
    bool big = false;
    while (!big && smashed < 4) big = Smash(view, "type1", ++smashed);
    ASSERT_TRUE(big) << "the grand prize is among the floor's four eggs";
    // One hammer for each smash: with the grand prize in the third egg, 6 - 3 = 3 are left.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kHammer), 6 - smashed);
    driver.WaitUntil("the next floor", [&] { return view->ViewData()->GetLayerShowRewardCount() == 9; });
    driver.Advance(0.3f);
    EXPECT_FALSE(view->IsInAnim());
    EXPECT_EQ(driver.TextOf("titlleText"), "第2层");
    ASSERT_NE(view->EggsOf(9), nullptr);
    EXPECT_EQ(view->EggsOf(9)->size(), 9u);
    // The eggs of a new floor are whole, with no prize data carried over from the floor before.
    EXPECT_TRUE(std::ranges::none_of(*view->EggsOf(9), [](const auto& egg) { return egg->PosData().has_value(); }));
    // The second floor's big reward is to be chosen first.
    EXPECT_TRUE(driver.Find("btnLockReward") != nullptr);
}

TEST_F(SmashGoldEggsTest, ATapWhileAnEggIsBeingSmashedAndTheCloseButtonBothWait) {
    const auto view = Open(3);
    driver.Tap("type1/egg1/btnClick");
    driver.Advance(0.2f);
    ASSERT_TRUE(view->IsInAnim());
    // Calls the view's action directly, so what is tested is the view's own refusal and not
    // whether a tap could reach the second egg.
    view->OnClickEggItemAction(2);
    driver.Tap("btnReturn");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::SmashGoldEggsMainView));
    // Three granted and one spent. A second smash let through would leave 1.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kHammer), 2) << "one hammer for one smash";
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(1.5f);
    EXPECT_FALSE(view->IsInAnim());
    // The same button works once the animation is over, so the earlier tap was ignored for the
    // moment and not kept for later.
    driver.Tap("btnReturn");
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::SmashGoldEggsMainView));
}

TEST_F(SmashGoldEggsTest, AFloorWhoseNextFloorFailedToComeIsReadAgainRatherThanSmashed) {
    const auto view = Open(4);
    bool big = false;
    // Goes through the eggs until the grand prize turns up; the four hammers are enough even if it
    // is the last.
    for (int pos = 1; pos <= 4 && !big; ++pos) {
        view->OnClickEggItemAction(pos);
        driver.WaitFor(WindowModel::CommonRewardView);
        const auto& prize = view->EggsOf(4)->at(pos - 1)->PosData();
        big = prize && Configs::TurntableRewardContent().At(prize->rewardid()).GrandPrize == 1;
        if (big) {
            // Set up before the reward window is closed, since the read of the next floor follows
            // the closing. Injected any later, the refusal could miss it.
            driver.ExpectError("GetLuckyData refused");
            Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_LUCKY_DATA});
        }
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(1.5f);
    }
    ASSERT_TRUE(big);
    ASSERT_EQ(view->ViewData()->GetLayerShowRewardCount(), 4) << "the next floor's read was refused";
    // Counted before the tap, so the check afterwards sees whether this one tap sent a smash.
    const int smashes = Server().TimesHandled(md::CMD_TRY_LUCKY);
    view->OnClickEggItemAction(1);
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TRY_LUCKY), smashes) << "an egg of a floor the server has left";
    // The tap has fetched the floor that was missed: the view goes from 4 eggs to 9 without a
    // hammer being used.
    EXPECT_EQ(view->ViewData()->GetLayerShowRewardCount(), 9);
    EXPECT_EQ(driver.TextOf("titlleText"), "第2层");
}

// Closed by the game rather than its button (which waits): before the answer, or while the egg breaks.
TEST_F(SmashGoldEggsTest, AWindowClosedBeforeTheAnswerOrWhileTheEggBreaksStillShowsThePrize) {
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "while the egg breaks" : "before the answer");
        // The count to expect once Open has granted its one hammer. Falling below it shows that
        // the smash was answered: with none owned before, this is 1 and the wait ends at 0.
        const int hammers = LobbyPlayerDataManager::Instance().GetItemOwnNums(kHammer) + 1;
        const auto view = Open(1);
        // The first whole egg of the floor shown: the first pass may have broken one, or reached the next floor.
        const int size = view->ViewData()->GetLayerShowRewardCount();
        const auto& eggs = *view->EggsOf(size);
        const auto whole = std::ranges::find_if(eggs, [](const auto& egg) { return !egg->PosData().has_value(); });
        ASSERT_NE(whole, eggs.end());
        // The full path from the view's root, with the floor's node chosen by its size. The index
        // gets 1 added, as the nodes count from 1: the third egg in the list is egg3.
        const auto egg = Format("content/centerContent/GoldEggsContent/{0}/egg{1}/btnClick",
                                size == 4 ? "type1" : "type2", whole - eggs.begin() + 1);
        // Fires the button's event itself and lets no time pass. In the first round the window is
        // therefore closed before an answer can have come.
        view->Get(egg)->Get<UIButton>()->onClick.Fire();
        if (answered) {
            driver.WaitUntil("the hammer spent",
                             [&] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kHammer) < hammers; });
        }
        UIManager::CloseWindow(WindowModel::SmashGoldEggsMainView);
        // The reward must come up although the window that asked for it is gone.
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
}

TEST_F(SmashGoldEggsTest, AFloorShortOfHammersShowsTheCountInRedAndTheServerRefusesTheSmash) {
    const auto view = Open(0);
    // Owned over needed. Just the owned number is colored, here the 0 of a player without hammers.
    EXPECT_EQ(driver.Find("itemNum")->Get<Text>()->GetText(), "<color=#FB3636>0</color>/1");
    driver.ExpectError("道具不足");
    driver.Tap("type1/egg1/btnClick");
    driver.Advance(1.0f);
    // A refusal has to end the smashing state as well, or the view would go on ignoring taps and
    // its close button; the egg stays whole.
    EXPECT_FALSE(view->IsInAnim());
    EXPECT_FALSE(view->EggsOf(4)->at(0)->PosData().has_value());
}

TEST_F(SmashGoldEggsTest, TheShopSellsHammersAndRedrawsItsLimitsAfterEachPurchase) {
    // Diamonds to pay with, granted before the shop opens.
    Server().EditPlayer([](standin::Player& player) { player.Grant(ToInt(EItemType::Diamond), 200); });
    driver.Open(WindowModel::SmashGoldEggsShopView);
    driver.WaitUntil("the goods", [] { return SmashGoldEggsManager::Instance().ShopGoodsList().size() == 3; });
    driver.Advance(0.3f);
    // Bought over allowed: 0/3 before the purchase and 1/3 after it, which shows that the row is
    // drawn again while the window stays open.
    EXPECT_THAT(driver.TextsIn("shop_33010001"), testing::Contains(testing::HasSubstr("0/3")));
    const int before = LobbyPlayerDataManager::Instance().GetItemOwnNums(kHammer);
    driver.Tap("shop_33010001/btnBuy");
    driver.Advance(0.5f);
    // The reward window is closed if it came up, but its coming is not part of this test.
    if (UIManager::IsOpen(WindowModel::CommonRewardView)) UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kHammer), before + 1);
    EXPECT_THAT(driver.TextsIn("shop_33010001"), testing::Contains(testing::HasSubstr("1/3")));
}

TEST_F(SmashGoldEggsTest, AShopReplyWithNoGoodsLeavesEveryPageOfTheShopStoreAsItWas) {
    constexpr int kEggShopActivity = 3303;
    constexpr int kEggShopPage = 3301;
    auto& manager = SmashGoldEggsManager::Instance();
    manager.GetActivityListAllReq();
    driver.WaitUntil("the goods", [&] { return manager.ShopGoodsList().size() == 3; });
    // A reference to the shop's own store and not a copy, so the checks at the end see what the
    // reply did to it.
    auto& pages = *LobbyShopManager::Instance().data;
    const size_t eggGoods = pages.at(kEggShopPage).size();
    // A page that an empty reply would have been filed under.
    pages[0] = {manager.ShopGoodsList().front()};

    // A copy of the activity's row with just IsOpen changed; once it is in the table, the next
    // request is answered without goods.
    auto closed = Configs::Activity().At(kEggShopActivity);
    closed.IsOpen = 0;
    AddRows(Configs::Activity(), {closed});
    manager.GetActivityListAllReq();
    // The list running empty is the sign that the reply has been handled. Checked sooner, the
    // pages would be unchanged in any case.
    driver.WaitUntil("the empty reply", [&] { return manager.ShopGoodsList().empty(); });
    EXPECT_EQ(pages.at(0).size(), 1U);
    EXPECT_EQ(pages.at(kEggShopPage).size(), eggGoods);
}

TEST_F(SmashGoldEggsTest, OneClaimButtonOfTheTaskWindowClaimsEveryFinishedTaskOfTheActivity) {
    const auto view = Open(4);
    Smash(view, "type1", 1);
    driver.Tap("btnTask");
    driver.WaitFor(WindowModel::SmashGoldEggsTaskView);
    driver.Advance(0.5f);
    // The dot counts 1 although two tasks are waiting, so it tells that there is something to
    // claim and not how much.
    EXPECT_EQ(RedDotManager::getRedDotCount("SmashGoldEggsTask"), 1);
    // The login task and the first smash are done; the second row's button claims both.
    driver.Tap("task_3304002/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    // Claimed rows go to the end of the list.
    driver.Drag("taskScrollView", {0, 2000});
    driver.Advance(0.5f);
    // Both rows are looked at, although the button of just one was tapped.
    for (const char* task : {"task_3304001", "task_3304002"})
        EXPECT_TRUE(driver.Find(std::string(task) + "/rectFinished")) << task;
    EXPECT_EQ(RedDotManager::getRedDotCount("SmashGoldEggsTask"), 0);
}

TEST_F(SmashGoldEggsTest, TheTaskWindowCountsDownToTheActivitysEndAndClosesThere) {
    Open(1);
    driver.Tap("btnTask");
    driver.WaitFor(WindowModel::SmashGoldEggsTaskView);
    EXPECT_EQ(driver.TextOf("Win/textTime"),
              "剩余时间:" + TimeUtils::FormatSecondToDDHHMMSS(Eggs()->GetEndTime() - ServerManager::ServerTime()));
    // Sets the client's time to two seconds before the end, so the countdown can be watched to its
    // close without waiting out the whole activity.
    ServerManager::SetServerTime(Eggs()->GetEndTime() - 2);
    // The clock's next second comes a full second after the time is set, and the label's refresh follows within one.
    const std::string lastSecond = "剩余时间:" + TimeUtils::FormatSecondToDDHHMMSS(1);
    // The two waits of up to a second described above make 2 seconds, and the 0.1 is the margin.
    // The text must be seen on the way, as the window closes right after it.
    driver.WaitUntil("the last second", [&] { return driver.TextOf("Win/textTime") == lastSecond; }, 2.1f);
    driver.WaitForClosed(WindowModel::SmashGoldEggsTaskView);
}

TEST_F(SmashGoldEggsTest, TheBoardRanksTheEggsSmashedAndItsRewardsListTheActivitysBands) {
    const auto view = Open(2);
    Smash(view, "type1", 1);
    Smash(view, "type1", 2);
    driver.Tap("content/btns/btnRank");
    driver.WaitFor(WindowModel::SmashGoldEggsRankView);
    // The player's own row comes with a reply of its own, so an open window alone does not mean
    // that the score is there.
    driver.WaitUntil("the own row", [] { return ActivityBoards().getMineData(3302) != nullptr; });
    driver.Advance(0.3f);
    // Compares whole texts: a cell must read exactly 2, one point for each egg, and a 12 would not
    // do.
    EXPECT_THAT(driver.TextsIn("mineContent"), testing::Contains("2"));
    // Find throws when there is no such node, which is how the missing tabs are noticed.
    EXPECT_THROW(driver.Find("tabListScroll"), std::exception) << "one board, no tabs";
    EXPECT_EQ(driver.TextOf("scrollTitleContent/titlle3"), "砸蛋数");
    driver.Tap("btnRewardPreview");
    driver.WaitFor(WindowModel::SmashGoldRankRewardView);
    driver.Advance(0.3f);
    // Other texts may stand among them. A band of several ranks is written as its first and last,
    // such as 4~10.
    EXPECT_THAT(driver.TextsIn("rewardScrollView"), testing::IsSupersetOf({"1000", "4~10", "11~30"}));
}

}  // namespace
}  // namespace wk
