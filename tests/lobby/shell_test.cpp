#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "config/enums/item_type.h"
#include "config/tables/building_area.h"
#include "config/tables/function.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_broadcast_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/main_box_reward_tip_view.h"
#include "lobby/shell/ui_main_view.h"
#include "net/platform/data_dot_manager.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using ShellTest = LobbyTest;

LobbyIconListManager& Icons() { return LobbyIconListManager::Instance(); }

/// A panel whose opening fails.
class BrokenPanel : public UIPanel {
    // Names a title prefab so that loading gets as far as OnLoadComplete, which is where the
    // failure is meant to arise.
    void OnInit(const Args&) override { assetPath = "Assets/GameAssets/UI/Prefab/Main/MainTitleView.prefab"; }
    void OnLoadComplete() override { throw Error("broken panel"); }
};

// Has no EXPECT of its own: the waits for a panel or window after a tap are what this test checks.
// The level tab is opened before the loop because one of the buttons, 8_1/btnInfo, belongs to a
// level.
TEST_F(ShellTest, EveryVisibleButtonOfTheHomeScreenAnswers) {
    driver.Tap("horBtns/btnChallenge");
    driver.WaitFor(PanelModel::MainCastlePanel);
    driver.Tap("horBtns/btnLevel");
    const std::pair<const char*, WindowModel> roads[] = {{"iconTask", WindowModel::TaskMainView},
                                                         {"8_1/btnInfo", WindowModel::LevelInfoView},
                                                         {"CoinBarItem2/Button", WindowModel::PropDescTipView},
                                                         {"rankBtn", WindowModel::LeaderBoardMainView}};
    for (const auto& [button, window] : roads) {
        driver.Tap(button);
        driver.WaitFor(window);
        // Clears the window just opened, so that the next button in the table is not covered by
        // it.
        driver.CloseLobbyPopUps();
    }
    driver.Tap("btnShop");
    driver.WaitFor(PanelModel::MainNewShopPanel);
}

TEST_F(ShellTest, TheCoinBarFollowsCountsListsAndFunctions) {
    // Slots count from 1, so slot(2) reads CoinBarItem2/textNum.
    const auto slot = [this](int n) { return driver.TextOf(fmt::format("CoinBarItem{}/textNum", n)); };
    // The counts arrive after the bar is on screen.
    EXPECT_EQ(slot(1), "30/30");
    EXPECT_EQ(slot(2), "58400");

    const int coin = ToInt(EItemType::Coin);
    EventDispatcher::Fire(kRefreshCoinBar, CurrencyList{{coin, 2}, {coin, 0}, {coin, 0}, {coin, 0}, {coin, 0}});
    // An empty list must leave the bar as it is: slot 1 still follows the coin afterwards, reading
    // 7 once the server's count has changed.
    EventDispatcher::Fire(kRefreshCoinBar, CurrencyList());
    Server().EditPlayer([](standin::Player& player) { player.Item(coin).set_num(7); });
    // Gives the server's new count time to reach the client before the slot is read.
    driver.Advance(0.2f);
    EXPECT_EQ(slot(1), "7");
    // This event puts the battle page's own currencies back, so slot 1 returns from the coin's 7
    // to 30/30.
    EventDispatcher::Fire(kOnMainBattlePanelCoinRefresh);
    EXPECT_EQ(slot(1), "30/30");

    // A currency's add button leads to its shop.
    EventDispatcher::Fire(kRefreshCoinBar, CurrencyList{{coin, 2}, {coin, 0}, {coin, 0}, {coin, 0}, {coin, 0}});
    // The coin list had to be sent again above, since the battle page's refresh had just replaced
    // it. The first slot's entry carries 2 where the other four carry 0.
    driver.Tap("CoinBarItem1/Button");
    driver.WaitFor(PanelModel::MainNewShopPanel);
}

TEST_F(ShellTest, EveryTabAndEquipmentPageShowsTheCurrenciesItSpends) {
    // The order counts: btnChip is a sub-tab of the equipment page and follows btnEquip, which
    // opens that page. The check is only that slot 1 has some text, with the tab's name printed on
    // failure; which currency it shows is not compared.
    for (const char* tab : {"btnShop", "btnEquip", "btnChip", "btnGun", "btnWear", "btnRole", "btnMaterial",
                            "btnSkillTree", "btnChallenge", "btnLevel"}) {
        driver.Tap(tab);
        driver.Advance(0.5f);
        EXPECT_FALSE(driver.TextOf("CoinBarItem1/textNum").empty()) << tab;
    }
}

TEST_F(ShellTest, ATabThatFailsToOpenLeavesTheOthersWorking) {
    // A plot that the map's template does not hold breaks the base's panel.
    AddRows(Configs::BuildingArea(), {{.ID = 99, .IsOpen = 1}});
    // Tapped while the level page is still up, so the return to that page at the end starts from a
    // page that has been used.
    driver.Tap("SwitchL");
    driver.ExpectError("itemContent99");
    ViewHelper::openMainPanel(PanelModel::MainCastlePanel);
    driver.Advance(0.5f);
    // The page before must be gone although the new one failed: a failed open does not bring back
    // what it replaced.
    EXPECT_FALSE(driver.Shows("开始战斗"));
    driver.Tap("btnLevel");
    driver.WaitForText("第9关");
    // Text alone would not show that the page is back in place, so the level's horizontal position
    // is compared too, within 1 of 540.
    EXPECT_NEAR(driver.Find("8_1/Root")->Position().x, 540, 1);
}

TEST_F(ShellTest, ASubTabThatFailsToOpenLeavesTheOthersWorking) {
    // Swaps in the throwing class for one sub-tab only. The equipment page itself opens normally
    // and meets the failure when argument 103005 makes it open that sub-tab.
    UIManager::ReplacePanel<BrokenPanel>(PanelModel::MercenaryPanel);
    EFuncType shown = EFuncType::None;
    // Keeps only the latest function announced. Whatever the failing open fired is overwritten, so
    // Chip at the end can come only from a refresh for the chip sub-tab.
    EventDispatcher::Add(kNeedRefreshCoinBar, [&shown](EFuncType function) { shown = function; });
    driver.ExpectError("broken panel");
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103005"});
    driver.Advance(0.5f);
    driver.Tap("btnChip");
    EXPECT_EQ(shown, EFuncType::Chip);
}

TEST_F(ShellTest, AnEquipmentArgumentOfNoSubTabOpensAndLogsNothing) {
    // Logging has to be on, or the count of 0 further down would hold merely because nothing is
    // written.
    Log::SetLogSwitcher(true, true, true);
    const LogCapture log;
    // Counts over the whole capture, not since the last call, so the expected values run on: 0
    // after the open, then 1 after the tap on a sub-tab.
    const auto opened = [&log] {
        return std::ranges::count_if(log.all, [](const std::string& line) { return line.starts_with("打开"); });
    };
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103009"});
    driver.WaitFor(PanelModel::MainEquipPanel);
    driver.Advance(0.5f);
    // Keeps a reference to the equipment page, so that the same page can be asked for its chip
    // panel before and after the tap.
    const Ref<UIPanel> equip =
        UIManager::GetWindow<UIMainView>(WindowModel::UIMainView)->GetPanel(PanelModel::MainEquipPanel);
    // Sub-panels exist only once chosen: an argument that matches none must not create the chip
    // panel as a fallback.
    EXPECT_FALSE(equip->GetPanel(PanelModel::ChipPanel));
    EXPECT_EQ(opened(), 0);
    driver.Tap("btnChip");
    driver.Advance(0.5f);
    EXPECT_TRUE(equip->GetPanel(PanelModel::ChipPanel));
    EXPECT_EQ(opened(), 1) << "a sub-tab that is chosen is logged";
}

TEST_F(ShellTest, AShopPageJumpTurnsTheCurrenciesOnceThePageIsOpen) {
    bool pageOpen = false;
    int turns = 0;
    // Looks at the page while the event is being handled, because after the wait it would be open
    // in either order. A refresh fired too early finds no page, or one not yet showing, and leaves
    // pageOpen false. Refreshes for other functions are neither counted nor examined.
    EventDispatcher::Add(kNeedRefreshCoinBar, [&](EFuncType function) {
        if (function != EFuncType::Shop) return;
        ++turns;
        const Ref<UIMainView> main = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView);
        // The main view may be absent when the event comes, so both lookups are allowed to yield
        // null and then count as not open.
        const Ref<UIPanel> page = main ? main->GetPanel(PanelModel::MainNewShopPanel) : nullptr;
        pageOpen = page && page->IsShow();
    });
    EventDispatcher::Fire(kOpenShopView, 311);
    driver.WaitFor(PanelModel::MainNewShopPanel);
    EXPECT_TRUE(pageOpen);
    // The shop tab is current, so a second page jump changes nothing.
    EventDispatcher::Fire(kOpenShopView, 312);
    // Leaves time for a late second refresh to arrive; checked at once, the count could still be 1
    // by luck.
    driver.Advance(0.5f);
    EXPECT_EQ(turns, 1);
}

TEST_F(ShellTest, AChestTipGivesEachRewardACellWhateverItsItem) {
    constexpr int kFortressSkin = 70100001;
    constexpr int kUnlisted = 99999;
    // The three counts differ, so the expected 10, 1, 2 shows a missing cell as well as a wrong
    // order. The last id stands for an item that the tables do not know; it must still get its
    // cell.
    const MainBoxRewardTipView::Rewards rewards{{ToInt(EItemType::Coin), 10}, {kFortressSkin, 1}, {kUnlisted, 2}};
    const Ref<Node> tip = driver.Open(WindowModel::MainBoxRewardTipView, {Vec3(540, 1200, 0), rewards});
    std::vector<std::string> counts;
    for (const Ref<Node>& cell : tip->Get("root/hor")->Children()) {
        // Inactive children are passed over, so a hidden node in the row is not taken for a
        // reward.
        if (cell->ActiveSelf()) counts.push_back(cell->Get<Text>("Root/textNum")->GetText());
    }
    EXPECT_THAT(counts, testing::ElementsAre("10", "1", "2"));
}

TEST_F(ShellTest, TheMarqueePlaysItsQueueAndCloses) {
    // Both messages are pushed before time moves on, so the second has to wait in the queue behind
    // the first.
    for (const char* news : {"第一条", "第二条"}) LobbyBroadcastManager::pushBroadCastToList({.message = news});
    driver.WaitForText("第一条");
    driver.WaitForText("第二条");
    driver.WaitForClosed(WindowModel::LobbyBroadcastView);
    // The current message is held by the manager and not by the window, so the window's closing
    // alone does not prove that it was cleared.
    EXPECT_FALSE(LobbyBroadcastManager::nowBroadCastData);
}

TEST_F(ShellTest, AnAnnouncementWithANegativeShowTimeScrollsAtTheMarqueesPace) {
    driver.ExpectError("跑马灯时长无效");
    // The negative time must be reported and then disregarded: the text scrolls as an ordinary
    // marquee run would.
    LobbyBroadcastManager::pushBroadCastToList({.type = EBoradCastType::Global, .message = "公告", .showTime = -5});
    driver.WaitForText("公告");
    const float start = driver.Find("global/textPos")->Get<RectTransform>()->AnchoredPosition().x;
    driver.Advance(5);
    // Start minus the present position, so travel to the left is positive: from x 700 to x 500
    // gives 200. A text running backwards would give a negative number.
    const float moved = start - driver.Find("global/textPos")->Get<RectTransform>()->AnchoredPosition().x;
    EXPECT_GT(moved, 0) << "it runs forwards";
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::LobbyBroadcastView)) << "at the 20 seconds of a run";
}

/// Five further icons in the left column, switched off, with countdowns.
class IconsTest : public ClientTest {
protected:
    static constexpr EFuncType kExtra[] = {EFuncType::Mail, EFuncType::Activity, EFuncType::Friends, EFuncType::Fund,
                                           EFuncType::Mentoring};

    // The order matters. Existing rows are switched off before the five are added, or the new ones
    // would be zeroed as well; the icon data is cleared after the table has changed, and the lobby
    // is entered last so that it is built from the new rows.
    void SetUp() override {
        driver.Step();
        // The table hands out const rows, hence the cast: the rows are changed in place for the
        // rest of the test.
        for (const auto& row : Configs::Function()) const_cast<Configs::FunctionItem&>(row).FunctionType = 0;
        for (const EFuncType function : kExtra) {
            AddRows(Configs::Function(),
                    {{.ID = ToInt(function), .FunctionType = 2, .FunctionPosition = 1, .IsOpen = 1}});
            // The action is empty because these tests look at countdowns and column heights, not
            // at what an icon's press does.
            IconActions::Register(function, [] {});
        }
        Icons().ClearData();
        EnterLobby();
    }
    float ColumnHeight() const { return driver.Find("leftContent")->Get<RectTransform>()->Height(); }
};

TEST_F(IconsTest, ACountdownEndsOnceAndMayLieFarAhead) {
    int ends = 0;
    EventDispatcher::Add(kLobbyIconTimeEnd, [&ends](EFuncType) { ++ends; });
    Icons().setEndTime(EFuncType::Mail, ports::ServerTime() + 3);
    Icons().setIsEffective(EFuncType::Mail, true);
    // Runs well past the 3 seconds of the countdown, so an end event that repeated after zero
    // would push the count above 1.
    driver.Advance(6);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(driver.TextOf("iconMail/leftTime"), "0时0分");

    // The braces make the whole product 64-bit. 100 * 365 * 86400 is 3153600000, above the
    // 2147483647 that a 32-bit int can hold. Divided by 86400 it gives 36500 days and no hours
    // left over, the text expected below.
    Icons().setEndTime(EFuncType::Mail, ports::ServerTime() + int64_t{100} * 365 * 86400);
    // The icon is already effective; the call is repeated after the new end time, and the text is
    // read with no time passing in between.
    Icons().setIsEffective(EFuncType::Mail, true);
    EXPECT_EQ(driver.TextOf("iconMail/leftTime"), "36500天0时");

    EventDispatcher::Fire(kOnBackToLogIn);
    // Returning to the login hides the icon even though its countdown has a hundred years left.
    EXPECT_FALSE(Icons().getIconData(ToInt(EFuncType::Mail))->isShow());
}

TEST_F(IconsTest, AnIconWithoutAnEndTimeShowsNoCountdown) {
    Icons().setIsEffective(EFuncType::Mail, true);
    const auto texts = driver.TextsIn("iconMail");
    // Looks for the minutes sign that ends a short countdown, as in 0时0分, so the check does not
    // depend on which node would carry the text.
    EXPECT_TRUE(std::ranges::none_of(texts, [](const std::string& text) { return text.ends_with("分"); }));

    Icons().setEndTime(EFuncType::Mail, ports::ServerTime() + 3600);
    Icons().setIsEffective(EFuncType::Mail, true);
    EXPECT_TRUE(driver.Find("iconMail/leftTime")->ActiveInHierarchy());
}

// Follows the column through three heights: 5 * 200 - 80 + 40 = 960 with five icons open, 4 * 200
// - 60 + 40 = 780 once folded, and 4 * 200 - 60 + 20 = 760 when only four icons remain.
TEST_F(IconsTest, AColumnOfFiveFoldsToFour) {
    constexpr float kIcon = 200;
    for (const EFuncType function : kExtra) Icons().setIsEffective(function, true);
    EXPECT_EQ(ColumnHeight(), 5 * kIcon - 80 + 40);
    driver.Tap("leftArrBtn");
    driver.Advance(0.5f);
    EXPECT_EQ(ColumnHeight(), 4 * kIcon - 60 + 40);
    // With one icon gone the column holds four whether folded or not, and the last term drops from
    // 40 to 20.
    Icons().setIsEffective(EFuncType::Fund, false);
    EXPECT_EQ(ColumnHeight(), 4 * kIcon - 60 + 20);
}

/// The dots that each feature links under its lobby icon's, the fireworks' exchange tabs a level further down.
struct IconDots {
    EFuncType icon;
    std::vector<std::string> dots;
};

// A feature's dot that is not listed here goes unchecked. A listed icon must have its data in the
// icon manager and appear in one of the lists that IconDotCounts reads, or the test stops there.
const IconDots kIconDots[] = {
    {EFuncType::FirstPurchaseSign, {RedDotID::firstRechargeBtn}},
    {EFuncType::LuckyTurntable, {RedDotID::luckyTurntable_overnight}},
    {EFuncType::LuckyTurntable2, {RedDotID::luckyTurntable_overnight2}},
    {EFuncType::LuckyTurntable3, {RedDotID::luckyTurntable_overnight3}},
    {EFuncType::LoongTurntable, {RedDotID::loongTurntable_overnight}},
    {EFuncType::WeaponTurntable, {RedDotID::weaponTruntable_overnight}},
    {EFuncType::HeroTurntable, {RedDotID::heroTruntable_overnight}},
    {EFuncType::LuckyTurntableNow, {RedDotID::LuckyTurntableNew_overnight}},
    {EFuncType::NianBeastArrive, {RedDotID::NianBeastArriveRedPoint_overnight}},
    {EFuncType::SmashingGoldenEggs,
     {RedDotID::SmashGoldEggs_overnight, "SmashGoldEggsTask", "SmashGoldEggsBattlePass"}},
    {EFuncType::LuckyNewYear, {RedDotID::LuckyNewYearSign}},
    {EFuncType::Friends, {RedDotID::friendView_ApplyList, RedDotID::friendView_FriendList}},
    {EFuncType::Mentoring,
     {RedDotID::mentoringView_BecameMaster, RedDotID::mentoringView_List, RedDotID::mentoringView_Applyment,
      RedDotID::mentoringView_task}},
    {EFuncType::Fishing, {RedDotID::fishing_Reward, RedDotID::fishing_Task}},
    {EFuncType::TurtleTouch, {"TurtleTouchTask", RedDotID::turtleTouch_Reward}},
    {EFuncType::Fireworks,
     {RedDotID::FireworksTask, RedDotID::FireworksBattlePass, RedDotID::FireworksChangeShopRed,
      RedDotID::FireworksChangeShopFuZiRed, RedDotID::FireworksChangeShopBianPaoRed}},
    {EFuncType::Fund, {RedDotID::FundAdvPassRed, RedDotID::FundChallengePassRed}},
    {EFuncType::Rescue, {RedDotID::Rescue_Task}},
    {EFuncType::Task,
     {RedDotID::TaskMainView_Achivement, RedDotID::TaskMainView_Daily, RedDotID::TaskMainView_Weekly,
      RedDotID::TaskMainView_sevenSign}},
    {EFuncType::WalfareCenter, {RedDotID::WalfareMainView_Normal, RedDotID::WalfareMainView_FirstPop}},
    {EFuncType::WalfareCenterTT, {RedDotID::mainView_WalfareCenterTT1, RedDotID::mainView_WalfareCenterTT2}},
    {EFuncType::WalfareCenterQQMini,
     {RedDotID::WalfareCenterQQGame_SharePanel, RedDotID::WalfareCenterQQGame_AddColorPanel,
      RedDotID::WalfareCenterQQGame_AddDesktopPanel, RedDotID::WalfareCenterQQGame_OpenGroupPanel,
      RedDotID::WalfareCenterQQGame_VipPanel}},
    {EFuncType::QQHallPrivileg,
     {RedDotID::QQHallPrivilege_New, RedDotID::QQHallPrivilege_Day, RedDotID::QQHallPrivilege_Task}},
    {EFuncType::QQBigShot,
     {RedDotID::QQBigShot_1, RedDotID::QQBigShot_2, RedDotID::QQBigShot_3, RedDotID::QQBigShot_4}},
    {EFuncType::Questionnaire, {"questionnaire_1", "questionnaire_2"}},
    {EFuncType::MazeActivity, {RedDotID::MazeDice_ExtraReward, RedDotID::MazeDice_Task}},
    {EFuncType::Monopoly, {RedDotID::MonopolyScoreTaskRed, RedDotID::MonopolyTaskRed, RedDotID::MonopolyShopRed}},
    {EFuncType::ComebackActivity,
     {RedDotID::ComebackActivity_Login, RedDotID::ComebackActivity_Task, RedDotID::ComebackActivity_Shop,
      RedDotID::ComebackActivity_Preferential}},
    {EFuncType::Summer,
     {RedDotID::SummerScoreTaskRed, RedDotID::SummerTaskRed, RedDotID::SummerShopRed, RedDotID::SummerFundRed}},
    {EFuncType::DailyRecharge_51, {RedDotID::DailyRechargeAct_FreeGoods, RedDotID::DailyRechargeAct_Task_RedPoint}},
};

/// The count of each icon's dot, and of the fold's.
std::map<std::string, int> IconDotCounts() {
    // The fold's dot is entered by hand because it belongs to the container and not to an icon.
    std::map<std::string, int> counts{{RedDotID::main_LobbyIconContainRedPoint, 0}};
    // Icons come from two sources: the folded ones from the container's list, the others from the
    // left and right columns. getIconList gives nothing for the folded place.
    std::vector<int> functions = Icons().GetContainerIconList();
    for (const IconPlace place : {IconPlace::Left, IconPlace::Right})
        std::ranges::copy(Icons().getIconList(place), std::back_inserter(functions));
    // The bare index only creates the key. Icons that share a dot end up as one entry, so a dot is
    // compared once.
    for (const int function : functions) counts[Icons().getIconData(function)->getRedID()];
    counts.erase("");
    // Counts are read in a single pass once the keys are complete, which makes the map a snapshot
    // of one moment.
    for (auto& [dot, count] : counts) count = RedDotManager::getRedDotCount(dot);
    return counts;
}

// Raises one dot at a time by 1 and compares the whole snapshot. If the icon's own dot stood at 2,
// it must read 3, the fold's dot rises by 1 too when the icon is folded, and the remaining counts
// must not move; that last part catches a dot linked under the wrong icon.
TEST_F(ShellTest, EachIconCountsTheDotsOfItsFeatureAndNoOtherIconDoes) {
    // The folded icons are only the container's to list.
    ASSERT_FALSE(Icons().GetContainerIconList().empty());
    EXPECT_TRUE(Icons().getIconList(IconPlace::Folded).empty());
    for (const auto& [icon, dots] : kIconDots) {
        const LobbyIconDataCell* cell = Icons().getIconData(ToInt(icon));
        ASSERT_TRUE(cell) << EnumName(icon);
        const std::string iconDot = cell->getRedID();
        const bool folded = cell->Row().FunctionPosition == ToInt(IconPlace::Folded);
        for (const std::string& dot : dots) {
            SCOPED_TRACE(dot);
            const int before = RedDotManager::getRedDotCount(dot);
            std::map<std::string, int> expected = IconDotCounts();
            // at() throws for an unknown key, so an icon missing from the lists fails here instead
            // of being added quietly.
            ++expected.at(iconDot);
            if (folded) ++expected.at(RedDotID::main_LobbyIconContainRedPoint);
            RedDotManager::setRedDotCount(dot, before + 1);
            for (const auto& [lit, count] : IconDotCounts()) EXPECT_EQ(count, expected.at(lit)) << lit;
            // Puts the dot back so that the next one is tried against the original state.
            RedDotManager::setRedDotCount(dot, before);
        }
    }
}

TEST_F(ShellTest, AnIconsPressDoesWhatItsFunctionAsksAndOnlyThat) {
    driver.ExpectError("onClickHandle : 101999 未在 EFuncType 枚举中定义");
    IconActions::Press(101999);
    // These two functions open their windows from elsewhere: from their icons nothing.
    EXPECT_FALSE(IconActions::IsAvailable(EFuncType::MonsterMap));
    EXPECT_FALSE(IconActions::IsAvailable(EFuncType::ShareGift1));

    // Taken before the press, since other steps may have recorded dots already; only the growth by
    // one is compared.
    const size_t tracked = DataDotManager::CustomDots().size();
    IconActions::Press(ToInt(EFuncType::RescueInLeft));
    driver.WaitFor(WindowModel::StoryView);
    // An ASSERT, because back() below needs a list that is not empty.
    ASSERT_EQ(DataDotManager::CustomDots().size(), tracked + 1);
    EXPECT_EQ(DataDotManager::CustomDots().back(), "openSOSView");
}

TEST_F(ShellTest, TheMenuStaysUnderTheWindowOfItsIconAndSwitchesTheNoticeSilently) {
    int refreshes = 0;
    EventDispatcher::Add(kRefreshLobbyIconItem,
                         [&refreshes](EFuncType icon) { refreshes += icon == EFuncType::PublicSysNotic; });
    driver.Tap("菜单");
    driver.WaitFor(WindowModel::LobbyIconContainView);
    // Opening the menu must not ask for a redraw of the notice's icon.
    EXPECT_EQ(refreshes, 0);
    driver.Tap("公告");
    driver.WaitFor(WindowModel::CommonSysNoticePopView);
    // Gives the menu time to close, were it going to, before it is checked to be still open
    // beneath the notice.
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::LobbyIconContainView));
}

}  // namespace
}  // namespace wk
