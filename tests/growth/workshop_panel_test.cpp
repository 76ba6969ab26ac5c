/*
 * Drives the workshop panel against the test server and checks what its cells show, what the
 * server is asked for and what the player ends up owning. A test describes each workshop with
 * Line, usually hands the edits to Open, and then taps by node path or advances the clock. Faults
 * injected into the server delay, garble or refuse a reply, which is how double taps, lost answers
 * and failed reads are staged. Client state is read through Cell or the managers, server state
 * through Owned and the request counts.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/tables/making.h"
#include "config/tables/making_level.h"
#include "core/format.h"
#include "engine/ui/rect_transform.h"
#include "growth/workshop/lobby_work_shop_manager.h"
#include "growth/workshop/work_shop_panel.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/data_dot_manager.h"
#include "proto/common/enum.pb.h"
#include "proto/map.h"
#include "standin/features/workshop.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr md::REWARD_STATUS DISABLE = md::REWARD_STATUS_DISABLE;
constexpr md::REWARD_STATUS UNCLAIMED = md::REWARD_STATUS_UNCLAIMED;
constexpr md::REWARD_STATUS RECEIVED = md::REWARD_STATUS_RECEIVED;

// The ids are also the numbers in the node paths: workshop 1 is drawn under rectWork1.
constexpr int kMint = 1;
constexpr int kKiln = 2;
constexpr int kStudio = 3;
constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int64_t kMinute = 60;

// The row must exist, since the search result is dereferenced directly. The reference points into
// the table; copy the row before changing it.
const Configs::MakingLevelItem& Row(int makingId, int level) {
    return *Configs::MakingLevel().FindIf([&](const auto& row) { return row.Type == makingId && row.Level == level; });
}

/// Sets a workshop up on the server: its level, slot statuses, the slot in work and a level-up, both in seconds from
/// now.
drive::AccountEdit Line(int makingId, int level, std::vector<md::REWARD_STATUS> slots, int making, int64_t makingIn,
                        int64_t upgradeIn) {
    // Captures by value, because the edit runs later, when the server applies it; the ends are
    // then counted from the player's clock at that moment.
    return [=](standin::Player& player) {
        standin::WorkshopLine& line = player.State<standin::WorkshopLines>().lines[makingId];
        // Starts from defaults, so nothing set earlier on this workshop carries over.
        line = {};
        line.level = level;
        // Slots are numbered from 1 and the vector from 0: {UNCLAIMED, DISABLE} sets slot 1 to
        // UNCLAIMED and slot 2 to DISABLE.
        for (int slot = 1; slot <= static_cast<int>(slots.size()); ++slot) line.slots[slot] = slots[slot - 1];
        line.makingSlot = making;
        // Slot 0 stands for no production, and makingIn is then ignored.
        line.makingEnd = making > 0 ? player.Now() + makingIn : 0;
        line.upgradeEnd = upgradeIn > 0 ? player.Now() + upgradeIn : 0;
    };
}

class WorkshopPanelTest : public LobbyTest {
protected:
    /// Opens the panel on these workshops alone; the others are locked.
    void Open(std::initializer_list<drive::AccountEdit> lines) {
        Server().EditPlayer([](standin::Player& player) { player.State<standin::WorkshopLines>().lines.clear(); });
        for (const auto& line : lines) Server().EditPlayer(line);
        // Counted before the panel opens, so that the wait below ends on a read made after this
        // point and not on an earlier one.
        const int before = Fetches();
        ViewHelper::openMainPanel(PanelModel::WorkShopPanel);
        driver.WaitFor(PanelModel::WorkShopPanel);
        driver.WaitUntil("the workshops' data", [&] { return Fetches() > before; });
        driver.Advance(0.2f);
    }
    // Works only while the main view holds the panel. The conditions passed to WaitUntil call it
    // on every poll to see the newest data.
    static Ref<WorkShopPanelWorkItem> Cell(int makingId) {
        return UIManager::GetWindow(WindowModel::UIMainView)
            ->GetPanel<WorkShopPanel>(PanelModel::WorkShopPanel)
            ->Cell(makingId);
    }
    int Fetches() const { return Server().TimesHandled(md::CMD_GET_USER_MAKING_DATA); }
    // Asks the server's player, so a reward or a price shows here even before the client has read
    // its items again.
    int Owned(int item) {
        int count = 0;
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(item); });
        return count;
    }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
    /// Taps twice while the reply is held up, as a reconnect holds it.
    void TapTwiceWhileHeldUp(md::CMD command, std::string_view target) {
        // The second tap comes 0.3 seconds into the two-second delay. The method returns with the
        // reply still held, so the caller waits for its effect.
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = command, .seconds = 2});
        driver.Tap(target);
        driver.Advance(0.3f);
        driver.Tap(target);
    }
    /// Opens the panel with its own read of the workshops refused.
    void OpenRefused() {
        Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_USER_MAKING_DATA});
        // Announced before the panel opens, because an error that was not expected fails the test.
        driver.ExpectError("GetUserMakingData refused");
        ViewHelper::openMainPanel(PanelModel::WorkShopPanel);
        driver.WaitFor(PanelModel::WorkShopPanel);
        driver.Advance(0.5f);
    }
};

TEST_F(WorkshopPanelTest, ALevelUpWithEverySlotFullAsksOnceWhenItEndsAndNotEverySecondBefore) {
    // Time is in hours, and the row of the current level holds the time to the next.
    const int64_t upgrade = Row(kKiln, 1).Time * 3600;
    // With both slots full nothing is being made, so the level-up is the cell's one running
    // countdown.
    Open({Line(kKiln, 1, {UNCLAIMED, UNCLAIMED}, 0, 0, upgrade)});
    ASSERT_TRUE(Cell(kKiln)->HasTimer());
    const int before = Fetches();
    driver.Advance(5);
    EXPECT_EQ(Fetches(), before);
    EXPECT_TRUE(Shown("rectWork2/rectSpeed"));

    // Five seconds have passed already, so this lands five seconds beyond the end.
    driver.Advance(static_cast<float>(upgrade));
    driver.WaitUntil("the new level", [] { return Cell(kKiln)->Data() && Cell(kKiln)->Data()->level() == 2; });
    // One read brings the new level; a countdown that asked again on each tick at zero would give
    // more.
    EXPECT_EQ(Fetches(), before + 1);
    EXPECT_EQ(driver.TextOf("rectWork2/textLv"), "2级");
    EXPECT_FALSE(Shown("rectWork2/rectSpeed"));
}

TEST_F(WorkshopPanelTest, ASlotCountsDownThenWaitsToBeTakenAndTheNextSlotStarts) {
    Open({Line(kMint, 2, {UNCLAIMED, RECEIVED, DISABLE}, 2, 90, 0)});
    EXPECT_EQ(driver.TextOf("rectWork1/Content/Slot2/imgTime/textTime"), "00:01:30");
    // The countdown's tag keeps within the width of its slot.
    const Rect slot = RectTransform::Of(*driver.Find("rectWork1/Content/Slot2")).ScreenBounds();
    const Rect tag = RectTransform::Of(*driver.Find("rectWork1/Content/Slot2/imgTime")).ScreenBounds();
    EXPECT_GE(tag.min.x, slot.min.x - 0.5f);
    EXPECT_LE(tag.max.x, slot.max.x + 0.5f);
    EXPECT_FALSE(Shown("rectWork1/Content/Slot3/imgTime"));
    EXPECT_TRUE(Shown("rectWork1/btnGet"));
    // Slots past the level's count are locked; past the row's maximum there are none.
    EXPECT_TRUE(Shown("rectWork1/Content/Slot4/imgLock"));

    const int before = Fetches();
    // One second more than the 90 set at the start, so the production in slot 2 is over.
    driver.Advance(91);
    driver.WaitUntil("slot 3 in work",
                     [] { return Cell(kMint)->Data() && Cell(kMint)->Data()->currentmakingslot() == 3; });
    EXPECT_EQ(Fetches(), before + 1);
    EXPECT_EQ(MapGet(Cell(kMint)->Data()->slotdatamap(), 2).rewardstatus(), UNCLAIMED);

    const int coins = Owned(kCoin);
    driver.Tap("rectWork1/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    // Slot 1 and the slot 2 just finished are taken together in one tap, hence twice the level's
    // output.
    EXPECT_EQ(Owned(kCoin), coins + 2 * Row(kMint, 2).Output[0][1]);
    EXPECT_TRUE(Shown("rectWork1/btnCanNotGet"));
}

TEST_F(WorkshopPanelTest, ASpeedUpCostsTheItemPerMinuteLeftRoundedUpAndEndsTheLevelUp) {
    // Production has 30 minutes left so that it cannot end during the test; only the 90-second
    // level-up matters.
    Open({Line(kKiln, 1, {DISABLE, DISABLE}, 1, 30 * kMinute, 90)});
    const int diamonds = Owned(kDiamond);
    driver.Tap("rectWork2/rectSpeed/btnSpeed");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("CommonConsumSureView/btnSure");
    driver.WaitUntil("the level-up done", [] { return Cell(kKiln)->Data() && Cell(kKiln)->Data()->level() == 2; });
    // 90 seconds at one diamond a minute.
    EXPECT_EQ(Owned(kDiamond), diamonds - 2 * Row(kKiln, 1).Accelerate[0][1]);
}

// A second price confirmed after the first speed-up's reply would be refused: the level-up has ended.
TEST_F(WorkshopPanelTest, ASpeedUpTappedAgainWhileItsReplyIsHeldUpOffersNoSecondPrice) {
    Open({Line(kKiln, 1, {DISABLE, DISABLE}, 1, 30 * kMinute, 90)});
    driver.Tap("rectWork2/rectSpeed/btnSpeed");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    // Armed once the price window is open; the second tap at 0.3 seconds and the check at 0.6 both
    // fall inside the delay.
    Server().Inject(
        {.kind = standin::Fault::Kind::Delay, .command = md::CMD_ACCELERATE_UPGRADE_MAKING_RATE, .seconds = 2});
    driver.Tap("CommonConsumSureView/btnSure");
    driver.Advance(0.3f);
    driver.Tap("rectWork2/rectSpeed/btnSpeed");
    driver.Advance(0.3f);
    EXPECT_FALSE(Shown("CommonConsumSureView/btnSure"));
    driver.WaitUntil("the level-up done", [] { return Cell(kKiln)->Data() && Cell(kKiln)->Data()->level() == 2; });
    EXPECT_EQ(Server().TimesHandled(md::CMD_ACCELERATE_UPGRADE_MAKING_RATE), 1);
}

// Two workshops' speed-ups paid in the same item, with enough for one: the second, confirmed before the first's answer,
// is priced on what the first leaves and says what is short instead of being sent.
TEST_F(WorkshopPanelTest, AnotherWorkshopsSpeedUpBeforeTheFirstsAnswerIsPricedOnWhatItLeaves) {
    Open({Line(kKiln, 1, {DISABLE, DISABLE}, 1, 30 * kMinute, 90),
          Line(kMint, 1, {DISABLE, DISABLE}, 1, 30 * kMinute, 90)});
    const auto kiln = LobbyWorkShopManager::Instance().AcceleratePrice(kKiln);
    const auto mint = LobbyWorkShopManager::Instance().AcceleratePrice(kMint);
    ASSERT_TRUE(kiln && mint);
    ASSERT_EQ((*kiln)[0], (*mint)[0]) << "both are paid in the same item";
    // One less than both prices together: at 2 each that is 3, so the first leaves 1 and the
    // second falls short by 1.
    const int item = (*kiln)[0], held = (*kiln)[1] + (*mint)[1] - 1;
    Server().EditPlayer([&](standin::Player& player) { player.Item(item).set_num(held); });
    // The edit reached only the server, while the second speed-up is judged on the client's count,
    // so the client reads its items again first.
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.WaitUntil("the items counted",
                     [&] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item) == held; });
    Server().Inject(
        {.kind = standin::Fault::Kind::Delay, .command = md::CMD_ACCELERATE_UPGRADE_MAKING_RATE, .seconds = 2});
    // The kiln goes first and the mint follows while the kiln's reply is still held back.
    for (const char* speedUp : {"rectWork2/rectSpeed/btnSpeed", "rectWork1/rectSpeed/btnSpeed"}) {
        driver.Tap(speedUp);
        driver.WaitFor(WindowModel::CommonConsumSureView);
        driver.Tap("CommonConsumSureView/btnSure");
        driver.Advance(0.3f);
    }
    EXPECT_TRUE(driver.IsOpen(WindowModel::CommonMsgView));
    driver.WaitUntil("the kiln's level-up done",
                     [] { return Cell(kKiln)->Data() && Cell(kKiln)->Data()->level() == 2; });
    EXPECT_EQ(Server().TimesHandled(md::CMD_ACCELERATE_UPGRADE_MAKING_RATE), 1);
    EXPECT_EQ(Cell(kMint)->Data()->level(), 1);
}

TEST_F(WorkshopPanelTest, ALockedWorkshopIsUnlockedThroughTheLevelUpWindowAndStartsWork) {
    Open({});
    ASSERT_TRUE(Shown("rectWork3/btnUnlock"));
    driver.Tap("rectWork3/btnUnlock");
    const Ref<Node> window = driver.WaitFor(WindowModel::WorkShopLvUpView);
    EXPECT_FALSE(window->Find("Win/btnClose")) << "its backdrop is its only way out";
    EXPECT_FALSE(Shown("WorkShopLvUpView/Win/rectLv/textLvNow"));
    EXPECT_EQ(driver.TextOf("WorkShopLvUpView/Win/rectLv/textLvNext"), "1");
    driver.Tap("WorkShopLvUpView/Win/btnSure");
    driver.WaitForClosed(WindowModel::WorkShopLvUpView);
    // Data is empty for a locked workshop and gets a value once the unlock has reached the client.
    driver.WaitUntil("the studio open", [] { return Cell(kStudio)->Data().has_value(); });
    EXPECT_EQ(driver.TextOf("rectWork3/textLv"), "1级");
    EXPECT_EQ(Cell(kStudio)->Data()->currentmakingslot(), 1);
    EXPECT_FALSE(Shown("rectWork3/rectNotUnlock"));
}

// Sent, the second tap would ask for the studio's second level, which the campaign has not reached.
TEST_F(WorkshopPanelTest, AnUnlockTappedAgainBeforeItsReplyCameIsNotSentTwice) {
    Open({});
    driver.Tap("rectWork3/btnUnlock");
    driver.WaitFor(WindowModel::WorkShopLvUpView);
    TapTwiceWhileHeldUp(md::CMD_UPGRADE_MAKING, "WorkShopLvUpView/Win/btnSure");
    driver.WaitForClosed(WindowModel::WorkShopLvUpView);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_MAKING), 1);
}

// The garbled reply's unlock went through: the window goes once the workshops are read again, rather than offer it.
TEST_F(WorkshopPanelTest, AnUnlockWhoseReplyWasLostReadsTheWorkshopsAgainAndClosesItsWindow) {
    Open({});
    driver.Tap("rectWork3/btnUnlock");
    driver.WaitFor(WindowModel::WorkShopLvUpView);
    // Garbling spoils the reply after the server has done the work, so the client must learn the
    // result by reading, not by sending the unlock again.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_UPGRADE_MAKING});
    driver.ExpectError("UpgradeMaking response");
    driver.Tap("WorkShopLvUpView/Win/btnSure");
    driver.WaitForClosed(WindowModel::WorkShopLvUpView);
    driver.WaitUntil("the studio open", [] { return Cell(kStudio)->Data().has_value(); });
    EXPECT_EQ(driver.TextOf("rectWork3/textLv"), "1级");
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_MAKING), 1);
}

TEST_F(WorkshopPanelTest, ALevelThatCostsNothingIsOfferedWithoutAPrice) {
    // A copy, so the table's own row is not edited in place; it is swapped in before Open, and the
    // panel draws from the costless row at once.
    Configs::MakingLevelItem free = Row(kMint, 1);
    free.Consume = {};
    const SwappedRows level(Configs::MakingLevel(), {free});
    Open({Line(kMint, 1, {DISABLE}, 1, 30 * kMinute, 0)});
    EXPECT_TRUE(Shown("rectWork1/btnLvUp"));
    EXPECT_FALSE(Shown("rectWork1/btnLvUpTip"));
    EXPECT_FALSE(Shown("rectWork1/CostItem"));
}

TEST_F(WorkshopPanelTest, TheLevelUpWindowOfAWorkshopWithoutRecordShowsNothingAndBuysNothing) {
    Open({});
    // Makes sure the client's map has no entry for the studio, whatever the read brought. Done
    // after Open, since that read could put it back.
    LobbyWorkShopManager::Instance().makingMap->erase(kStudio);
    driver.ExpectError("工厂3没有数据");
    driver.Open(WindowModel::WorkShopLvUpView, {kStudio});
    EXPECT_FALSE(Shown("WorkShopLvUpView/Win"));
    const int upgrades = Server().TimesHandled(md::CMD_UPGRADE_MAKING);
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_MAKING), upgrades);
}

TEST_F(WorkshopPanelTest, TheAdvertFinishesTheSlotInWorkOnceADayAndIsRefusedWithEverySlotFull) {
    // The mint has one full slot and one in work; the kiln is full, with nothing in work for an
    // advert to finish.
    Open({Line(kMint, 1, {UNCLAIMED, DISABLE}, 2, 40 * kMinute, 0), Line(kKiln, 1, {UNCLAIMED, UNCLAIMED}, 0, 0, 0)});
    // Counts the shown reports that carry this workshop's table name, so the two workshops can be
    // told apart.
    const auto reports = [](int makingId) {
        return std::ranges::count_if(DataDotManager::VideoDots(), [makingId](const DataDotManager::VideoDot& dot) {
            return dot.videoHandleType == DataDotManager::kAdButtonShown &&
                   dot.param.name == Configs::Making().At(makingId).Name;
        });
    };
    // Each advert button is reported once while the panel shows, however often its workshop is refreshed.
    EXPECT_EQ(reports(kMint), 1);
    EXPECT_EQ(reports(kKiln), 1);
    driver.Tap("rectWork2/btnAD");
    EXPECT_TRUE(driver.Shows("奖励已满，请领取后再操作!"));

    const int coins = Owned(kCoin);
    driver.Tap("rectWork1/btnAD");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The advert ends slot 2 at once, and the take also brings in slot 1, which was waiting.
    EXPECT_EQ(Owned(kCoin), coins + 2 * Row(kMint, 1).Output[0][1]);
    driver.WaitUntil("the advert used",
                     [] { return Cell(kMint)->Data() && !Cell(kMint)->Data()->ishasfreeadreward(); });
    EXPECT_FALSE(Shown("rectWork1/btnAD"));
    EXPECT_EQ(reports(kKiln), 1);
}

TEST_F(WorkshopPanelTest, AnAdvertWhoseProductionEndedWhileItPlayedTakesTheGoodsAndKeepsTheDaysAdvert) {
    Open({Line(kMint, 1, {UNCLAIMED, DISABLE}, 2, 40 * kMinute, 0)});
    // The panel still counts down the second slot when the server's clock ends it, filling the workshop.
    Server().EditPlayer(
        [](standin::Player& player) { player.State<standin::WorkshopLines>().lines[kMint].makingEnd = player.Now(); });
    const int coins = Owned(kCoin);
    driver.Tap("rectWork1/btnAD");
    driver.WaitFor(WindowModel::CommonRewardView);
    // Slot 2 ended by the server's clock and slot 1 was already full, so both outputs are paid.
    EXPECT_EQ(Owned(kCoin), coins + 2 * Row(kMint, 1).Output[0][1]);
    driver.WaitUntil("the workshop at work again", [] {
        const auto& data = Cell(kMint)->Data();
        return data && data->currentmakingslot() == 1;
    });
    // Nothing was left to shorten, so the advert of the day is not spent.
    EXPECT_TRUE(Cell(kMint)->Data()->ishasfreeadreward());
    EXPECT_TRUE(Shown("rectWork1/btnAD"));
}

TEST_F(WorkshopPanelTest, ATakeTappedAgainBeforeItsReplyCameIsNotSentTwice) {
    Open({Line(kMint, 1, {UNCLAIMED, DISABLE}, 2, 40 * kMinute, 0)});
    const int coins = Owned(kCoin);
    // Sent, the second take would be refused with nothing left to take, an error that fails the test.
    TapTwiceWhileHeldUp(md::CMD_TAKE_MAKING_SLOT_REWARD, "rectWork1/btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    // One output only: slot 2 is still in work, so the plain take brings slot 1 alone.
    EXPECT_EQ(Owned(kCoin), coins + Row(kMint, 1).Output[0][1]);
    // Closed so that the next wait for a reward window cannot be met by this one.
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    // Nor is the advert shown again while the take it earned is on its way: its take would find the day's advert used.
    TapTwiceWhileHeldUp(md::CMD_TAKE_MAKING_SLOT_REWARD, "rectWork1/btnAD");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_MAKING_SLOT_REWARD), 2);
}

// The garbled reply's take went through: read again, the workshop stops offering the goods it no longer holds.
TEST_F(WorkshopPanelTest, ATakeWhoseReplyWasLostReadsTheWorkshopsAgain) {
    Open({Line(kMint, 1, {UNCLAIMED, DISABLE}, 2, 40 * kMinute, 0)});
    ASSERT_TRUE(Shown("rectWork1/btnGet"));
    const int fetches = Fetches();
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_TAKE_MAKING_SLOT_REWARD});
    driver.ExpectError("TakeMakingSlotReward response");
    // The advert's take covers both slots, so no goods are left to take afterwards.
    driver.Tap("rectWork1/btnAD");
    driver.WaitUntil("the workshops read again", [&] { return Fetches() > fetches; });
    driver.Advance(0.2f);
    EXPECT_FALSE(Shown("rectWork1/btnGet"));
    EXPECT_TRUE(Shown("rectWork1/btnCanNotGet"));
}

// The read after the lost take is refused as well: the cell still offers the goods, but no take is sent until the
// workshops, read again after a wait, show them gone.
TEST_F(WorkshopPanelTest, ATakeAfterAFailedReadAgainWaitsForTheNextRead) {
    Open({Line(kMint, 1, {UNCLAIMED, DISABLE}, 2, 40 * kMinute, 0)});
    const int fetches = Fetches();
    int reads = 0;
    // The comparison adds 1 for each matching request as it arrives, so the refused read is seen
    // here too.
    Server().WatchArrivals([&](int, int command, uint32_t) { reads += command == md::CMD_GET_USER_MAKING_DATA; });
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_TAKE_MAKING_SLOT_REWARD});
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_USER_MAKING_DATA});
    driver.ExpectError("TakeMakingSlotReward response");
    driver.ExpectError("GetUserMakingData refused");
    driver.Tap("rectWork1/btnGet");
    driver.WaitUntil("the read again refused", [&] { return reads == 1; });
    driver.Advance(0.2f);
    ASSERT_TRUE(Shown("rectWork1/btnGet"));
    // The cell still draws the data from before the lost take, so its button can be tapped though
    // the goods are gone.
    driver.Tap("rectWork1/btnGet");
    driver.WaitUntil("the workshops read", [&] { return Fetches() > fetches; }, 5);
    // The watcher refers to the local reads, and the server outlives this function's variables, so
    // it is removed here.
    Server().WatchArrivals(nullptr);
    driver.Advance(0.2f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_MAKING_SLOT_REWARD), 1);
    EXPECT_FALSE(Shown("rectWork1/btnGet"));
}

TEST_F(WorkshopPanelTest, AReadRefusedAsThePanelOpensLeavesTheWorkshopsAsLastHeard) {
    // The lobby last heard that the mint levels up and that the kiln's slots are full.
    Server().EditPlayer([](standin::Player& player) { player.State<standin::WorkshopLines>().lines.clear(); });
    Server().EditPlayer(Line(kMint, 1, {DISABLE, DISABLE}, 1, 30 * kMinute, 3600));
    Server().EditPlayer(Line(kKiln, 1, {UNCLAIMED, UNCLAIMED}, 0, 0, 0));
    const int before = Fetches();
    // Read directly through the manager, so the client knows these states before the panel's own
    // read is refused.
    LobbyWorkShopManager::Instance().GetUserMakingDataReq();
    driver.WaitUntil("the workshops' data", [&] { return Fetches() > before; });
    OpenRefused();
    EXPECT_TRUE(Shown("rectWork1/rectSpeed"));
    EXPECT_FALSE(Shown("rectWork1/btnLvUp"));
    // The message comes from the remembered full slots; no take goes out for it, as the last check
    // confirms.
    driver.Tap("rectWork2/btnAD");
    EXPECT_TRUE(driver.Shows("奖励已满，请领取后再操作!"));
    driver.Advance(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_MAKING_SLOT_REWARD), 0);
}

TEST_F(WorkshopPanelTest, WhileItsReadIsHeldUpThePanelOffersNoLevelUpPastTheLevelsPassed) {
    // One main level short of the kiln's second level, and past the mint's.
    const int need = Row(kKiln, 2).UnlockConditions;
    // Unlock conditions sit in the row of the level to be reached, here 2. A smaller need for the
    // mint means need - 1 is enough for it: with 5 and 8, main level 7 allows the mint's step and
    // not the kiln's.
    ASSERT_LT(Row(kMint, 2).UnlockConditions, need);
    Server().EditPlayer([need](standin::Player& player) {
        player.Role().set_battlelevel(need - 1);
        player.State<standin::WorkshopLines>().lines.clear();
    });
    Server().EditPlayer(Line(kMint, 1, {DISABLE, DISABLE}, 1, 30 * kMinute, 0));
    Server().EditPlayer(Line(kKiln, 1, {DISABLE, DISABLE}, 1, 30 * kMinute, 0));
    LobbyPlayerDataManager::Instance().GetPlayerDataReq();
    const int before = Fetches();
    LobbyWorkShopManager::Instance().GetUserMakingDataReq();
    driver.WaitUntil("the workshops' data", [&] { return Fetches() > before; });
    // Confirms that the player data has arrived too; the wait above covers the workshops alone.
    ASSERT_EQ(LobbyPlayerDataManager::Instance().GetPlayerPassLevel(), need - 1);
    // Held for 3 seconds and looked at after about half a second, so the cells are drawn from the
    // earlier read.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_USER_MAKING_DATA, .seconds = 3});
    ViewHelper::openMainPanel(PanelModel::WorkShopPanel);
    driver.WaitFor(PanelModel::WorkShopPanel);
    driver.Advance(0.5f);
    EXPECT_TRUE(Shown("rectWork1/btnLvUp") || Shown("rectWork1/btnLvUpTip"));
    EXPECT_FALSE(Shown("rectWork2/btnLvUp"));
    EXPECT_FALSE(Shown("rectWork2/btnLvUpTip"));
    EXPECT_EQ(driver.TextOf("rectWork2/textLvTip"), Format("通关{0}关时可以升级,当前{1}关", need, need - 1));
}

TEST_F(WorkshopPanelTest, WithoutTheWorkshopsListThePanelOffersNoWorkshop) {
    // The whole list is missing here, unlike an empty start, where a locked workshop still shows
    // its unlock button.
    LobbyWorkShopManager::Instance().makingMap.reset();
    OpenRefused();
    for (const auto& making : Configs::Making()) EXPECT_FALSE(Shown(Format("rectWork{0}", making.Id))) << making.Id;
}

}  // namespace
}  // namespace wk
