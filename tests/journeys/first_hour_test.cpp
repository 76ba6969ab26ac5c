#include <gmock/gmock.h>

#include <fmt/format.h>

#include "commerce/recharge/first_recharge_three_day_gift_bag_manager.h"
#include "config/enums/item_type.h"
#include "core/event.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/journeys/daily_tasks.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kSeasonPoints = ToInt(EItemType::UserSeasonBattlePassIntegral);
constexpr int kPointsPerLevel = 100;
/// The three-day packs reach a new player after the third level; the pack bought is the 68 yuan one.
constexpr int kLevelsBeforeThePurchase = 3;
constexpr int kLevels = 5;
constexpr int kBoughtPack = 503;
constexpr const char* kWaitsForPayment = "完成任意一笔充值后即可领取";

/// The season strip of the battle tab: its level, and its progress inside the level.
using Bar = std::pair<std::string, std::string>;

FirstRechargeThreeDayGiftBagManager& Packs() { return FirstRechargeThreeDayGiftBagManager::Instance(); }
int64_t Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

/// What the three-day packs offered each time their window closed: whether the bundle was still for sale beside a
/// bought pack.
class PackOffers : public Object {
public:
    void OnClosed(WindowModel window) {
        if (window != WindowModel::FirstRechargeThreeDayGiftBagView) return;
        ++shown;
        for (const auto& pack : Packs().getPackListData()) bundleBesideABoughtPack |= pack->IsPackGift();
    }
    int shown = 0;
    bool bundleBesideABoughtPack = false;
};

class FirstHour : public ClientTest {
protected:
    void PlayLevel(int level) {
        drive::GoToNextBattle(driver);
        const drive::PlayedBattle battle = drive::PlayBattle(driver);
        ASSERT_EQ(battle.level, level);
        ASSERT_TRUE(battle.won);
    }
    void OpenFromTheMenu(std::string_view icon, WindowModel window) {
        driver.CloseLobbyPopUps();
        driver.Tap("菜单");
        driver.Tap(icon);
        driver.WaitFor(window);
        driver.Advance(0.5f);
    }
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
    Bar SeasonBar() const {
        return {driver.TextOf("seasonBattlePassContent/battlepassLevelText"),
                driver.TextOf("seasonBattlePassContent/textExp")};
    }
};

TEST_F(FirstHour, APackBoughtBetweenTheLevelsIsTheFirstPaymentAndTheDaysTasksMoveTheSeasonBar) {
    driver.Login();
    driver.WaitFor(WindowModel::StoryPlayView);
    for (int level = 1; level <= kLevelsBeforeThePurchase; ++level) PlayLevel(level);
    OpenFromTheMenu("iconFirstPurchase", WindowModel::FirstRechargeGiftBagView);
    EXPECT_TRUE(driver.Shows(kWaitsForPayment));
    driver.Tap("Win/btnClose");

    OpenFromTheMenu("iconFirstPurchaseSign", WindowModel::FirstRechargeThreeDayGiftBagView);
    driver.Tap("68元首充");
    driver.Tap("rectBuyBtns/btnBuy");
    CloseRewards();
    driver.WaitUntil("the bought pack", [] { return Packs().getPackData(kBoughtPack)->IsBuy(); });
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows("已购买，每天登录领取一份奖励"));
    EXPECT_FALSE(driver.Shows("首充合集")) << "the bundle would sell the bought pack again";
    driver.Tap("day1/btnClick");
    CloseRewards();
    driver.Tap("win/center/Close");

    // The pack was the first payment: the first-recharge gift is there to be taken, and then it is gone.
    OpenFromTheMenu("iconFirstPurchase", WindowModel::FirstRechargeGiftBagView);
    driver.WaitForText("立即领取");
    EXPECT_FALSE(driver.Shows(kWaitsForPayment));
    driver.Tap("Win/btnGet");
    driver.WaitForClosed(WindowModel::FirstRechargeGiftBagView);
    CloseRewards();

    const auto offers = std::make_shared<PackOffers>();
    EventDispatcher::Add(kOnViewClose, {offers.get(), &PackOffers::OnClosed});
    for (int level = kLevelsBeforeThePurchase + 1; level <= kLevels; ++level) PlayLevel(level);
    driver.CloseLobbyPopUps();
    EXPECT_GE(offers->shown, 1) << "the packs not bought are still offered, each on its own";
    EXPECT_FALSE(offers->bundleBesideABoughtPack);
    const auto* gift = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::FirstPurchase));
    EXPECT_FALSE(gift && gift->isEffective) << "the gift was taken";

    // Won levels alone earn no season points: the day's activity does, once its tasks are claimed.
    EXPECT_EQ(SeasonBar(), Bar("0", "0/100"));
    driver.CloseLobbyPopUps();
    ClaimDailyTasks(driver);
    driver.Advance(0.5f);
    const int64_t points = Owned(kSeasonPoints);
    ASSERT_GT(points, kPointsPerLevel);
    driver.WaitUntil("the season bar", [&] {
        return SeasonBar() == Bar(std::to_string(points / kPointsPerLevel),
                                  fmt::format("{}/{}", points % kPointsPerLevel, kPointsPerLevel));
    });
}

}  // namespace
}  // namespace wk
