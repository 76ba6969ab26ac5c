#include <gmock/gmock.h>

#include "activities/questionnaire/questionnaire_manager.h"
#include "activities/welfare/qq_big_shot_manager.h"
#include "activities/welfare/qq_hall_privilege_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/task_list.h"
#include "core/game_const.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tools/drive/option_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kCoin = ToInt(EItemType::Coin);

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

using WelfareJourney = LobbyTest;

TEST_F(WelfareJourney, APlayerAnswersASurveyFromTheLobbyIconAndIsPaid) {
    ASSERT_EQ(RedDotManager::getRedDotCount("mainView_questionnaire"), 2);
    driver.Tap("菜单");
    driver.Tap("iconQuestionnaire");
    driver.WaitFor(WindowModel::QuestionnaireMainView);
    driver.WaitForText("守城体验调查");
    driver.Tap("goBtn");
    driver.WaitFor(WindowModel::QuestionnaireView);

    drive::TickOption(driver, "半小时到一小时");
    driver.Tap("nextBtn");
    drive::TickOption(driver, "养成与收集");
    driver.Tap("nextBtn");
    drive::TickOption(driver, "太难了");
    driver.Tap("nextBtn");
    driver.Type("freeInput", "第九关的飞行怪太多了");
    const int64_t diamonds = Owned(kDiamond);
    driver.Tap("finishBtn");
    driver.WaitForClosed(WindowModel::QuestionnaireView);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kDiamond), diamonds + 100);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);

    // The answered survey has left the list; the other was never selected, so its dot is still lit.
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_questionnaire"), 1);
    // The folded icons are still out.
    driver.Tap("iconQuestionnaire");
    driver.WaitForText("活动偏好调查");
    EXPECT_FALSE(driver.Shows("守城体验调查"));
}

/// Through the title bar's head to the settings, whose debug button opens the console.
void OpenConsoleFromSettings(drive::Driver& driver) {
    driver.Tap("Top/HeadItem");
    driver.Tap("settingBtn");
    driver.Tap("Win/btnGM");
    driver.WaitFor(WindowModel::LobbyGMView);
}

/// Gives coins through the console's item row; tells whether they came.
bool GrantCoinsFromTheConsole(drive::Driver& driver) {
    const int64_t coins = Owned(kCoin);
    // The search opens the narrowed list.
    driver.Type("vec1/inputItemName", "10101001");
    driver.Tap("金币_10101001");
    driver.Type("vec1/inputItemNum", "500");
    driver.Tap("vec1/btnAddItem");
    driver.Advance(0.5f);
    return Owned(kCoin) == coins + 500;
}

TEST_F(ClientTest, ADeveloperGrantsCoinsFromTheConsoleWhichAnOrdinaryPlayerCannot) {
    driver.Step();  // The client reads its build from the content, here a release.
    const EBuildType build = std::exchange(GameConst::ClientType, EBuildType::Debug);
    EnterLobby();
    OpenConsoleFromSettings(driver);
    EXPECT_TRUE(GrantCoinsFromTheConsole(driver));
    EXPECT_TRUE(driver.Shows("成功!"));

    // A player who is not staff is refused by the server, even with the console open.
    Server().EditPlayer([](standin::Player& player) { player.User().set_gamemangertag(0); });
    driver.ExpectError("Gm refused");
    EXPECT_FALSE(GrantCoinsFromTheConsole(driver));
    driver.WaitForText("没有调试权限");
    GameConst::ClientType = build;
}

/// A player who came in through the game hall: its two managers start there and the battle tab asks for the pages.
class GameHallJourney : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        GameConst::PlatformType = EPlatformType::QQGame;
        QQHallPrivilegeManager::Instance().Init();
        QQBigShotManager::Instance().Init();
        Hooks::Run(Phase::BattleTabShow);
        driver.Advance(0.5f);
    }
    void TearDown() override {
        GameConst::PlatformType = build_;
        QQHallPrivilegeManager::Instance().Init();
        QQBigShotManager::Instance().Init();
        LobbyTest::TearDown();
    }
    void TakeRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    const EPlatformType build_ = GameConst::PlatformType;
};

TEST_F(GameHallJourney, APlayerTakesTheHallsDailyGiftAndTheLevelsWeeklyGiftFromTheLobbyMenu) {
    driver.Tap("菜单");
    driver.Tap("iconQQHallPrivileg");
    driver.WaitFor(WindowModel::QQHallPrivilegeView);
    driver.Tap("每日礼包");
    const int64_t coins = Owned(kCoin);
    driver.Tap("QQHallPrivilegeDayPanel/receiveBtn");
    TakeRewards();
    EXPECT_EQ(Owned(kCoin), coins + Configs::TaskList().At(200102).TaskRewards[0][1]);
    EXPECT_FALSE(drive::FindTargets("QQHallPrivilegeDayPanel/alreadyGetBtn").empty());
    UIManager::CloseWindow(WindowModel::QQHallPrivilegeView);
    driver.Advance(0.3f);

    // The menu stays open under the windows of its icons.
    if (!driver.IsOpen(WindowModel::LobbyIconContainView)) driver.Tap("菜单");
    driver.Tap("iconQQBigShot");
    driver.WaitFor(WindowModel::QQBigShotView);
    driver.WaitForText("当前等级特权生效中");
    driver.Tap("QQBigShotItem/bottomContent/rightContent/receiveBtn");
    TakeRewards();
    EXPECT_FALSE(drive::FindTargets("QQBigShotItem/bottomContent/rightContent/alreadyGetBtn").empty());
}

// A gift's claim is held while on its way: tapped again before its reply came, as a reconnect holds it, it is sent
// once.
TEST_F(GameHallJourney, AGiftTappedAgainBeforeItsReplyCameIsClaimedOnce) {
    struct Case {
        WindowModel window;
        const char* tab;
        const char* button;
    };
    for (const Case& gift :
         {Case{WindowModel::QQHallPrivilegeView, "每日礼包", "QQHallPrivilegeDayPanel/receiveBtn"},
          Case{WindowModel::QQBigShotView, nullptr, "QQBigShotItem/bottomContent/rightContent/receiveBtn"}}) {
        SCOPED_TRACE(gift.button);
        const int claims = Server().TimesHandled(md::CMD_GET_TASK_REWARD);
        UIManager::OpenWindow(gift.window);
        driver.WaitFor(gift.window);
        if (gift.tab) driver.Tap(gift.tab);
        driver.WaitUntil("the gift", [&] { return !drive::FindTargets(gift.button).empty(); });
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_TASK_REWARD, .seconds = 1});
        driver.Tap(gift.button);
        driver.Advance(0.3f);
        driver.Tap(gift.button);
        TakeRewards();
        EXPECT_EQ(Server().TimesHandled(md::CMD_GET_TASK_REWARD), claims + 1);
        UIManager::CloseWindow(gift.window);
        driver.Advance(0.3f);
    }
}

}  // namespace
}  // namespace wk
