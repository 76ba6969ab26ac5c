#include <gmock/gmock.h>

#include <algorithm>

#include "activities/lottery/smash_gold_eggs_manager.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/lobby_fund_manager.h"
#include "commerce/pass/pass_events.h"
#include "commerce/pass/pass_records.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/activity_battle_pass.h"
#include "config/tables/activity_battle_pass_level.h"
#include "core/event.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "net/events.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/map.h"
#include "standin/features/battle_passes.h"
#include "standin/features/challenge.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCollectionPass = md::BATTLE_PASS_TYPE_COLLECT_SYSTEM;
constexpr int kCollectionFreeGear = 51;
constexpr int kTrialTicket = ToInt(EItemType::CollectionTrailTicket);
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kEggsGroup = 3310;
constexpr int kTurntableGroup = 3320;

// A gear id from the server at the end of its range names no level row instead of overflowing into another's.
static_assert(LevelRowId(kCollectionFreeGear, 7) == 5107);
static_assert(LevelRowId(1'000'000'000, 1) == 0);

class TrackPassTest : public LobbyTest {
protected:
    static BattlePassData& Store() { return BattlePassManager::Instance().PassData(); }
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
};

TEST_F(TrackPassTest, TheCollectionPassClaimsEveryReachedFreeLevelAndItsDotGoesOut) {
    Server().EditPlayer([](standin::Player& player) { standin::AddPassProgress(player, kCollectionPass, 3); });
    driver.Open(WindowModel::CollectBattlePassView);
    driver.WaitForText("藏品通行证");
    // The title bar shows the trial's tickets, which raise the pass, and the diamonds that buy its tracks.
    EXPECT_THAT(driver.TextsIn("rectItemsGrid"),
                testing::ElementsAre(std::to_string(LobbyPlayerDataManager::Instance().GetItemOwnNums(kTrialTicket)),
                                     std::to_string(LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond))));
    EXPECT_EQ(Store().GetCanReceiveRewardCnt(kCollectionPass), 3);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::CollectionBattlePassRed), 3);

    driver.Tap("btnGetAll");
    CloseRewards();
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << "one claim shows its rewards once";
    EXPECT_EQ(Store().GetCanReceiveRewardCnt(kCollectionPass), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::CollectionBattlePassRed), 0);
    const auto* free = LobbyPassCheckManager::Instance().FindRecord(kCollectionFreeGear);
    ASSERT_NE(free, nullptr);
    for (const int level : {1, 2, 3}) EXPECT_EQ(MapGet(free->rewardstatus(), level), md::REWARD_STATUS_RECEIVED);

    // A paid track is sold through the normal pass's preview.
    driver.Tap("rectLvBtns/btnLv1");
    driver.WaitFor(WindowModel::PassCheckBuyPreviewView);
}

// The window takes the collection's pass only once its opening fetch has answered: until then claim-all asks nothing.
TEST_F(TrackPassTest, TheCollectionPassClaimsNothingBeforeItsOpeningFetchAnswers) {
    Server().EditPlayer([](standin::Player& player) { standin::AddPassProgress(player, kCollectionPass, 2); });
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_BATTLE_PASS_DATA, .seconds = 3});
    driver.Open(WindowModel::CollectBattlePassView);
    driver.Tap("btnGetAll");
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_PASS_REWARD), 0);

    driver.WaitForText("藏品通行证");
    driver.Tap("btnGetAll");
    CloseRewards();
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_BATTLE_PASS_REWARD), 1);
    EXPECT_EQ(Store().GetCanReceiveRewardCnt(kCollectionPass), 0);
}

// A mode pass reaches a level for each point gathered, and its bar shows what the next level still needs.
TEST_F(TrackPassTest, ALevelClaimedJustBeforeItsWindowClosesIsTakenOnce) {
    Server().EditPlayer([](standin::Player& player) { standin::AddPassProgress(player, kCollectionPass, 1); });
    driver.Open(WindowModel::CollectBattlePassView);
    driver.WaitForText("藏品通行证");
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_BATTLE_PASS_REWARD});
    driver.Tap("Root/btnFree");
    // The answer comes to the level's cell after the window and its cells have gone.
    UIManager::CloseWindow(WindowModel::CollectBattlePassView);
    CloseRewards();
    EXPECT_EQ(Store().GetCanReceiveRewardCnt(kCollectionPass), 0);
    const auto* free = LobbyPassCheckManager::Instance().FindRecord(kCollectionFreeGear);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(MapGet(free->rewardstatus(), 1), md::REWARD_STATUS_RECEIVED);
}

TEST_F(TrackPassTest, AModePassReachesALevelPerPointAndItsBarCountsWithinTheNextLevel) {
    constexpr int kGathered = 3;
    const std::pair<int, WindowModel> passes[] = {
        {md::BATTLE_PASS_TYPE_ARENA, WindowModel::ArenaBattlePassView},
        {md::BATTLE_PASS_TYPE_WORLD_BOSS, WindowModel::WorldBossBattlePassView},
        {md::BATTLE_PASS_TYPE_BACKPACK, WindowModel::BackpackBattlePassView}};
    for (const auto& [type, view] : passes) {
        SCOPED_TRACE(type);
        Server().EditPlayer([type](standin::Player& player) { standin::AddPassProgress(player, type, kGathered); });
        driver.Open(view);
        driver.WaitUntil("the pass", [type] { return Store().GetSinglePassData(type) != nullptr; });
        driver.Advance(0.5f);
        EXPECT_EQ(Store().GetCanReceiveRewardCnt(type), kGathered);
        EXPECT_EQ(driver.TextOf("GameObject/rectExpProgress/textExp"), "0/1");
        // The first row's piece of the level line runs down from its badge, not beside it.
        const Rect line = driver.Find("Root/rectProgress")->Get<RectTransform>()->ScreenBounds();
        const Rect badge = driver.Find("Root/textLv")->Get<RectTransform>()->ScreenBounds();
        EXPECT_TRUE(line.Contains({badge.Center().x, line.Center().y}));
        EXPECT_LT(line.min.y, badge.min.y);
        EXPECT_EQ(driver.Find("Root/rectProgress")->Get<RectTransform>()->AnchoredPosition(), Vec2(-148, -47.5f));
        UIManager::CloseWindow(view);
        driver.Advance(0.5f);
    }
}

TEST_F(TrackPassTest, TheGoldenEggsPassClaimsACellOfItsGroupAndSellsItsTracksThroughTheActivityPreview) {
    auto& eggs = SmashGoldEggsManager::Instance();
    driver.WaitUntil("the activity", [&] { return eggs.ActivityInfo() != nullptr; });
    ASSERT_EQ(eggs.ActivityInfo()->BattlePassGroupId(), kEggsGroup);
    driver.Open(WindowModel::SmashGoldBattlePassView);
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kEggsGroup) != nullptr; });
    driver.Advance(0.5f);
    // The first login day reaches level 1 of the free track.
    EXPECT_EQ(Store().GetCanReceiveRewardCnt_Act(kEggsGroup), 1);

    driver.Tap("Root/btnFree");
    CloseRewards();
    EXPECT_EQ(Store().GetCanReceiveRewardCnt_Act(kEggsGroup), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(kSmashGoldEggsPassDot), 0);
    // Taken cells are not claimed again.
    driver.Tap("Root/btnFree");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));

    // News of the group from elsewhere (an unlock, a claim) relights the dot once the group is fetched again.
    Server().EditPlayer([](standin::Player& player) { standin::AddActivityPassProgress(player, kEggsGroup, 1); });
    EventDispatcher::Fire(kOnActivityBattlePassDataRefresh);
    driver.WaitUntil("the dot", [] { return RedDotManager::getRedDotCount(kSmashGoldEggsPassDot) == 1; });

    driver.Tap("rectLvBtns/btnLv1");
    driver.WaitFor(WindowModel::ActivityPassCheckBuyPreviewView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::PassCheckBuyPreviewView));
}

TEST_F(TrackPassTest, ClosingTheGoldenEggsPassLeavesTheTitleBarOnTheActivitysCurrencies) {
    driver.WaitUntil("the activity", [] { return SmashGoldEggsManager::Instance().ActivityInfo() != nullptr; });
    std::vector<EFuncType> pages;
    EventDispatcher::Add(kNeedRefreshCoinBar, [&pages](EFuncType page) { pages.push_back(page); });
    driver.Open(WindowModel::SmashGoldBattlePassView);
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kEggsGroup) != nullptr; });
    driver.Advance(0.5f);
    UIManager::CloseWindow(WindowModel::SmashGoldBattlePassView);
    driver.Advance(0.5f);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), EFuncType::SmashingGoldenEggs) << "the eggs' window under the pass keeps its currencies";
}

TEST_F(TrackPassTest, AGoldenEggsCellClaimedJustBeforeItsWindowClosesStillPutsOutTheActivitysDot) {
    driver.WaitUntil("the activity", [] { return SmashGoldEggsManager::Instance().ActivityInfo() != nullptr; });
    driver.Open(WindowModel::SmashGoldBattlePassView);
    driver.WaitUntil("the dot", [] { return RedDotManager::getRedDotCount(kSmashGoldEggsPassDot) == 1; });
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_ACTIVITY_BATTLE_PASS_REWARD});
    driver.Tap("Root/btnFree");
    // The answer comes after the window and its cells have gone.
    UIManager::CloseWindow(WindowModel::SmashGoldBattlePassView);
    CloseRewards();
    EXPECT_EQ(Store().GetCanReceiveRewardCnt_Act(kEggsGroup), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(kSmashGoldEggsPassDot), 0);
}

// The dot is the manager's: news of the group answered after the window has gone still relights it.
TEST_F(TrackPassTest, GroupNewsAnsweredAfterTheGoldenEggsPassClosedStillRelightsTheActivitysDot) {
    driver.WaitUntil("the activity", [] { return SmashGoldEggsManager::Instance().ActivityInfo() != nullptr; });
    driver.Open(WindowModel::SmashGoldBattlePassView);
    driver.WaitUntil("the dot", [] { return RedDotManager::getRedDotCount(kSmashGoldEggsPassDot) == 1; });
    driver.Tap("Root/btnFree");
    CloseRewards();
    ASSERT_EQ(RedDotManager::getRedDotCount(kSmashGoldEggsPassDot), 0);

    Server().EditPlayer([](standin::Player& player) { standin::AddActivityPassProgress(player, kEggsGroup, 1); });
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA});
    EventDispatcher::Fire(kOnActivityBattlePassDataRefresh);
    UIManager::CloseWindow(WindowModel::SmashGoldBattlePassView);
    driver.WaitUntil("the relit dot", [] { return RedDotManager::getRedDotCount(kSmashGoldEggsPassDot) == 1; });
}

TEST_F(TrackPassTest, AnArenaCellClaimedJustBeforeItsWindowClosesStillPutsOutThePassDot) {
    Server().EditPlayer(
        [](standin::Player& player) { standin::AddPassProgress(player, md::BATTLE_PASS_TYPE_ARENA, 1); });
    driver.Open(WindowModel::ArenaBattlePassView);
    driver.WaitUntil("the dot", [] { return RedDotManager::getRedDotCount(RedDotID::ArenaBattlePass) == 1; });
    driver.Advance(0.5f);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_BATTLE_PASS_REWARD});
    driver.Tap("Root/btnFree");
    // The answer comes after the window and its cells have gone.
    UIManager::CloseWindow(WindowModel::ArenaBattlePassView);
    CloseRewards();
    EXPECT_EQ(Store().GetCanReceiveRewardCnt(md::BATTLE_PASS_TYPE_ARENA), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::ArenaBattlePass), 0);
}

// A claim or news of the group redraws the rows where the player left them, and a pass that lasts as long as its
// activity shows no reset time of its own, though its record has one.
TEST_F(TrackPassTest, TheGoldenEggsPassRedrawsInPlaceAndShowsNoResetTime) {
    driver.WaitUntil("the activity", [] { return SmashGoldEggsManager::Instance().ActivityInfo() != nullptr; });
    const Ref<Node> window = driver.Open(WindowModel::SmashGoldBattlePassView);
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kEggsGroup) != nullptr; });
    driver.Advance(0.5f);
    ASSERT_GT(Store().GetSinglePassData_Act(kEggsGroup)->RefreshTime(), ports::ServerTime());
    EXPECT_FALSE(window->Get("Win/GameObject/rectRestTime")->ActiveSelf());

    const Ref<RecyclingList> list = window->Get("Win/passItemList")->Get<RecyclingList>();
    const int last = list->ItemCount() - 1;
    list->MoveToItem(last);
    list->UpdateCells();
    ASSERT_FALSE(list->ShownItem(0));
    EventDispatcher::Fire(kOnActivityBattlePassDataRefresh);
    driver.Advance(0.5f);
    list->UpdateCells();
    EXPECT_FALSE(list->ShownItem(0));
    EXPECT_TRUE(list->ShownItem(last));
}

/// The first level row on screen, not the template the rows are copied from.
Ref<Node> FirstRow(const Ref<Node>& window) {
    Ref<Node> row;
    window->Visit([&row](const Node& node) {
        const auto isCell = [](const auto& child) { return child->Name() == "btnFree"; };
        if (!row && node.Name() == "Root" && node.ActiveInHierarchy() && std::ranges::any_of(node.ChildList(), isCell))
            row = const_cast<Node*>(&node);
    });
    return row;
}

/// Each track's head, by its path, spans the same columns as its reward cell, by its name, in the rows below it.
void ExpectTrackHeadsOverTheirRewards(const Ref<Node>& window,
                                      std::initializer_list<std::pair<const char*, const char*>> heads) {
    const Ref<Node> row = FirstRow(window);
    ASSERT_TRUE(row);
    for (const auto& [head, cell] : heads) {
        const Rect above = window->Get<RectTransform>(head)->ScreenBounds();
        const Rect below = row->Get<RectTransform>(cell)->ScreenBounds();
        EXPECT_NEAR(above.min.x, below.min.x, 1.0f) << head;
        EXPECT_NEAR(above.max.x, below.max.x, 1.0f) << head;
    }
}

const std::initializer_list<std::pair<const char*, const char*>> kFundHeads{{"Win/rectLvBtns/rectFree", "btnFree"},
                                                                            {"Win/rectLvBtns/rectLv", "btnLv"}};

// A claimed day shows only its claimed mark: the reached mark stands for a reward still waiting.
TEST_F(TrackPassTest, TheTurntablePassCountsLoginDaysAndClaimsTheDaysReached) {
    const Ref<Node> window = driver.Open(WindowModel::BattlePassPanel, {kTurntableGroup});
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kTurntableGroup) != nullptr; });
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("Win/titleBg/textTitle"), "幸运转盘通行证");
    EXPECT_EQ(driver.TextOf("Win/rectTitle/textProcess"), "累计登录:1");
    EXPECT_EQ(Store().GetCanReceiveRewardCnt_Act(kTurntableGroup), 1);
    ExpectTrackHeadsOverTheirRewards(window, {{"Win/rectLvBtns/btnFree", "btnFree"},
                                              {"Win/rectLvBtns/btnLv1", "btnLv1"},
                                              {"Win/rectLvBtns/btnLv2", "btnLv2"}});
    const auto freeDay = [&window](const char* mark) {
        return FirstRow(window)->Get("btnFree")->Get(mark)->ActiveSelf();
    };
    EXPECT_TRUE(freeDay("rectUnLocked"));
    driver.Tap("btnGetAll");
    CloseRewards();
    EXPECT_EQ(Store().GetCanReceiveRewardCnt_Act(kTurntableGroup), 0);
    driver.Advance(0.5f);
    EXPECT_FALSE(freeDay("rectUnLocked"));
    EXPECT_TRUE(freeDay("rectGet"));

    // A reached level of a track not bought offers that track.
    driver.Tap("Root/btnLv1");
    driver.WaitFor(WindowModel::ActivityPassCheckBuyPreviewView);
}

// The unlock's reply has written the pass-check store: the rows show the track bought at once, before any new read of
// the group, so that its purchase window cannot be opened and sent again meanwhile.
TEST_F(TrackPassTest, ATurntableTrackBoughtIsOffNoLongerTheMomentItsUnlockComes) {
    constexpr int kEnoughDiamonds = 5000;
    Server().EditPlayer([](standin::Player& player) { player.Grant(kDiamond, kEnoughDiamonds); });
    const Ref<Node> window = driver.Open(WindowModel::BattlePassPanel, {kTurntableGroup});
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kTurntableGroup) != nullptr; });
    driver.Advance(0.5f);
    const auto onSale = [&window] { return FirstRow(window)->Get("btnLv1/rectUnLockedButNoBuy")->ActiveSelf(); };
    ASSERT_TRUE(onSale());
    const auto fetches = [this] { return Server().TimesHandled(md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA); };
    const auto before = fetches();
    driver.Tap("Root/btnLv1");
    driver.WaitFor(WindowModel::ActivityPassCheckBuyPreviewView);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::ActivityPassCheckBuyPreviewView);
    EXPECT_FALSE(onSale());
    EXPECT_EQ(fetches(), before);
}

// The line between the days runs lit up to the middle of the day reached: the days before it whole, its own half.
TEST_F(TrackPassTest, TheTurntablePassLineIsLitUpToTheMiddleOfTheDayReached) {
    Server().EditPlayer([](standin::Player& player) { standin::AddActivityPassProgress(player, kTurntableGroup, 2); });
    driver.Open(WindowModel::BattlePassPanel, {kTurntableGroup});
    const Ref<Node> window = driver.WaitFor(WindowModel::BattlePassPanel);
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kTurntableGroup) != nullptr; });
    driver.Advance(0.5f);
    ASSERT_EQ(Store().GetSinglePassData_Act(kTurntableGroup)->GetCurLevel(), 3);
    std::vector<float> lit;
    window->Visit([&lit](const Node& node) {
        // The shown rows only, not the template they are copied from.
        if (node.Name() != "imgExp" || node.Parent()->Name() != "rectProgress" || !node.Parent()->ActiveInHierarchy())
            return;
        lit.push_back(node.ActiveSelf() ? node.Parent()->Get("imgExp")->Get<Image>()->FillAmount() : 0.f);
    });
    ASSERT_GE(lit.size(), 4u);
    EXPECT_THAT(std::vector(lit.begin(), lit.begin() + 4), testing::ElementsAre(1.f, 1.f, 0.5f, 0.f));
}

/// The texts of each reward cell of the first level row on screen: the free track's, then the two paid ones'.
std::vector<std::vector<std::string>> FirstRowRewards(const Ref<Node>& window) {
    const Ref<Node> row = FirstRow(window);
    std::vector<std::vector<std::string>> cells;
    for (const char* cell : {"btnFree", "btnLv1", "btnLv2"}) {
        auto& texts = cells.emplace_back();
        for (const Ref<Text>& label : row->Get(cell)->GetComponentsInChildren<Text>()) {
            if (label->GetNode()->ActiveInHierarchy()) texts.push_back(label->GetText());
        }
    }
    return cells;
}

// The row without a price is the free track, and the paid ones go by their first price in the order the table names
// those prices: here the first row is the dearer paid track and the last the free one, against their ids' order.
TEST_F(TrackPassTest, TheTurntablePassTakesItsTracksInTheTablesOrderNotTheirIds) {
    auto dearer = Configs::ActivityBattlePass().At(kTurntableGroup);
    auto free = Configs::ActivityBattlePass().At(kTurntableGroup + 2);
    dearer.Activation = {{ToInt(EItemType::Diamond), 1280}};
    dearer.IsDefaultActivation = 0;
    free.Activation = {};
    free.IsDefaultActivation = 1;
    const SwappedRows rows(Configs::ActivityBattlePass(), {dearer, free});
    // The lobby built the pass from the rows as they stood at login: it is built again from these.
    Store().Clear();
    const Ref<Node> window = driver.Open(WindowModel::BattlePassPanel, {kTurntableGroup});
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kTurntableGroup) != nullptr; });
    driver.Advance(0.5f);
    EXPECT_THAT(driver.TextsIn("rectLvBtns/btnLv1/CostItemLv1"), testing::Contains("1280"));
    EXPECT_THAT(driver.TextsIn("rectLvBtns/btnLv2/CostItemLv2"), testing::Contains("680"));
    // Level 1 gives 3 of its item on the free track, 1 on the dearer one and 2 on the cheaper one.
    const auto cells = FirstRowRewards(window);
    EXPECT_THAT(cells[0], testing::Contains("3"));
    EXPECT_THAT(cells[1], testing::Contains("1"));
    EXPECT_THAT(cells[2], testing::Contains("2"));
}

// A redraw reuses the level rows on screen: a track that has no reward on a level shows an empty cell there, not the
// reward its cell showed before. The tip above the tracks keeps its layout's text, whatever the pass type says.
TEST_F(TrackPassTest, TheTurntablePassShowsNoRewardWhereATrackHasNoneAndKeepsItsTip) {
    const Ref<Node> window = driver.Open(WindowModel::BattlePassPanel, {kTurntableGroup});
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kTurntableGroup) != nullptr; });
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("Win/rectTitle/textTip"), "");
    ASSERT_THAT(FirstRowRewards(window)[0], testing::Contains("1"));

    auto level = Configs::ActivityBattlePassLevel().At(LevelRowId(kTurntableGroup, 1));
    level.Award = {};
    const SwappedRows rows(Configs::ActivityBattlePassLevel(), {level});
    Store().Clear();
    EventDispatcher::Fire(kOnActivityBattlePassDataRefresh);
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kTurntableGroup) != nullptr; });
    driver.Advance(0.5f);
    const auto cells = FirstRowRewards(window);
    EXPECT_THAT(cells[0], testing::IsEmpty());
    EXPECT_THAT(cells[1], testing::Contains("2"));
}

// Every track's record repeats the pass's days and reset time; the window reads them from the free track's record
// even when another track's comes after it.
TEST_F(TrackPassTest, TheTurntablePassShowsTheDaysAndResetOfItsFreeTracksRecord) {
    constexpr int64_t kThirtyHours = 30 * 3600;
    md::GetActivityBattlePassDataRsp reply;
    reply.set_battlepassgroupid(kTurntableGroup);
    for (const int gear : {kTurntableGroup, kTurntableGroup + 1}) {
        const bool free = gear == kTurntableGroup;
        auto& entry = *reply.add_battlepassdatamap();
        entry.set_key(gear);
        md::ClientActivityBattlePassData& record = *entry.mutable_value();
        record.set_id(gear);
        record.set_battlepassgroupid(kTurntableGroup);
        record.set_isunlock(free);
        record.set_process(free ? 4 : 1);
        record.set_currentbattlepasslevel(free ? 4 : 1);
        record.set_refreshtime(free ? ports::ServerTime() + kThirtyHours : 0);
    }
    Server().Inject({.kind = standin::Fault::Kind::Replace,
                     .command = md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA,
                     .text = reply.SerializeAsString()});
    driver.Open(WindowModel::BattlePassPanel, {kTurntableGroup});
    driver.WaitUntil("the pass", [] { return Store().GetSinglePassData_Act(kTurntableGroup) != nullptr; });
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("Win/rectTitle/textProcess"), "累计登录:4");
    EXPECT_EQ(driver.TextOf("rectRestTime/textRestTime"), "1天");
}

TEST_F(TrackPassTest, ATurntablePassOpenedWithoutANumberLogsItAndShowsNoPass) {
    driver.ExpectError("Argument 0 should be int");
    driver.Open(WindowModel::BattlePassPanel, {std::string("3320")});
    driver.Advance(0.5f);
    EXPECT_EQ(Store().GetSinglePassData_Act(110), nullptr);
    EXPECT_FALSE(driver.Shows("累计登录"));
}

// A group of 0 names no pass: the window asks for none, neither an activity pass nor a normal one.
TEST_F(TrackPassTest, ATurntablePassOfGroupZeroAsksForNothing) {
    driver.Advance(0.5f);
    const int normal = Server().TimesHandled(md::CMD_GET_BATTLE_PASS_DATA);
    const int activity = Server().TimesHandled(md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA);
    driver.Open(WindowModel::BattlePassPanel, {0});
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_BATTLE_PASS_DATA), normal);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA), activity);
    EXPECT_FALSE(driver.Shows("累计登录"));
}

TEST_F(TrackPassTest, TheFundsDotsCountEachGroupsClaimableRewardsUpToTheFundIcon) {
    constexpr int kAdventureGroup = 3001;
    // The campaign's level 5 reaches at least the fund levels that need 2 and 4.
    Server().EditPlayer([](standin::Player& player) { player.Role().set_battlelevel(5); });
    auto& funds = LobbyFundManager::Instance();
    driver.Await(funds.GetAllFundDataReq());
    const std::string group = LobbyFundManager::GetRedDotIdByPassGroup(kAdventureGroup);
    const int claimable = Store().GetCanReceiveRewardCnt_Act(kAdventureGroup);
    EXPECT_GE(claimable, 2);
    EXPECT_EQ(RedDotManager::getRedDotCount(group), claimable);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::FundAdvPassRed), claimable);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::FundRed), claimable);

    EXPECT_TRUE(driver.Await(funds.ReqTakeActivityBattlePassReward(true, kAdventureGroup, 0, 0)));
    CloseRewards();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::FundRed), 0);

    driver.ExpectError("Invalid pass type: 7");
    EXPECT_EQ(LobbyFundManager::GetRedDotIdByPassType(7), "");
}

// An id past what a table holds names no fund, though its low 32 bits would.
TEST_F(TrackPassTest, ADeliveryRefetchesTheFundOfItsRechargeIdAndNoneForAnIdPastTheTables) {
    int64_t rechargeId = 0;
    for (const auto& row : Configs::ActivityBattlePass()) {
        if (row.BuyType == 3 && !row.Activation.empty() && !row.Activation[0].empty())
            rechargeId = row.Activation[0][0];
    }
    ASSERT_GT(rechargeId, 0);
    const auto fetches = [this] { return Server().TimesHandled(md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA); };
    const auto before = fetches();
    md::NoticePurchaseSuccess notice;
    notice.set_goodsid((int64_t{1} << 32) + rechargeId);
    EventDispatcher::Fire(kOnPurchaseSuccess, notice);
    driver.Advance(0.5f);
    EXPECT_EQ(fetches(), before);
    notice.set_goodsid(rechargeId);
    EventDispatcher::Fire(kOnPurchaseSuccess, notice);
    driver.WaitUntil("the fund's refetch", [&] { return fetches() > before; });
}

// A claimable reward hands its tap to its cell, and still reads as something to take, not as switched off.
void ExpectClaimableRewardsInFullColour(const Ref<Node>& window) {
    std::vector<Ref<Node>> claimable;
    window->Visit([&claimable](const Node& node) {
        if (node.Name() == "redDot" && node.ActiveInHierarchy()) claimable.push_back(node.Parent());
    });
    ASSERT_FALSE(claimable.empty());
    for (const Ref<Node>& cell : claimable) {
        const auto button = cell->Get("rectPropRoot/PropItem")->Get<Selectable>();
        Tint tint;
        button->ApplyState(tint);
        EXPECT_FALSE(button->Interactable()) << "the tap goes to the cell";
        EXPECT_FALSE(tint.grey) << "a claimable reward is drawn in colour";
    }
}

TEST_F(TrackPassTest, TheFundWindowOpensOnTheFundToClaimAndClaimsItThroughTheFundsDots) {
    constexpr int kAdventureGroup = 3001;
    Server().EditPlayer([](standin::Player& player) { player.Role().set_battlelevel(5); });
    // The lobby's fund icon leads in.
    if (!driver.Shows("成长基金")) driver.Tap("菜单");
    driver.Tap("成长基金");
    const Ref<Node> window = driver.WaitFor(WindowModel::FundBattlePassView);
    const Ref<Node> claimDot = window->Get("Win/btnGetAll/RedDotItem");
    driver.WaitUntil("the fund", [] { return Store().GetSinglePassData_Act(kAdventureGroup) != nullptr; });
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows("冒险基金"));
    const std::string group = LobbyFundManager::GetRedDotIdByPassGroup(kAdventureGroup);
    ASSERT_GT(RedDotManager::getRedDotCount(group), 0);
    EXPECT_TRUE(claimDot->ActiveInHierarchy());
    ExpectClaimableRewardsInFullColour(window);
    ExpectTrackHeadsOverTheirRewards(window, kFundHeads);

    driver.Tap("Win/btnGetAll");
    CloseRewards();
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << "one claim shows its rewards once";
    EXPECT_EQ(RedDotManager::getRedDotCount(group), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::FundRed), 0);
    EXPECT_FALSE(claimDot->ActiveInHierarchy());

    // Another fund of the type, with nothing reached yet.
    driver.Tap("远征基金");
    driver.WaitForText("40000");
    EXPECT_FALSE(driver.Shows("35000")) << "the first fund's levels are gone";

    // The paid track is sold through the activity preview, in the fund's own words.
    driver.Tap("Win/rectLvBtns/rectLv/btnLv");
    driver.WaitFor(WindowModel::ActivityPassCheckBuyPreviewView);
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows("解锁基金"));
}

// A paid track bought for items is unlocked in the pass-check store, which the fund window does not read: the window
// asks for its funds again and sells the track no more. A claim, which that store hears too, asks for nothing more.
TEST_F(TrackPassTest, AFundTrackBoughtForItemsShowsOwnedAndIsNoLongerSold) {
    constexpr int kAdventureGroup = 3001;
    constexpr int kPaidTrack = 3002;
    constexpr int kPrice = 980;
    Server().EditPlayer([](standin::Player& player) {
        player.Role().set_battlelevel(5);
        player.Grant(kDiamond, 2 * kPrice);
    });
    driver.Open(WindowModel::FundBattlePassView);
    const Ref<Node> window = driver.WaitFor(WindowModel::FundBattlePassView);
    driver.WaitForText("冒险基金");
    const Ref<Node> buy = window->Get("Win/rectLvBtns/rectLv/btnLv");
    ASSERT_TRUE(buy->ActiveInHierarchy());
    const auto fetches = [this] { return Server().TimesHandled(md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA); };
    const auto before = fetches();
    driver.Tap("Win/btnGetAll");
    CloseRewards();
    EXPECT_EQ(fetches(), before);

    // Unlocked again while the unlock is on its way, or confirmed from before it came, the track is not sent a second
    // time, which the server would refuse.
    driver.Tap("Win/rectLvBtns/rectLv/btnLv");
    driver.WaitFor(WindowModel::ActivityPassCheckBuyPreviewView);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UNLOCK_ACTIVITY_BATTLE_PASS});
    LobbyPassCheckManager::Instance().UnLockActivityBattlePassReq(kPaidTrack);
    LobbyPassCheckManager::Instance().UnLockActivityBattlePassReq(kPaidTrack);
    driver.WaitUntil("the fund's track shown owned", [&] { return !buy->ActiveInHierarchy(); });
    driver.Tap("btnSure");
    driver.Advance(0.5f);
    EXPECT_TRUE(window->Get("Win/rectLvBtns/rectLv/imgGotLv")->ActiveInHierarchy());
    const auto& gears = Store().GetSinglePassData_Act(kAdventureGroup)->GetPassGearDataList();
    const auto paid = std::ranges::find(gears, kPaidTrack, &SinglePassGearData::Id);
    ASSERT_NE(paid, gears.end());
    EXPECT_TRUE(paid->IsUnlocked);
}

// The diamonds spent while the connection was down, and the reconnect's list undecoded: an unlock confirmed meanwhile,
// priced on the diamonds shown, is not sent, as the server would refuse it.
TEST_F(TrackPassTest, NoTrackIsUnlockedWhileTheItemCountsAreInDoubt) {
    constexpr int kPaidFundTrack = 3002;
    constexpr int kAdvancedPass = 2;
    Server().EditPlayer([](standin::Player& player) { player.Role().set_battlelevel(5); });
    driver.ExpectError("GetItemList response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_GET_ITEM_LIST});
    EditWhileCut([](standin::Player& player) { player.Item(kDiamond).set_num(0); });
    driver.WaitUntil("the reconnect's list", [] { return LobbyPlayerDataManager::Instance().ItemCountsInDoubt(); });
    const auto unlocks = [this] {
        return Server().TimesHandled(md::CMD_UNLOCK_ACTIVITY_BATTLE_PASS) +
               Server().TimesHandled(md::CMD_UNLOCK_BATTLE_PASS);
    };
    const int before = unlocks();
    LobbyPassCheckManager::Instance().UnLockActivityBattlePassReq(kPaidFundTrack);
    LobbyPassCheckManager::Instance().UnLockBattlePassReq(kAdvancedPass);
    driver.Advance(0.5f);
    EXPECT_EQ(unlocks(), before);
}

// A track's price counts as spent while its unlock is on its way, so that a second track on the same currency is not
// offered with the diamonds that the first one takes.
TEST_F(TrackPassTest, ATracksPriceIsHeldAsSpentUntilItsUnlockIsAnswered) {
    constexpr int kDearTrack = 3004, kDear = 1980, kCheap = 980;
    const auto& purse = LobbyPlayerDataManager::Instance();
    Server().EditPlayer([](standin::Player& player) {
        player.Role().set_battlelevel(5);
        player.Take(kDiamond, player.Count(kDiamond));
        player.Grant(kDiamond, kDear + kCheap - 1);
    });
    driver.Advance(0.3f);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UNLOCK_ACTIVITY_BATTLE_PASS});
    LobbyPassCheckManager::Instance().UnLockActivityBattlePassReq(kDearTrack);
    driver.Advance(0.2f);
    EXPECT_FALSE(purse.CheckIsEnough(kDiamond, kCheap));
    driver.Advance(3);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), kCheap - 1) << "the answer lets go of the price it took";
}

// The challenge funds count the tower's floors; a type has its own rows and buy button, and the window opens on the
// first fund with something to claim even when it is not the first tab.
TEST_F(TrackPassTest, TheChallengeFundsCountTheTowersFloorsAndOpenOnTheFundWithSomethingToClaim) {
    constexpr int kFirstGroup = 4001;
    constexpr int kSecondGroup = 4003;
    constexpr int kFloorsCleared = 10;
    Server().EditPlayer([](standin::Player& player) { standin::ChallengeFloorsCleared(player) = kFloorsCleared; });
    auto& funds = LobbyFundManager::Instance();
    driver.Await(funds.GetAllFundDataReq());
    ASSERT_GT(Store().GetCanReceiveRewardCnt_Act(kFirstGroup), 0);
    EXPECT_EQ(Store().GetCanReceiveRewardCnt_Act(kSecondGroup), 1) << "floor 10 reaches the second fund's first level";
    EXPECT_TRUE(driver.Await(funds.ReqTakeActivityBattlePassReward(true, kFirstGroup, 0, 0)));
    CloseRewards();

    driver.Open(WindowModel::FundBattlePassView);
    const Ref<Node> window = driver.WaitFor(WindowModel::FundBattlePassView);
    driver.WaitForText("冒险基金");
    const auto buyFace = [&] { return window->Get("Win/rectLvBtns/rectLv/btnLv")->Get<Image>()->GetSprite()->Name(); };
    EXPECT_THAT(buyFace(), testing::HasSubstr("maoxian"));
    EXPECT_FALSE(driver.Shows("1层")) << "the adventure rows count levels";

    driver.Tap("Win/Bot/rectPassMenues/toggleChallenge");
    driver.WaitForText("登顶基金");
    driver.Advance(0.5f);
    EXPECT_THAT(buyFace(), testing::HasSubstr("kuangchao"));
    EXPECT_TRUE(driver.Shows("10层")) << "the challenge rows count floors";
    ExpectTrackHeadsOverTheirRewards(window, kFundHeads);
    EXPECT_TRUE(driver.Shows("25000")) << "the second fund, whose first level waits, is shown";
    driver.Tap("Win/btnGetAll");
    CloseRewards();
    EXPECT_EQ(Store().GetCanReceiveRewardCnt_Act(kSecondGroup), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::FundChallengePassRed), 0);
}

// The funds' fetch can end before they ever came: refused, or cleared with the connection by a return to the login
// screen, which forgets the passes. The window says that they have not come, not that the tables are wrong, and the
// next fetch draws them.
TEST_F(TrackPassTest, AFundWindowWhoseFundsHaveNotComeSaysSoAndDrawsThemWhenTheyCome) {
    constexpr const char* kWaiting = "基金数据尚未送达，请稍后重新打开";
    constexpr int kChallengeFunds = 4;
    Store().Clear();  // As a return to the login screen leaves it.
    driver.ExpectError("refused with 600");
    Server().Inject(
        {.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA, .times = 2});
    const Ref<Node> window = driver.Open(WindowModel::FundBattlePassView);
    driver.WaitForText(kWaiting);
    EXPECT_FALSE(window->Get("Win/rectLvBtns")->ActiveInHierarchy()) << "no fund, no track to sell";

    driver.Await(LobbyFundManager::Instance().GetAllFundDataReq());
    driver.WaitForText("远征基金");
    EXPECT_FALSE(driver.Shows(kWaiting));
    EXPECT_TRUE(window->Get("Win/rectLvBtns")->ActiveInHierarchy());

    // Only the challenge funds lost: their type says so, and nothing of the adventure funds stays under the note.
    for (const int group : *ActBattlePassCfgHelper::GetBattlePassGroupIdsByPassType(kChallengeFunds))
        Store().m_ActPassCanShowDic.erase(group);
    driver.Tap("Win/Bot/rectPassMenues/toggleChallenge");
    driver.WaitForText(kWaiting);
    EXPECT_FALSE(driver.Shows("远征基金")) << "the adventure funds' tabs";
    EXPECT_FALSE(driver.Shows("10000")) << "the adventure fund's levels";
    EXPECT_TRUE(window->Get("Win/rectTop/rectChallenge")->ActiveInHierarchy()) << "the challenge funds' title";
}

TEST_F(TrackPassTest, APreviewOfATrackNoTableKnowsShowsNoRewardsAndSellsNothing) {
    constexpr int kUnknownTrack = 987654;
    constexpr const char* kFirstReward = "Win/Scroll View/PropItem";
    struct Case {
        WindowModel preview;
        int knownTrack;
    };
    for (const auto& [preview, knownTrack] :
         {Case{WindowModel::ActivityPassCheckBuyPreviewView, 5002}, Case{WindowModel::PassCheckBuyPreviewView, 2}}) {
        // A known track lists its rewards where the unknown one must list none.
        driver.Open(preview, {knownTrack});
        driver.Advance(0.5f);
        EXPECT_TRUE(driver.Find(kFirstReward)) << ToInt(preview);
        UIManager::CloseWindow(preview);
        driver.Advance(0.3f);

        driver.Open(preview, {kUnknownTrack});
        driver.Advance(0.5f);
        EXPECT_ANY_THROW(driver.Find(kFirstReward)) << ToInt(preview);
        driver.Tap("Win/btnBuy");
        driver.Advance(0.5f);
        EXPECT_FALSE(driver.IsOpen(WindowModel::CommonConsumSureView)) << ToInt(preview);
        EXPECT_FALSE(driver.IsOpen(WindowModel::ShopRechargePopView)) << ToInt(preview);
        EXPECT_TRUE(driver.IsOpen(preview)) << ToInt(preview);
        UIManager::CloseWindow(preview);
        driver.Advance(0.3f);
    }
}

}  // namespace
}  // namespace wk
