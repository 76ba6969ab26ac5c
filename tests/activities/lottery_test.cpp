/*
 * Covers the lottery turntables: the lucky wheel and its star variant, the doom turntable with its
 * rings, the doom treasures with their tabs, and the exchange shop. Tests without a fixture check
 * plain functions; the others run a lobby client against the test server. A draw goes from the
 * ticket count through the server's reply into the turntable's data, then the view runs a light
 * over the slots and opens the reward window last. Most checks therefore depend on where in that
 * sequence time has been stopped. Turntable data belongs to a singleton manager and outlives the
 * windows, while logging out empties it.
 */
#include <gmock/gmock.h>

#include "activities/lottery/doom_treasure_view.h"
#include "activities/lottery/doom_turntable_view.h"
#include "activities/lottery/highlight_sweep.h"
#include "activities/lottery/lucky_turntable_exchange_view.h"
#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/lucky_turntable_tip_view.h"
#include "activities/lottery/lucky_turntable_view.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/enums/system_function.h"
#include "config/tables/turntable.h"
#include "config/tables/turntable_reward_content.h"
#include "core/ports.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/login/server_manager.h"
#include "standin/clock.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// kTicket pays on the lucky wheel and kStarTicket on the star wheel, LuckyTurntable3. kLucky is
// the lucky wheel's id in the turntable table.
constexpr int kTicket = 10700001;
constexpr int kStarTicket = 10700002;
constexpr int kLucky = 1012;

// A path holds the light's stops, taken from the free slots alone, so 1 and 4 are not visited.
// From last = 3 the first lap is cut to 3, 5, the second is whole, 0, 2, 3, 5, and the run then
// goes 0, 2 to the result. A result of -1 ends the path after the laps.
TEST(HighlightSweep, RunsItsLapsFromWhereTheLastRunStoppedThenOnToTheResult) {
    const HighlightSweep sweep{.laps = 2};
    const std::vector<int> free{0, 2, 3, 5};
    const struct {
        int last, result;
        std::vector<int> path;
    } runs[] = {
        {0, 3, {0, 2, 3, 5, 0, 2, 3, 5, 0, 2, 3}},
        {3, 2, {3, 5, 0, 2, 3, 5, 0, 2}},
        {0, -1, {0, 2, 3, 5, 0, 2, 3, 5}},
    };
    for (const auto& [last, result, path] : runs) {
        EXPECT_THAT(sweep.Path(free, last, result), ElementsAreArray(path)) << last << " " << result;
    }
    // Without resume the last stop, 3, is ignored: one whole lap from the first free slot, then on
    // to the result, which is slot 0 itself.
    const HighlightSweep fresh{.laps = 1, .resume = false};
    EXPECT_THAT(fresh.Path(free, 3, 0), ElementsAre(0, 2, 3, 5, 0));
}

// Logs in by itself instead of using the lobby fixture, because the pop-ups under test belong to
// the login.
TEST_F(ClientTest, TheLuckyTurntableOffersItselfOnceADayAtLogin) {
    Server().EditPlayer(drive::MakeVeteran);
    driver.Login();
    driver.WaitForLoginPopUps("the turntable's pop-up",
                              [] { return UIManager::IsOpen(WindowModel::LuckyTurntableView); },
                              {WindowModel::LuckyTurntableView});
    driver.Tap("LuckyTurntableView/btnReturn");
    bool offeredAgain = false;
    // |= keeps a sighting from any call of the callback, so a window that opened and closed again
    // in between still counts.
    driver.RunLoginPopUps(3, [&] { offeredAgain |= UIManager::IsOpen(WindowModel::LuckyTurntableView); });
    EXPECT_FALSE(offeredAgain) << "once a day";
}

// Digits are taken from the end of the name: "ring12cell16" gives 16 and not 12, leading zeros
// drop out of "007", and "7a" gives -1 because it does not end in a digit.
TEST(DoomTurntable, ARingsFirstCellIsFoundByTheDigitsThatEndItsName) {
    const struct {
        std::string_view name;
        int number;
    } names[] = {{"cell7", 7}, {"ring12cell16", 16}, {"cell", -1}, {"", -1}, {"7a", -1}, {"007", 7}};
    for (const auto& [name, number] : names) EXPECT_EQ(ExtractLastNumber(name), number) << name;
}

// The argument may be the enum, its number or the number as text, all meaning 101212 here. Text
// has to be a number from first to last character, so a stray x on either side gives None, as do a
// float, empty text and no argument at all.
TEST(TurntableWindows, OpenForTheFunctionTheirArgumentNamesAndForNoneWhenItIsNoNumber) {
    const struct {
        Args args;
        EFuncType function;
    } cases[] = {{{EFuncType::DoomTreasure2}, EFuncType::DoomTreasure2},
                 {{101212}, EFuncType::DoomTreasure2},
                 {{"101212"}, EFuncType::DoomTreasure2},
                 {{"101212x"}, EFuncType::None},
                 {{"x101212"}, EFuncType::None},
                 {{""}, EFuncType::None},
                 {{1.5f}, EFuncType::None},
                 {{}, EFuncType::None}};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TurntableFunctionArg(cases[i].args), cases[i].function) << i;
}

// Shared steps for the turntable tests. Lucky() looks the data up anew on each call and gives null
// when there is none, for instance after a logout, so the waits test the pointer before they ask
// isOpen().
class LotteryTest : public LobbyTest {
protected:
    static LuckyTurntableManager& Manager() { return LuckyTurntableManager::Instance(); }
    static LuckyTurntableDataPtr Lucky() { return Manager().getViewDataByFuncType(EFuncType::LuckyTurntable); }

    void GiveTickets(int tickets, int starTickets = 0) {
        Server().EditPlayer([=](standin::Player& player) {
            player.Grant(kTicket, tickets);
            player.Grant(kStarTicket, starTickets);
        });
        // The grant happens on the server; this short wait lets the new counts reach the client.
        driver.Advance(0.1f);
    }
    Ref<LuckyTurntableView> OpenLucky() {
        // The window takes its content from the turntable's data, so that has to be there and open
        // before the window is opened.
        driver.WaitUntil("the lucky turntable", [] { return Lucky() && Lucky()->isOpen(); });
        driver.Open(WindowModel::LuckyTurntableView, {EFuncType::LuckyTurntable});
        driver.Advance(0.3f);
        return UIManager::GetWindow<LuckyTurntableView>(WindowModel::LuckyTurntableView);
    }
    /// Opens the doom turntable with ten of its keys and starts a draw, which is still turning when this returns.
    Ref<DoomTurntableView> StartDoomDraw() {
        Server().EditPlayer([](standin::Player& player) { player.Grant(10700003, 10); });
        driver.WaitUntil("the doom turntable", [] {
            const auto data = Manager().getViewDataByFuncType(EFuncType::DoomTurntable);
            return data && data->isOpen();
        });
        driver.Open(WindowModel::DoomTurntableView);
        driver.Advance(0.3f);
        const auto view = UIManager::GetWindow<DoomTurntableView>(WindowModel::DoomTurntableView);
        // The ring lit later depends on the round, so the draw has to start from the first one.
        EXPECT_EQ(view->ViewData()->GetSequenceCurrentRound(), 1);
        driver.Tap("btnGet");
        // Two seconds fall inside the running light: the draw has been answered but its rewards
        // are not shown yet.
        driver.Advance(2.0f);
        EXPECT_TRUE(view->IsDrawing());
        return view;
    }
    // Waiting for the reward window doubles as waiting for the end of a draw, so callers can check
    // right afterwards that the view is idle.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    /// A draw's reply as the server would send it, of prizes of the lucky turntable.
    static md::TryLuckyRsp Reply(std::initializer_list<int> drawn) {
        md::TryLuckyRsp reply;
        reply.set_id(kLucky);
        // Prize ids and rewards are filled side by side from the same table rows, so the two lists
        // agree entry by entry. With no ids both stay empty, which is the reply that names no
        // prize.
        for (const int id : drawn) {
            reply.add_haddrawidlist(id);
            md::Reward& reward = *reply.add_rewardlist();
            reward.set_itemid(Configs::TurntableRewardContent().At(id).RewardID);
            reward.set_quantity(Configs::TurntableRewardContent().At(id).ItemCount);
        }
        return reply;
    }
};

// Checks the state a player finds on entering the lobby, before any draw: the guarantee still
// stands at its full 50 and the icon is in effect.
TEST_F(LotteryTest, TheLobbyKeepsATurntableForEachOpenFunctionAndItsIconAndDots) {
    driver.WaitUntil("the turntables", [] { return Lucky() && Lucky()->isOpen(); });
    EXPECT_EQ(Lucky()->getCurTurntableID(), kLucky);
    EXPECT_EQ(Manager().GetTurntableDataByTurntableId(kLucky)->getCurFunctionID(), EFuncType::LuckyTurntable);
    EXPECT_TRUE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::LuckyTurntable))->isEffective);
    EXPECT_EQ(Lucky()->GetTitle(), "幸运转盘");
    EXPECT_EQ(Lucky()->GetGarCount(), 50);
    // The big reward leads the wheel; the alternatives wait off it; equal sorts keep their table order.
    const auto& slots = Lucky()->getDataList();
    ASSERT_EQ(slots.size(), 12u);
    EXPECT_TRUE(slots[0].GetIsDefaultGrandPrize());
    EXPECT_TRUE(std::ranges::is_sorted(slots, {}, &LuckyTurntableItemData::getSortIndex));
    // The item lookup answers for the big reward but not for the prize in the slot after it.
    EXPECT_TRUE(Manager().CheckHasDataByItemId(slots[0].Row().RewardID));
    EXPECT_FALSE(Manager().CheckHasDataByItemId(slots[1].Row().RewardID));

    // The free first draw of the star wheel lights its dot.
    EXPECT_EQ(RedDotManager::getRedDotCount("luckyTurntable3_free"), 1);
    // The lucky wheel has no free draw to announce, so its own dot stays out while the star
    // wheel's is lit.
    EXPECT_EQ(RedDotManager::getRedDotCount("luckyTurntable_free"), 0);
}

TEST_F(LotteryTest, TheSecondAndThirdTurntablesEachLightAndPutOutOnlyTheirOwnDots) {
    const auto star = [] { return Manager().getViewDataByFuncType(EFuncType::LuckyTurntable3); };
    driver.WaitUntil("the star wheel", [&] { return star() && star()->isOpen(); });
    const auto iconDot = [](EFuncType function) {
        return LobbyIconListManager::Instance().getIconData(ToInt(function))->getRedID();
    };
    const std::string second = iconDot(EFuncType::LuckyTurntable2), third = iconDot(EFuncType::LuckyTurntable3);
    // With equal ids the counts below would compare a dot with itself and prove nothing.
    ASSERT_NE(second, third);

    // The icons' dots may already be lit by other causes, so the counts are compared with these
    // and not with fixed numbers.
    const int secondBefore = RedDotManager::getRedDotCount(second), thirdBefore = RedDotManager::getRedDotCount(third);
    RedDotManager::setRedDotCount(RedDotID::luckyTurntable3_free,
                                  RedDotManager::getRedDotCount(RedDotID::luckyTurntable3_free) + 1);
    EXPECT_EQ(RedDotManager::getRedDotCount(second), secondBefore);
    EXPECT_EQ(RedDotManager::getRedDotCount(third), thirdBefore + 1) << "the star wheel's free draw";

    // Both daily dots are raised first, so that opening the third window can be seen to put out
    // its own and leave the second's at 1.
    MyUtils::refreshOvernightRedDot(RedDotID::luckyTurntable_overnight2);
    MyUtils::refreshOvernightRedDot(RedDotID::luckyTurntable_overnight3);
    driver.Open(WindowModel::LuckyTurntableView3, {EFuncType::LuckyTurntable3});
    driver.Advance(0.3f);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::luckyTurntable_overnight3), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::luckyTurntable_overnight2), 1);
}

// Different amounts, 12 and 5, show which ticket a window counts; equal ones would hide a mix-up.
TEST_F(LotteryTest, AWheelOfSingleDrawsOffersNoTenDrawAndCountsItsOwnTicket) {
    GiveTickets(12, 5);
    const struct {
        WindowModel window;
        EFuncType function;
        bool tenDraw;
        const char* remaining;
    } cases[] = {{WindowModel::LuckyTurntableView, EFuncType::LuckyTurntable, true, "剩余数量：12"},
                 {WindowModel::LuckyTurntableView3, EFuncType::LuckyTurntable3, false, "剩余数量：5"}};
    for (const auto& [window, function, tenDraw, remaining] : cases) {
        driver.WaitUntil("the turntable", [function] {
            const auto data = Manager().getViewDataByFuncType(function);
            return data && data->isOpen();
        });
        driver.Open(window, {function});
        driver.Advance(0.3f);
        const auto view = UIManager::GetWindow<LuckyTurntableView>(window);
        // The button for ten draws is switched off on the wheel of single draws, not just greyed,
        // so its node is inactive.
        EXPECT_EQ(view->GetNode()->Get("Win/btnGetMult")->ActiveSelf(), tenDraw) << remaining;
        EXPECT_TRUE(driver.Shows(remaining));
        if (tenDraw) EXPECT_TRUE(driver.Shows("X10"));
        UIManager::CloseWindow(window);
        driver.Advance(0.3f);
    }
}

TEST_F(LotteryTest, ATurntablesDailyDotStaysOutOnceSeenUntilTheDayTurnsAndThenComesBack) {
    // The dot is raised by the turntable's icon, which stands in the menu.
    const auto dailyInTheMenu = [this] {
        // Opens and closes the menu on each call, because the count is worth reading only once the
        // icon has been shown again.
        driver.Tap("菜单");
        driver.WaitFor(WindowModel::LobbyIconContainView);
        const int count = RedDotManager::getRedDotCount(RedDotID::luckyTurntable_overnight);
        UIManager::CloseWindow(WindowModel::LobbyIconContainView);
        driver.Advance(0.3f);
        return count;
    };
    // Opening the window is what marks the day as seen.
    OpenLucky();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::luckyTurntable_overnight), 0) << "seen";
    UIManager::CloseWindow(WindowModel::LuckyTurntableView);
    standin::Clock& clock = Server().GetClock();
    const int64_t midnight = clock.NextMidnight();
    // Thirty seconds before midnight it is still the same day, so the dot must stay out however
    // long ago the window was closed.
    clock.Set(midnight - 30);
    driver.Advance(9);
    EXPECT_EQ(dailyInTheMenu(), 0) << "the same day";
    // Sixty seconds on from thirty before midnight carries the server's clock into the next day;
    // the client then gets time to notice.
    clock.Advance(60);
    driver.Advance(20);
    EXPECT_EQ(dailyInTheMenu(), 1) << "the next day";
}

TEST_F(LotteryTest, TheWheelsRingLightsUpAndItsSparksRunWhileTheWindowIsOpen) {
    const auto view = OpenLucky();
    const Ref<Node> ring = view->GetNode()->Find("Win/Turntable/Circel");
    EXPECT_EQ(ring->Get<Animator>()->CurrentState(), "ui_fx_LuckyTurntableView_Circel");
    // Particles appear over time, so the systems get two seconds before they are counted.
    driver.Advance(2.0f);
    int sparks = 0;
    // Summed over all systems under the node, since it is enough that some of them are emitting.
    for (const auto& system : ring->Find("ui_fx_LuckyTurntableView_Circel")->GetComponentsInChildren<ParticleSystem>())
        sparks += system->ParticleCount();
    EXPECT_GT(sparks, 0);
}

TEST_F(LotteryTest, PricesAndTheProgressBarFollowTheServersCounts) {
    driver.WaitUntil("the turntables", [] { return Lucky() && Lucky()->isOpen(); });
    const auto star = Manager().getViewDataByFuncType(EFuncType::LuckyTurntable3);
    const auto& prices = Configs::Turntable().At(star->getCurTurntableID()).RisingPrice;
    // The price follows the number of slots already drawn and stays on the last entry once the
    // list runs out. The star wheel has eight prizes: after 7 draws the next is the last, and
    // after 8 none is left.
    for (const int drawn : {0, 3, 7, 8}) {
        // Starts from a copy of the current reply, so that the drawn ids are the one thing that
        // changes when it is applied.
        md::GetLuckyDataRsp reply = *star->Info();
        reply.clear_eliminatehaddrawid();
        for (int i = 0; i < drawn; ++i) reply.add_eliminatehaddrawid(101702 + i);
        star->ApplyLuckyData(reply);
        EXPECT_EQ(*star->getRisingPrice(), prices[std::min(drawn, prices.Count() - 1)]) << drawn;
        EXPECT_EQ(star->isLastDraw(), drawn == 7);
        EXPECT_EQ(star->CannotDraw(), drawn == 8);
    }

    // Thresholds 10, 30, 60, 100, 150 over spans of 130, 58, 58, 58 and 46 units.
    const struct {
        int draws;
        float width;
    } bars[] = {{0, 0}, {5, 65}, {10, 130}, {20, 261}, {30, 290}, {151, 758}};
    for (const auto& [draws, width] : bars) {
        md::GetLuckyDataRsp reply = *Lucky()->Info();
        reply.set_totaldrawcount(draws);
        Lucky()->ApplyLuckyData(reply);
        EXPECT_FLOAT_EQ(Lucky()->GetTotalRewardProgressValue(), width) << draws;
    }
}

// Follows one ten-draw from the tap to the claim of its accumulated reward.
TEST_F(LotteryTest, ATenDrawLightsEachPrizeInTurnThenShowsTheRewardsAndBringsTheGuaranteeNearer) {
    GiveTickets(10);
    const auto view = OpenLucky();
    ASSERT_TRUE(view);
    EXPECT_TRUE(driver.Shows("50次必抽得大奖"));
    driver.Tap("btnGetMult");
    driver.Advance(1.0f);
    ASSERT_TRUE(view->IsDrawing());
    // The tickets are gone as soon as the draw is answered, long before the light has finished.
    EXPECT_EQ(ports::ItemCount(kTicket), 0);
    // While the light runs the window stays, and the wheel shows one lit slot.
    driver.Tap("btnReturn");
    driver.Advance(0.3f);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::LuckyTurntableView));
    // The light moves by selecting one slot at a time, so at any stop exactly one is selected.
    EXPECT_EQ(std::ranges::count_if(Lucky()->getDataList(), &LuckyTurntableItemData::getIsSelected), 1);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));

    // Ten runs of three seconds and a half, each with its pause of a second.
    driver.Advance(10 * 4.5f);
    CloseRewards();
    EXPECT_FALSE(view->IsDrawing());
    EXPECT_FALSE(Lucky()->isLuckyIng);
    EXPECT_EQ(Lucky()->TurntableCount(), 10);
    // Ten draws bring the guarantee of 50 down to 40 at most. The text is compared with the
    // current count, whatever it is.
    EXPECT_LE(Lucky()->GetGarCount(), 40);
    EXPECT_TRUE(driver.Shows(std::to_string(Lucky()->GetGarCount()) + "次必抽得大奖"));
    // The first reward for accumulated draws is due: a tap claims it, and a second on its way sends nothing.
    EXPECT_EQ(Lucky()->GetTotalItemDatas()[0].GetStatus(), md::REWARD_STATUS_UNCLAIMED);
    // Two seconds of delay keep the first claim unanswered while the second tap lands.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_LUCKY_EXTRA_REWARD, .seconds = 2});
    driver.Tap("totalItem1/propItem");
    driver.Tap("totalItem1/propItem");
    CloseRewards();
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_LUCKY_EXTRA_REWARD), 1);
    EXPECT_TRUE(Lucky()->GetTotalItemDatas()[0].GetIsReceived());
}

// The choice to skip is kept in the turntable's data and not in the window, so a newly opened
// window shows its toggle switched on.
TEST_F(LotteryTest, ASkippedDrawShowsItsRewardsAtOnceAndTheChoiceOutlivesTheWindow) {
    GiveTickets(1);
    OpenLucky();
    driver.Tap("skipAnimToggle");
    driver.Tap("btnGet");
    // No time is driven for the light here; the reward window has to come by itself.
    CloseRewards();
    EXPECT_TRUE(Lucky()->IsSkipAnim);
    UIManager::CloseWindow(WindowModel::LuckyTurntableView);
    driver.Advance(0.3f);
    OpenLucky();
    EXPECT_TRUE(drive::FindTargets("skipAnimToggle").at(0)->Get<Toggle>()->IsOn());
}

// Three ways for a draw to end early: its window closes during the light, its window closes before
// the answer, or the answer names no prize. In each the pending draw has to be released, or the
// turntable would stay busy.
TEST_F(LotteryTest, ADrawEndsWhateverBecomesOfItsWindowOrOfItsPrizeList) {
    // A window closed in the middle of the light still shows what was drawn and frees the turntable.
    auto view = OpenLucky();
    // The reply is applied to the data first and then handed to the view, the order a real answer
    // takes, without asking the server.
    ASSERT_TRUE(Lucky()->ApplyTryLucky(Reply({101204})));
    view->OnDrawn(true, {101204});
    driver.Advance(1.0f);
    // The draw has to be running when the window closes, otherwise the close would prove nothing.
    ASSERT_TRUE(Lucky()->isLuckyIng);
    UIManager::CloseWindow(WindowModel::LuckyTurntableView);
    CloseRewards();
    EXPECT_FALSE(Lucky()->isLuckyIng);
    EXPECT_FALSE(Lucky()->IsDrawPending());

    // So does a window closed before the answer came; a second press before it draws nothing more.
    GiveTickets(2);
    const auto draw = OpenLucky()->Get("Win/btnGet")->Get<UIButton>();
    // Worked out before the presses, while the count and the price are still those of the first
    // draw.
    const int tickets = ports::ItemCount(kTicket) - Lucky()->getRisingPrice()->ValueOr(2, 0);
    // Both presses and the close happen with no time in between, so no answer can come first. The
    // tickets would pay for two draws, so it is not a shortage that stops the second press.
    draw->onClick.Fire();
    draw->onClick.Fire();
    UIManager::CloseWindow(WindowModel::LuckyTurntableView);
    CloseRewards();
    EXPECT_FALSE(Lucky()->IsDrawPending());
    // Half a second for a second reward window to open, had the second press drawn too.
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView)) << "one draw, one reward window";
    EXPECT_EQ(ports::ItemCount(kTicket), tickets) << "one draw paid for";

    // A reply that names no prize ends the draw at once, so that the window can still be closed.
    view = OpenLucky();
    ASSERT_TRUE(Lucky()->ApplyTryLucky(Reply({})));
    // With nothing to light there is no run to wait for, so the view is idle as soon as this
    // returns.
    view->OnDrawn(true, {});
    EXPECT_FALSE(view->IsDrawing());
    EXPECT_FALSE(Lucky()->IsDrawPending());
    driver.Tap("btnReturn");
    driver.WaitForClosed(WindowModel::LuckyTurntableView);
}

// Choosing a big reward exchanges it with the one on the wheel: the count stays at twelve and a
// single alternative stands on it.
TEST_F(LotteryTest, AChosenBigRewardTakesTheFirstSlotAndTheAlternativesLeaveTheWheel) {
    OpenLucky();
    // The choice stands on the reply's status alone: a reply that names no reward still confirms the one sent.
    Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_LUCKY_SELECT_BIG_REWARD});
    driver.Tap("btnSet");
    driver.WaitFor(WindowModel::LuckyTurntableSelectView);
    driver.Advance(0.3f);
    const auto rows = drive::FindTargets("RewardSelectItem/PropItem");
    // The choices are the default big reward and its two alternatives; the second row is the prize
    // 101202 expected below.
    ASSERT_EQ(rows.size(), 3u);
    driver.TapAt(drive::ReachablePoint(rows[1]).value());
    driver.Tap("btnSure");
    driver.WaitUntil("the choice", [] { return Lucky()->SelectBigPriceRewardId() == 101202; });
    const auto& slots = Lucky()->getDataList();
    EXPECT_EQ(slots.front().getID(), 101202);
    EXPECT_EQ(std::ranges::count_if(slots, &LuckyTurntableItemData::GetIsChangeGrandPrize), 1);
    EXPECT_EQ(slots.size(), 12u);
    EXPECT_TRUE(driver.Shows("龙息加特林"));
}

// Marks in the selection window go by the item a row gives, while the choice sent is a prize id.
// Two rows that give the same item are therefore marked together, and the later one's id is sent.
TEST_F(LotteryTest, TheSlotsBigRewardIsMarkedAloneAndATapOnAnEqualRewardMarksBothAndTakesTheLater) {
    // A later choice that gives the same railgun as the default one.
    constexpr int kSecondRailgun = 101209;
    // Added before the window opens, so that it is listed as a fourth choice. ChangeGrandPrize
    // makes it an alternative, and the RewardID is the default's.
    AddRows(Configs::TurntableRewardContent(), {{.ID = kSecondRailgun,
                                                 .TurntableID = kLucky,
                                                 .RewardID = 40410104,
                                                 .ItemCount = 1,
                                                 .Quality = 5,
                                                 .Sort = 1,
                                                 .IsShowGrandPrize = 1,
                                                 .GrandPrize = 1,
                                                 .ChangeGrandPrize = 1}});
    OpenLucky();
    driver.Tap("btnSet");
    driver.WaitFor(WindowModel::LuckyTurntableSelectView);
    driver.Advance(0.3f);
    const auto marks = [] { return drive::FindTargets("RewardSelectItem/selectImg").size(); };
    ASSERT_EQ(drive::FindTargets("RewardSelectItem/PropItem").size(), 4u);
    // The default alone is marked at first, although the added row gives the same item.
    EXPECT_EQ(marks(), 1u);
    driver.TapAt(drive::ReachablePoint(drive::FindTargets("RewardSelectItem/PropItem")[0]).value());
    EXPECT_EQ(marks(), 2u);
    driver.Tap("btnSure");
    driver.WaitUntil("the choice", [] { return Lucky()->SelectBigPriceRewardId() == kSecondRailgun; });
}

// Prize rows come from tables and may name an item the client does not know. The wheel must still
// open, with the error reported and no frame drawn around nothing.
TEST_F(LotteryTest, ASlotWhoseItemIsUnknownStaysAnEmptyCellWithoutAFrame) {
    driver.WaitUntil("the lucky turntable", [] { return Lucky() && Lucky()->isOpen(); });
    // A copy of the first slot's row with one field changed, so it keeps its id and takes that
    // slot's place.
    Configs::TurntableRewardContentItem unknown = Lucky()->getDataList().front().Row();
    unknown.RewardID = 987654321;
    const SwappedRows swapped(Configs::TurntableRewardContent(), {unknown});
    // Announced before the window opens, as filling the slots is what reports the unknown id.
    driver.ExpectError("987654321");
    const Ref<Node> wheel = OpenLucky()->GetNode()->Find("Win/Turntable");
    // The cells' names count from 1, unlike the slot indices of the data.
    for (int slot = 1; slot <= 12; ++slot) {
        const Ref<Node> cell = wheel->Find("itemView" + std::to_string(slot) + "/propItem");
        EXPECT_FALSE(cell->Find("Root/imgFrame")->ActiveSelf()) << slot;
    }
}

// Big rewards are shown either as a picture or as a model in a preview, in nodes side by side.
// Switching has to turn on the new one and turn off the old one, or both would be seen at once.
TEST_F(LotteryTest, ABigRewardWithAModelShowsItInItsPreviewInPlaceOfTheLastPicture) {
    const Ref<Node> big = OpenLucky()->GetNode()->Find("Win/Turntable/bigReward");
    EXPECT_TRUE(big->Find("picture1")->ActiveSelf());
    driver.Tap("btnSet");
    driver.WaitFor(WindowModel::LuckyTurntableSelectView);
    driver.Advance(0.3f);
    driver.TapAt(drive::ReachablePoint(drive::FindTargets("RewardSelectItem/PropItem")[2]).value());
    driver.Tap("btnSure");
    driver.WaitUntil("the choice", [] { return Lucky()->SelectBigPriceRewardId() == 101203; });
    // The preview gets half a second to come up before its texture is checked.
    driver.Advance(0.5f);
    const Ref<Node> preview = big->Find("loongImg");
    EXPECT_TRUE(preview->ActiveSelf());
    EXPECT_NE(preview->Get<RawImage>()->texture, nullptr);
    EXPECT_FALSE(big->Find("modeImg")->ActiveSelf());
    EXPECT_FALSE(big->Find("picture1")->ActiveSelf()) << "the last big reward's picture goes";
}

// Fake weights are pairs of weight and round, counted in thousandths: in round 2 class 1 has 25 +
// 5 = 30, which reads 3%, and in round 1 it has 3, which reads 0.3%. Class 4 has 1000 in round 1,
// so 100%.
TEST_F(LotteryTest, TheRateTableSumsEachClassByRoundAndSkipsWhatHasNoPlace) {
    driver.WaitUntil("the turntables", [] { return Lucky() && Lucky()->isOpen(); });
    constexpr int kTest = 9901;
    // A turntable of its own keeps the sums free of the real prizes.
    AddRows(Configs::Turntable(),
            {{.TurntableID = kTest, .FunctionID = Configs::SYSTEM_FUNCTION_LUCKYTURNTABLE3, .IsOpen = 1}});
    // Skipped are the weight {7}, which names no round, class 6, which has no column, and the last
    // prize, which has no weights.
    AddRows(Configs::TurntableRewardContent(),
            {{.ID = 990101, .TurntableID = kTest, .RewardTypeID = 1, .FakeWeight = {{25, 2}, {3, 1}}},
             {.ID = 990102, .TurntableID = kTest, .RewardTypeID = 1, .FakeWeight = {{5, 2}}},
             {.ID = 990103, .TurntableID = kTest, .RewardTypeID = 4, .FakeWeight = {{1000, 1}, {7}}},
             {.ID = 990104, .TurntableID = kTest, .RewardTypeID = 6, .FakeWeight = {{50, 1}}},
             {.ID = 990105, .TurntableID = kTest}});
    // Built directly and not through the manager, so the test turntable does not have to be open
    // on the server.
    const auto data = std::make_shared<LuckyTurntableData>();
    data->NewUpdateWithInfo(kTest, EFuncType::LuckyTurntable3, ServerManager::ServerTime() + 60);
    EXPECT_THAT(LuckyTurntableTipView::getGridStr(data.get()),
                ElementsAre("轮次", "特等奖", "一等奖", "二等奖", "三等奖", "四等奖",  //
                            "2", "0%", "3%", "0%", "0%", "0%",                         //
                            "1", "0%", "0.3%", "0%", "0%", "100%"));
    // Without data the header's six cells are still there, with no round below them.
    EXPECT_THAT(LuckyTurntableTipView::getGridStr(nullptr), testing::SizeIs(6));
}

// The open list is kept per function, so an answer about one must not wipe the tabs of another.
TEST_F(LotteryTest, ARefreshOfOneFunctionKeepsTheOthersTabsAndAnotherAccountStartsWithNone) {
    // The id itself serves as the condition: it is 0 while the function has nothing open, as the
    // check after the logout shows.
    driver.WaitUntil("the treasures",
                     [] { return Manager().GetOpenListFirstIDByFunctionID(EFuncType::DoomTreasure2); });
    EXPECT_EQ(Manager().GetOpenListFirstIDByFunctionID(EFuncType::DoomTreasure2), 1213);
    // The earliest of the function's two ends, three days after the period began.
    const auto ruins = Manager().GetOpenManyListByFunctionID(EFuncType::DoomTreasure);
    // Both entries are read by index below, so a shorter list ends the test here.
    ASSERT_EQ(ruins.size(), 2u);
    EXPECT_EQ(Manager().GetOpenListRecentlyTime(EFuncType::DoomTreasure),
              std::min(ruins[0]->GetEndTime(), ruins[1]->GetEndTime()));
    // Different ends make the check above meaningful, as the minimum then has to be picked.
    EXPECT_LT(ruins[0]->GetEndTime(), ruins[1]->GetEndTime());
    Manager().ForceToGetOpenListData();
    driver.Advance(0.3f);
    EXPECT_EQ(Manager().GetOpenListFirstIDByFunctionID(EFuncType::DoomTreasure), 1211);
    EXPECT_EQ(Manager().GetOpenListFirstIDByFunctionID(EFuncType::DoomTreasure2), 1213);
    EXPECT_TRUE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::DoomTreasure2))->isEffective);

    driver.WaitUntil("the turntables", [] { return Lucky() && Lucky()->isOpen(); });
    // Logging out drops the turntables, the open lists, the icons and the dots together, so the
    // next account sees nothing of this one.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(Lucky(), nullptr);
    EXPECT_EQ(Manager().GetTurntableDataByTurntableId(kLucky), nullptr);
    EXPECT_EQ(Manager().GetOpenListFirstIDByFunctionID(EFuncType::DoomTreasure2), 0);
    EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::LuckyTurntable))->isEffective);
    EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::DoomTreasure2))->isEffective);
    EXPECT_EQ(RedDotManager::getRedDotCount("luckyTurntable3_free"), 0);
}

// Two treasures share one function and one window, with a tab for each, and every draw uses up a
// cell of the treasure it was made in.
TEST_F(LotteryTest, TheDoomTreasureShowsATabForEachOpenTreasureAndEachDrawTakesOneCell) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(10700003, 20); });
    driver.WaitUntil("the treasures",
                     [] { return Manager().GetOpenManyListByFunctionID(EFuncType::DoomTreasure).size() == 2; });
    // One dot for the function, although two of its treasures are open.
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_DoomTreasure"), 1);
    // The function is passed as text here, one of the forms the window accepts.
    driver.Open(WindowModel::DoomTreasureView, {std::to_string(Configs::SYSTEM_FUNCTION_ELIMINATE)});
    driver.Advance(0.3f);
    const auto view = UIManager::GetWindow<DoomTreasureView>(WindowModel::DoomTreasureView);
    // The window starts on the first open treasure, 1211, and the tapped tab leads to 1212.
    EXPECT_EQ(view->ViewData()->getCurTurntableID(), 1211);
    driver.Tap("地堡宝藏");
    driver.Advance(0.3f);
    EXPECT_EQ(view->ViewData()->getCurTurntableID(), 1212);
    EXPECT_TRUE(driver.Shows("地堡宝藏"));
    // This treasure's big reward is a model: the pictures of the first give way to its preview.
    const Ref<Node> big = view->GetNode()->Find("Win/treasure/bigReward");
    EXPECT_TRUE(big->Find("model")->ActiveSelf());
    EXPECT_NE(big->Find("model")->Get<RawImage>()->texture, nullptr);
    EXPECT_FALSE(big->Find("picture1")->ActiveSelf());

    // The light runs three seconds and a half, blinks for a second and a half, and only then shows the rewards.
    driver.Tap("btnGet");
    // Four seconds lie between the end of the light at 3.5 and the end of the blink at 5, so the
    // draw still runs and no reward may show.
    driver.Advance(4.0f);
    EXPECT_TRUE(view->IsDrawing());
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
    driver.Tap("地堡宝藏");  // the tabs wait for the draw too
    CloseRewards();
    EXPECT_FALSE(view->IsDrawing());
    // The drawn cell is marked once in the data and once on screen.
    EXPECT_EQ(std::ranges::count_if(view->ViewData()->getDataList(), &LuckyTurntableItemData::getisHadDraw), 1);
    EXPECT_EQ(drive::FindTargets("isHadDraw").size(), 1u);

    // Seen once, the function's lobby dot stays out; the other function's is left alone.
    UIManager::CloseWindow(WindowModel::DoomTreasureView);
    driver.Advance(0.3f);
    // Asking for the open list again is what could light the dots anew; the function already seen
    // must stay out.
    Manager().GetOpenLuckyList();
    driver.Advance(0.3f);
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_DoomTreasure"), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_DoomTreasure2"), 1);
}

// Two treasures paid in the same keys, with a key for one draw: the second treasure, drawn before the first's answer,
// is priced on what the first leaves and sends nothing.
TEST_F(LotteryTest, AnotherTreasuresDrawBeforeTheFirstsAnswerIsPricedOnWhatItLeaves) {
    constexpr int kKey = 10700003;
    // Sets the count instead of granting, so there is exactly one key whatever the player had.
    Server().EditPlayer([](standin::Player& player) { player.Item(kKey).set_num(1); });
    // The client's own count decides whether a draw can be paid, so the items are fetched again
    // and waited for below.
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.WaitUntil("the treasures and their key", [] {
        return Manager().GetOpenManyListByFunctionID(EFuncType::DoomTreasure).size() == 2 &&
               LobbyPlayerDataManager::Instance().GetItemOwnNums(kKey) == 1;
    });
    // Draws handled so far are subtracted by comparing with handled + 1, so earlier ones do not
    // matter.
    const int handled = Server().TimesHandled(md::CMD_TRY_LUCKY);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TRY_LUCKY, .seconds = 2});
    driver.Open(WindowModel::DoomTreasureView, {std::to_string(Configs::SYSTEM_FUNCTION_ELIMINATE)});
    driver.Advance(0.3f);
    driver.Tap("btnGet");
    // The tab can still be changed while the first draw's answer is on its way, which makes the
    // second draw possible at all.
    driver.Tap("地堡宝藏");
    driver.Advance(0.3f);
    const auto view = UIManager::GetWindow<DoomTreasureView>(WindowModel::DoomTreasureView);
    ASSERT_EQ(view->ViewData()->getCurTurntableID(), 1212);
    driver.Tap("btnGet");
    // The one key is held for the first draw, so the second is met with a message and not with a
    // request.
    driver.WaitFor(WindowModel::CommonMsgView);
    // Longer than the delay of two seconds, so the first answer has come and the key is really
    // spent.
    driver.Advance(3);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TRY_LUCKY), handled + 1);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(kKey), 0) << "the hold let go";
}

// A shortage opens the quick purchase, and the purchase resumes the draw that was short. One
// ticket costs 150 diamonds.
TEST_F(LotteryTest, ADrawShortOfTicketsOffersThemAtTheServersPriceAndDrawsOnceBought) {
    const auto view = OpenLucky();
    // Takes whatever the player holds, so that the draw of one is short by exactly one ticket.
    Server().EditPlayer([](standin::Player& player) { player.Take(kTicket, player.Count(kTicket)); });
    driver.Advance(0.1f);
    const int64_t diamonds = ports::ItemCount(ToInt(EItemType::Diamond));
    Lucky()->TryLucky({}, 1);
    driver.WaitFor(WindowModel::FastBuyPropView);
    EXPECT_TRUE(driver.Shows("X1，是否消耗"));
    EXPECT_TRUE(driver.Shows("X150"));
    // Ticks the choice to buy directly for the rest of the day, which the last part relies on.
    driver.Tap("Toggle");
    driver.Tap("buyBtn");
    driver.WaitForClosed(WindowModel::FastBuyPropView);
    // The window that was short draws again by itself.
    driver.WaitUntil("the draw", [&view] { return view->IsDrawing(); });
    EXPECT_EQ(ports::ItemCount(ToInt(EItemType::Diamond)), diamonds - 150);
    // Longer than the light's 3.5 seconds and its pause of one, so the rewards are due.
    driver.Advance(5.0f);
    CloseRewards();
    EXPECT_EQ(Lucky()->TurntableCount(), 1);

    // Told to buy directly today, the server pays for the next shortfall itself.
    Lucky()->TryLucky({}, 1);
    // No purchase window may open now; the second ticket is paid in the draw itself, which brings
    // the total to 2 * 150 = 300.
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::FastBuyPropView));
    EXPECT_EQ(ports::ItemCount(ToInt(EItemType::Diamond)), diamonds - 300);
}

TEST_F(LotteryTest, TheDoomTurntableLightsTheRingOfEachStepAndShowsTheRewardsAfterItsBlink) {
    const auto view = StartDoomDraw();
    ASSERT_TRUE(view->IsDrawing());
    // The light stays on the outer ring's six cells.
    const auto lit = std::ranges::find_if(view->ViewData()->getDataList(), &LuckyTurntableItemData::getIsSelected);
    // Makes sure a selected slot was found before the iterator is read.
    ASSERT_NE(lit, view->ViewData()->getDataList().end());
    // The outer ring is ring 1, the one a draw of round 1 runs on.
    EXPECT_EQ(lit->GetNowMultiWheel(), 1);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
    CloseRewards();
    EXPECT_FALSE(view->IsDrawing());
    // One step has been played, so the sequence lists one big reward.
    EXPECT_EQ(view->ViewData()->GetSequenceBigRewardList().size(), 1u);
}

// A window whose turntable has ended must not close over a running draw, or the rewards would be
// missed. It closes after them instead, whether the end came from the icon's event or from the
// clock.
TEST_F(LotteryTest, ATurntableThatRunsOutInTheMiddleOfADrawClosesOnceTheDrawHasEnded) {
    // The doom turntable's icon runs out: its data puts the icon out at once, the window waits for the draw's rewards.
    const auto doom = StartDoomDraw();
    ASSERT_TRUE(doom->IsDrawing());
    EventDispatcher::Fire(kLobbyIconTimeEnd, EFuncType::DoomTurntable);
    driver.Advance(0.3f);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::DoomTurntableView));
    // The icon does not wait for the draw, unlike the window.
    EXPECT_FALSE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::DoomTurntable))->isEffective);
    CloseRewards();
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::DoomTurntableView));

    // The lucky turntable's clock runs out: its label reads no time left while the light runs on.
    const auto lucky = OpenLucky();
    // Held here so that the same turntable can be asked throughout, whatever the manager returns
    // after its end.
    const LuckyTurntableDataPtr data = Lucky();
    ASSERT_TRUE(data->ApplyTryLucky(Reply({101204})));
    lucky->OnDrawn(true, {101204});
    // One second before the end, so the two seconds that follow carry the clock past it while the
    // light is still running.
    ServerManager::SetServerTime(data->GetEndTime() - 1);
    driver.Advance(2.0f);
    ASSERT_TRUE(data->isLuckyIng);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::LuckyTurntableView));
    // The remaining time stops at zero and does not turn negative.
    EXPECT_EQ(driver.TextOf("Win/TimeBox/timeText"), "剩余时间:" + TimeUtils::FormatSecondToDDHHMMSS(0));
    CloseRewards();
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::LuckyTurntableView));
}

TEST_F(LotteryTest, TheDoomBlinkLightsTheDrawnCellAloneAndLeavesItDarkOnScreen) {
    driver.WaitUntil("the lucky turntable", [] { return Lucky() && Lucky()->isOpen(); });
    const LuckyTurntableDataPtr data = Lucky();
    // Lists the indices of all selected slots, so an extra lit one would show up too.
    const auto chosen = [&data] {
        std::vector<int> indices;
        for (int i = 0; i < std::ssize(data->getDataList()); ++i) {
            if (data->getDataList()[i].getIsSelected()) indices.push_back(i);
        }
        return indices;
    };
    // The previous step's stop is still chosen when the final reward blinks.
    data->setDataListSelect(0);
    // One entry for each redraw, holding what was selected at that moment: this is what the screen
    // showed, not just the final state.
    std::vector<std::vector<int>> drawn;
    HighlightSweep::Blink(data, data, 2, [&] { drawn.push_back(chosen()); });
    driver.Advance(1.0f);
    // Slot 0 is missing from the first entry, so the blink has cleared the earlier stop. Up to one
    // second slot 2 is lit, dark and lit again.
    EXPECT_THAT(drawn, ElementsAre(ElementsAre(2), IsEmpty(), ElementsAre(2)));
    driver.Advance(1.0f);
    EXPECT_THAT(drawn, ElementsAre(ElementsAre(2), IsEmpty(), ElementsAre(2), IsEmpty()));
    // The last redraw was dark, yet the data ends with slot 2 selected: the choice is put back
    // without being drawn.
    EXPECT_THAT(chosen(), ElementsAre(2));
}

// One purchase costs 60 of the 70 lucky stars and leaves 10. The limit shown goes from 0/5 to 1/5.
TEST_F(LotteryTest, TheExchangeSellsForLuckyStarsAndRedrawsAfterEachPurchase) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(10700004, 70); });
    driver.Open(WindowModel::LuckyTurntableExchangeView);
    driver.WaitForText("英雄勋章");
    EXPECT_TRUE(driver.Shows("永久限购:0/5"));
    driver.Tap("buyBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    EXPECT_EQ(ports::ItemCount(10700004), 10);
    EXPECT_TRUE(driver.Shows("永久限购:1/5"));
    // Opened again, the window shows the kept goods at once.
    UIManager::CloseWindow(WindowModel::LuckyTurntableExchangeView);
    driver.Advance(0.3f);
    driver.Open(WindowModel::LuckyTurntableExchangeView);
    // Checked with no time driven after opening, so the text has to come from goods already kept.
    EXPECT_TRUE(driver.Shows("永久限购:1/5"));
}

// An answer that arrives after its window has closed must neither bring the window back nor be
// lost, as the manager keeps the goods.
TEST_F(LotteryTest, TheExchangeClosedBeforeItsGoodsCameLeavesItselfAloneAndKeepsThem) {
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_SHOP_GOODS_LIST, .seconds = 1});
    UIManager::OpenWindow(WindowModel::LuckyTurntableExchangeView);
    driver.Advance(0.3f);
    UIManager::CloseWindow(WindowModel::LuckyTurntableExchangeView);
    // With the 0.3 seconds before the close this passes the delay of one second, so the answer has
    // arrived.
    driver.Advance(1.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::LuckyTurntableExchangeView));
    EXPECT_GT(Manager().GetExchangeData().GetGoodsCount(), 0);
}

// The exchange shows the shop's goods, so its view of them must go when the shops are emptied and
// return with the new list.
TEST_F(LotteryTest, TheExchangeFetchesItsGoodsAgainOnceTheShopsAreForgottenAtLogout) {
    driver.Open(WindowModel::LuckyTurntableExchangeView);
    driver.WaitForText("英雄勋章");
    UIManager::CloseWindow(WindowModel::LuckyTurntableExchangeView);
    driver.Advance(0.3f);
    EventDispatcher::Fire(kOnBackToLogIn);
    // The same exchange object is read before and after the new fetch, so it has to follow the
    // shops and not a list it once saw.
    const LuckyTurntableExchangeData& exchange = Manager().GetExchangeData();
    EXPECT_EQ(exchange.GetGoodsCount(), 0);
    // An index beyond the goods gives null, which holds even for 0 on an empty list.
    EXPECT_EQ(exchange.GetShopGoodsData(0), nullptr);

    driver.Open(WindowModel::LuckyTurntableExchangeView);
    driver.WaitForText("英雄勋章");
    const ShopData::GoodsList* live =
        ShopManager::Instance().GetShopGoodsListByType(ToInt(ShopEnum::ShopType::LuckyTurntable));
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(exchange.GetGoodsCount(), std::ssize(*live));
    // Compares the entries themselves, so the exchange has to hand out the shop's current one.
    EXPECT_EQ(exchange.GetShopGoodsData(0), live->front());
}

}  // namespace
}  // namespace wk
