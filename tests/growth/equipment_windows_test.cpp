#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "config/enums/item_id_range.h"
#include "config/enums/item_type.h"
#include "config/tables/armor_item.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_skill_type.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/global_base_config.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "growth/equipment/chip_condition_helper.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/equipment/views/equip_all_attris_view.h"
#include "growth/equipment/views/grid_columns.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/stash/db_stash.pb.h"
#include "standin/features/equipment.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }
LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

class EquipmentWindowsTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The tests take pieces and slot levels from the managers in their first lines, so both
        // sets of data must have arrived.
        driver.WaitUntil("the stash", [] { return Chips().equipData && Armour().data; });
    }

    // Serves as a count for things that repeat, such as cells and cost lines, and as a yes or no
    // for single controls, where 0 means that the control is not on show.
    static size_t Shown(std::string_view target) { return drive::FindTargets(target).size(); }
    /// How bright the wash window's keep button is drawn.
    static float KeepShade() {
        // One colour channel is enough, as the button is dimmed in grey. at(0) throws when the
        // button is not on show, so a missing button cannot be taken for a dim one.
        return drive::FindTargets("ArmorWashingView/btnKeep").at(0)->Get<Button>()->TargetGraphic()->color.r;
    }
    // The two values expected of KeepShade: dimmed while there is no roll to keep, bright while
    // there is one.
    static constexpr float kDimmed = 0.5f;
    static constexpr float kBright = 1.0f;
};

/// The unworn pieces of at most a level and a quality (0: any).
std::set<std::string> PiecesUpTo(int level, int quality) {
    std::set<std::string> ids;
    for (const md::DefenceData* piece : Armour().GetCanDecomposeList()) {
        // The level bound applies in either case, the quality bound only when it is not 0.
        // PiecesUpTo(1, 0) gives the level-1 pieces of any quality, PiecesUpTo(1, 1) those of them
        // with the lowest quality.
        if (LobbyArmorManager::GetLv(piece->itemid()) <= level && (quality == 0 || piece->quality() <= quality)) {
            ids.insert(piece->uniqueid());
        }
    }
    return ids;
}

// The first case takes 20 off 700 and has 680, which holds four steps of 150 + 20. The row itself
// is 4 * 150 + 3 * 20 = 660 wide, so 20 are left and the shift is 10. At 690 only 670 remain,
// short of a fourth step: three columns, 490 wide, shifted by 90. A width too small for one cell
// still gets one column, and the shift does not go below 0.
TEST(GridColumns, AGridTakesTheColumnsItsWidthHoldsAndCentresThem) {
    const struct {
        float width, inset, cell, gap;
        int columns;
        float shift;
    } cases[] = {
        {700, 20, 150, 20, 4, 10},
        {680, 0, 150, 20, 4, 10},
        {690, 20, 150, 20, 3, 90},
        {100, 20, 150, 20, 1, 0},
    };
    for (const auto& c : cases) {
        const GridColumns::Measure measure = GridColumns::MeasureRow(c.width, c.inset, c.cell, c.gap);
        EXPECT_EQ(measure.columns, c.columns) << c.width;
        EXPECT_FLOAT_EQ(measure.shift, c.shift) << c.width;
    }
}

TEST_F(EquipmentWindowsTest, TheResolveFiltersPickPiecesAndABackdropClearsItsFilter) {
    driver.Open(WindowModel::ArmorResolveView);
    EXPECT_EQ(Shown("ArmorResolveView/EquipArmorItem/select"), 0u) << "nothing is picked on opening";
    EXPECT_EQ(Shown("ArmorResolveView/EquipArmorItem"), Armour().GetCanDecomposeList().size());

    driver.Tap("btnLev");
    // With its list open the button reads "none", as long as no level has been chosen.
    EXPECT_EQ(driver.TextOf("btnLev/Text"), "无");
    driver.Tap("1 级");
    const size_t levelOne = PiecesUpTo(1, 0).size();
    // More than one piece is needed, so that the quality filter has something to leave out.
    ASSERT_GT(levelOne, 1u);
    EXPECT_EQ(Shown("ArmorResolveView/EquipArmorItem/select"), levelOne);

    driver.Tap("btnQuality");
    driver.Tap("普通");
    const size_t both = PiecesUpTo(1, 1).size();
    // The two filters work together: a piece must pass both. Strictly fewer pieces are asked for,
    // as a quality filter without effect would otherwise go unnoticed.
    ASSERT_LT(both, levelOne);
    EXPECT_EQ(Shown("ArmorResolveView/EquipArmorItem/select"), both);

    // Opening the drop-down keeps the filter; its backdrop clears it.
    driver.Tap("btnQuality");
    EXPECT_EQ(Shown("ArmorResolveView/EquipArmorItem/select"), both);
    driver.Tap("qualityBackdrop");
    // Only the quality filter is cleared. The level chosen before still holds, so the count goes
    // back to the level-1 pieces and not to 0.
    EXPECT_EQ(Shown("ArmorResolveView/EquipArmorItem/select"), levelOne);
}

TEST_F(EquipmentWindowsTest, TheResolveListIsAsTallAsItsRowsAndCutsNoneOff) {
    driver.Open(WindowModel::ArmorResolveView);
    const auto cells = drive::FindTargets("ArmorResolveView/EquipArmorItem");
    ASSERT_GT(cells.size(), 4u) << "two rows at least, or the least height hides a short list";
    const Rect list = drive::VisibleArea(*drive::FindTargets("ArmorResolveView/win/list").front());
    // Starts the wrong way round, with low at the list's top and high at its bottom, so that the
    // first cell sets both.
    float low = list.max.y, high = list.min.y, cellHeight = 0;
    for (const Ref<Node>& cell : cells) {
        const Rect area = drive::VisibleArea(*cell);
        // The height the cell should have on screen, from its own size and its scale. The visible
        // area is what remains of it after clipping, so the two agree only for a cell that is
        // shown whole.
        cellHeight = RectTransform::Of(*cell).Height() * cell->LossyScale().y;
        EXPECT_NEAR(area.Height(), cellHeight, 1) << "a cell is cut off";
        low = std::min(low, area.min.y);
        high = std::max(high, area.max.y);
    }
    // The span from the lowest to the highest cell is taken off the list's height. With cells of
    // 200 the margins may come to nearly 100, while room for one more row would exceed the limit.
    EXPECT_LT(list.Height() - (high - low), cellHeight / 2) << "the list stands taller than its rows";
}

TEST_F(EquipmentWindowsTest, ResolvingTheChosenPiecesRemovesThemAndShowsWhatTheyGaveBack) {
    driver.Open(WindowModel::ArmorResolveView);
    // Nothing is picked yet, so the tap brings the request to choose something (请选择要分解的物品) instead
    // of breaking anything down.
    driver.Tap("ArmorResolveView/btnResolve");
    EXPECT_TRUE(driver.Shows("请选择要分解的物品"));

    driver.Tap("btnLev");
    driver.Tap("1 级");
    // Worked out from the armour before the breaking down, when the pieces are all still there.
    const std::set<std::string> chosen = PiecesUpTo(1, 0);
    // A tap on a chosen piece leaves it out.
    driver.Tap("ArmorResolveView/EquipArmorItem/select");
    EXPECT_EQ(Shown("ArmorResolveView/EquipArmorItem/select"), chosen.size() - 1);

    const size_t before = Armour().GetCanDecomposeList().size();
    driver.Tap("ArmorResolveView/btnResolve");
    driver.WaitFor(WindowModel::CommonRewardView);
    // One chosen piece was left out again. Out of 10 pieces with 4 chosen, 3 go and 7 remain.
    EXPECT_EQ(Armour().GetCanDecomposeList().size(), before - (chosen.size() - 1));
    EXPECT_TRUE(driver.IsOpen(WindowModel::ArmorResolveView));
}

TEST_F(EquipmentWindowsTest, TheCardsLeaveByTheirBackdropAndTheArmourPagesByTheirReturnButton) {
    const std::string piece = Armour().GetCanDecomposeList().front()->uniqueid();
    // These windows have no close button, so the backdrop must be the way out.
    const struct {
        WindowModel window;
        std::string name;
        Args args;
    } backdropOnly[] = {
        {WindowModel::ArmorCompareView, "ArmorCompareView", {piece}},
        {WindowModel::EquipComposeView, "EquipComposeView", {}},
        {WindowModel::EquipAllAttrisView, "EquipAllAttrisView", {1}},
        {WindowModel::EquipDetailView, "EquipDetailView", {1, 4, true, 1}},
    };
    for (const auto& c : backdropOnly) {
        driver.Open(c.window, c.args);
        EXPECT_EQ(Shown(c.name + "/btnClose"), 0u) << c.name;
        driver.Tap(c.name + "/mask");
        EXPECT_FALSE(driver.IsOpen(c.window)) << c.name;
    }

    // These windows cover the page, and each has one button for leaving, under one of two names.
    // The sum of 1 below says that exactly one of the two is there.
    const struct {
        WindowModel window;
        std::string name, wayOut;
        Args args;
    } returnOnly[] = {
        {WindowModel::ArmorResolveView, "ArmorResolveView", "btnReturn", {}},
        {WindowModel::ArmorEnhanceView, "ArmorEnhanceView", "btnClose", {piece}},
    };
    for (const auto& c : returnOnly) {
        driver.Open(c.window, c.args);
        EXPECT_EQ(Shown(c.name + "/btnClose") + Shown(c.name + "/btnReturn"), 1u) << c.name;
        // The backdrop takes the tap and does nothing with it; the window must still be open for
        // the button to close it.
        driver.Tap(c.name + "/mask");
        EXPECT_TRUE(driver.IsOpen(c.window)) << c.name << ": its backdrop only blocks";
        driver.Tap(c.name + "/" + c.wayOut);
        EXPECT_FALSE(driver.IsOpen(c.window)) << c.name;
    }
}

TEST_F(EquipmentWindowsTest, TheSinglePieceWindowClosesAsItSendsAndThePieceGoes) {
    // A copy, since the manager drops its piece once it is broken down and the id is still needed
    // for the last check.
    const md::DefenceData piece = *Armour().GetCanDecomposeList().front();
    driver.Open(WindowModel::ArmorCompareView, {piece.uniqueid()});
    driver.Tap("ArmorCompareView/btnResolve");
    driver.WaitFor(WindowModel::ArmorSingleResolveView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ArmorCompareView));
    // The window lists what the piece would give back, one item for each entry that the manager
    // works out for it.
    EXPECT_EQ(Shown("ArmorSingleResolveView/PropItem"), LobbyArmorManager::GetDecomposeReurnList({&piece}).size());
    driver.Tap("ArmorSingleResolveView/btnResolve");
    // Checked straight after the tap with no wait between: the window closes as the request is
    // sent and does not stay for the reply. What the piece gave comes later, in the reward window.
    EXPECT_FALSE(driver.IsOpen(WindowModel::ArmorSingleResolveView));
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Armour().GetData(piece.uniqueid()), nullptr);
}

TEST_F(EquipmentWindowsTest, AnArmourRollNotKeptAsksBeforeTheWindowClosesAndReplacingNeedsARoll) {
    const md::DefenceData worn = *Armour().GetDataBySlot(2);
    const size_t attributes = Armour().GetAttrisShow(&worn, worn.quality()).size();
    // With no attributes the placeholder counts would be 0 before the roll as well as after it,
    // and would tell nothing.
    ASSERT_GT(attributes, 0u);
    driver.Open(WindowModel::ArmorWashingView, {worn});
    // Until something is rolled, the side for the new attributes has one placeholder line for each
    // attribute of the piece.
    EXPECT_EQ(Shown("ArmorWashingView/placeholders/line"), attributes);
    EXPECT_FLOAT_EQ(KeepShade(), kDimmed) << "nothing to keep yet";
    driver.Tap("ArmorWashingView/btnKeep");
    // Keeping without a roll brings the request to wash first, and nothing is sent.
    driver.WaitForText("请先进行洗练！");
    driver.Tap("ArmorWashingView/btnClose");
    EXPECT_FALSE(driver.IsOpen(WindowModel::ArmorWashingView)) << "nothing rolled: it closes at once";

    driver.Open(WindowModel::ArmorWashingView, {worn});
    driver.Tap("ArmorWashingView/btnWash");
    driver.WaitForText("洗练成功");
    EXPECT_EQ(Shown("ArmorWashingView/placeholders/line"), 0u);
    EXPECT_FLOAT_EQ(KeepShade(), kBright) << "a roll to keep";
    driver.Tap("ArmorWashingView/btnClose");
    // With a roll on show the close button asks first (洗练属性未替换: the rolled attributes have not
    // been put on the piece). Cancelling leaves the window as it was, and only the confirmation
    // closes it.
    driver.WaitFor(WindowModel::CommonMsgPopView);
    EXPECT_TRUE(driver.Shows("洗练属性未替换，是否确认关闭该弹窗？"));
    driver.Tap("CommonMsgPopView/btnCancle");
    ASSERT_TRUE(driver.IsOpen(WindowModel::ArmorWashingView)) << "cancelling keeps the roll on show";
    driver.Tap("ArmorWashingView/btnClose");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    driver.Tap("CommonMsgPopView/btnSure");
    EXPECT_FALSE(driver.IsOpen(WindowModel::ArmorWashingView));
    // Sets the piece as the manager has it now against the copy from before the roll.
    EXPECT_EQ(Armour().GetAttris(Armour().GetData(worn.uniqueid()), worn.quality()),
              Armour().GetAttris(&worn, worn.quality()))
        << "closing does not keep the roll";

    driver.Open(WindowModel::ArmorWashingView, {worn});
    driver.Tap("ArmorWashingView/btnWash");
    driver.WaitForText("洗练成功");
    driver.Tap("ArmorWashingView/btnKeep");
    driver.WaitForText("替换成功");
    // Once kept, the roll is gone from its side: the placeholders come back, the button is dim
    // again and closing needs no question.
    EXPECT_EQ(Shown("ArmorWashingView/placeholders/line"), attributes);
    EXPECT_FLOAT_EQ(KeepShade(), kDimmed) << "the roll is kept";
    driver.Tap("ArmorWashingView/btnClose");
    EXPECT_FALSE(driver.IsOpen(WindowModel::ArmorWashingView)) << "a kept roll closes without asking";
}

TEST_F(EquipmentWindowsTest, AReplaceTappedAgainBeforeItsAnswerIsNotSent) {
    const md::DefenceData worn = *Armour().GetDataBySlot(2);
    driver.Open(WindowModel::ArmorWashingView, {worn});
    driver.Tap("ArmorWashingView/btnWash");
    driver.WaitForText("洗练成功");
    // Injected only after the roll has come, because rolling and keeping use the same command and
    // an earlier delay would have met the roll.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_PURITY_DEFENCE_ITEM, .seconds = 2});
    driver.Tap("ArmorWashingView/btnKeep");
    driver.Tap("ArmorWashingView/btnKeep");
    driver.WaitForText("替换成功");
    // Waits beyond the two delayed seconds. A second replacement would find no roll on the server
    // and be refused, and that unannounced error would fail the test.
    driver.Advance(3);
    EXPECT_FLOAT_EQ(KeepShade(), kDimmed) << "the roll is kept, once";
}

// Tapped again before its answer, the enhancement would be paid for out of stones the first has spent.
TEST_F(EquipmentWindowsTest, AnEnhancementTappedAgainBeforeItsAnswerIsNotSent) {
    const md::DefenceData worn = *Armour().GetDataBySlot(2);
    driver.Open(WindowModel::ArmorEnhanceView, {worn.uniqueid()});
    // Both taps fall within the two seconds for which the answer is held. Three more seconds after
    // the success give a second request the time to be counted.
    const int handled = HandledWhileHeld(Server(), md::CMD_UPGRADE_DEFENCE_QUALITY, 2, [&] {
        driver.Tap("ArmorEnhanceView/btnEnhance");
        driver.Tap("ArmorEnhanceView/btnEnhance");
        driver.WaitForText("强化成功");
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
    // One step up from the copy taken before the taps: the enhancement was applied once.
    EXPECT_EQ(Armour().GetData(worn.uniqueid())->quality(), worn.quality() + 1);
}

// Two worn pieces paid in the same stones, with enough for one: the second, tapped before the first's answer, is priced
// on what the first leaves and asks for more stones instead of being sent.
TEST_F(EquipmentWindowsTest, AnotherPiecesEnhancementBeforeTheFirstsAnswerIsPricedOnWhatItLeaves) {
    std::vector<std::string> pieces;
    for (const auto& row : Configs::EquipBaseConfig()) {
        const md::DefenceData* piece = Armour().GetDataBySlot(row.ID);
        // Takes worn pieces that can be enhanced at this moment, in the order of the table. Two of
        // them are needed.
        if (piece && LobbyArmorManager::CheckCanStrengthen(piece->itemid())) pieces.push_back(piece->uniqueid());
    }
    ASSERT_GE(pieces.size(), 2u);
    const auto stonesOf = [](const std::string& id) {
        // A cost is a list of pairs of item and number; this is the first pair. The item is at 0
        // and the number at 1.
        return LobbyArmorManager::GetStrengthenConsumption(Armour().GetData(id)->itemid()).at(0);
    };
    const auto first = stonesOf(pieces[0]);
    const auto second = stonesOf(pieces[1]);
    ASSERT_EQ(first.at(0), second.at(0)) << "both are paid in the same stones";
    // Enough for either piece but one short of both. With prices of 10 and 12 the player gets 21
    // stones: after the first enhancement 11 are left where 12 are needed.
    Server().EditPlayer([&](standin::Player& player) { player.Item(first[0]).set_num(first[1] + second[1] - 1); });
    // The change was made on the server, so the client has to read the item list before it prices
    // anything, and the wait makes sure that it has.
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.WaitUntil("the stones counted", [&] {
        return LobbyPlayerDataManager::Instance().GetItemOwnNums(first[0]) == first[1] + second[1] - 1;
    });
    const int handled = HandledWhileHeld(Server(), md::CMD_UPGRADE_DEFENCE_QUALITY, 2, [&] {
        driver.Open(WindowModel::ArmorEnhanceView, {pieces[0]});
        driver.Tap("ArmorEnhanceView/btnEnhance");
        // The first request is still unanswered when its window goes. The second window must know
        // of the stones held for it all the same.
        UIManager::CloseAllWindow();
        driver.Open(WindowModel::ArmorEnhanceView, {pieces[1]});
        driver.Tap("ArmorEnhanceView/btnEnhance");
        // The window that asks for more stones appears in place of a second request.
        driver.WaitFor(WindowModel::CommonSourceView);
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
    // While the request was on its way its price was held back. Once the stones are really spent
    // the hold must end, or the price would be taken off twice: 21 - 10 leaves 11, and with the
    // hold still there it would be 1.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(first[0]), second[1] - 1) << "the hold let go";
}

// An enhancement whose reply did not decode raised the piece all the same: the armour is read again, and the window
// shows the piece as it now is.
TEST_F(EquipmentWindowsTest, AnEnhancementWhoseReplyDidNotDecodeReadsTheArmourAgain) {
    const md::DefenceData worn = *Armour().GetDataBySlot(2);
    driver.Open(WindowModel::ArmorEnhanceView, {worn.uniqueid()});
    // Read before the tap. The present and the next attack are written in the same form, so this
    // text can be compared with the present side afterwards.
    const std::string next = driver.TextOf("ArmorEnhanceView/compare/next/act");
    driver.ExpectError("UpgradeDefenceQuality response 解析失败");
    // The server carries out the request and only its reply cannot be read. The raised quality can
    // therefore reach the client only by reading the armour again.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_UPGRADE_DEFENCE_QUALITY});
    driver.Tap("ArmorEnhanceView/btnEnhance");
    driver.WaitUntil("the armour read again",
                     [&] { return Armour().GetData(worn.uniqueid())->quality() == worn.quality() + 1; });
    driver.Advance(0.1f);
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/compare/now/act"), next);
}

TEST_F(EquipmentWindowsTest, APiecePutOnByARequestWhoseReplyDidNotDecodeIsNotOfferedForDecomposing) {
    const std::string piece = Armour().GetCanDecomposeList().front()->uniqueid();
    driver.ExpectError("EquipDefenceItem response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_EQUIP_DEFENCE_ITEM});
    driver.Open(WindowModel::ArmorCompareView, {piece});
    // Shows that breaking down is offered for the piece while it is not worn, so that its absence
    // later comes from the putting on.
    ASSERT_TRUE(Shown("ArmorCompareView/win/btnResolve"));
    driver.Tap("ArmorCompareView/win/btnEquip");
    // The reply did not decode, so the client learns that the piece is worn from the armour that
    // it reads afterwards.
    driver.WaitUntil("the armour read again", [&] { return Armour().IsEquiped(piece); });
    driver.Advance(0.1f);
    EXPECT_FALSE(Shown("ArmorCompareView/win/btnResolve"));
    // The window's button is one place where the piece could still be offered; the list behind the
    // resolve window is the other.
    EXPECT_TRUE(std::ranges::none_of(Armour().GetCanDecomposeList(),
                                     [&](const md::DefenceData* each) { return each->uniqueid() == piece; }));
}

// The breaking down is not offered while the putting on is on its way, and is again once a refusal has ended it.
TEST_F(EquipmentWindowsTest, APieceWhosePuttingOnIsOnItsWayIsNotBrokenDown) {
    const std::string piece = Armour().GetCanDecomposeList().front()->uniqueid();
    driver.Open(WindowModel::ArmorCompareView, {piece});
    // A delayed read of the armour holds back the answers after it, the refusal among them.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_USER_DEFENCE_DATA, .seconds = 2});
    // This request must go out before the tap, so that the refusal is queued behind its delayed
    // answer. That leaves time to look at the window while the putting on is undecided.
    Armour().GetUserDefenceDataReq();
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_EQUIP_DEFENCE_ITEM, .text = "稍后再试"});
    driver.ExpectError("稍后再试");
    driver.Tap("ArmorCompareView/win/btnEquip");
    driver.Advance(0.5f);
    // Half a second in, the answer is still held back, and breaking down must not be offered.
    EXPECT_FALSE(Shown("ArmorCompareView/win/btnResolve"));
    driver.WaitForText("稍后再试");
    // The refusal has ended the request and the piece is still in the bag, so breaking down is
    // offered again.
    EXPECT_TRUE(Shown("ArmorCompareView/win/btnResolve"));

    // The second round lets the putting on succeed after two seconds, with breaking down asked for
    // in between.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_EQUIP_DEFENCE_ITEM, .seconds = 2});
    driver.Tap("ArmorCompareView/win/btnEquip");
    driver.Advance(0.5f);
    EXPECT_FALSE(Shown("ArmorCompareView/win/btnResolve"));
    // Sent, the breaking down would be refused as the piece is worn by then, an error that fails the test.
    Armour().DecomposeDefenceItemReq({piece});
    // With the half second before, this makes three seconds, past the delay of two, so the piece
    // is worn by now.
    driver.Advance(2.5f);
    EXPECT_TRUE(Armour().IsEquiped(piece));
}

TEST_F(EquipmentWindowsTest, ACostOfMorePairsThanItsTwoWidgetsShowsTheFirstTwo) {
    const md::DefenceData worn = *Armour().GetDataBySlot(2);
    // At the highest quality the enhance window shows no price, and there would be nothing to
    // count.
    ASSERT_FALSE(Armour().GetStrengthenLevIsMax(worn.uniqueid())) << "the enhance window shows a price";
    const Configs::Array<Configs::Array<int>> threePairs = {
        {ToInt(EItemType::RefreshStone), 1}, {ToInt(EItemType::Ore), 2}, {ToInt(EItemType::Oil), 3}};
    // A copy of the worn piece's row with both costs changed, so that this one row serves the wash
    // window and the enhance window alike. The third pair has no widget and must be left out
    // without harm.
    Configs::ArmorItemItem row = Configs::ArmorItem().At(worn.itemid());
    row.WashingConsumption = threePairs;
    row.StrengthenConsumption = threePairs;
    const SwappedRows swapped(Configs::ArmorItem(), {row});
    driver.Open(WindowModel::ArmorWashingView, {worn});
    EXPECT_EQ(Shown("ArmorWashingView/costs/CostItem"), 2u);
    driver.Open(WindowModel::ArmorEnhanceView, {worn.uniqueid()});
    EXPECT_EQ(Shown("ArmorEnhanceView/costs/CostItem"), 2u);
}

TEST_F(EquipmentWindowsTest, ASlotTileShowsItsPiecesLevelWithoutTheQualityNameOnceItsPicturesHaveCome) {
    const md::DefenceData worn = *Armour().GetDataBySlot(2);
    driver.Open(WindowModel::ArmorEnhanceView, {worn.uniqueid()});
    // The pictures come some frames after the window opens. The check is made after them, since
    // drawing them must not bring the quality's name onto the tile.
    StepFrames(30);
    // Makes sure that the tile is drawn at all; without it the missing name would prove nothing.
    EXPECT_GT(Shown("ArmorEnhanceView/EquipArmorItem/level"), 0u);
    EXPECT_EQ(Shown("ArmorEnhanceView/EquipArmorItem/qualityName"), 0u);
}

TEST_F(EquipmentWindowsTest, AnArmourWashShortOfStonesStillAsksAndAJumpToASourceLeavesThroughTheWashWindow) {
    constexpr int kWashStone = ToInt(EItemType::RefreshStone);
    Server().EditPlayer([](standin::Player& player) { player.Item(kWashStone).set_num(0); });
    const md::DefenceData worn = *Armour().GetDataBySlot(2);
    driver.Open(WindowModel::ArmorEnhanceView, {worn.uniqueid()});
    driver.Tap("ArmorEnhanceView/btnWash");
    driver.WaitFor(WindowModel::ArmorWashingView);
    // The request still goes out, and the server refuses it.
    driver.ExpectError("PurityDefenceItem refused with 20003");
    // The client does not stop this wash for lack of stones, so the refusal comes from the server
    // and leads to the window with the sources (洗练石不足: not enough wash stones).
    driver.Tap("ArmorWashingView/btnWash");
    driver.WaitFor(WindowModel::CommonSourceView);
    EXPECT_TRUE(driver.Shows("洗练石不足"));
    EXPECT_FALSE(driver.IsOpen(WindowModel::LimitPackView)) << "the chip wash's pack is no offer here";

    // A jump leads to another part of the lobby, so the source window and the wash window under it
    // both have to go.
    driver.Tap("CommonSourceView/btnGo");
    EXPECT_FALSE(driver.IsOpen(WindowModel::ArmorWashingView)) << "the source's jump closes the wash window";
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
}

constexpr int kWornUltimate = 307'050'001;
constexpr int kWornWeaponChip = 304'060'001;

// Finds the slot by its id and not by its place in the list; 0 means that the slot is empty or has
// no entry. The loadout must exist, as the looked-up entry is used without a check.
int UltimateIn(int package, int slotId) {
    const auto* loadout = MapFind(Chips().equipData->packagemaplist(), package);
    for (const md::UltimateSlotData& slot : loadout->value().equipultimatechiplist()) {
        if (slot.slotid() == slotId) return slot.chipid();
    }
    return 0;
}

// The same chip is opened as four different places would open it, and the parameters alone decide
// the buttons. The chip page leaves the flags at their defaults and offers equipping; the slot
// clears IsEquipOp and offers taking out; an item's card has no buttons; the share picker has only
// the one for sending.
TEST_F(EquipmentWindowsTest, AnUltimateCardShowsItsOpenersButtonsAndLocksTheTiersAboveIt) {
    struct Case {
        const char* opener;
        SuperChipDetailViewParam param;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"chip page", {.chipId = kWornUltimate, .packageId = 1}, {"btnEquip", "btnUnLock"}},
        {"ultimate slot", {.chipId = kWornUltimate, .packageId = 1, .IsEquipOp = false}, {"btnUnEquip", "btnUnLock"}},
        {"item", {.chipId = kWornUltimate, .packageId = -1, .IsShowBtns = false}, {}},
        {"share picker",
         {.chipId = kWornUltimate, .packageId = -1, .IsShowBtns = false, .IsSendOp = true},
         {"btnSend"}},
    };
    // The card has one line for each tier of the chip. The tiers with a quality above 5 are the
    // ones expected to carry a lock.
    const std::vector<int> tiers = ChipConditionHelper::GetAllSuperChipConditionCfg(kWornUltimate);
    const auto above =
        std::ranges::count_if(tiers, [](int tier) { return ChipConditionHelper::GetChipQuality(tier) > 5; });
    for (const Case& c : cases) {
        driver.Open(WindowModel::SuperChipDetailView, {c.param});
        std::vector<std::string> shown;
        for (const char* button : {"btnEquip", "btnUnEquip", "btnSend", "btnLock", "btnUnLock"}) {
            if (Shown(std::string("SuperChipDetailView/") + button) > 0) shown.push_back(button);
        }
        // The order does not matter, but a button too many fails just as one too few does.
        EXPECT_THAT(shown, testing::UnorderedElementsAreArray(c.buttons)) << c.opener;
        EXPECT_EQ(Shown("SuperChipDetailView/SuperChipConditionDescItem"), tiers.size()) << c.opener;
        EXPECT_EQ(Shown("SuperChipDetailView/SuperChipConditionDescItem/lock"), static_cast<size_t>(above)) << c.opener;
    }
}

TEST_F(EquipmentWindowsTest, AnUltimateCardOfAChipWithoutRowsShowsNoSkillRow) {
    driver.Open(WindowModel::SuperChipDetailView, {SuperChipDetailViewParam{.chipId = 307'999'999, .packageId = -1}});
    EXPECT_FALSE(driver.Shows("作用技能"));
    driver.Open(WindowModel::SuperChipDetailView, {SuperChipDetailViewParam{.chipId = kWornUltimate, .packageId = 1}});
    // The heading must appear exactly when the chip has skills that it acts on. Comparing with the
    // list keeps the check right whichever way the table has it.
    EXPECT_EQ(driver.Shows("作用技能"), !LobbyChipManager::GetChipEffectiveSkillList(kWornUltimate).empty());
}

TEST_F(EquipmentWindowsTest, RemovingAnUltimateChipFromItsSlotEmptiesTheSlotAndClosesTheCard) {
    ASSERT_EQ(UltimateIn(1, 1), kWornUltimate);
    // Clearing IsEquipOp opens the card as the slot does, with the button that takes the chip out.
    driver.Open(WindowModel::SuperChipDetailView,
                {SuperChipDetailViewParam{.chipId = kWornUltimate, .packageId = 1, .IsEquipOp = false}});
    driver.Tap("SuperChipDetailView/btnUnEquip");
    driver.WaitForClosed(WindowModel::SuperChipDetailView);
    // The slot must read 0 on the client once the card has closed.
    EXPECT_EQ(UltimateIn(1, 1), 0);
    EXPECT_TRUE(driver.Shows("芯片卸载成功!"));
}

TEST_F(EquipmentWindowsTest, ASlotChipCardTakesItsChipOutButAnItemsCardOnlyTells) {
    // Opened this way the card only describes the chip. None of its three buttons may show, which
    // the sum of 0 says in one check.
    driver.Open(WindowModel::SlotChipDetailView, {Vec3{540, 1500, 0}, -1, kWornWeaponChip, -1});
    EXPECT_EQ(Shown("SlotChipDetailView/btnUnEquip") + Shown("SlotChipDetailView/btnLock") +
                  Shown("SlotChipDetailView/btnUnLock"),
              0u);
    driver.Tap("SlotChipDetailView/mask");

    driver.Open(WindowModel::EquipDetailView, {1, 4, true, 1});
    driver.Tap("EquipDetailView/EquipDetailViewItem");
    driver.WaitFor(WindowModel::SlotChipDetailView);
    // Which of the two is there depends on whether the chip is locked, but it must be exactly one.
    EXPECT_EQ(Shown("SlotChipDetailView/btnLock") + Shown("SlotChipDetailView/btnUnLock"), 1u);
    driver.Tap("SlotChipDetailView/btnUnEquip");
    driver.WaitForClosed(WindowModel::SlotChipDetailView);
    // The position is still there and holds 0; the list of the slot does not get shorter when a
    // chip is taken out.
    EXPECT_EQ(Chips().GetEquipItemListBySlot(4)->at(0), 0);
}

// The buttons are named for the state and not for what they do: btnUnLock shows while the chip is
// unlocked, and tapping it locks the chip; btnLock shows while it is locked, and tapping it
// unlocks the chip.
TEST_F(EquipmentWindowsTest, TheLockPairOfAChipCardFollowsTheServer) {
    constexpr int kLegendHelmetChip = 301'050'001;
    driver.Open(WindowModel::ChipWashAttributeView, {kLegendHelmetChip});
    ASSERT_EQ(Shown("ChipWashAttributeView/btnUnLock"), 1u);
    driver.Tap("ChipWashAttributeView/btnUnLock");
    // The pair changes when the server has answered and not with the tap, so it has to be waited
    // for.
    driver.WaitUntil("the lock", [] { return Shown("ChipWashAttributeView/btnLock") == 1; });
    EXPECT_TRUE(Chips().GetStashItem(kLegendHelmetChip)->islock());
    EXPECT_EQ(Shown("ChipWashAttributeView/btnUnLock"), 0u);
    // The wash is sent whatever the lock beside it shows; the server keeps a locked chip and says why.
    driver.ExpectError("PurifyItem refused");
    driver.Tap("ChipWashAttributeView/btnWash");
    driver.WaitForText("芯片已锁定");
    // A wash would have used the chip up, so finding it in the stash shows that the refusal
    // protected it.
    EXPECT_TRUE(Chips().GetStashItem(kLegendHelmetChip));
    driver.Tap("ChipWashAttributeView/btnLock");
    driver.WaitUntil("the unlock", [] { return Shown("ChipWashAttributeView/btnUnLock") == 1; });
    EXPECT_FALSE(Chips().GetStashItem(kLegendHelmetChip)->islock());
}

TEST_F(EquipmentWindowsTest, ASecondWashRecastsTheChipThatTheFirstMadeAtItsOwnPrice) {
    constexpr int kWashStone = ToInt(EItemType::RefreshStone);
    constexpr int kLegendHelmetChip = 301'050'001;
    Server().EditPlayer([](standin::Player& player) { player.Item(kWashStone).set_num(100); });
    const auto stones = [] { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kWashStone); };
    const auto& washRow = *Configs::GlobalBaseConfig().Find(102);
    // The row holds pairs, and the one that begins with 5 has the price as its second number.
    // ValueOr gives 0 where a pair is too short, so such a pair is not taken for the one with 5.
    const auto price = std::ranges::find(washRow.IntSecondPara, 5, [](const auto& pair) { return pair.ValueOr(0, 0); });
    ASSERT_NE(price, washRow.IntSecondPara.end());
    // The chips a legendary helmet chip may turn into, by the text that the card shows for each.
    std::map<std::string, int> byText;
    // The card does not give the chip's id, so the chip is recognised by its description, which
    // here must differ from one possible result to the next.
    for (const auto& entry : Configs::ChipType().Find(30105)->RecastChipID) {
        byText[LobbyChipManager::GetChipDesc(Configs::ChipConfig().Find(entry[0]))] = entry[0];
    }

    driver.Open(WindowModel::ChipWashAttributeView, {kLegendHelmetChip});
    // The chip that the card shows at present. The first wash must send the helmet chip, and the
    // second whatever the first one made: if that was X, sending the helmet chip again would fail.
    int shown = kLegendHelmetChip;
    for (int wash = 1; wash <= 2; ++wash) {
        const int before = stones();
        driver.Tap("ChipWashAttributeView/btnWash");
        // The falling number of stones is the sign that the wash has been answered.
        driver.WaitUntil("the wash", [&] { return stones() < before; });
        md::PurifyItem sent;
        // Reads the request as it reached the server, so the id is checked where it counts and not
        // in the window.
        ASSERT_TRUE(sent.ParseFromString(Server().LastRequest(md::CMD_PURIFY_ITEM)));
        EXPECT_EQ(sent.itemid(), shown) << "wash " << wash;
        EXPECT_EQ(before - stones(), price->ValueOr(1, 0)) << "wash " << wash;
        ASSERT_TRUE(byText.contains(driver.TextOf("ChipWashAttributeView/desc/text")));
        shown = byText.at(driver.TextOf("ChipWashAttributeView/desc/text"));
        EXPECT_NE(shown, sent.itemid()) << "a wash makes another chip";
    }
}

TEST_F(EquipmentWindowsTest, AWashTipOpenedAgainForATypeWithoutARowListsNothing) {
    constexpr int kLegendHelmetType = 30105;
    constexpr int kNoType = 1;
    // The number must have no row, or the tip would have something to list.
    ASSERT_FALSE(Configs::ChipType().Contains(kNoType));
    driver.Open(WindowModel::ChipWashTipView, {kLegendHelmetType});
    EXPECT_GT(Shown("ChipWashTipView/line"), 0u);

    driver.ExpectError("芯片类型1没有配置");
    // The tip is opened again over the earlier one, without a closing in between. The lines from
    // the first type have to go even though the second has none to put in their place.
    driver.Open(WindowModel::ChipWashTipView, {kNoType});
    EXPECT_EQ(Shown("ChipWashTipView/line"), 0u) << "the last type's chips stay listed";
}

/// Two chips of the first kind that has a value shown as a share, and that kind's row.
std::pair<std::vector<const Configs::ChipConfigItem*>, const Configs::ChipSkillTypeItem*> TwoChipsOfAShareKind() {
    for (const auto& kind : Configs::ChipSkillType()) {
        // ShowType holds pairs of an index into the chip's values and a way of showing them. A
        // kind is taken when it has one pair and that way is 2; kind 304 is left out.
        if (kind.SkillType == 304 || kind.ShowType.Count() != 1 || kind.ShowType[0][1] != 2) continue;
        std::vector<const Configs::ChipConfigItem*> chips;
        for (const auto& chip : Configs::ChipConfig()) {
            // The chip must have a value at the index which the kind shows, as the caller reads it
            // without a check.
            if (chip.ChipSkillType == kind.SkillType && chip.SkillRatio.Count() > kind.ShowType[0][0]) {
                chips.push_back(&chip);
            }
        }
        if (chips.size() >= 2) return {{chips[0], chips[1]}, &kind};
    }
    // With no such kind the list is empty and the row null. The caller asserts two chips before it
    // touches the row.
    return {};
}

TEST_F(EquipmentWindowsTest, TheSummaryAddsTheValuesOfChipsOfOneKindIntoOneLine) {
    const auto [chips, kind] = TwoChipsOfAShareKind();
    ASSERT_EQ(chips.size(), 2u);
    md::PackageMapList loadout;
    md::EquipSlotItem& slot = *loadout.add_list();
    for (const auto* chip : chips) slot.add_equipitemlist(chip->ChipID);
    // A 0 is an empty position, which must add neither a value nor a line.
    slot.add_equipitemlist(0);
    const int index = kind->ShowType[0][0];
    // The values are shares and the line shows percent: 0.05 and 0.075 make 12.5. The braces widen
    // to double before the adding.
    const double sum = (double{chips[0]->SkillRatio[index]} + chips[1]->SkillRatio[index]) * 100;
    EXPECT_THAT(EquipAllAttrisView::BuildAttrisList(loadout),
                testing::ElementsAre(Format(kind->SkillName, std::nearbyint(sum * 100) / 100)));
}

TEST_F(EquipmentWindowsTest, TheSummaryOfALoadoutTheStashDoesNotHoldIsEmptyWithoutTheAttackLine) {
    // The loadout in use must add attack, for then a summary that fell back to it would show a
    // line and fail.
    ASSERT_GT(Chips().GetPlayerNowChipInitActAdd(), 0) << "the loadout in use adds attack";
    constexpr int kMissingLoadout = 99;
    // MapFind gives null for a key without an entry, which is the case this test needs.
    ASSERT_EQ(MapFind(Chips().equipData->packagemaplist(), kMissingLoadout), nullptr);
    driver.ExpectError("没有方案99");
    driver.Open(WindowModel::EquipAllAttrisView, {kMissingLoadout});
    EXPECT_EQ(Shown("EquipAllAttrisView/line"), 0u);
}

// The window is opened a second time without being closed. The level-up must go to the slot it
// shows now, so both slots are checked: the second rises by one and the first stays.
TEST_F(EquipmentWindowsTest, ASlotWindowOpenedAgainForAnotherSlotLevelsThatSlotUp) {
    constexpr int kFirst = 2;
    constexpr int kSecond = 5;
    const int firstLevel = Chips().GetEquipSlotLv(kFirst);
    const int secondLevel = Chips().GetEquipSlotLv(kSecond);
    driver.Open(WindowModel::EquipDetailView, {1, kFirst, true});
    driver.Open(WindowModel::EquipDetailView, {1, kSecond, true});
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitForText("升级成功!");
    EXPECT_EQ(Chips().GetEquipSlotLv(kSecond), secondLevel + 1);
    EXPECT_EQ(Chips().GetEquipSlotLv(kFirst), firstLevel);
}

TEST_F(EquipmentWindowsTest, ASlotLevelUpTappedAgainBeforeItsAnswerIsNotSent) {
    constexpr int kSlot = 2;
    const int level = Chips().GetEquipSlotLv(kSlot);
    driver.Open(WindowModel::EquipDetailView, {1, kSlot, true});
    // As in the enhance window, the two taps fall within the held two seconds, and the wait
    // afterwards lets a second request be counted if there was one.
    const int handled = HandledWhileHeld(Server(), md::CMD_UPGRADE_EQUIPMENT, 2, [&] {
        driver.Tap("EquipDetailView/btnLvUp");
        driver.Tap("EquipDetailView/btnLvUp");
        driver.WaitForText("升级成功!");
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Chips().GetEquipSlotLv(kSlot), level + 1);
}

// A slot's level-up whose reply did not decode raised the slot all the same: the stash is read again, so the window
// prices the level that the slot is at.
TEST_F(EquipmentWindowsTest, ASlotLevelUpWhoseReplyDidNotDecodeReadsTheStashAgain) {
    constexpr int kSlot = 2;
    const int level = Chips().GetEquipSlotLv(kSlot);
    driver.Open(WindowModel::EquipDetailView, {1, kSlot, true});
    driver.ExpectError("UpgradeEquipment response 解析失败");
    // The server raises the slot and sends a reply that cannot be read, so the new level can only
    // come with the stash.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_UPGRADE_EQUIPMENT});
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitUntil("the stash read again", [&] { return Chips().GetEquipSlotLv(kSlot) == level + 1; });
    driver.Advance(0.1f);
    // The text must follow the stash that was read again, with no reopening of the window.
    EXPECT_EQ(driver.TextOf("EquipDetailView/textLv"), "Lv." + std::to_string(level + 1));
}

// The slot's level shown stays the one from before the failed level-up until the stash comes again: a level-up tapped
// meanwhile would be priced at it, and is not sent.
TEST_F(EquipmentWindowsTest, ASlotLevelUpIsNotSentWhileTheStashIsReadAgainAfterAFailedOne) {
    constexpr int kSlot = 2;
    const int level = Chips().GetEquipSlotLv(kSlot);
    // Both counts are taken as they stand, since the login has already read the stash. Only the
    // differences matter below.
    const int levelUps = Server().TimesHandled(md::CMD_UPGRADE_EQUIPMENT);
    const int stashReads = Server().TimesHandled(md::CMD_GET_USER_STASH);
    driver.Open(WindowModel::EquipDetailView, {1, kSlot, true});
    driver.ExpectError("UpgradeEquipment response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_UPGRADE_EQUIPMENT});
    // Both faults are in place before the tap: the stash is read as soon as the level-up's reply
    // fails, and a delay set later could miss that request.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_USER_STASH, .seconds = 2});
    driver.Tap("EquipDetailView/btnLvUp");
    // The server has the request for the stash but its answer is two seconds away. The next tap
    // falls into that gap, while the window still shows the old level.
    driver.WaitUntil("the stash asked again",
                     [&] { return Server().TimesHandled(md::CMD_GET_USER_STASH) > stashReads; });
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitUntil("the stash read again", [&] { return Chips().GetEquipSlotLv(kSlot) == level + 1; });
    driver.Advance(0.5f);
    // Only the first tap has reached the server; the one made in the gap was dropped and is not
    // sent later either.
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_EQUIPMENT), levelUps + 1);
    // The same tap goes through once the fresh level is there, so the holding back ends with the
    // new stash.
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitForText("升级成功!");
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_EQUIPMENT), levelUps + 2);
}

// The stash read again after the failed level-up is refused as well: it is read once more after a wait, and until
// then the slot's level-up, priced at the level from before, is not sent.
TEST_F(EquipmentWindowsTest, AStashReadAgainThatIsRefusedIsReadOnceMoreBeforeALevelUpIsSent) {
    constexpr int kSlot = 2;
    const int level = Chips().GetEquipSlotLv(kSlot);
    const int levelUps = Server().TimesHandled(md::CMD_UPGRADE_EQUIPMENT);
    driver.Open(WindowModel::EquipDetailView, {1, kSlot, true});
    int stashReads = 0;
    // Counts the requests as they arrive, so that the refused one counts as well.
    Server().WatchArrivals([&](int, int command, uint32_t) { stashReads += command == md::CMD_GET_USER_STASH; });
    driver.ExpectError("UpgradeEquipment response 解析失败");
    driver.ExpectError("GetUserStash refused with 600");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_UPGRADE_EQUIPMENT});
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_USER_STASH});
    driver.Tap("EquipDetailView/btnLvUp");
    // The refused read has arrived; the level shown is still the old one. The tap below must
    // therefore be dropped, although no read is being answered at that moment.
    driver.WaitUntil("the stash read again refused", [&] { return stashReads == 1; });
    driver.Advance(0.3f);
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitUntil("the stash read once more", [&] { return Chips().GetEquipSlotLv(kSlot) == level + 1; }, 5);
    // The watcher refers to a variable of this test, so it is removed before the test ends.
    Server().WatchArrivals(nullptr);
    // One read that was refused and one that succeeded.
    EXPECT_EQ(stashReads, 2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_EQUIPMENT), levelUps + 1);
}

// The materials spent while the connection was down, and the reconnect's list undecoded: the window still shows them,
// and a level-up priced on them is not sent until the list read again shows them gone.
TEST_F(EquipmentWindowsTest, ALevelUpWaitsForTheItemListReadAgainAfterAFailedOne) {
    using enum WindowModel;
    constexpr int kRuneStone = ToInt(EItemType::RuneStone);
    const std::string piece = Armour().GetDataBySlot(2)->uniqueid();
    // The item in the first pair of the piece's price, which is the one that runs out in the
    // second case.
    const int stones = LobbyArmorManager::GetStrengthenConsumption(Armour().GetData(piece)->itemid()).at(0).at(0);
    // Two windows with the same rule: a slot's level-up paid in rune stones and a piece's
    // enhancement paid in its own stones. Each case names the command whose requests must not
    // increase.
    const struct {
        WindowModel window;
        Args args;
        const char* button;
        int material;
        int command;
    } cases[] = {
        {EquipDetailView, {1, 2, true}, "EquipDetailView/btnLvUp", kRuneStone, md::CMD_UPGRADE_EQUIPMENT},
        {ArmorEnhanceView, {piece}, "ArmorEnhanceView/btnEnhance", stones, md::CMD_UPGRADE_DEFENCE_QUALITY},
    };
    const auto inDoubt = [] { return LobbyPlayerDataManager::Instance().ItemCountsInDoubt(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const int levelUps = Server().TimesHandled(c.command);
        driver.Open(c.window, c.args);
        driver.ExpectError("GetItemList response 解析失败");
        // Set before the connection is cut, so that it meets the list which the client asks for on
        // reconnecting.
        Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_GET_ITEM_LIST});
        EditWhileCut([&c](standin::Player& player) { player.Item(c.material).set_num(0); });
        // The list has come and could not be read, so the client knows that its counts may be old.
        // The first tap is made in this state.
        driver.WaitUntil("the reconnect's list", inDoubt);
        driver.Tap(c.button);
        driver.WaitUntil("the list read again", [&] { return !inDoubt(); });
        // The number shown still looked sufficient, but it was in doubt, so nothing may have been
        // sent.
        EXPECT_EQ(Server().TimesHandled(c.command), levelUps);
        // The counts are certain again and the material is gone. The same tap now ends in the
        // shortage message, made up of the item's name and 不足 (not enough), and still sends
        // nothing.
        driver.Tap(c.button);
        driver.WaitFor(WindowModel::CommonSourceView);
        EXPECT_TRUE(driver.Shows(Configs::ItemConfig().At(c.material).Name + "不足"));
        EXPECT_EQ(Server().TimesHandled(c.command), levelUps);
        // Clears the windows away, so that the second case does not find the first one's shortage
        // still on show.
        UIManager::CloseAllWindow();
        driver.Advance(0.5f);
    }
}

// Every slot's level-up spends the materials that a slot's own, tapped before its answer, was priced with.
TEST_F(EquipmentWindowsTest, ASlotLevelUpTappedWhileEverySlotRisesIsNotSent) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103001"});
    driver.WaitFor(PanelModel::ChipPanel);
    const int handled = HandledWhileHeld(Server(), md::CMD_UPGRADE_EQUIPMENT, 2, [&] {
        // The button that levels up every slot at once. It sends the same command as a single slot
        // does, which is why one count covers both.
        driver.Tap("一键升级");
        driver.Open(WindowModel::EquipDetailView, {1, 2, true});
        driver.Tap("EquipDetailView/btnLvUp");
        // This window belongs to the level-up of all slots, so its opening shows that the held
        // answer has come.
        driver.WaitFor(WindowModel::EquipLevelUpView);
        driver.Advance(3);
    });
    EXPECT_EQ(handled, 1);
}

TEST_F(EquipmentWindowsTest, ASlotWindowWithoutItsControlsIsShortenedAlsoWhenOpenedAgain) {
    constexpr float kShortHeight = 1356;
    const auto height = [] {
        return UIManager::GetWindow(WindowModel::EquipDetailView)->Get<RectTransform>("win")->Height();
    };
    driver.Open(WindowModel::EquipDetailView, {1, 2, true});
    // Gives the layout time to settle before the height is measured.
    driver.Advance(0.1f);
    EXPECT_NE(height(), kShortHeight);
    // Taken from the window itself, to be compared after it has been short once: a window that
    // kept the shortened height would fail the last check.
    const float fullHeight = height();
    driver.Open(WindowModel::EquipDetailView, {1, 2, false});
    driver.Advance(0.1f);
    EXPECT_EQ(height(), kShortHeight);
    driver.Open(WindowModel::EquipDetailView, {1, 2, true});
    driver.Advance(0.1f);
    EXPECT_EQ(height(), fullHeight);
}

// The arguments are read in order, and reading stops at the first of a wrong type. Here the
// loadout is fine and the slot is a text, so the slot stays at 2 and the false behind it has no
// effect.
TEST_F(EquipmentWindowsTest, AWrongArgumentOfTheSlotWindowEndsTheReadingAndKeepsWhatItHeld) {
    driver.Open(WindowModel::EquipDetailView, {1, 2, true});
    ASSERT_EQ(Shown("EquipDetailView/btnLvUp"), 1u);
    driver.ExpectError("Argument 1 should be");
    driver.Open(WindowModel::EquipDetailView, {1, std::string("helmet"), false});
    EXPECT_EQ(Shown("EquipDetailView/btnLvUp"), 1u) << "the controls flag after the wrong slot is not read";
    const int level = Chips().GetEquipSlotLv(2);
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitForText("升级成功!");
    EXPECT_EQ(Chips().GetEquipSlotLv(2), level + 1) << "the slot shown before is still the one levelled";
}

TEST_F(EquipmentWindowsTest, AnOwnSlotWithoutItsControlsOffersNoneAndAShortLevelUpLeavesThroughItsSource) {
    constexpr int kSlot = 2;
    driver.Open(WindowModel::EquipDetailView, {1, kSlot, false, 0});
    // These stand for the three things that the controls bring: the button, the mark for the
    // highest level and the price.
    for (const char* control : {"EquipDetailView/btnLvUp", "EquipDetailView/level/max", "EquipDetailView/CostItem"}) {
        EXPECT_EQ(Shown(control), 0u) << control;
    }
    // The flag covers the armour tab as well, so the way to the enhance window must be missing
    // there too.
    driver.Tap("EquipDetailView/tabArmor");
    EXPECT_EQ(Shown("EquipDetailView/btnEnhance"), 0u);
    driver.Tap("EquipDetailView/mask");

    constexpr int kRuneStone = ToInt(EItemType::RuneStone);
    Server().EditPlayer([](standin::Player& player) { player.Item(kRuneStone).set_num(0); });
    const int level = Chips().GetEquipSlotLv(kSlot);
    driver.Open(WindowModel::EquipDetailView, {1, kSlot, true, 0});
    // Both parts of the price stay on show although the player has run out of one of them.
    EXPECT_EQ(Shown("EquipDetailView/CostItem"), 2u);
    driver.Tap("EquipDetailView/btnLvUp");
    driver.WaitFor(WindowModel::CommonSourceView);
    EXPECT_TRUE(driver.Shows("符文石不足"));
    driver.Tap("CommonSourceView/btnGo");
    EXPECT_FALSE(driver.IsOpen(WindowModel::EquipDetailView)) << "the source's jump closes the slot window";
    // The tap went to the window with the sources, and the slot is at the level it had before.
    EXPECT_EQ(Chips().GetEquipSlotLv(kSlot), level) << "a shortage sends nothing";
}

TEST_F(EquipmentWindowsTest, AWornPieceInASlotWithoutALevelEntryCountsTheSlotAtLevelZero) {
    ASSERT_FALSE(Armour().data->currentequipdefencemap().empty());
    const int slot = Armour().data->currentequipdefencemap().begin()->key();
    const int pieceAttack = Armour().GetAct(Armour().GetDataBySlot(slot));
    // If the slot gave the same attack at level 0 and level 1, the total could not show which of
    // the two was used.
    ASSERT_NE(Chips().GetEquipSlotAct(0, slot), Chips().GetEquipSlotAct(1, slot));
    // Removes the slot's level on the client while the piece stays worn.
    MapErase(Chips().equipData->mutable_equipitemmap(), slot);
    driver.Open(WindowModel::EquipDetailView, {1, slot, true, 2});
    // Suppose the piece gives 100 and the slot 0 at level 0 and 10 at level 1: the total must read
    // +100 and not +110, even though the level beside it reads 1.
    EXPECT_EQ(driver.TextOf("EquipDetailView/act/total/value"),
              Format("+{0}", pieceAttack + Chips().GetEquipSlotAct(0, slot)));
    EXPECT_EQ(driver.TextOf("EquipDetailView/level/textLv"), "1") << "the slot itself still reads level 1";
}

TEST_F(EquipmentWindowsTest, AnotherPlayersSlotShowsTheirLevelAndNoControls) {
    // Another player's slot comes in with the arguments and not from the own stash. It has one
    // chip, and neither levels nor a piece of armour are given, which the typed empty optionals
    // say.
    md::EquipSlotItem entry;
    entry.set_slot(static_cast<md::EQUIP_SLOT_POS>(2));
    entry.add_equipitemlist(kWornWeaponChip);
    driver.Open(WindowModel::EquipOtherDetailView,
                {2, std::optional(entry), std::optional<SlotLevels>(), std::optional<md::DefenceData>()});
    // The window wears the own slot window's template, and its name.
    EXPECT_EQ(driver.TextOf("EquipDetailView/level/textLv"), "0") << "a slot without a level shows 0";
    for (const char* control : {"btnLvUp", "btnTakeOff", "btnEnhance", "CostItem"}) {
        EXPECT_EQ(Shown(std::string("EquipDetailView/") + control), 0u) << control;
    }
    // On the own slot window this tap opens the chip's card with the button that takes it out.
    // Another player's chip must not lead there.
    driver.Tap("EquipDetailView/EquipDetailViewItem");
    EXPECT_FALSE(driver.IsOpen(WindowModel::SlotChipDetailView));
}

TEST_F(EquipmentWindowsTest, LevellingUpEverySlotShowsARowForEachSlotThatRose) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103001"});
    driver.WaitFor(PanelModel::ChipPanel);
    std::map<int, int> before;
    // The levels from before, which the window's rows are checked against.
    for (const auto& row : Configs::EquipBaseConfig()) before[row.ID] = Chips().GetEquipSlotLv(row.ID);
    driver.Tap("一键升级");
    driver.WaitFor(WindowModel::EquipLevelUpView);
    // Counts the slots whose level has changed; those that stayed must have no row in the window.
    const auto rose = std::ranges::count_if(
        before, [](const auto& slot) { return Chips().GetEquipSlotLv(slot.first) != slot.second; });
    ASSERT_GT(rose, 0);
    // The rows are counted only once the title is on show.
    driver.WaitUntil("the title", [] { return Shown("EquipLevelUpView/title") == 1; });
    EXPECT_EQ(Shown("EquipLevelUpView/before/btn"), static_cast<size_t>(rose));
    EXPECT_EQ(driver.TextOf("EquipLevelUpView/attack/after"), std::to_string(Chips().GetPlayerNowAct()));
}

TEST_F(EquipmentWindowsTest, TheChipPageIgnoresALoadoutAndUltimateSlotsBeyondTheThree) {
    Server().EditPlayer([](standin::Player& player) {
        md::UserStash& stash = standin::StashOf(player);
        // The stash names a loadout that the page has no tab for, and the first loadout gets an
        // ultimate slot that the page has no place for. Both must be passed over while the rest is
        // drawn.
        stash.set_currentpackageid(7);
        auto* loadout = MapFind(stash.mutable_packagemaplist(), 1);
        md::UltimateSlotData& extra = *loadout->mutable_value()->add_equipultimatechiplist();
        extra.set_slotid(4);
        extra.set_chipid(kWornUltimate);
    });
    Chips().GetUserStashReq(true);
    // The read was only asked for above. Seeing 7 in the client's stash proves that the page is
    // opened on the changed one.
    driver.WaitUntil("the new stash", [] { return Chips().equipData->currentpackageid() == 7; });
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103001"});
    driver.WaitFor(PanelModel::ChipPanel);
    // The first loadout stays shown: each of its slots has a chip in the first position.
    EXPECT_EQ(Shown("ChipPanel/holes/hole1/quality"), Configs::EquipBaseConfig().Count());
    // The page falls back to the first loadout for showing only; it must not tell the server to
    // select another.
    EXPECT_EQ(Server().TimesHandled(md::CMD_SELECT_PACKAGE_ID), 0);
}

TEST_F(EquipmentWindowsTest, AReleasedRoleCarouselSnapsToTheNearerCardAndMarksItsHead) {
    driver.Open(WindowModel::RoleSelectView);
    EXPECT_EQ(Shown("RoleSelectView/1001/select"), 1u);
    // A little more than half a card to the left: the second card is the nearer one to the middle.
    driver.Drag("RoleScrollView", {-400, 0});
    driver.WaitUntil("the snap", [] { return Shown("RoleSelectView/1002/select") == 1; });
    // Counts the marks on all heads, so the first one must have lost its mark when the second got
    // it.
    EXPECT_EQ(Shown("RoleSelectView/select"), 1u);
    // Less than half a card back: it stays.
    driver.Drag("RoleScrollView", {200, 0});
    // Nothing is expected to change, so there is no event to wait for; two seconds leave room for
    // a wrong snap to show.
    driver.Advance(2);
    EXPECT_EQ(Shown("RoleSelectView/1002/select"), 1u);
}

TEST_F(EquipmentWindowsTest, ASlotGlowsOnlyWhenEveryPositionHoldsALegendaryOrBetterChip) {
    // The glow is a child put under the effect node, so the node itself is there in either case
    // and its children are what tells.
    const auto glows = [this] {
        const Ref<Node> effect = driver.Find("ChipPanel/slot1/btn/effect");
        return effect->ChildCount() > 0;
    };
    // Puts five chips into the five positions: four of quality 6 and a last one of the given
    // quality. The chips are added to the player's items as well as worn, and the client reads the
    // stash again.
    const auto wear = [this](int lastQuality) {
        Server().EditPlayer([lastQuality](standin::Player& player) {
            for (int family = 1; family <= 5; ++family) {
                const int chip = ChipId(1, family == 5 ? lastQuality : 6, family);
                player.Item(chip).set_num(1);
                standin::WearChip(player, 1, chip, family - 1);
            }
        });
        Chips().GetUserStashReq(true);
    };
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103001"});
    driver.WaitFor(PanelModel::ChipPanel);
    EXPECT_FALSE(glows()) << "the veteran's helmet has empty positions";
    // The qualities are now 6, 6, 6, 6 and 5, and the slot glows. With a last chip of 4 it must
    // stop, although the other four are unchanged: the weakest position decides, and 5 is the
    // least that will do.
    wear(5);
    driver.WaitUntil("the glow", glows);
    wear(4);
    driver.WaitUntil("the glow to stop", [&] { return !glows(); });
}

}  // namespace
}  // namespace wk
