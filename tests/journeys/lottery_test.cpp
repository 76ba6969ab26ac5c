/*
 * Plays the lobby's draw activities through the interface: two wheels from the menu, a ten-draw, a
 * golden egg, an invite code and the koi's daily issue. The server's player is edited first to
 * hold what the activity costs, then the test taps its way in and compares the windows with the
 * counts and data that the client holds. Reward windows are closed before the test goes on to the
 * lobby or to the next activity. The koi journey also moves time, which has to change on the
 * server and the client together.
 */
#include <gmock/gmock.h>

#include "activities/lottery/invite_code_activity_manager.h"
#include "activities/lottery/lucky_new_year_manager.h"
#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/smash_gold_eggs_main_view.h"
#include "config/enums/item_type.h"
#include "config/tables/turntable_reward_content.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "standin/clock.h"
#include "standin/features/invite_code.h"
#include "standin/world.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTicket = 10700001;
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kHammer = ToInt(EItemType::Hammer);
constexpr int kFireCoin = ToInt(EItemType::FireCoin);

// Reads the client's own count, not the server's, so a check after a draw also covers the change
// reaching the client.
int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

using LotteryJourney = LobbyTest;

TEST_F(LotteryJourney, TheNewYearBeastAndTheActivityWheelOpenFromTheMenuAndDrawWithATicket) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kTicket, 4); });
    struct Case {
        const char* icon;
        const char* title;
    };
    // Both wheels spend the same tickets, so the count is read anew in each round. The countdowns
    // are separate: the second wheel still shows 40 after the first has dropped to 39.
    for (const Case& c : {Case{"iconNianBeastArrive", "年兽来袭"}, Case{"iconActivityTurntable", "活动转盘"}}) {
        driver.CloseLobbyPopUps();
        driver.Tap("菜单");
        driver.Tap(c.icon);
        driver.WaitFor(WindowModel::LuckyTurntableView3);
        driver.WaitForText(c.title);
        EXPECT_TRUE(driver.Shows("40次必抽得大奖")) << c.title;
        const int64_t tickets = Owned(kTicket);
        driver.Tap("skipAnimToggle");
        driver.Tap("btnGet");
        driver.WaitFor(WindowModel::CommonRewardView, 10);
        EXPECT_EQ(Owned(kTicket), tickets - 1) << c.title;
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
        EXPECT_TRUE(driver.Shows("39次必抽得大奖")) << c.title;
        UIManager::CloseWindow(WindowModel::LuckyTurntableView3);
        driver.WaitForClosed(WindowModel::LuckyTurntableView3);
    }
}

TEST_F(LotteryJourney, APlayerBuysTicketsMakesATenDrawAndClaimsTheRewardForTenDraws) {
    // Nine is one short of a ten-draw. The exact counts below, 9 + 1 = 10 and then 0, hold only if
    // the account starts without tickets.
    Server().EditPlayer([](standin::Player& player) { player.Grant(kTicket, 9); });
    driver.Tap("菜单");
    driver.Tap("iconLuckyTurntable");
    driver.WaitFor(WindowModel::LuckyTurntableView);
    driver.WaitForText("50次必抽得大奖");

    // One ticket short: the ten-draw leads to the shop's offer of tickets.
    driver.Tap("btnGetMult");
    driver.WaitFor(WindowModel::ShopQuickBuyPopView);
    const int64_t diamonds = Owned(kDiamond);
    driver.Tap("ShopPanelMoneyItem/btnBuy");
    driver.WaitUntil("the ticket", [] { return Owned(kTicket) == 10; });
    EXPECT_EQ(Owned(kDiamond), diamonds - 150);
    driver.CloseLobbyPopUps();
    driver.Tap("菜单");
    driver.Tap("iconLuckyTurntable");
    driver.WaitFor(WindowModel::LuckyTurntableView);

    driver.Tap("btnGetMult");
    // Lets ten draws of 4.5 each play out, 45 in all, before the reward window is awaited.
    driver.Advance(10 * 4.5f);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kTicket), 0);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    const auto lucky = LuckyTurntableManager::Instance().getViewDataByFuncType(EFuncType::LuckyTurntable);
    // The exact countdown is taken from the manager and only its upper bound is fixed: ten draws
    // from 50 leave at most 40.
    EXPECT_TRUE(driver.Shows(std::to_string(lucky->GetGarCount()) + "次必抽得大奖"));
    EXPECT_LE(lucky->GetGarCount(), 40);

    driver.Tap("totalItem1/propItem");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_TRUE(driver.Shows("100"));
}

TEST_F(LotteryJourney, APlayerSmashesAGoldenEggFromTheLobbyAndOwnsWhatItHeld) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kHammer, 3); });
    driver.Tap("菜单");
    driver.Tap("iconSmashingGoldenEggs");
    driver.WaitFor(WindowModel::SmashGoldEggsMainView);
    driver.WaitForText("第1层");
    const auto view = UIManager::GetWindow<SmashGoldEggsMainView>(WindowModel::SmashGoldEggsMainView);
    const int64_t hammers = Owned(kHammer);

    driver.Tap("type1/egg1/btnClick");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The egg tapped as type1/egg1 is the first one that the view keeps under key 4. Its data
    // names the reward, so the test need not know beforehand which prize comes.
    const auto& egg = view->EggsOf(4)->at(0)->PosData();
    // Stops the test here when the egg holds no data, since the next line dereferences it.
    ASSERT_TRUE(egg.has_value()) << "the smashed egg shows what it held";
    const auto& prize = Configs::TurntableRewardContent().At(egg->rewardid());
    EXPECT_TRUE(driver.Shows(std::to_string(prize.ItemCount)));
    EXPECT_LT(Owned(kHammer), hammers);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(1.5f);
    EXPECT_FALSE(view->IsInAnim());
}

TEST_F(LotteryJourney, ANewPlayerEntersAFriendsInviteCodeFromTheLobby) {
    std::string code;
    Server().EditPlayer([&](standin::Player& player) {
        // Takes the code of the first seeded player that has one. It is written to the captured
        // local, because the test types it after the edit.
        for (standin::Player* other : player.GetWorld().Players()) {
            if (other->IsSeeded()) code = standin::InviteCodeOf(other->Uid());
            if (!code.empty()) break;
        }
    });
    // Without a code the steps below would type an empty string.
    ASSERT_FALSE(code.empty());
    driver.Tap("菜单");
    driver.Tap("iconInviteCodeActivity");
    driver.WaitFor(WindowModel::InviteCodeActivityView);
    driver.WaitForText("填写好友的邀请码");

    driver.Type("InputField", code);
    driver.Tap("canBindBtn");
    driver.WaitForText("受邀成功");
    driver.WaitUntil("the bond", [] {
        return InviteCodeActivityManager::Instance().GetDetailPanelData().GetBtnStatus() ==
               InviteCodeActivityStatus::AlreadyBeInvite;
    });
    EXPECT_TRUE(driver.Shows(code));
}

/// On the koi's fourth day, with fire coins for its gift.
class KoiJourney : public LobbyTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            // Created three full days ago, 3 * 86400 seconds, the player is on day four, which the
            // window shows as issue 4 of 7.
            player.Role().set_createtime(player.Now() - 3 * 86400);
            player.Grant(kFireCoin, 100);
        });
    }
    void OpenKoi() {
        driver.Tap("菜单");
        driver.Tap("iconLuckyNewYear");
        driver.WaitFor(WindowModel::LuckyNewYearMainView);
    }
};

TEST_F(KoiJourney, APlayerEntersTodaysIssueAndTheNextDaySeesItsTenWinnersPicked) {
    OpenKoi();
    driver.WaitForText("第4期(共7期)");
    driver.Tap("buyBtn");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitForText("本期已参与，静候开奖");
    UIManager::CloseWindow(WindowModel::LuckyNewYearMainView);
    driver.Advance(0.5f);

    standin::Clock& clock = Server().GetClock();
    clock.Advance(24 * 3600);
    // The client keeps its own server time, so it is set to the advanced clock before the window
    // is opened again.
    ServerManager::SetServerTime(clock.Now());
    driver.CloseLobbyPopUps();
    OpenKoi();
    driver.WaitForText("第5期(共7期)");
    driver.Tap("luckyDogBtn");
    driver.WaitFor(WindowModel::NewYearLuckyListView);
    // The main window is already at issue 5, while the winners' list opens on issue 4, the one
    // just drawn.
    driver.WaitForText("第4期(共7期)");
    const auto& issues = LuckyNewYearManager::Instance().KoiData().LuckyDogList();
    ASSERT_GE(issues.size(), 4U);
    // The list counts from zero, so index 3 is issue 4, the one the player joined; the size check
    // above guards the access.
    const NewYearLuckyDogItemData& joined = issues[3];
    EXPECT_EQ(joined.LuckyPlayerList().size(), 10U);
    for (const RoleBaseData& winner : joined.LuckyPlayerList()) EXPECT_TRUE(driver.Shows(winner.RoleInfo().rolename()));
    // Either outcome passes: the expected words follow from whether the client's data counts the
    // player among the winners.
    EXPECT_TRUE(driver.Shows(joined.IsSelfWinThisIssue() ? "下次继续" : "下次一定"));
}

}  // namespace
}  // namespace wk
