#include <gmock/gmock.h>

#include "commerce/limit_packs/loop_pack_manager.h"
#include "config/enums/item_type.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kMedal = 10201012;
constexpr int kCoin = ToInt(EItemType::Coin);
// The first growth pack: 200 diamonds and 5 medals among its goods, for 300 diamonds.
constexpr int kPackPrice = 300;
constexpr int kPackDiamonds = 200;
constexpr int kPackMedals = 5;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

/// The windows of the offers that may come on the way back from a battle.
constexpr WindowModel kOffers[] = {WindowModel::PassGift, WindowModel::LimitPackView, WindowModel::LoopPackView,
                                   WindowModel::FirstRechargeThreeDayGiftBagView};

class LimitPacksJourney : public LobbyTest {
protected:
    /// Plays a battle and closes the pop-ups on the way back until the offer comes; no other offer comes before it.
    void PlayUntilOffered(WindowModel offer) {
        drive::GoToNextBattle(driver);
        drive::PlayBattle(driver);
        CloseAllBut(offer);
    }

    /// Closes the offer on top, and the other pop-ups, until the way back to the lobby ends: no other offer comes.
    void FinishTheWayBack(WindowModel offer) {
        UIManager::CloseWindow(offer);
        driver.WaitForClosed(offer);
        CloseAllBut(WindowModel::None);
    }

private:
    void CloseAllBut(WindowModel offer) {
        const std::vector<WindowModel> keep = {WindowModel::UIMainView, WindowModel::MainTitleView, offer};
        driver.WaitUntil("the pop-ups", [&] {
            if (offer != WindowModel::None && driver.IsOpen(offer)) return true;
            for (const WindowModel other : kOffers) EXPECT_FALSE(driver.IsOpen(other)) << EnumName(other);
            UIManager::CloseAllWindow(keep);
            driver.Advance(0.3f);
            return offer == WindowModel::None && !PopPipelineSystem::Instance().IsRunning();
        });
    }
};

// One offer comes on each way back to the lobby, the next ones on the following returns.
TEST_F(LimitPacksJourney, ThePassGiftThePacksAndAnEndlessGiftComeOneAfterEachBattle) {
    // The pass gift that the levels passed have opened comes first.
    PlayUntilOffered(WindowModel::PassGift);
    driver.WaitForText("初胜礼包");
    FinishTheWayBack(WindowModel::PassGift);

    // The growth packs that the levels passed have opened are offered on the next way back.
    PlayUntilOffered(WindowModel::LimitPackView);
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
    FinishTheWayBack(WindowModel::LimitPackView);

    // The weapon packs on sale come next, and then the endless gift with something free to take.
    PlayUntilOffered(WindowModel::LimitPackView);
    FinishTheWayBack(WindowModel::LimitPackView);
    PlayUntilOffered(WindowModel::LoopPackView);
    driver.WaitForText("每日补给");
    const int64_t coins = Owned(kCoin);
    driver.Tap("免费领取");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the free tier to be taken", [] {
        const LoopPackData* data = LoopPackManager::Instance().GetLoopPackData(ToInt(EFuncType::EndlessGift));
        const LoopPackPanelData* panel = data ? data->GetPanelData(1001) : nullptr;
        return panel && panel->GetBuyNum() == 1;
    });
    EXPECT_EQ(Owned(kCoin), coins + 2000);
    FinishTheWayBack(WindowModel::LoopPackView);
}

}  // namespace
}  // namespace wk
