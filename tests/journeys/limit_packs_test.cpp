#include <gmock/gmock.h>

#include "commerce/limit_packs/loop_pack_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = 10101002;
constexpr int kMedal = 10201012;
constexpr int kCoin = 10101001;
// The first growth pack: 200 diamonds and 5 medals among its goods, for 300 diamonds.
constexpr int kPackPrice = 300;
constexpr int kPackDiamonds = 200;
constexpr int kPackMedals = 5;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

class LimitPacksJourney : public LobbyTest {
protected:
    /// Closes the pop-ups after a battle until the window comes.
    void WaitForPopUp(WindowModel window) {
        const std::vector<WindowModel> keep = {WindowModel::UIMainView, WindowModel::MainTitleView, window};
        driver.WaitUntil("the pop-up", [&] {
            if (driver.IsOpen(window)) return true;
            UIManager::CloseAllWindow(keep);
            driver.Advance(0.3f);
            return false;
        });
    }
};

TEST_F(LimitPacksJourney, AfterABattleThePassGiftAndAnUnlockedPackPopUpAndAnEndlessGiftStepsOn) {
    drive::GoToNextBattle(driver);
    drive::PlayBattle(driver);
    // The pass gift that the levels passed have opened comes first.
    WaitForPopUp(WindowModel::PassGift);
    driver.WaitForText("初胜礼包");

    // The growth packs that the levels passed have opened are offered on the way back to the lobby.
    WaitForPopUp(WindowModel::LimitPackView);
    driver.WaitForText("新手成长包");
    const int64_t diamonds = Owned(kDiamond);
    const int64_t medals = Owned(kMedal);
    driver.Tap("buyBtnDiscount");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), diamonds - kPackPrice + kPackDiamonds);
    EXPECT_EQ(Owned(kMedal), medals + kPackMedals);
    driver.WaitForText("进阶成长包");
    driver.Tap("LimitPackMainView/win/btnClose");

    // The endless gift with something free to take comes after it; its free tier is taken and the chain moves on.
    WaitForPopUp(WindowModel::LoopPackView);
    driver.WaitForText("每日补给");
    const int64_t coins = Owned(kCoin);
    driver.Tap("免费领取");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the chain to step on", [] {
        const LoopPackData* data = LoopPackManager::Instance().GetLoopPackData(ToInt(EFuncType::EndlessGift));
        const LoopPackPanelData* panel = data ? data->GetPanelData(1001) : nullptr;
        return panel && panel->GetBuyNum() == 1;
    });
    EXPECT_EQ(Owned(kCoin), coins + 2000);
}

}  // namespace
}  // namespace wk
