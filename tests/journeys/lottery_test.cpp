#include <gmock/gmock.h>

#include "activities/lottery/invite_code_activity_manager.h"
#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/smash_gold_eggs_main_view.h"
#include "config/tables/turntable_reward_content.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/features/invite_code.h"
#include "standin/world.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTicket = 10700001;
constexpr int kDiamond = 10101002;
constexpr int kHammer = 10600007;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

using LotteryJourney = LobbyTest;

TEST_F(LotteryJourney, APlayerBuysTicketsMakesATenDrawAndClaimsTheRewardForTenDraws) {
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
    driver.Advance(10 * 4.5f);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kTicket), 0);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    const auto lucky = LuckyTurntableManager::Instance().getViewDataByFuncType(EFuncType::LuckyTurntable);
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
    const auto& egg = view->EggsOf(4)->at(0)->PosData();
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
        for (standin::Player* other : player.GetWorld().Players()) {
            if (other->IsSeeded()) code = standin::InviteCodeOf(other->Uid());
            if (!code.empty()) break;
        }
    });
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

}  // namespace
}  // namespace wk
