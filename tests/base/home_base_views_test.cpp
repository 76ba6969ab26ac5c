#include <gmock/gmock.h>

#include <map>
#include <ranges>
#include <tuple>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "config/enums/base_build_type.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/product_building_level.h"
#include "config/tables/talent_tree.h"
#include "config/tables/task_list.h"
#include "core/format.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "lobby/guide/guide_conditions.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "net/login/server_manager.h"
#include "standin/events.h"
#include "standin/features/home_base.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kBase = ToId(BaseBuildTypeEnum::Base);
constexpr int kWorkerItem = 10201120;
/// With these, the veteran's two running jobs leave workers for two more.
constexpr int kSpareWorkers = 3;
constexpr int kLastPlot = 40;
constexpr int kPlenty = 1'000'000;
/// The veteran's plots whose jobs run.
constexpr int kUpgradingPlot = 8, kBuildingPlot = 11;

class HomeBaseViewsTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            player.State<standin::HomeBaseState>() = {};
            player.Item(kWorkerItem).set_num(0);
        });
        Base().GetAllBuildData();
        driver.Advance(0.3f);
    }
    static MainHomeBasePanelManager& Base() { return MainHomeBasePanelManager::Instance(); }
    int ServerBuilding(int pos) {
        int id = 0;
        Server().EditPlayer(
            [&](standin::Player& player) { id = standin::home_base::Of(player).plots.at(pos).buildId; });
        return id;
    }
    void Repair(int pos, int buildId) {
        Base().OperateBuild(pos, buildId, md::CITY_BUILD_OPERATE_FIX);
        driver.Advance(2.5f);
    }
};

TEST_F(HomeBaseViewsTest, TheBuildListBuildsOnThePlotItWasLastOpenedFor) {
    Repair(1, kBase);
    driver.Open(WindowModel::HomeBaseCanBuildListPop, {9});
    driver.Advance(0.5f);
    driver.Open(WindowModel::HomeBaseCanBuildListPop, {10});
    driver.Advance(0.5f);
    driver.Tap("HomeBaseCanBuildListItem/buildBtn");
    driver.WaitForClosed(WindowModel::HomeBaseCanBuildListPop);
    EXPECT_EQ(ServerBuilding(9), 0);
    EXPECT_EQ(ServerBuilding(10), ToId(BaseBuildTypeEnum::Canteen));
}

TEST_F(HomeBaseViewsTest, ABuildWhoseReplyDidNotDecodeClosesTheBuildListOnceTheBaseIsReadAgain) {
    Repair(1, kBase);
    driver.Open(WindowModel::HomeBaseCanBuildListPop, {10});
    driver.Advance(0.5f);
    driver.ExpectError("OperateBuild response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_OPERATE_BUILD});
    driver.Tap("HomeBaseCanBuildListItem/buildBtn");
    driver.WaitForClosed(WindowModel::HomeBaseCanBuildListPop);
    EXPECT_EQ(ServerBuilding(10), ToId(BaseBuildTypeEnum::Canteen));
    EXPECT_EQ(Base().data.GetMapItemData(10)->GetBuildID(), ToId(BaseBuildTypeEnum::Canteen));
}

TEST_F(HomeBaseViewsTest, ABuildWhoseReplyAndTheBasesReadAgainWereLostOffersNoSecondBuildingOnThePlot) {
    Repair(1, kBase);
    driver.Open(WindowModel::HomeBaseCanBuildListPop, {10});
    driver.Advance(0.5f);
    driver.ExpectError("OperateBuild response 解析失败");
    driver.ExpectError("GetAllBuildData response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_OPERATE_BUILD});
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_GET_ALL_BUILD_DATA});
    driver.Tap("HomeBaseCanBuildListItem/buildBtn");
    driver.Advance(0.5f);
    EXPECT_EQ(ServerBuilding(10), ToId(BaseBuildTypeEnum::Canteen));
    EXPECT_TRUE(driver.IsOpen(WindowModel::HomeBaseCanBuildListPop));
    EXPECT_NO_THROW(driver.Find("HomeBaseCanBuildListPop/Win/emptyText")) << "the list read again offers nothing";
    EXPECT_TRUE(Base().IsBaseInDoubt());
    // The failed read is sent again after a wait, and the base it brings shows the plot taken.
    driver.WaitForClosed(WindowModel::HomeBaseCanBuildListPop);
    EXPECT_FALSE(Base().IsBaseInDoubt());
    EXPECT_EQ(Base().data.GetMapItemData(10)->GetBuildID(), ToId(BaseBuildTypeEnum::Canteen));
}

// The base read after a lost build is held up, as a cut holds it: the list shown before the build still names the
// plot free, but until the read comes no cell offers a building there, and no operation is sent.
TEST_F(HomeBaseViewsTest, ABuildWhoseReplyWasLostOffersNoSecondBuildingWhileTheBasesReadIsOnItsWay) {
    Repair(1, kBase);
    driver.Open(WindowModel::HomeBaseCanBuildListPop, {10});
    driver.Advance(0.5f);
    const Ref<Selectable> button = driver.Find("HomeBaseCanBuildListItem/buildBtn")->GetComponent<Selectable>();
    driver.ExpectError("OperateBuild response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_OPERATE_BUILD});
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_ALL_BUILD_DATA, .seconds = 2});
    driver.Tap("HomeBaseCanBuildListItem/buildBtn");
    driver.Advance(0.3f);
    EXPECT_FALSE(button->IsInteractable());
    std::vector<bool> results;
    Base().OperateBuild(10, ToId(BaseBuildTypeEnum::Canteen), md::CITY_BUILD_OPERATE_CREATE,
                        [&](bool done) { results.push_back(done); });
    driver.WaitForClosed(WindowModel::HomeBaseCanBuildListPop);
    EXPECT_THAT(results, testing::ElementsAre(false));
    EXPECT_EQ(Server().TimesHandled(md::CMD_OPERATE_BUILD), 2) << "the repair and the one build";
}

// Closed and opened again while its repair is on its way, the pop must not offer the repair of a sound building.
TEST_F(HomeBaseViewsTest, ARepairPopOpenedAgainWhileTheRepairIsOnItsWayClosesWhenItLands) {
    driver.Open(WindowModel::HomeBaseFixPop, {MapItemArg{4}});
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_OPERATE_BUILD, .seconds = 2});
    driver.Tap("Win/fixBtn");
    driver.Advance(0.3f);
    UIManager::CloseWindow(WindowModel::HomeBaseFixPop);
    driver.Open(WindowModel::HomeBaseFixPop, {MapItemArg{4}});
    driver.WaitForClosed(WindowModel::HomeBaseFixPop);
    EXPECT_TRUE(Base().data.GetMapItemData(4)->IsBuilt());
    EXPECT_EQ(Server().TimesHandled(md::CMD_OPERATE_BUILD), 1);
}

TEST_F(HomeBaseViewsTest, ABuildCellsCostStripIsTwoHundredWidePerItemUpToFourHundred) {
    // Every building costs one item in the shipped tables; two of them get two and three here.
    const auto costing = [](int id, Configs::Array<Configs::Array<int32_t>> costs) {
        auto row = Configs::ProductBuildingLevel().At(id);
        row.ItemConsume = std::move(costs);
        return row;
    };
    const SwappedRows costs(
        Configs::ProductBuildingLevel(),
        {costing(2020101, {{ToInt(EItemType::Coin), 300}, {ToInt(EItemType::Ore), 20}}),
         costing(2010101,
                 {{ToInt(EItemType::Coin), 300}, {ToInt(EItemType::Ore), 20}, {ToInt(EItemType::Diamond), 5}})});
    Repair(1, kBase);
    driver.Open(WindowModel::HomeBaseCanBuildListPop, {9});
    driver.Advance(0.5f);
    std::map<int, float> widthByItems;
    for (const Ref<Node>& cell : driver.Find("Win/buildList/Viewport/Content")->Children()) {
        const Ref<Node> strip = cell->Find("costList");
        if (!cell->ActiveSelf() || !strip->ActiveSelf()) continue;
        int items = 0;
        for (const Ref<Node>& cost : strip->Find("Viewport/Content")->Children()) items += cost->ActiveSelf() ? 1 : 0;
        widthByItems[items] = RectTransform::Of(*strip).Width();
    }
    EXPECT_EQ(widthByItems, (std::map<int, float>{{1, 200}, {2, 400}, {3, 400}}));
}

TEST_F(HomeBaseViewsTest, WindowsOfABuildingThatIsNotThereCloseWithoutError) {
    const std::pair<WindowModel, Args> cases[] = {
        {WindowModel::HomeBaseFixPop,
         {ToId(BaseBuildTypeEnum::MineralStore)}},  // the plunder screen's way in, with no such building on the map
        {WindowModel::HomeBaseFixPop, {}},
        {WindowModel::HomeBaseUpgradePop, {MapItemArg{99}}},
        {WindowModel::HomeBaseHandlePop, {MapItemArg{99}, false}},
    };
    for (const auto& [window, args] : cases) {
        UIManager::OpenWindow(window, args);
        driver.Advance(0.5f);
        EXPECT_FALSE(driver.IsOpen(window)) << EnumName(window);
    }
}

TEST_F(HomeBaseViewsTest, TheBaseAndTalentPopsAreLeftByTheirBackdropAlone) {
    Repair(1, kBase);
    Base().OperateBuild(1, kBase, md::CITY_BUILD_OPERATE_UPGRADE);
    TalentTreeManager::Instance().GetTalentTree();
    driver.Advance(0.5f);
    const auto talent = TalentTreeManager::Instance().data.GetItemData(1001);
    ASSERT_NE(talent, nullptr);
    const std::pair<WindowModel, Args> cases[] = {
        {WindowModel::MainBuildingView, {}},
        {WindowModel::HomeBaseUpgradePop, {MapItemArg{1}}},
        {WindowModel::HomeBaseHandlePop, {MapItemArg{1}, false}},
        {WindowModel::HomeBaseFixPop, {MapItemArg{4}}},  // a ruin of the new base
        {WindowModel::HomeBaseUseRejecBattlePropPop, {}},
        {WindowModel::TalentTreeUpgradePop, {talent}},
        {WindowModel::TalentTreeAddPropertyPop, {}},
    };
    for (const auto& [window, args] : cases) ExpectLeftByItsBackdropAlone(window, args);
    MainHomeBasePanelManager::OpenSpeedUpPopForBuild(Base().data.GetMapItemData(1)->GetBuildHandleEndTime(), {1});
    EXPECT_FALSE(driver.WaitFor(WindowModel::HomeBaseSpeedUpPop)->Find("Win/btnClose"));
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::HomeBaseSpeedUpPop);
}

TEST_F(HomeBaseViewsTest, ABuildingsPictureStandsAtItsSpritesOwnSizeInTheBuildListAndThePops) {
    Repair(1, kBase);
    const std::tuple<WindowModel, Args, std::string> cases[] = {
        {WindowModel::HomeBaseCanBuildListPop, {9}, "HomeBaseCanBuildListItem/icon"},
        {WindowModel::HomeBaseUpgradePop, {MapItemArg{1}}, "Win/icon"},
        {WindowModel::HomeBaseHandlePop, {MapItemArg{1}, false}, "Win/icon"},
        {WindowModel::HomeBaseFixPop, {MapItemArg{4}}, "Win/icon"},
    };
    for (const auto& [window, args, path] : cases) {
        driver.Open(window, args);
        driver.Advance(0.5f);
        const Ref<Node> icon = driver.Find(path);
        ASSERT_TRUE(icon->Get<Image>()->GetSprite()) << EnumName(window);
        EXPECT_EQ(icon->Get<RectTransform>()->Size(), icon->Get<Image>()->GetSprite()->Size()) << EnumName(window);
        UIManager::CloseWindow(window);
        driver.Advance(0.3f);
    }
}

TEST_F(HomeBaseViewsTest, AnOperationTappedAgainBeforeItsReplyCameIsNotSentTwice) {
    // The reply held up as a reconnect holds it, the repair is tapped again; sent, the second would be refused as
    // needless, an error that fails the test.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_OPERATE_BUILD, .seconds = 2});
    std::vector<bool> results;
    for (int tap = 0; tap < 2; ++tap) {
        Base().OperateBuild(1, kBase, md::CITY_BUILD_OPERATE_FIX, [&](bool done) { results.push_back(done); });
        driver.Advance(0.3f);
    }
    driver.Advance(2.5f);
    EXPECT_THAT(results, testing::ElementsAre(false, true));
    EXPECT_TRUE(Base().data.GetMapItemData(1)->IsBuilt());
}

TEST_F(HomeBaseViewsTest, TheShieldPopUsesNoCardBeforeTheCardsListHasCome) {
    Base().rejectBattleData = {};
    driver.Open(WindowModel::HomeBaseUseRejecBattlePropPop);
    driver.Advance(0.3f);
    const Ref<Node> window = driver.Find("HomeBaseUseRejecBattlePropPop/Win");
    EXPECT_FALSE(window->Get("useBtn")->ActiveSelf());
    EXPECT_TRUE(window->Get("buyBtn")->ActiveSelf());
}

// The use's own count notice lost with the connection, the relogin's item list is the first to say the card is gone.
TEST_F(HomeBaseViewsTest, TheShieldPopOffersNoUseOnceTheItemListSaysTheCardIsGone) {
    constexpr int kCard = 10201111;
    Server().EditPlayer([](standin::Player& player) { player.Item(kCard).set_num(1); });
    LobbyPlayerDataManager::Instance().GetItemListReq(true);
    Base().GetCityFreeBattleInfo();
    driver.Advance(0.3f);
    driver.Open(WindowModel::HomeBaseUseRejecBattlePropPop);
    driver.Advance(0.3f);
    const Ref<Node> window = driver.Find("HomeBaseUseRejecBattlePropPop/Win");
    ASSERT_TRUE(window->Get("useBtn")->ActiveSelf());

    Server().EditPlayer([](standin::Player& player) { player.Item(kCard).set_num(0); });
    LobbyPlayerDataManager::Instance().GetItemListReq(true);
    driver.Advance(0.3f);
    EXPECT_FALSE(window->Get("useBtn")->ActiveSelf());
    EXPECT_TRUE(window->Get("buyBtn")->ActiveSelf());
}

TEST_F(HomeBaseViewsTest, AJumpToABuildingWaitsUntilItStands) {
    constexpr int kToMainBase = 9027;
    ViewHelper::jumpTo(kToMainBase);
    driver.WaitForText("该建筑未修复！");
    EXPECT_FALSE(driver.IsOpen(WindowModel::MainBuildingView));
    Repair(1, kBase);
    ViewHelper::jumpTo(kToMainBase);
    driver.WaitFor(WindowModel::MainBuildingView);
    EXPECT_TRUE(driver.Shows("基地Lv.1"));
}

TEST_F(HomeBaseViewsTest, AnUnlockTextNamesABuildingThatIsNotBuiltYet) {
    TalentTreeManager::Instance().GetTalentTree();
    driver.Advance(0.3f);
    const auto talent = TalentTreeManager::Instance().data.GetItemData(2001);
    ASSERT_NE(talent, nullptr);
    EXPECT_THAT(talent->GetUnlockTipList(), testing::ElementsAre("需要科研中心达到2级"));
}

TEST_F(HomeBaseViewsTest, TheBaseGuidesFollowTheBuildingsAsTheyAreRepairedAndBuilt) {
    using enum EParentGuideID;
    const auto due = [this](EParentGuideID guide) { return driver.Await(IsMeetTheCustomConditions(guide)); };
    // A new base: the ruins wait and nothing of the mineral chain stands.
    EXPECT_TRUE(due(SLG_1010));
    EXPECT_TRUE(due(SLG_1012));
    EXPECT_TRUE(due(SLG_1015));
    EXPECT_FALSE(due(SLG_1016));
    EXPECT_FALSE(due(SLG_1030));
    EXPECT_FALSE(due(SLG_1090));
    EXPECT_FALSE(due(SLG_1070));
    Repair(1, kBase);
    Repair(4, ToId(BaseBuildTypeEnum::ZombiesMuseum));
    EXPECT_TRUE(due(SLG_1030));
    EXPECT_TRUE(due(SLG_1040));
    EXPECT_FALSE(due(SLG_1012));
    // The command centre's turn comes once the base and the barracks stand, and ends when it stands too.
    EXPECT_FALSE(due(SLG_1090));
    Repair(3, ToId(BaseBuildTypeEnum::ZombiesBrrack));
    EXPECT_TRUE(due(SLG_1090));
    Repair(5, ToId(BaseBuildTypeEnum::CommandCenter));
    EXPECT_FALSE(due(SLG_1090));
}

TEST_F(HomeBaseViewsTest, AJobTitleOfAShortParameterListHasAnEmptyName) {
    md::QuickBuildInfo job;
    job.set_speedtype(md::SPEED_TYPE_BUILD);
    job.add_params(9);  // the building id is missing
    HomeBaseHandleQueueItemData item;
    item.UpdateWithInfo(job);
    EXPECT_EQ(item.GetTitle(), "建造");
    job.set_speedtype(md::SPEED_TYPE_WAVE_UPGRADE);
    item.UpdateWithInfo(job);
    EXPECT_EQ(item.GetTitle(), "升级第0波防守");
}

TEST_F(HomeBaseViewsTest, TheMainBuildingRefreshesWhenItsCountdownPassesTheEndBetweenTicks) {
    Repair(1, kBase);
    Base().OperateBuild(1, kBase, md::CITY_BUILD_OPERATE_UPGRADE);
    driver.Advance(0.5f);
    driver.Open(WindowModel::MainBuildingView);
    driver.Advance(1.5f);
    ASSERT_TRUE(driver.Find("Win/btns/accelerateBtn"));
    // The clocks jump past the end, as at a clock correction, so no tick lands on it.
    Server().GetClock().Advance(90);
    Server().EditPlayer([](standin::Player& player) { standin::home_base::Settle(player); });
    ServerManager::SetServerTime(Server().GetClock().Now());
    driver.Advance(3.5f);
    EXPECT_TRUE(driver.Shows("基地Lv.2"));
    EXPECT_TRUE(driver.Find("Win/btns/levelBtn"));
}

TEST_F(HomeBaseViewsTest, TheSummaryAsksForATreeWithoutItsFirstTabOnlyOnce) {
    // A tree in which no talent belongs to the first tab: the summary cannot fill it and must not keep asking.
    for (const auto& row : Configs::TalentTree()) {
        if (row.TalentType == md::CITY_TALENT_DEVELOP)
            const_cast<std::remove_cvref_t<decltype(row)>&>(row).TalentType = md::CITY_TALENT_ECONOMY;
    }
    TalentTreeManager::Instance().data = {};
    const int before = Server().TimesHandled(md::CMD_GET_TALENT_TREE);
    driver.Open(WindowModel::TalentTreeAddPropertyPop);
    driver.Advance(3.0f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_TALENT_TREE), before + 1);
    EXPECT_TRUE(driver.IsOpen(WindowModel::TalentTreeAddPropertyPop));
}

TEST_F(HomeBaseViewsTest, EachTaskCellShowsTheRewardsOfTheTaskItHoldsNow) {
    // The command centre's first step becomes claimable; claiming it moves other tasks into its cell.
    Server().EditPlayer(
        [](standin::Player& player) { player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BUILDING_GRADE, 9, 10501}); });
    const Ref<Node> view = driver.Open(WindowModel::SLGTaskView);
    driver.Advance(0.5f);
    const auto shown = [&] {
        std::vector<std::pair<std::string, int>> cells;
        const Ref<ScrollRect> list = view->Get<ScrollRect>("Win/listScroll");
        for (const Ref<Node>& cell : list->content->GetNode()->Children()) {
            if (!cell->ActiveSelf()) continue;
            const Ref<ScrollRect> strip = cell->Get<ScrollRect>("rewardList");
            const auto items = strip->content->GetNode()->Children();
            cells.emplace_back(cell->Get<Text>("desc")->GetText(),
                               std::ranges::count_if(items, [](const Ref<Node>& item) { return item->ActiveSelf(); }));
        }
        return cells;
    };
    const auto rewardsOf = [](const std::string& desc) {
        for (const auto& row : Configs::TaskList()) {
            if (row.TaskSystem == md::TASK_SYSTEM_TYPE_SLG && row.TaskDescription == desc)
                return std::ssize(row.TaskRewards);
        }
        return std::ptrdiff_t{-1};
    };
    const auto before = shown();
    ASSERT_GE(before.size(), 2u);
    for (const auto& [desc, count] : before) EXPECT_EQ(count, rewardsOf(desc)) << desc;

    driver.Tap("SLGTaskListItem/btns/receiveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    const auto after = shown();
    for (const auto& [desc, count] : after) EXPECT_EQ(count, rewardsOf(desc)) << desc;
    EXPECT_NE(before, after);
}

TEST_F(HomeBaseViewsTest, TheCoinBarsBaseCurrenciesShowShortCountsAndBuyTheirOwnGoods) {
    constexpr int kOil = ToInt(EItemType::Oil);
    constexpr int kOre = ToInt(EItemType::Ore);
    constexpr int kSlgEnergy = ToInt(EItemType::SlgEnergy);
    constexpr int kJump = 2;
    Server().EditPlayer([](standin::Player& player) { player.Item(kOre).set_num(1500); });
    driver.Advance(0.3f);
    EventDispatcher::Fire(kRefreshCoinBar, CurrencyList{{kSlgEnergy, kJump}, {kOre, kJump}, {kOil, kJump}});
    // A new base has no ore store yet, so its cap is a bare 0 after the short count.
    ASSERT_EQ(Base().data.GetMineralMaxNum(), 0);
    EXPECT_EQ(driver.TextOf("CoinBarItem2/textNum"), "1.50 K/0 ");

    driver.Tap("CoinBarItem1/Button");
    driver.WaitFor(WindowModel::ShopQuickBuyPopView);
    driver.WaitForText("基地能量");
    EXPECT_FALSE(driver.Shows("8小时护盾"));
    UIManager::CloseWindow(WindowModel::ShopQuickBuyPopView);

    driver.Tap("CoinBarItem2/Button");
    driver.WaitFor(WindowModel::ShopBuySelectNumView);
    driver.WaitForText("矿石");
    UIManager::CloseWindow(WindowModel::ShopBuySelectNumView);

    // Fuel has nowhere to be bought.
    driver.Tap("CoinBarItem3/Button");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ShopQuickBuyPopView) || driver.IsOpen(WindowModel::ShopBuySelectNumView));
}

/// The veteran's base has a plot being built (11), one upgrading (8) and an empty one (12).
class HomeBaseMapTest : public LobbyTest {};

TEST_F(HomeBaseMapTest, TheScaffoldStandsOnlyOverAnUpgradeAndAnEmptyPlotSitsLowerRight) {
    driver.Tap("horBtns/btnChallenge");
    driver.WaitFor(PanelModel::MainCastlePanel);
    driver.Advance(0.5f);
    const auto item = [this](int pos, const std::string& part) {
        return driver.Find(Format("itemContent{0}/HomeBaseItem", pos))->Get(part);
    };
    EXPECT_TRUE(item(8, "buildAniContent")->ActiveSelf());
    EXPECT_FALSE(item(11, "buildAniContent")->ActiveSelf());
    EXPECT_EQ(RectTransform::Of(*item(12, "iconContent/icon")).AnchoredPosition(), Vec2(20, -115));
    EXPECT_EQ(RectTransform::Of(*item(8, "iconContent/icon")).AnchoredPosition(), Vec2(0));
    // Built or empty, a plot's picture stands at its sprite's own size.
    for (const int pos : {8, 12}) {
        const Ref<Node> icon = item(pos, "iconContent/icon");
        ASSERT_TRUE(icon->Get<Image>()->GetSprite()) << pos;
        EXPECT_EQ(icon->Get<RectTransform>()->Size(), icon->Get<Image>()->GetSprite()->Size()) << pos;
    }
}

// While an upgrade runs the pop's button reads 升级中 and sends the upgrade again, which the server refuses in words.
TEST_F(HomeBaseMapTest, TheUpgradePopOfARunningUpgradeSendsItAgainAndSaysWhyItIsRefused) {
    driver.Open(WindowModel::HomeBaseUpgradePop, {MapItemArg{8}});
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("Win/handleBtn/Text"), "升级中");
    driver.ExpectError("OperateBuild refused");
    driver.Tap("Win/handleBtn");
    driver.WaitForText("正在升级中");
    EXPECT_TRUE(driver.IsOpen(WindowModel::HomeBaseUpgradePop));
}

TEST_F(HomeBaseMapTest, OnlyAStandingBuildingOffersItsUpgrade) {
    driver.Tap("horBtns/btnChallenge");
    driver.WaitFor(PanelModel::MainCastlePanel);
    driver.Advance(0.5f);
    // Plot 11 is being built and 10 stands: both have their next level unlocked.
    for (const auto& [pos, offered] : {std::pair{11, false}, {10, true}}) {
        driver.Tap(Format("itemContent{0}/HomeBaseItem/iconContent/icon", pos));
        driver.Advance(0.3f);
        EXPECT_EQ(driver.Find("dynamicUIContent/content")->Get("Image/upgradeBtn")->ActiveSelf(), offered) << pos;
        driver.Tap("dynamicUIContent");
        driver.Advance(0.3f);
    }
    // A go-to may open the pop of a building still being built: it shows the next level but offers nothing to send.
    UIManager::OpenWindow(WindowModel::HomeBaseUpgradePop, {MapItemArg{11}});
    driver.WaitFor(WindowModel::HomeBaseUpgradePop);
    EXPECT_FALSE(driver.Find("HomeBaseUpgradePop/Win")->Get("handleBtn")->ActiveSelf());
}

// Two standing buildings whose next levels cost the same fuel, with fuel for one and workers for both: while the
// first's upgrade is on its way the map prices the second on what the first leaves, and no longer offers it.
TEST_F(HomeBaseMapTest, AnotherPlotsUpgradeBeforeTheFirstsAnswerIsPricedOnWhatItLeaves) {
    Server().EditPlayer([](standin::Player& player) {
        player.Item(kWorkerItem).set_num(kSpareWorkers);
        player.Item(ToInt(EItemType::Coin)).set_num(kPlenty);
    });
    auto& base = MainHomeBasePanelManager::Instance();
    base.GetAllBuildData();
    driver.Advance(0.5f);
    std::vector<std::pair<int, PropData>> plots;
    for (int pos = 1; pos <= kLastPlot; ++pos) {
        const auto* item = base.data.GetMapItemData(pos);
        const auto costs = item ? item->GetUpgradeConsume() : std::nullopt;
        if (!costs || costs->empty() || !item->IsBuilt() || !item->Record()->canupgrade()) continue;
        if (costs->front().propID == ToInt(EItemType::Oil)) plots.emplace_back(pos, costs->front());
    }
    ASSERT_GE(plots.size(), 2u);
    const auto [first, firstCost] = plots[0];
    const auto [second, secondCost] = plots[1];
    const int fuel = firstCost.count + secondCost.count - 1;
    Server().EditPlayer([&](standin::Player& player) { player.Item(ToInt(EItemType::Oil)).set_num(fuel); });
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.WaitUntil("the fuel counted",
                     [&] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(EItemType::Oil) == fuel; });
    const auto* secondPlot = base.data.GetMapItemData(second);
    ASSERT_EQ(secondPlot->GetBuildStatus(), BaseBuildStatus::CanUpgrade);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_OPERATE_BUILD, .seconds = 2});
    base.OperateBuild(first, base.data.GetMapItemData(first)->GetBuildID(), md::CITY_BUILD_OPERATE_UPGRADE);
    driver.Advance(0.5f);
    EXPECT_EQ(secondPlot->GetBuildStatus(), BaseBuildStatus::CannotUpgrade);
    driver.Advance(2.5f);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(ToInt(EItemType::Oil)), secondCost.count - 1)
        << "the hold let go";
}

// The veteran's two running jobs, with diamonds for the first's speed-up but not for both: the second, tapped before
// the first's answer, is priced on what the first leaves and offers diamonds instead of being sent.
TEST_F(HomeBaseMapTest, AnotherJobsSpeedUpBeforeTheFirstsAnswerIsPricedOnWhatItLeaves) {
    auto& base = MainHomeBasePanelManager::Instance();
    base.GetAllBuildData();
    driver.Advance(0.5f);
    const auto priceOf = [&](int pos) {
        return MainHomeBasePanelManager::GetAccelerateConsume(base.data.GetMapItemData(pos)->GetBuildHandleEndTime() -
                                                              ServerManager::ServerTime());
    };
    const int64_t first = priceOf(kUpgradingPlot), second = priceOf(kBuildingPlot);
    ASSERT_GE(second, 2);
    // Half the second's price to spare keeps the case whole while the seconds left, and so the prices, fall.
    const int64_t diamonds = first + second / 2;
    Server().EditPlayer([&](standin::Player& player) { player.Item(ToInt(EItemType::Diamond)).set_num(diamonds); });
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.WaitUntil("the diamonds counted",
                     [&] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(EItemType::Diamond) == diamonds; });
    const int handled = HandledWhileHeld(Server(), md::CMD_QUICK_BUILD, 2, [&] {
        for (const int pos : {kUpgradingPlot, kBuildingPlot}) {
            UIManager::CloseAllWindow();
            MainHomeBasePanelManager::OpenSpeedUpPopForBuild(base.data.GetMapItemData(pos)->GetBuildHandleEndTime(),
                                                             {pos});
            driver.WaitFor(WindowModel::HomeBaseSpeedUpPop);
            driver.Tap("diamondBtn");
        }
        driver.WaitFor(WindowModel::CommonMsgPopView);
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
}

}  // namespace
}  // namespace wk
