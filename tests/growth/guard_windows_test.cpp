#include <gmock/gmock.h>

#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "core/format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "growth/guards/lobby_guard_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "standin/fault.h"
#include "standin/features/guards.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"

namespace wk {
namespace {

// The window opens on this guard: the tests raise it without selecting a cell, whereas the other
// guard has to be tapped in the list first.
constexpr int kHound = 90300101;
constexpr int kFrostFang = 90300201;
constexpr int kHoundCollar = 90400101;
// Either guard's first star can be paid with this item in place of its collars, so the two compete
// for one stock.
constexpr int kStarStone = 90700001;
constexpr int kFrostCollar = 90400201;

class GuardWindowsTest : public LobbyTest {
protected:
    static LobbyGuardManager& Guards() { return LobbyGuardManager::Instance(); }
    // An empty search counts as not shown, so this serves to check absence as well as presence. A
    // target may carry part of its path, as in Win/btnLvUp, to tell buttons of the same name
    // apart.
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
    // Replaces the count in the server's record instead of adding to it. The client learns of it
    // only as time passes, so without the advance the next check or tap could still meet the old
    // count.
    void SetCount(int item, int count) {
        Server().EditPlayer([=](standin::Player& player) { player.Item(item).set_num(count); });
        driver.Advance(0.2f);
    }
    // Reads the client's own bag, so a check after a purchase also shows that the server's new
    // count has arrived.
    int Count(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }
    Vec2 ButtonBarAt() { return RectTransform::Of(*driver.Find("Top/rectBuyBtns")).AnchoredPosition(); }
    void OpenGuards() {
        driver.Open(WindowModel::GuardView);
        // The guard's name shows that the window has its content; the extra time lets it settle
        // before the first tap or position check.
        driver.WaitForText("哨犬阿铁");
        driver.Advance(0.3f);
    }
    // Takes the first regular cost of a star row as item id and amount, so [1] is the amount. The
    // row of star 1 holds the price of going from star 1 to star 2. The guard must have a row for
    // that star, as the result is dereferenced directly.
    static Cost RegularCost(int id, int stars) {
        const auto& cost = Guards().StarRow(id, stars)->StarLevelUpConsume[0];
        return {cost[0], cost[1]};
    }
};

TEST_F(GuardWindowsTest, CollarsUnlockAGuardThatIsThenSentOnDuty) {
    // Element 1 is the item that unlocks the guard and element 2 is how many of it are needed.
    const auto& obtain = Configs::GuardConfig().At(kFrostFang).ObtainType;
    // One short of the price is the closest count that must still show the grey button.
    SetCount(obtain[1], obtain[2] - 1);
    OpenGuards();
    driver.Tap("霜牙");
    EXPECT_TRUE(Shown("btnItemBuyGray"));
    EXPECT_EQ(ButtonBarAt(), Vec2(0, 165)) << "raised over the unlock costs";
    // For a guard not yet owned the description carries the full-star mark; once the guard is
    // unlocked, below, the mark has to go.
    EXPECT_THAT(driver.TextOf("textOwnAttriDesc"), testing::HasSubstr("(满星)"));
    // The window is still open here, so the button has to change by itself when the count arrives.
    SetCount(obtain[1], obtain[2]);
    ASSERT_TRUE(Shown("btnItemBuy"));
    driver.Tap("btnItemBuy");
    driver.WaitFor(WindowModel::GuardUnlockSuccessView);
    EXPECT_TRUE(Guards().CheckIsUnlocked(kFrostFang));
    // The bag held exactly the price, so anything but zero would mean a wrong charge.
    EXPECT_EQ(Count(obtain[1]), 0);
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::GuardUnlockSuccessView);
    EXPECT_THAT(driver.TextOf("textOwnAttriDesc"), testing::Not(testing::HasSubstr("(满星)")));
    // With the guard owned there are no unlock costs to make room for, and the bar drops from 165
    // to 59.
    EXPECT_EQ(ButtonBarAt(), Vec2(0, 59));
    driver.Tap("btnUseRole");
    driver.WaitForText("护卫出战成功");
    EXPECT_EQ(Guards().GetNowUseGuard(), kFrostFang);
    EXPECT_TRUE(Shown("rectBuyBtns/rectInUse"));
}

// The button stays until the reply says the guard is owned; a second tap meanwhile would ask for it again.
TEST_F(GuardWindowsTest, AnUnlockTappedAgainBeforeItsAnswerIsNotSent) {
    const auto& obtain = Configs::GuardConfig().At(kFrostFang).ObtainType;
    // Enough for two unlocks, so that a lack of items cannot be what stops the second request.
    SetCount(obtain[1], obtain[2] * 2);
    OpenGuards();
    driver.Tap("霜牙");
    // The taps run while the server's answer is held back, and the result is how many unlock
    // requests the server handled in that time.
    const int handled = HandledWhileHeld(Server(), md::CMD_UNLOCK_GUARD, 2, [&] {
        driver.Tap("btnItemBuy");
        driver.Tap("btnItemBuy");
        driver.WaitFor(WindowModel::GuardUnlockSuccessView);
        // Leaves time for a second request, had one been sent, to be handled and counted.
        driver.Advance(1);
    });
    EXPECT_EQ(handled, 1);
}

TEST_F(GuardWindowsTest, TheAlternativePriceRaisesAStarWhenTheCollarsAreShort) {
    const Cost regular = RegularCost(kHound, 1);
    const auto& special = Guards().StarRow(kHound, 1)->SpecialLevelUpConsume[0];
    // Both prices are one short, since either of them being affordable would be enough to offer
    // the star.
    SetCount(kHoundCollar, regular[1] - 1);
    SetCount(kStarStone, special[1] - 1);
    OpenGuards();
    driver.Tap("btnLvUp");
    driver.WaitFor(WindowModel::GuardQualityLvUpView);
    EXPECT_TRUE(Shown("btnCantLvUp"));
    driver.Tap("btnClose");
    driver.WaitForClosed(WindowModel::GuardQualityLvUpView);
    // Only the stones now reach their price, so a star gained from here on must have been paid the
    // alternative way.
    SetCount(kStarStone, special[1]);
    driver.Tap("btnLvUp");
    driver.WaitFor(WindowModel::GuardQualityLvUpView);
    EXPECT_TRUE(Shown("rectCosts/textOr"));
    // The guard window underneath has a btnLvUp of its own; the Win/ prefix picks the one in the
    // star window.
    ASSERT_TRUE(Shown("Win/btnLvUp"));
    driver.Tap("Win/btnLvUp");
    driver.WaitFor(WindowModel::GuardQualityLvUpSuccessView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::GuardQualityLvUpView));
    EXPECT_EQ(Guards().GetNowLv(kHound), 2);
    // The collars, short, stay; the stones pay.
    EXPECT_EQ(Count(kHoundCollar), regular[1] - 1);
    EXPECT_EQ(Count(kStarStone), 0);
}

// Two guards whose stars both fall back on the star stones, with stones for one: the second's window, opened while the
// first's star is on its way, is priced on what the first leaves and offers no star.
TEST_F(GuardWindowsTest, AnotherGuardsStarWhileOneIsOnItsWayIsPricedOnTheStonesItLeaves) {
    const auto stones = [](int guard) { return Guards().StarRow(guard, 1)->SpecialLevelUpConsume[0]; };
    // The test makes sense only while both guards fall back on the same item, so a change in the
    // table stops it here.
    ASSERT_EQ(stones(kHound)[0], kStarStone);
    ASSERT_EQ(stones(kFrostFang)[0], kStarStone);
    // Makes the second guard owned at star 1 directly in the server's record, without a purchase.
    // The entry repeats its map key as its id, so both are set.
    Server().EditPlayer([](standin::Player& player) {
        md::GuardData& frostFang =
            *MapEntry(player.State<standin::Guards>().record.mutable_guarddatamap(), kFrostFang).mutable_value();
        frostFang.set_id(kFrostFang);
        frostFang.set_level(1);
        frostFang.set_guardstatus(md::GUARD_STATUS_UNLOCK);
    });
    // Without collars of either kind, both stars have to be paid in stones.
    SetCount(kHoundCollar, 0);
    SetCount(kFrostCollar, 0);
    // One stone less than both prices together. If they were 5 and 7, there would be 11: the first
    // star leaves 6, one short of the second, while the full 11 would wrongly seem enough for it.
    SetCount(kStarStone, stones(kHound)[1] + stones(kFrostFang)[1] - 1);
    OpenGuards();
    const int handled = HandledWhileHeld(Server(), md::CMD_UPGRADE_GUARD, 2, [&] {
        driver.Tap("btnLvUp");
        driver.WaitFor(WindowModel::GuardQualityLvUpView);
        driver.Tap("Win/btnLvUp");
        // Closed while the answer is still held, so the second guard's window opens with the first
        // star unconfirmed.
        driver.Tap("btnClose");
        driver.WaitForClosed(WindowModel::GuardQualityLvUpView);
        driver.Tap("霜牙");
        driver.Tap("btnLvUp");
        driver.WaitFor(WindowModel::GuardQualityLvUpView);
        EXPECT_TRUE(Shown("btnCantLvUp"));
        EXPECT_FALSE(Shown("Win/btnLvUp"));
        // Gives the held answer time to arrive, so that the star it brings can be checked below.
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Guards().GetNowLv(kHound), 2);
}

TEST_F(GuardWindowsTest, AGuardAtItsTopStarOffersNoStarUpAndTheServerRefusesOne) {
    // The table's Star is the guard's highest star, so the record is set to the very level from
    // which no step is left.
    const int top = Configs::GuardConfig().At(kHound).Star;
    Server().EditPlayer([top](standin::Player& player) {
        md::UserGuardData& record = player.State<standin::Guards>().record;
        MapEntry(record.mutable_guarddatamap(), kHound).mutable_value()->set_level(top);
    });
    OpenGuards();
    EXPECT_TRUE(Shown("rectMaxStar"));
    EXPECT_FALSE(Shown("btnLvUp"));
    // Plenty of collars, so that a shortage cannot be the reason for the refusals that follow.
    SetCount(kHoundCollar, 999);
    EXPECT_FALSE(Guards().CheckCanLvUpStar(kHound));
    driver.ExpectError("已达到最高星级");
    // Sends the request past the window, which offers no button for it, to see that the server
    // refuses by itself.
    Guards().SendUpgradeGuardReq(kHound);
    driver.Advance(0.3f);
    EXPECT_EQ(Guards().GetNowLv(kHound), top);
    // A refused star must not cost anything either.
    EXPECT_EQ(Count(kHoundCollar), 999);
}

/// A list longer than the screen: many guards that the player can unlock sort before the one on duty.
class GuardListTest : public ClientTest {
protected:
    static constexpr int kUnlockable = 32;
    // The added rows take consecutive ids, from 90309001 to 90309032 for 32 guards.
    static constexpr int kFirstAdded = 90309001;

    void SetUp() override {
        // Starting from a real guard's row gives the added ones usable values in the fields that
        // are not set here.
        Configs::GuardConfigItem guard = Configs::GuardConfig().At(kFrostFang);
        // Each added guard costs a single collar, so the one collar given below makes all 32
        // unlockable at once. The rows have to be in the table before the lobby is entered and the
        // list is built.
        guard.ObtainType = {2, kFrostCollar, 1};
        for (int i = 0; i < kUnlockable; ++i) {
            guard.ID = kFirstAdded + i;
            guard.NameKey = Format("新兵{0}", i);
            AddRows(Configs::GuardConfig(), {guard});
        }
        EnterLobby([](standin::Player& player) { player.Item(kFrostCollar).set_num(1); });
    }
    static Ref<RecyclingList> List() {
        // Needs the guard window open: with no list on screen, at(0) throws.
        return drive::FindTargets("roleScrollView").at(0)->GetComponent<RecyclingList>();
    }
    /// How far below the top of the list's viewport a cell starts, in layout units.
    static float Lead(const Ref<Node>& cell) {
        const RectTransform& viewport = *List()->viewport;
        const Rect shown = viewport.ScreenBounds();
        // Screen y grows upwards, so the top edge is max.y. The difference in screen units is
        // scaled by layout height over screen height: in a viewport of 1000 units drawn 500 high,
        // a cell starting 50 below the top leads by 100 units.
        return (shown.max.y - cell->Get<RectTransform>()->ScreenBounds().max.y) * viewport.Height() / shown.Size().y;
    }
};

TEST_F(GuardListTest, OpensCentredOnTheGuardOnDutyAndARedrawStartsTheListAgainFromTheTop) {
    driver.Open(WindowModel::GuardView);
    driver.WaitForText("哨犬阿铁");
    driver.Advance(0.3f);
    // The 32 added guards and the five that the table already has.
    ASSERT_EQ(List()->ItemCount(), kUnlockable + 5);
    const std::vector<Ref<Node>> names = drive::FindTargets("哨犬阿铁");
    // The name may also stand outside the list, so the one wanted is the one whose parent is a
    // list cell.
    const auto onDuty = std::ranges::find_if(
        names, [](const Ref<Node>& name) { return static_cast<bool>(name->Parent()->GetComponent<ListCell>()); });
    ASSERT_NE(onDuty, names.end());
    const Ref<Node> cell = (*onDuty)->Parent();
    // The cell's top edge lies 124 units above the middle of the viewport: in one 1000 units high,
    // the lead would be 376.
    EXPECT_NEAR(Lead(cell), List()->viewport->Height() / 2 - 124, 1);
    // The first cell being out of view proves that the list did scroll and did not merely start
    // near its top.
    EXPECT_FALSE(List()->ShownItem(0));
    // More collars change no place in the order: the list goes back to its first guards.
    Server().EditPlayer([](standin::Player& player) { player.Item(kFrostCollar).set_num(2); });
    driver.Advance(0.3f);
    // Must hold before the next line, which dereferences the cell.
    ASSERT_TRUE(List()->ShownItem(0));
    EXPECT_NEAR(Lead(List()->ShownItem(0)->GetNode()), 0, 1);
}

}  // namespace
}  // namespace wk
