#include <gmock/gmock.h>

#include <algorithm>

#include "config/enums/error_code.h"
#include "config/tables/armor_item.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/subscript_type.h"
#include "core/format.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/equipment/views/armor_panel.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "lobby/shell/main_equip_panel.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/map.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/fault.h"
#include "standin/features/equipment.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// The tests count on this chip fitting the gloves slot and not the helmet, and on its being unworn
// at the start, so that putting it on raises the attack.
constexpr int kSpareGlovesChip = 306'050'003;

// Both helpers return a reference to the one shared manager, so a test that writes to its data
// changes what the windows read, not a copy.
LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }
LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

class EquipmentTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Both pointers are null until the server's answers have come. Without this wait a test's
        // first look into the stash or the armour could go through a null pointer.
        driver.WaitUntil("the stash", [] { return Chips().equipData && Armour().data; });
    }

    /// The spare gloves chip's card, its putting on tapped and answered a second later.
    void PutOnTheSpareGlovesChipSlowly() {
        ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {EFuncType::Chip});
        driver.WaitFor(PanelModel::ChipPanel);
        // Set before the tap, so that it meets the request which the tap sends. The callers then
        // have about a second in which the chip's putting on is unanswered, and do their own step
        // inside it.
        driver.Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_EQUIP_ITEM, .seconds = 1});
        driver.Open(WindowModel::ChipDetailView, {Vec3{0}, 1, kSpareGlovesChip});
        driver.Tap("ChipDetailView/btnEquip");
    }

    // The command picks the request's type through RequestOf, so a request of another command does
    // not fit. As the command is given explicitly, a call may also pass {} for an empty request.
    // The result is true on success, has the server's code in status and reaches the reply's
    // fields through ->.
    template <md::CMD kId>
    auto Send(const RequestOf<kId>& request) {
        // Waits for the reply here, so the lines after a Send see the request as answered.
        return driver.Await(SocketManager::SendPbMsgTask<kId>(request));
    }

    // Asks for the loadout that the client has in use, so that the answer can be set beside
    // GetPlayerNowAct. Each call is a round trip and tells the attack at that moment; a value from
    // before a change has to be kept by the caller.
    int ServerAttack() {
        md::GetFightValueData request;
        request.set_pageid(Chips().GetCurrentPackageId());
        return static_cast<int>(Send<md::CMD_GET_FIGHT_VALUE_DATA>(request)->totalattackvalue());
    }
};

// Compares the two rises and not the two totals. If the client went from 1000 to 1050 and the
// server from 1200 to 1250, the test would pass, as both rose by 50. The check that the client's
// attack rose at all keeps two rises of 0 from passing as agreement.
TEST_F(EquipmentTest, TheLobbyAttackFollowsAnEquippedChipAsTheServersDoes) {
    const int before = Chips().GetPlayerNowAct();
    const int serverBefore = ServerAttack();
    md::EquipItem equip;
    equip.set_equipid(md::EQUIP_SLOT_POS_GLOVES);
    equip.set_itemid(kSpareGlovesChip);
    equip.set_packageid(1);
    // Positions within a slot count from 0, so -1 names none of them.
    equip.set_slot(-1);
    ASSERT_TRUE(Send<md::CMD_EQUIP_ITEM>(equip));
    EXPECT_GT(Chips().GetPlayerNowAct(), before);
    EXPECT_EQ(Chips().GetPlayerNowAct() - before, ServerAttack() - serverBefore);
}

TEST_F(EquipmentTest, TheServerRefusesWhatASlotCannotHold) {
    // An error that the test has not announced fails it, so the refusal's text is registered
    // before the request goes out.
    driver.ExpectError("EquipItem refused");
    md::EquipItem equip;
    equip.set_equipid(md::EQUIP_SLOT_POS_HELMET);
    equip.set_itemid(kSpareGlovesChip);
    equip.set_packageid(1);
    equip.set_slot(-1);
    EXPECT_EQ(Send<md::CMD_EQUIP_ITEM>(equip).status, Configs::ERROR_CODE_SHOUID_EQUIP_RIGHT_ITEM);
    // Only the loadout changes; the chip still does not fit the helmet. With both wrong, the
    // answer names the loadout, so the server looks at the loadout before it looks at the fit.
    equip.set_packageid(4);
    EXPECT_EQ(Send<md::CMD_EQUIP_ITEM>(equip).status, Configs::ERROR_CODE_EQUIP_ITEM_PACKAGE_NOT_EXIST);
}

TEST_F(EquipmentTest, ANewLoginForgetsTheLastAccountsEquipmentAndItsDots) {
    // There must be a dot to begin with, or the count of 0 at the end would prove nothing.
    ASSERT_GT(RedDotManager::getRedDotCount("equipView_can_comPose"), 0);
    // Going back to the login screen is itself logged as an error with this text, so a wanted quit
    // has to announce it too.
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    EXPECT_EQ(Chips().equipData, nullptr);
    EXPECT_EQ(Armour().data, nullptr);
    // Asked while equipData is null, so this also fixes what the manager answers without a stash:
    // loadout 1.
    EXPECT_EQ(Chips().GetCurrentPackageId(), 1);
    EXPECT_EQ(RedDotManager::getRedDotCount("equipView_can_comPose"), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount("equipView_armor_can_up_quality"), 0);
}

TEST_F(EquipmentTest, ComposingTakesWhatTheListShowsAndRefusesWhenNothingComposes) {
    // Taken before the request, since the list is worked out from the stash and is empty once the
    // composing is done.
    std::vector<PropDataBase> shown = Chips().GetCanComposeList();
    ASSERT_FALSE(shown.empty());
    // The request names no chips: one empty request composes everything that can be composed,
    // which is why the list has to be empty afterwards.
    ASSERT_TRUE(Send<md::CMD_COMPOSE_ITEM>({}));
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    for (const PropDataBase& used : shown) {
        // A chip that was used up has no entry in the client's stash any more, and the null stands
        // for a count of 0. The server's count for the same chip must be equal, so a client that
        // took off too few or too many fails here.
        const md::StashItemData* left = Chips().GetStashItem(used.propID);
        Server().EditPlayer([&](standin::Player& player) {
            EXPECT_EQ(left ? left->num() : 0, player.Count(used.propID)) << used.propID;
        });
    }
    // What the composing made does not compose further, so the second request finds nothing to
    // take and gets the refusal checked below.
    EXPECT_TRUE(Chips().GetCanComposeList().empty());
    driver.ExpectError("ComposeItem refused");
    EXPECT_EQ(Send<md::CMD_COMPOSE_ITEM>({}).status, Configs::ERROR_CODE_COMOPSE_ITEM_NO_COST);
}

// The closing hangs on the reply and not on the tap. The reward window is the sign that the reply
// has come, so by then the compose window must have gone.
TEST_F(EquipmentTest, TheComposeWindowClosesOnlyOnceTheServerHasComposed) {
    ASSERT_FALSE(Chips().GetCanComposeList().empty());
    driver.Open(WindowModel::EquipComposeView);
    driver.Tap("EquipComposeView/btnCompose");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::EquipComposeView));
    UIManager::CloseWindow(WindowModel::CommonRewardView);

    // Nothing is left to compose: the server refuses and the window stays.
    driver.Open(WindowModel::EquipComposeView);
    driver.ExpectError("ComposeItem refused");
    driver.Tap("EquipComposeView/btnCompose");
    // A refusal opens no window that could be waited for, so the test lets half a second pass and
    // then looks whether the compose window has stayed.
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::EquipComposeView));
}

TEST_F(EquipmentTest, AComposeTappedAgainBeforeItsAnswerGoesOutOnce) {
    ASSERT_FALSE(Chips().GetCanComposeList().empty());
    // The second tap comes 0.3 seconds after the first, well inside the second for which the
    // answer is held. The extra second at the end gives a second request, had one gone out, the
    // time to arrive and be counted.
    const int sent = HandledWhileHeld(Server(), md::CMD_COMPOSE_ITEM, 1, [&] {
        driver.Open(WindowModel::EquipComposeView);
        driver.Tap("EquipComposeView/btnCompose");
        driver.Advance(0.3f);
        driver.Tap("EquipComposeView/btnCompose");
        driver.WaitFor(WindowModel::CommonRewardView);
        driver.Advance(1);
    });
    EXPECT_EQ(sent, 1);
}

TEST_F(EquipmentTest, AnEnhancedPieceShowsThePreviewedAttributesAndAWornPieceCannotBeBrokenDown) {
    // A copy, because the manager's own piece changes once the reply is in, and the quality, item
    // and attributes from before are compared with it.
    const md::DefenceData worn = *Armour().GetDataBySlot(1);
    // Worked out before the request: the attributes which the piece is promised at the next
    // quality.
    const auto preview = Armour().GetAttris(&worn, worn.quality() + 1);
    md::UpgradeDefenceQuality enhance;
    enhance.set_uniqueid(worn.uniqueid());
    enhance.set_itemid(worn.itemid());
    ASSERT_TRUE(Send<md::CMD_UPGRADE_DEFENCE_QUALITY>(enhance));
    const md::DefenceData* after = Armour().GetData(worn.uniqueid());
    EXPECT_EQ(after->quality(), worn.quality() + 1);
    // Each quality of a piece is an item of its own, and the next one has the next id, so the
    // quality and the item id must rise together.
    EXPECT_EQ(after->itemid(), worn.itemid() + 1);
    const auto now = Armour().GetAttris(after, after->quality());
    // An enhanced piece may have more attributes than the preview could name, so the preview has
    // to be the beginning of the new list, in the same order: {a, b} agrees with {a, b, c} but not
    // with {b, a, c}. The size is asserted first because std::equal reads as many elements of the
    // second list as the first one has.
    ASSERT_GE(now.size(), preview.size());
    EXPECT_TRUE(std::equal(preview.begin(), preview.end(), now.begin()));

    driver.ExpectError("DecomposeDefenceItem refused");
    md::DecomposeDefenceItem decompose;
    // The piece in slot 1 is still worn after its enhancement, which is the reason for the
    // refusal. The same request then goes out with only the id exchanged, so that the worn state
    // alone makes the difference.
    decompose.add_uniqueid(worn.uniqueid());
    EXPECT_FALSE(Send<md::CMD_DECOMPOSE_DEFENCE_ITEM>(decompose));
    const md::DefenceData* bag = Armour().GetCanDecomposeList().front();
    // Copied before the request: bag points at the manager's piece, which is gone once the
    // breaking down is answered.
    const std::string bagId = bag->uniqueid();
    decompose.set_uniqueid(0, bagId);
    ASSERT_TRUE(Send<md::CMD_DECOMPOSE_DEFENCE_ITEM>(decompose));
    EXPECT_EQ(Armour().GetData(bagId), nullptr);
    EXPECT_NE(Armour().GetDataBySlot(1), nullptr);
}

// Sent behind the breaking down, as a reconnect sends both, the change would be refused: the piece is gone.
TEST_F(EquipmentTest, APieceWhoseBreakingDownIsOnItsWayIsNotWorn) {
    const std::string bagId = Armour().GetCanDecomposeList().front()->uniqueid();
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_DECOMPOSE_DEFENCE_ITEM, .seconds = 2});
    // Both requests go through the manager and not through Send, since it is the manager that
    // knows which pieces have a breaking down on its way and holds the second request back.
    Armour().DecomposeDefenceItemReq({bagId}, {});
    Armour().EquipDefenceItemReq(bagId, {});
    driver.WaitUntil("the piece broken down", [&] { return Armour().GetData(bagId) == nullptr; });
    // The piece is gone as soon as the delayed answer is in. Half a second more lets a late
    // request to wear it reach the server before the requests are counted.
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_EQUIP_DEFENCE_ITEM), 0);
}

TEST_F(EquipmentTest, BreakingDownAPieceThatYieldsNothingStillOpensTheRewardWindow) {
    const std::string bagId = Armour().GetCanDecomposeList().front()->uniqueid();
    Server().EditPlayer([&](standin::Player& player) {
        // An origin with no row of its own gives back nothing.
        for (auto& entry : *standin::ArmourOf(player).mutable_defenceitemmap()) {
            if (entry.key() == bagId) entry.mutable_value()->set_originitemid(2'000'000'000);
        }
    });
    md::DecomposeDefenceItem decompose;
    decompose.add_uniqueid(bagId);
    const auto reply = Send<md::CMD_DECOMPOSE_DEFENCE_ITEM>(decompose);
    ASSERT_TRUE(reply);
    // Proves the set-up: the breaking down succeeded and gave nothing, so the window that follows
    // was not opened by a reward.
    ASSERT_TRUE(reply->rewardlist().empty());
    driver.WaitFor(WindowModel::CommonRewardView);
}

// A wash takes two requests. The first rolls new attributes and leaves the piece alone; the
// second, with isreplace set, puts the roll on the piece.
TEST_F(EquipmentTest, AWashIsKeptOnlyWhenChosen) {
    const md::DefenceData worn = *Armour().GetDataBySlot(2);
    md::PurityDefenceItem wash;
    wash.set_uniqueid(worn.uniqueid());
    const auto rolled = Send<md::CMD_PURITY_DEFENCE_ITEM>(wash);
    ASSERT_TRUE(rolled);
    ASSERT_FALSE(rolled->randomattributemap().empty());
    EXPECT_TRUE(driver.Shows("洗练成功"));
    // The roll is known to both sides now, but the stored piece must still have as many attributes
    // as before.
    EXPECT_EQ(Armour().GetData(worn.uniqueid())->attributemap_size(), worn.attributemap_size());
    // The request carries the piece's id and this flag, not the rolled attributes: the server
    // keeps the last roll itself.
    wash.set_isreplace(true);
    ASSERT_TRUE(Send<md::CMD_PURITY_DEFENCE_ITEM>(wash));
    EXPECT_TRUE(driver.Shows("替换成功"));
    // Both sides go through GetAttris, so the roll from the first reply and the piece as it is now
    // are compared as the same kind of list.
    EXPECT_EQ(
        Armour().GetAttris(rolled->data().itemid(), rolled->randomattributemap(), rolled->randomattributevaluemap()),
        Armour().GetAttris(Armour().GetData(worn.uniqueid()), worn.quality()));
    driver.ExpectError("PurityDefenceItem refused");
    // The same replacement again. Keeping the roll used it up, so nothing is left to put on the
    // piece and the server refuses.
    EXPECT_FALSE(Send<md::CMD_PURITY_DEFENCE_ITEM>(wash));
}

// Both replies count as successes on the wire but lack the piece they are about. The client must
// treat them as no change: no event, and no message that the wash (洗练成功) or the enhancement (强化成功)
// succeeded.
TEST_F(EquipmentTest, AnArmourReplyWithoutItsPieceShowsAndFiresNothing) {
    md::PurityDefenceItemRsp rolledAlone;
    // Gives the reply a rolled attribute, so that the absent piece is what it lacks.
    MapPut(rolledAlone.mutable_randomattributemap(), 1, 501);
    const std::string worn = Armour().GetDataBySlot(2)->uniqueid();
    int fired = 0;
    // One counter serves both events, so a 0 at the end rules out the one as well as the other.
    const auto count = [&fired] { ++fired; };
    EventDispatcher::Add(kOnPurityDefenceItemRsp, count);
    EventDispatcher::Add(kUpgradeDefenceQualityRsp, count);

    Server().Inject({.kind = standin::Fault::Kind::Replace,
                     .command = md::CMD_PURITY_DEFENCE_ITEM,
                     .text = rolledAlone.SerializeAsString()});
    md::PurityDefenceItem wash;
    wash.set_uniqueid(worn);
    ASSERT_TRUE(Send<md::CMD_PURITY_DEFENCE_ITEM>(wash));
    // With no text given the reply's body is empty. That still parses, as a message in which no
    // field is set.
    Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_UPGRADE_DEFENCE_QUALITY});
    md::UpgradeDefenceQuality upgrade;
    upgrade.set_uniqueid(worn);
    ASSERT_TRUE(Send<md::CMD_UPGRADE_DEFENCE_QUALITY>(upgrade));

    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(driver.Shows("洗练成功"));
    EXPECT_FALSE(driver.Shows("强化成功"));
}

TEST_F(EquipmentTest, TheOwnBattleRecordsLoadoutsAndLevelsBecomeTheStashEvenBeforeOneArrived) {
    // Takes the stash away, so that the battle record has to create one and cannot just update
    // what is there.
    Chips().equipData = nullptr;
    md::CommonPlayerBattleLinkData link;
    link.set_currentpackageid(2);
    md::EquipItemData boots;
    boots.set_level(4);
    MapPut(link.mutable_equipitemmap(), md::EQUIP_SLOT_POS_BOOTS, boots);
    // Adds an empty entry for loadout 2, the one which the record names as in use. Loadout 2, the
    // boots at level 4 and this entry must all turn up in the new stash.
    MapEntry(link.mutable_packagemaplist(), 2);
    LobbyBattleLevelManager::RefreshSelfBattleLinkData(link);

    ASSERT_TRUE(Chips().equipData);
    EXPECT_EQ(Chips().GetCurrentPackageId(), 2);
    EXPECT_EQ(Chips().GetEquipSlotLv(md::EQUIP_SLOT_POS_BOOTS), 4);
    EXPECT_TRUE(MapContains(Chips().equipData->packagemaplist(), 2));
}

// The first chip has three skills and the second one, and the card is opened again without being
// closed. Going from more to fewer is what matters: icons left over from the first chip would make
// the second count 3.
TEST_F(EquipmentTest, AReopenedCardShowsTheSkillsOfItsNewChip) {
    const auto skillIcons = [] { return drive::FindTargets("ChipDetailView/ChipSkillItem").size(); };
    driver.Open(WindowModel::ChipDetailView, {Vec3{0}, 1, 306'040'001});
    EXPECT_EQ(skillIcons(), 3u);
    driver.Open(WindowModel::ChipDetailView, {Vec3{0}, 1, kSpareGlovesChip});
    EXPECT_EQ(skillIcons(), 1u);
}

TEST_F(EquipmentTest, AFullSlotAsksWhichChipToReplaceAndALockChangeKeepsTheQuestion) {
    const auto& chip = Configs::ChipConfig().At(kSpareGlovesChip);
    // The way to the slot has two steps: the chip's row names a row of the type table, and that
    // row's own ChipType is what the manager turns into a slot.
    const auto slot =
        static_cast<md::EQUIP_SLOT_POS>(Chips().ChipTypeToSlotPos(Configs::ChipType().At(chip.ChipType).ChipType));
    auto* slots = MapEntry(Chips().equipData->mutable_packagemaplist(), 1).mutable_value()->mutable_list();
    // The loadout may have no entry for this slot yet, and then one is added. Setting the slot
    // afterwards gives a new entry its key and leaves a found one as it was.
    auto held = std::ranges::find(*slots, slot, &md::EquipSlotItem::slot);
    md::EquipSlotItem& gloves = held != slots->end() ? *held : *slots->Add();
    gloves.set_slot(slot);
    // Five chips of its kind that are no weaker: nothing to replace without asking.
    gloves.clear_equipitemlist();
    // Fills every position, so the chip can only go in by replacing one.
    for (int i = 0; i < LobbyChipManager::slotNums; ++i) gloves.add_equipitemlist(kSpareGlovesChip);
    const auto prompt = [] { return drive::FindTargets("ChipDetailView/tip").size(); };

    driver.Open(WindowModel::ChipDetailView, {Vec3{0}, 1, kSpareGlovesChip});
    EXPECT_EQ(prompt(), 0u);
    driver.Tap("ChipDetailView/btnEquip");
    EXPECT_EQ(prompt(), 1u);
    // The lock event reaches the open card while its question is on show. The card must take in
    // the change without dropping the question.
    EventDispatcher::Fire(kStashItemLockStatusChange);
    EXPECT_EQ(prompt(), 1u);
}

// The message that the chip is in (芯片镶嵌成功!) has to come from the request's answer, because the
// card that sent it is closed before the answer arrives. The closing must not bring the card back
// either.
TEST_F(EquipmentTest, AChipCardClosedBeforeTheServerEquipsItsChipStillTellsThePlayer) {
    PutOnTheSpareGlovesChipSlowly();
    UIManager::CloseWindow(WindowModel::ChipDetailView);
    driver.WaitForText("芯片镶嵌成功!");
    EXPECT_FALSE(driver.IsOpen(WindowModel::ChipDetailView));
}

TEST_F(EquipmentTest, AChipWhosePuttingOnIsOnItsWayIsNotOfferedForWashing) {
    PutOnTheSpareGlovesChipSlowly();
    // Tapped within the delayed second. A wash turns a chip into another one, so it must not begin
    // on a chip which is about to be worn.
    driver.Tap("ChipDetailView/btnWash");
    EXPECT_FALSE(driver.IsOpen(WindowModel::ChipWashAttributeView));
    driver.WaitForText("芯片镶嵌成功!");
}

// Writes an attribute as the window's rows do: the pair ("X", 5) becomes "X +5".
std::string AttriText(const ArmorAttriLine& line) { return Format("{0} +{1}", line.first, line.second); }

bool Shows(const std::string& target) { return !drive::FindTargets(target).empty(); }

TEST_F(EquipmentTest, BelowTheMaximumTheEnhanceWindowComparesAttackAndAttributesWithTheNextQuality) {
    const md::DefenceData* opening = nullptr;
    for (int slot = 1; slot <= 6 && !opening; ++slot) {
        const md::DefenceData* worn = Armour().GetDataBySlot(slot);
        if (!worn) continue;
        const std::vector<ArmorAttriLine> next = Armour().GetAttrisShow(worn, worn->quality() + 1);
        if (std::ranges::find(next, ArmorAttriLine{"????", 0}) != next.end()) opening = worn;
    }
    ASSERT_NE(opening, nullptr) << "no worn piece whose next quality opens a position";
    driver.Open(WindowModel::ArmorEnhanceView, {opening->uniqueid()});
    EXPECT_FALSE(Shows("ArmorEnhanceView/max"));
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/compare/now/act"),
              Format("攻击+{0}", Armour().GetAct(opening->uniqueid())));
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/compare/next/act"),
              Format("攻击+{0}", LobbyArmorManager::GetAct(opening->itemid(), opening->quality() + 1)));
    const std::vector<ArmorAttriLine> now = Armour().GetAttrisShow(opening, opening->quality());
    const std::vector<ArmorAttriLine> next = Armour().GetAttrisShow(opening, opening->quality() + 1);
    // The next quality decides which of the three rows are there. With two lines now and three at
    // the next quality, the first two rows have text on both sides, and the third is empty on the
    // current side. A row beyond the next quality's lines must be hidden.
    for (size_t i = 0; i < 3; ++i) {
        const std::string row = Format("ArmorEnhanceView/compare/attrs/attr{0}", i);
        ASSERT_EQ(Shows(row), i < next.size()) << row;
        if (i >= next.size()) continue;
        EXPECT_EQ(driver.TextOf(row + "/cur"), i < now.size() ? AttriText(now[i]) : "") << row;
        EXPECT_EQ(driver.TextOf(row + "/next"), next[i].first == "????" ? "???? +??" : AttriText(next[i])) << row;
    }
}

// The piece is moved to an item that has a row for quality 1 and none for quality 2. The window
// must then give the next attack as 0 while the present one still reads 37 from the row.
TEST_F(EquipmentTest, WithoutATableRowForTheNextQualityTheNextAttackIsNought) {
    const md::DefenceData* worn = Armour().GetDataBySlot(Configs::EquipBaseConfig().begin()->ID);
    ASSERT_NE(worn, nullptr);
    constexpr int kLoneRow = 59'900'201;  // quality 1, and no row for quality 2
    AddRows(Configs::ArmorItem(), {{.ArmorItemID = kLoneRow,
                                    .EquipBaseID = LobbyArmorManager::GetSlot(worn->itemid()),
                                    .Quality = 1,
                                    .Attacks = 37}});
    // Changes the client's copy alone, which is enough as the test sends no request about the
    // piece.
    md::DefenceData& piece = *MapFind(Armour().data->mutable_defenceitemmap(), worn->uniqueid())->mutable_value();
    piece.set_itemid(kLoneRow);
    piece.set_quality(1);
    driver.Open(WindowModel::ArmorEnhanceView, {piece.uniqueid()});
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/compare/now/act"), "攻击+37");
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/compare/next/act"), "攻击+0");
}

/// The position of the marked cell among the enhance window's slot cells; -1 without exactly one mark.
int MarkedSlotCell() {
    const auto cells = drive::FindTargets("ArmorEnhanceView/slots/slot");
    const auto marks = drive::FindTargets("ArmorEnhanceView/slots/slot/Select");
    // No mark and several marks are both wrong, and -1 matches no cell that a test expects.
    if (marks.size() != 1) return -1;
    // The mark is a child of its cell, so the cell is found through the mark's parent.
    const auto at = std::ranges::find(cells, marks[0]->Parent());
    return at == cells.end() ? -1 : static_cast<int>(at - cells.begin());
}

// The place of the slot's row in the table, which is the order the window's cells are expected in.
// A slot without a row gives the number of rows, one past the last place.
int SlotCellOf(int slot) {
    const auto& rows = Configs::EquipBaseConfig();
    return static_cast<int>(std::ranges::find(rows, slot, &Configs::EquipBaseConfigItem::ID) - rows.begin());
}

TEST_F(EquipmentTest, TheEnhanceWindowShowsThePieceWornInTheAskedSlotOrElseTheFirstWornPiece) {
    // The piece is not worn. Asking for it must lead to the piece worn in the same slot, not to
    // the bag piece itself.
    const md::DefenceData bagPiece = *Armour().GetCanDecomposeList().back();
    const int bagSlot = LobbyArmorManager::GetSlot(bagPiece.itemid());
    ASSERT_NE(bagSlot, Configs::EquipBaseConfig().begin()->ID) << "a slot other than the first shows the difference";
    ASSERT_NE(Armour().GetDataBySlot(bagSlot), nullptr);
    ASSERT_NE(Armour().GetDataBySlot(Configs::EquipBaseConfig().begin()->ID), nullptr);
    // An id that belongs to no piece falls back to the first worn piece. That is cell 0, because
    // the first slot was just found to be worn.
    const struct {
        std::string asked;
        int cell;
    } cases[] = {{bagPiece.uniqueid(), SlotCellOf(bagSlot)}, {"no such piece", 0}};
    for (const auto& [asked, cell] : cases) {
        driver.Open(WindowModel::ArmorEnhanceView, {asked});
        EXPECT_EQ(MarkedSlotCell(), cell) << asked;
        driver.Tap("ArmorEnhanceView/btnClose");
    }

    // The compare window enhances the piece worn beside the picked one.
    driver.Open(WindowModel::ArmorCompareView, {bagPiece.uniqueid()});
    driver.Tap("ArmorCompareView/btnEnhance");
    driver.WaitFor(WindowModel::ArmorEnhanceView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ArmorCompareView));
    EXPECT_EQ(MarkedSlotCell(), SlotCellOf(bagSlot));
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/slotName"), Configs::EquipBaseConfig().Find(bagSlot)->NameKey);
}

TEST_F(EquipmentTest, AtTheHighestQualityTheEnhanceButtonSaysSoAndSendsNothing) {
    const md::DefenceData* top = nullptr;
    // The loop does not stop at a hit; the last worn piece at the highest quality is taken, and
    // any one would do.
    for (const auto& row : Configs::EquipBaseConfig()) {
        const md::DefenceData* piece = Armour().GetDataBySlot(row.ID);
        if (piece && LobbyArmorManager::GetStrengthenLevIsMax(piece->itemid())) top = piece;
    }
    ASSERT_NE(top, nullptr);
    const int itemId = top->itemid();
    driver.Open(WindowModel::ArmorEnhanceView, {top->uniqueid()});
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/btnEnhance/Text"), "已满级");
    // With no next quality there is nothing to compare: the part with two sides gives way to the
    // one that shows the maximum.
    EXPECT_FALSE(Shows("ArmorEnhanceView/compare"));
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/max/act"), Format("攻击+{0}", LobbyArmorManager::GetAct(itemId)));
    const std::vector<ArmorAttriLine> now = Armour().GetAttrisShow(top, top->quality());
    for (size_t i = 0; i < 3; ++i) {
        const std::string row = Format("ArmorEnhanceView/max/attrs/attr{0}", i);
        ASSERT_EQ(Shows(row), i < now.size()) << row;
        if (i < now.size()) EXPECT_EQ(driver.TextOf(row + "/max"), AttriText(now[i])) << row;
    }
    // No price is shown either, as no enhancement is left to pay for.
    EXPECT_TRUE(drive::FindTargets("ArmorEnhanceView/costs/CostItem").empty());
    driver.Tap("ArmorEnhanceView/btnEnhance");
    driver.Advance(1);
    EXPECT_FALSE(driver.Shows("强化成功"));
    // The unchanged item id shows that the tap did not raise the piece, besides the success
    // message staying away.
    EXPECT_EQ(Armour().GetData(top->uniqueid())->itemid(), itemId);
}

// Sets the piece's quality to the maximum but leaves its item at a lower one, so the two disagree.
// The button must go by the piece's own quality: its item row still knows a next step and a price.
TEST_F(EquipmentTest, APieceAtTheHighestQualitySendsNothingEvenWhereItsItemRowIsLower) {
    const md::DefenceData* below = nullptr;
    for (const auto& row : Configs::EquipBaseConfig()) {
        const md::DefenceData* piece = Armour().GetDataBySlot(row.ID);
        if (piece && !LobbyArmorManager::GetStrengthenLevIsMax(piece->itemid())) below = piece;
    }
    ASSERT_NE(below, nullptr);
    md::DefenceData& piece = *MapFind(Armour().data->mutable_defenceitemmap(), below->uniqueid())->mutable_value();
    piece.set_quality(LobbyArmorManager::MaxQuality());
    const int itemId = piece.itemid();
    driver.Open(WindowModel::ArmorEnhanceView, {piece.uniqueid()});
    EXPECT_EQ(driver.TextOf("ArmorEnhanceView/btnEnhance/Text"), "已满级");
    driver.Tap("ArmorEnhanceView/btnEnhance");
    driver.Advance(1);
    EXPECT_FALSE(driver.Shows("强化成功"));
    // This window opens when stones are short, so seeing it would mean that the tap had got as far
    // as pricing an enhancement.
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
    EXPECT_EQ(Armour().GetData(piece.uniqueid())->itemid(), itemId);
}

TEST_F(EquipmentTest, TheEnhanceArrowsShowOnlyWhereThereIsAWornPieceToStepTo) {
    int worn = 0;
    // Each comparison adds 0 or 1, which makes this the number of worn pieces.
    for (const auto& row : Configs::EquipBaseConfig()) worn += Armour().GetDataBySlot(row.ID) != nullptr;
    ASSERT_GE(worn, 2);
    // An empty id belongs to no piece, so the window begins at the first worn one.
    driver.Open(WindowModel::ArmorEnhanceView, {std::string()});
    EXPECT_FALSE(Shows("ArmorEnhanceView/btnLeft")) << "the first worn piece";
    EXPECT_TRUE(Shows("ArmorEnhanceView/btnRight"));
    // With four worn pieces three taps lead from the first to the last. Slots without a piece are
    // stepped over, so the worn pieces are what counts, not the slots.
    for (int step = 1; step < worn; ++step) driver.Tap("ArmorEnhanceView/btnRight");
    EXPECT_TRUE(Shows("ArmorEnhanceView/btnLeft"));
    EXPECT_FALSE(Shows("ArmorEnhanceView/btnRight")) << "the last worn piece";
}

TEST_F(EquipmentTest, AnEnhanceSlotCellHasARedDotExactlyWhileItsPieceCanBeEnhancedNow) {
    int worn = 0;
    int enhanceable = 0;
    for (const auto& row : Configs::EquipBaseConfig()) {
        if (const md::DefenceData* piece = Armour().GetDataBySlot(row.ID)) {
            ++worn;
            enhanceable += LobbyArmorManager::CheckCanStrengthen(piece->itemid());
        }
    }
    ASSERT_GT(enhanceable, 0);
    // At least one worn piece must go without a dot, or a window that marks every cell would pass
    // too.
    ASSERT_LT(enhanceable, worn) << "a piece at the highest quality has no dot";
    driver.Open(WindowModel::ArmorEnhanceView, {std::string()});
    EXPECT_EQ(drive::FindTargets("ArmorEnhanceView/slots/slot/RedDot").size(), static_cast<size_t>(enhanceable));
}

TEST_F(EquipmentTest, ATapBesideAChipCardClosesItAndReachesWhatLiesBeneath) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {EFuncType::Chip});
    driver.WaitFor(PanelModel::ChipPanel);
    // Opened for a chip near the top of the screen, the card leaves the tab bar under its backdrop.
    driver.Open(WindowModel::ChipDetailView, {Vec3{0, 1e5f, 0}, 1, kSpareGlovesChip});
    const Rect battleTab = drive::VisibleArea(*driver.Find("btnLevel"));
    // Aims at the middle of the part of the tab that can be seen: corners (0, 0) and (200, 100)
    // would give (100, 50). This single tap must do both things checked below, so a backdrop that
    // swallowed it would fail the test.
    driver.TapAt((battleTab.min + battleTab.max) / 2.0f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ChipDetailView));
    driver.WaitFor(PanelModel::MainBattlePanel);
}

TEST_F(EquipmentTest, TheChipFilterShowsTheChosenKindsPictureAndItsBackdropChoosesAllChips) {
    const auto shown = [](const char* target) { return !drive::FindTargets(target).empty(); };
    const auto cells = [] { return drive::FindTargets("ChipPanel/grid/ChipPanelItem").size(); };
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {EFuncType::Chip});
    driver.WaitFor(PanelModel::ChipPanel);
    driver.Advance(0.3f);
    // The number of cells with no filter set, against which the filtered page and the page after
    // the backdrop are measured.
    const size_t all = cells();
    driver.Tap("ChipPanel/btnSelect");
    driver.Tap("ChipPanel/typeList/type8");
    EXPECT_TRUE(shown("ChipPanel/btnSelect/slotImg"));
    EXPECT_FALSE(shown("ChipPanel/btnSelect/allImg"));
    EXPECT_LT(cells(), all);

    driver.Tap("ChipPanel/btnSelect");
    EXPECT_TRUE(shown("ChipPanel/btnSelect/allImg")) << "the open list shows all chips on its button";
    EXPECT_LT(cells(), all) << "and keeps the list until a choice";
    // Here btnClose is the backdrop of the open list. Tapping it counts as choosing all chips, so
    // the full number of cells comes back.
    driver.Tap("ChipPanel/btnClose");
    EXPECT_FALSE(shown("ChipPanel/typeList"));
    EXPECT_EQ(cells(), all);
}

TEST_F(EquipmentTest, AChipCellDrawnAgainForAChipWithoutATableRowDropsTheCornerMarkOfTheChipBefore) {
    const auto cornerShown = [] { return !drive::FindTargets("ChipPanel/grid/ChipPanelItem/btn/corner").empty(); };
    // Leaves the client's stash with one chip and fires the event that redraws the page. Called
    // twice, it has the grid draw the second chip where the first one was.
    const auto holdOnly = [](int chipId) {
        auto& map = *Chips().equipData->mutable_stashitemmap();
        map.Clear();
        md::StashItemData& item = *MapEntry(&map, chipId).mutable_value();
        item.set_itemid(chipId);
        item.set_num(1);
        EventDispatcher::Fire(kEquipDataStashRefresh);
    };
    // A changed copy of the chip's row, pointing at the corner mark that is added below. The mark
    // borrows the picture of the chip's type, so that there is one to show.
    Configs::ChipConfigItem marked = Configs::ChipConfig().At(kSpareGlovesChip);
    marked.SubscriptType = 1;
    const std::string icon = Configs::ChipType().At(marked.ChipType).Icon;
    AddRows(Configs::SubscriptType(), {{.TypeID = 1, .Icon = icon}});
    AddRows(Configs::ChipConfig(), {marked});
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {EFuncType::Chip});
    driver.WaitFor(PanelModel::ChipPanel);
    driver.Advance(0.3f);

    holdOnly(kSpareGlovesChip);
    driver.Advance(0.1f);
    ASSERT_TRUE(cornerShown());
    constexpr int kChipWithoutRow = 306'990'001;
    holdOnly(kChipWithoutRow);
    driver.Advance(0.1f);
    // The chip without a row must still get its cell. Otherwise the corner mark would be missing
    // only because there was nothing to draw it on.
    EXPECT_EQ(drive::FindTargets("ChipPanel/grid/ChipPanelItem").size(), 1u);
    EXPECT_FALSE(cornerShown());
}

TEST_F(EquipmentTest, AnEmptyUltimateSlotShowsNoChipAndALockedOneItsCover) {
    const auto shown = [](const std::string& target) { return !drive::FindTargets(target).empty(); };
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {EFuncType::Chip});
    driver.WaitFor(PanelModel::ChipPanel);
    driver.Advance(0.3f);
    // The veteran has passed the fifth level and not the thirtieth: the guard slot is open and empty, the last locked.
    const std::string guard = "ultimates/ultimate2/btn/", efficiency = "ultimates/ultimate3/btn/";
    EXPECT_FALSE(shown(guard + "chip"));
    EXPECT_FALSE(shown(guard + "lock"));
    EXPECT_FALSE(shown(efficiency + "chip"));
    EXPECT_TRUE(shown(efficiency + "lock"));
}

/// The armour page, with two more pieces in the bag: a level-2 piece of the lowest quality and a level-1 piece of a
/// high one, in other slots.
class ArmourPageTest : public EquipmentTest {
protected:
    // The two pieces differ in opposite directions: the one of higher level has the lower quality.
    // Their order therefore shows which of the two counts first.
    static constexpr int kLevel2Quality1 = 51'200'201;
    static constexpr int kLevel1Quality5 = 51'400'105;

    void SetUp() override {
        EquipmentTest::SetUp();
        // The pieces are given on the server, and the client hears of them in its own time. Hence
        // the wait at the end of the set-up, without which a test could read the grid before the
        // new piece is in it.
        Server().EditPlayer([](standin::Player& player) {
            for (const int item : {kLevel2Quality1, kLevel1Quality5}) standin::GrantArmour(player, item);
        });
        ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {EFuncType::Armor});
        driver.WaitFor(PanelModel::ArmorPanel);
        driver.WaitUntil("the new pieces", [] { return Slots().size() > 0 && Has(kLevel1Quality5); });
    }

    // Goes from the open windows to the equipment panel and from there to the armour page; null
    // when no open window has that panel. It is looked up at each call, as a test may leave the
    // page and come back.
    static Ref<ArmorPanel> Page() {
        for (const auto& window : UIManager::OpenWindows()) {
            if (const auto tab = window->GetPanel<MainEquipPanel>(PanelModel::MainEquipPanel)) {
                return tab->GetPanel<ArmorPanel>(PanelModel::ArmorPanel);
            }
        }
        return nullptr;
    }
    /// The slot of each piece in the grid, in its order.
    static std::vector<int> Slots() {
        std::vector<int> slots;
        if (const auto page = Page()) {
            for (const auto* piece : page->DataList()) slots.push_back(LobbyArmorManager::GetSlot(piece->itemid()));
        }
        return slots;
    }
    // The place in the grid, or the length of the list for an item that is not there. The page
    // must be open, as it is used without a check.
    static int Position(int itemId) {
        const auto& list = Page()->DataList();
        return std::ranges::find(list, itemId, &md::DefenceData::itemid) - list.begin();
    }
    // Checks for the page first, so it may be asked while the page is still opening.
    static bool Has(int itemId) { return Page() && Position(itemId) < static_cast<int>(Page()->DataList().size()); }
};

TEST_F(ArmourPageTest, TheGridListsUnwornPiecesByLevelThenQuality) {
    const auto& list = Page()->DataList();
    EXPECT_LT(Position(kLevel2Quality1), Position(kLevel1Quality5)) << "level comes before quality";
    // The keys must run from high to low; equal neighbours are allowed, as two pieces may share
    // level and quality.
    EXPECT_TRUE(
        std::ranges::is_sorted(list, std::greater(), [](const auto* piece) { return ArmorPanel::OrderKey(*piece); }));
    EXPECT_TRUE(std::ranges::none_of(list, [](const auto* piece) { return Armour().IsEquiped(piece->uniqueid()); }));
}

TEST_F(ArmourPageTest, TheSlotFilterHoldsUntilAChoiceIsMadeAndResetsWhenThePageHidesWithTheStripOpen) {
    constexpr int kBoots = 3;
    const auto onlyBoots = [] {
        const auto slots = Slots();
        // all_of is true of an empty list, so a grid that has not been filled yet would pass for
        // one with only boots.
        return !slots.empty() && std::ranges::all_of(slots, [](int slot) { return slot == kBoots; });
    };
    ASSERT_FALSE(onlyBoots());
    driver.Tap("ArmorPanel/btnSelect");
    driver.Tap("ArmorPanel/typeList/type3");
    EXPECT_TRUE(onlyBoots());
    EXPECT_TRUE(driver.Shows(Configs::EquipBaseConfig().Find(kBoots)->NameKey));

    // Opening the strip again shows all slots on the button but keeps the list until a choice.
    driver.Tap("ArmorPanel/btnSelect");
    EXPECT_TRUE(onlyBoots());
    driver.Tap("ArmorPanel/btnClose");
    EXPECT_FALSE(onlyBoots());
    EXPECT_TRUE(Has(kLevel1Quality5));

    // Sets the filter to boots once more, opens the strip again and then leaves by the chip tab
    // without choosing. Hiding the page has to count as a tap on the backdrop, so boots must no
    // longer be the only pieces after the return.
    driver.Tap("ArmorPanel/btnSelect");
    driver.Tap("ArmorPanel/typeList/type3");
    driver.Tap("ArmorPanel/btnSelect");
    driver.Tap("btnChip");
    driver.WaitFor(PanelModel::ChipPanel);
    driver.Tap("btnWear");
    driver.WaitFor(PanelModel::ArmorPanel);
    // The grid may be filled a little after the page is back, and an empty one would also count as
    // not only boots.
    driver.WaitUntil("the list", [] { return !Slots().empty(); });
    EXPECT_FALSE(onlyBoots()) << "hiding the page with the strip open chose all slots";
}

}  // namespace
}  // namespace wk
