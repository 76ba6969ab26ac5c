#include <gmock/gmock.h>

#include "activities/welfare/qq_big_shot_view.h"
#include "battle/battle_main.h"
#include "config/enums/item_type.h"
#include "config/tables/task_list.h"
#include "core/game_const.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/platform/platform.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/platform/platform_manager.h"
#include "net/platform/platform_mini_host.h"
#include "tools/drive/accounts.h"
#include "tools/drive/driver.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
/// How far a drag moves the privilege list.
constexpr float kScrollStep = 200;
/// The novice gift of the privilege centre.
constexpr int kNoviceGiftTask = 200101;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

int64_t CoinsOf(int taskId) {
    int64_t coins = 0;
    for (const auto& reward : Configs::TaskList().At(taskId).TaskRewards) {
        if (reward[0] == kCoin) coins += reward[1];
    }
    return coins;
}

/// A client built for the game hall from its first frame, as `--platform QQGame` starts one: the game hall's
/// managers start there, the desktop host stands in for the hall, and the veteran comes in through the login screen.
class GameHallHostJourney : public testing::Test {
protected:
    void SetUp() override {
        driver.Server().EditPlayer(drive::MakeVeteran);
        driver.Login();
        driver.CloseLobbyPopUps();
    }
    void TearDown() override { driver.Finish(); }

    void OpenFromTheMenu(std::string_view icon, WindowModel window) {
        // The menu stays open under the windows of its icons.
        if (!driver.IsOpen(WindowModel::LobbyIconContainView)) driver.Tap("菜单");
        driver.Tap(icon);
        driver.WaitFor(window);
    }
    void TakeRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    /// Taps a part of the privilege row titled `title`, scrolling the list until the part is within reach.
    void TapInRow(std::string_view title, std::string_view part) {
        constexpr int kScrolls = 4;
        for (int scroll = 0; scroll <= kScrolls; ++scroll) {
            for (const Ref<Node>& row : drive::FindTargets("QQBigShotItem")) {
                const Ref<Node> label = row->Find("titleContent/title");
                if (!label || drive::LabelOf(*label) != title) continue;
                const Ref<Node> target = row->Find(part);
                if (const auto point = target ? drive::ReachablePoint(target) : std::nullopt)
                    return driver.TapAt(*point);
            }
            driver.Drag("listContent/listScroll", {0, kScrollStep});
            driver.Advance(0.3f);
        }
        FAIL() << "no reachable " << part << " in the row " << title;
    }

    drive::Driver driver{{.platform = EPlatformType::QQGame}};
};

TEST_F(GameHallHostJourney, APlayerOfTheHallTakesItsGiftsFromTheLobbyAndOpensTheHallsOwnPrivilegePage) {
    ASSERT_EQ(GameConst::PlatformType, EPlatformType::QQGame);
    auto* host = dynamic_cast<PlatformMiniHost*>(&PlatformManager::CurPlatform());
    ASSERT_NE(host, nullptr);

    // The privilege centre opens on its novice gift, whose claim pays once.
    OpenFromTheMenu("iconQQHallPrivileg", WindowModel::QQHallPrivilegeView);
    EXPECT_TRUE(driver.Shows("新手礼包"));
    EXPECT_TRUE(driver.Shows("每日礼包"));
    EXPECT_TRUE(driver.Shows("成长礼包"));
    const int64_t coins = Owned(kCoin);
    driver.Tap("QQHallPrivilegeNewPanel/receiveBtn");
    TakeRewards();
    EXPECT_EQ(Owned(kCoin), coins + CoinsOf(kNoviceGiftTask));
    EXPECT_FALSE(drive::FindTargets("QQHallPrivilegeNewPanel/alreadyGetBtn").empty());
    driver.Tap("成长礼包");
    driver.WaitUntil("the growth tasks", [] { return !drive::FindTargets("QQHallPrivilegeTaskItem").empty(); });
    UIManager::CloseWindow(WindowModel::QQHallPrivilegeView);
    driver.Advance(0.3f);

    // The level window shows the level in effect; its privilege of the hall's own opens the hall's page dialog.
    OpenFromTheMenu("iconQQBigShot", WindowModel::QQBigShotView);
    driver.WaitForText("当前等级特权生效中");
    TapInRow("游券礼包特权", "bottomContent/leftContent/icon");
    driver.WaitFor(WindowModel::QQBigShotTipView);
    EXPECT_TRUE(driver.Shows("在游戏大厅领取游券礼包"));
    UIManager::CloseWindow(WindowModel::QQBigShotTipView);
    driver.Advance(0.3f);
    driver.ExpectError("回到前台");  // The connection logs its check when the game comes back to the front.
    TapInRow("游券礼包特权", "bottomContent/rightContent/gotoBtn");
    EXPECT_EQ(host->LastHostLink(), PlatformUrlOf(QQBigShotItemType::Type4));
    EXPECT_THAT(Platform::LastOpenedUrl(), testing::EndsWith("/dawanka2/#/yqlbtq"));
    // The player comes back from the hall's dialog to the window as it was.
    driver.Advance(1);
    EXPECT_TRUE(driver.IsOpen(WindowModel::QQBigShotView));
}

/// The host with a desktop entry of its own, from its first frame.
class DesktopHostJourney : public testing::Test {
protected:
    void SetUp() override {
        driver.Server().EditPlayer(drive::MakeVeteran);
        driver.Login();
        driver.CloseLobbyPopUps();
    }
    void TearDown() override { driver.Finish(); }

    /// Starts the first level and quits it, through to the lobby's pop-ups after the battle.
    void PlayABattle() {
        LobbyBattleLevelManager::StartBattleLevel(1);
        driver.WaitUntil("the battle",
                         [] { return LogicSceneManager::Instance().CheckCurSceneIsFight() && BattleMain::isInit; });
        driver.Tap("BtnInfo");
        driver.Tap("BtnQuit");
        driver.Tap("BtnSure");
        driver.WaitFor(WindowModel::CombatValUpgradView);
        driver.Tap("CombatValUpgradView/btnClose");
    }
    /// Closes the other pop-ups that the battle brought, until the desktop offer shows or none is left.
    bool DesktopOfferedAmongThePopUps() {
        bool offered = false;
        driver.WaitUntil("the pop-ups after the battle", [&] {
            if ((offered = driver.IsOpen(WindowModel::FirstPop))) return true;
            const bool popUpOpen = std::ranges::any_of(UIManager::OpenWindows(), [](const auto& window) {
                return window->windowModel != WindowModel::UIMainView &&
                       window->windowModel != WindowModel::MainTitleView;
            });
            if (!popUpOpen && !PopPipelineSystem::Instance().IsChoosing()) return true;
            UIManager::CloseAllWindow({WindowModel::UIMainView, WindowModel::MainTitleView});
            return false;
        });
        return offered;
    }

    drive::Driver driver{{.platform = EPlatformType::HW}};
};

TEST_F(DesktopHostJourney, AfterABattleTheDesktopIsOfferedOnceAndTheShortcutIsThenPaid) {
    PlayABattle();
    ASSERT_TRUE(DesktopOfferedAmongThePopUps());
    driver.WaitForText("前往");
    driver.Tap("FirstPopMainView/content/btnContent/btnAgree");
    driver.WaitForClosed(WindowModel::FirstPop);
    // The host makes the shortcut; the report that follows makes the gift claimable from the lobby's icon.
    driver.WaitUntil("the shortcut", [] { return PlatformManager::CurPlatform().HasFirstPop(); }, 2);
    driver.Advance(1);
    driver.CloseLobbyPopUps();
    driver.Tap("iconFirstPop");
    driver.WaitForText("领取");
    driver.Tap("FirstPopMainView/content/btnContent/btnAgree");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);

    // The offer came once: the next battle brings no desktop offer.
    PlayABattle();
    EXPECT_FALSE(DesktopOfferedAmongThePopUps());
}

/// A host's welfare icon and the window it opens.
struct HostWelfare {
    EPlatformType host;
    const char* icon;
    WindowModel window;
};

/// A client built for another mini-game host from its first frame (the game hall has its journey above): the lobby
/// offers the host's welfare, and its window opens.
class HostWelfareJourney : public testing::TestWithParam<HostWelfare> {
protected:
    void TearDown() override { driver.Finish(); }
    drive::Driver driver{{.platform = GetParam().host}};
};

/// Whether the lobby shows the icon, on the battle tab or in its menu.
bool ShowsIcon(drive::Driver& driver, const char* icon) {
    if (!drive::FindTargets(icon).empty()) return true;
    driver.Tap("菜单");
    return !drive::FindTargets(icon).empty();
}

TEST_P(HostWelfareJourney, TheLobbyOffersTheHostsWelfareWhichOpensItsWindow) {
    driver.Server().EditPlayer(drive::MakeVeteran);
    driver.Login();
    driver.CloseLobbyPopUps();
    ASSERT_NE(dynamic_cast<PlatformMiniHost*>(&PlatformManager::CurPlatform()), nullptr);
    ASSERT_TRUE(ShowsIcon(driver, GetParam().icon)) << drive::DescribeTree();
    driver.Tap(GetParam().icon);
    driver.WaitFor(GetParam().window);
    driver.CheckLayout();
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, HostWelfareJourney,
    testing::Values(HostWelfare{EPlatformType::TT, "iconWalfareCenterTT", WindowModel::WalfareCenterTTMainView},
                    HostWelfare{EPlatformType::KS, "iconWalfareCenter", WindowModel::WalfareCenterMainView},
                    HostWelfare{EPlatformType::HW, "iconFirstPop", WindowModel::FirstPop},
                    // A host with a welfare centre of its own still opens the desktop offer from this icon.
                    HostWelfare{EPlatformType::KS, "iconFirstPop", WindowModel::FirstPop},
                    HostWelfare{EPlatformType::QQMiniGame, "iconWalfareCenterQQMini",
                                WindowModel::WalfareCenterQQMiniMainView}),
    [](const testing::TestParamInfo<HostWelfare>& info) { return info.param.icon + EnumName(info.param.host); });

}  // namespace
}  // namespace wk
