#include <gmock/gmock.h>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "config/enums/base_build_type.h"
#include "config/enums/item_type.h"
#include "engine/ui/slider.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/features/home_base.h"
#include "standin/features/user_setting.h"
#include "tests/journeys/follow_guide.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kBuildCard = 10201104;
constexpr int kFirstShield = 10201111;

class HomeBaseJourney : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            player.State<standin::HomeBaseState>() = {};
            player.Item(10201120).set_num(0);
        });
    }

    static MainHomeBasePanelData& Map() { return MainHomeBasePanelManager::Instance().data; }
    static int Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }
    static std::string Plot(int posId) {
        return "itemContent" + std::to_string(posId) + "/HomeBaseItem/iconContent/icon";
    }

    /// Moves the server's clock on, and lets the map hear of what ended.
    void Pass(int64_t seconds) {
        Server().GetClock().Advance(seconds);
        Server().EditPlayer([](standin::Player& player) { standin::home_base::Settle(player); });
        MainHomeBasePanelManager::Instance().GetAllBuildData();
        driver.Advance(2.5f);
    }
    /// Builds on an empty plot the first building that its list offers.
    void BuildOn(int posId) {
        driver.Tap(Plot(posId));
        driver.WaitFor(WindowModel::HomeBaseCanBuildListPop);
        driver.Tap("HomeBaseCanBuildListItem/buildBtn");
        driver.WaitForClosed(WindowModel::HomeBaseCanBuildListPop);
        driver.Advance(2.5f);  // the build animation
    }
};

TEST_F(HomeBaseJourney, RepairBuildSpeedUpCollectResearchAndShield) {
    driver.Tap("horBtns/btnChallenge");
    driver.WaitFor(PanelModel::MainCastlePanel);
    driver.Advance(0.5f);

    // The ruins of the main base stand again.
    driver.Tap(Plot(1));
    driver.WaitFor(WindowModel::HomeBaseFixPop);
    driver.Tap("fixBtn");
    driver.WaitForClosed(WindowModel::HomeBaseFixPop);
    driver.Advance(2.5f);
    EXPECT_TRUE(Map().GetBuildAvailableByBuildType(ToId(BaseBuildTypeEnum::Base)));

    // A canteen goes up on the first free plot, and a building card finishes it.
    BuildOn(9);
    ASSERT_EQ(Map().GetMapItemData(9)->GetBuildStatus(), BaseBuildStatus::BuildIng);
    driver.Tap(Plot(9));
    driver.Tap("Image/tickBtn");
    driver.WaitFor(WindowModel::HomeBaseSpeedUpPop);
    const int cards = Owned(kBuildCard);
    // The count is dragged along the slider, and the buttons step it within the slider's range.
    const auto slider = drive::FindTargets("countSlider").at(0)->GetComponent<Slider>();
    ASSERT_GE(slider->MaxValue(), 1);
    driver.Drag("countSlider", {2000, 0});
    EXPECT_EQ(driver.TextOf("slider/textNum"), std::to_string(static_cast<int>(slider->MaxValue())));
    driver.Tap("btnAdd");
    EXPECT_EQ(driver.TextOf("slider/textNum"), std::to_string(static_cast<int>(slider->MaxValue())));
    driver.Drag("countSlider", {-2000, 0});
    EXPECT_EQ(driver.TextOf("slider/textNum"), "0");
    driver.Tap("btnAdd");
    driver.Tap("btns/useBtn");
    driver.WaitFor(WindowModel::CommonConsumeListPopView);
    driver.Tap("btnSure");
    driver.WaitForText("加速成功");
    driver.WaitForClosed(WindowModel::HomeBaseSpeedUpPop);
    driver.Advance(2.5f);
    EXPECT_EQ(cards - Owned(kBuildCard), 1);
    EXPECT_EQ(Map().GetMapItemData(9)->GetBuildStatus(), BaseBuildStatus::CannotUpgrade);

    // Two cycles later its coins are collected from its marker.
    Pass(1210);
    MainHomeBasePanelManager::Instance().GetProductData(0);
    driver.Advance(0.5f);
    const int coins = Owned(kCoin);
    driver.Tap("getRewardBtn2");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kCoin) - coins, 240);
    driver.Tap("CommonRewardView/btnMask");
    driver.WaitForClosed(WindowModel::CommonRewardView);

    // A research centre, sped up with diamonds, and a construction talent researched in it shortens the next upgrade.
    BuildOn(6);
    driver.Tap(Plot(6));
    driver.Tap("Image/tickBtn");
    driver.WaitFor(WindowModel::HomeBaseSpeedUpPop);
    driver.Tap("diamondBtn");
    // Closed before the answer, the pop still tells that the job was sped up.
    UIManager::CloseWindow(WindowModel::HomeBaseSpeedUpPop);
    driver.WaitForClosed(WindowModel::HomeBaseSpeedUpPop);
    driver.WaitForText("加速成功");
    driver.Advance(2.5f);
    const auto* base = Map().GetMapItemData(1);
    EXPECT_EQ(base->GetUpgradeTimeConsume(), 60);
    driver.Tap(Plot(6));
    driver.Tap("Image/enterBtn");
    driver.WaitFor(WindowModel::TalentTreeMainView);
    driver.Advance(0.5f);
    driver.Tap("talentTreeBaseItem1");
    driver.WaitFor(WindowModel::TalentTreeUpgradePop);
    driver.Tap("upgradeBtn");
    driver.WaitFor(WindowModel::TalentTreeUpgradePop);
    driver.Advance(0.5f);
    EXPECT_EQ(TalentTreeManager::Instance().data.GetItemData(1001)->GetCurStatus(),
              TalentTreeItemDataStatus::UpgradeIng);
    // A minute's research, just begun.
    EXPECT_THAT(driver.TextOf("speedUpLeftTimeConten/time"), testing::MatchesRegex("00:(01:00|00:[1-5][0-9])"));
    Pass(120);
    driver.WaitForClosed(WindowModel::TalentTreeUpgradePop);  // at the research's end
    TalentTreeManager::Instance().GetTalentTree();
    driver.Advance(0.5f);
    EXPECT_EQ(base->GetUpgradeTimeConsume(), 57);
    UIManager::CloseWindow(WindowModel::TalentTreeMainView);
    driver.Advance(0.5f);

    // The shield goes up with the shortest card.
    const int shields = Owned(kFirstShield);
    driver.Tap("openContent");
    driver.WaitFor(WindowModel::HomeBaseUseRejecBattlePropPop);
    driver.Tap("Win/useBtn");
    driver.Advance(0.5f);
    EXPECT_TRUE(MainHomeBasePanelManager::Instance().rejectBattleData.CurIsRejectBattle());
    EXPECT_EQ(shields - Owned(kFirstShield), 1);
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::HomeBaseUseRejecBattlePropPop);
    EXPECT_TRUE(driver.Find("openStatus/leftTime"));
}

/// Guides on, the lobby's own finished, so that only the base's guides are left to run.
class HomeBaseGuideJourney : public HomeBaseJourney {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            player.State<standin::HomeBaseState>() = {};
            auto& setting = player.State<standin::UserSetting>();
            setting.isGuideOpen = true;
            setting.data = R"({"GuideSaveInfo":{"m_HadFinishParentGuideID":[20,30,40,44,45,46,80,82,100]}})";
        });
    }
};

TEST_F(HomeBaseGuideJourney, ANewBaseGuidesThePlayerThroughItsFirstRepairs) {
    driver.Tap("horBtns/btnChallenge");
    driver.WaitFor(PanelModel::MainCastlePanel);

    // Each guide centres the map, speaks, and points at the repair button and then at the pop's.
    for (const EParentGuideID guide : {EParentGuideID::SLG_1012, EParentGuideID::SLG_1014}) FollowGuide(driver, guide);
    driver.Advance(2.5f);
    EXPECT_TRUE(Map().GetBuildAvailableByBuildType(ToId(BaseBuildTypeEnum::ZombiesMuseum)));
    EXPECT_TRUE(Map().GetBuildAvailableByBuildType(ToId(BaseBuildTypeEnum::Guild)));
}

}  // namespace
}  // namespace wk
