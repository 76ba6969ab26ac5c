/*
 * Drives the gun page and the windows around it: details, weaponry level-up, collection, catalogue
 * and the earlier quality windows. The tests run on the lobby fixture's veteran account, so the
 * expected texts, scores and levels are those of its guns and must change along with it. Items are
 * changed on the server and given time to arrive before a window relies on them. Lobby, page and
 * windows share some button names, so many targets start with the window they belong to.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "engine/template/template.h"
#include "growth/guns/gun_base_item.h"
#include "growth/guns/lobby_gun_manager.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/controls/text_link_helper.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

class GunPageTest : public LobbyTest {
protected:
    void OpenGunPage() {
        ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103002"});
        driver.WaitFor(PanelModel::GunPanel);
        driver.Advance(0.5f);
    }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
    // Returns the first copy of the weapon whatever its quality, or null if the account has none.
    static GunItemPtr Copy(int weaponId) {
        for (const GunItemPtr& gun :
             LobbyGunManager::Instance().GunData().GetAllHadGunList(LobbyGunEnum::GunRankType::None)) {
            if (gun->GunId() == weaponId) return gun;
        }
        return nullptr;
    }
};

/// What the weaponry levels up with.
constexpr int kGears = 10201008;

// The cell of the earlier gun list, with every part that it binds.
constexpr char kEarlierGunCell[] = R"(<Box with="Button">
  <Include src="UI/Prefab/Gun/GunBaseItem" name="GunBaseItem"/>
  <Text name="rectLv/textLv"/><Text name="rectAct/textAct"/><Text name="rectClip/textClip"/>
  <Box name="imgEquiped"/>
  <Column name="rectOwn">
    <Button name="btnLvUp"><CostItem name="btnLvUpCostItem"/></Button>
    <Button name="btnLvUpQuality"/>
    <Box name="rectMaxLv"/>
  </Column>
  <Column name="rectNotOwn">
    <Text name="rectUnlockTip/textUnlockTip"/>
    <Button name="btnCostItemBuy"><CostItem name="buyCostItem"/></Button>
    <Button name="btnPurchaseBuy"><Text name="textPurchaseBuy"/></Button>
    <Button name="btnSynthesis"/>
    <Button name="btnSynthesisGray"/>
    <Box name="synthesisProgressCostItem"><ProgressCostItem/><Button name="btnJumpBuy"/></Box>
  </Column>
</Box>)";

TEST_F(GunPageTest, AHeldLevelUpShortOfCoinsOffersTheQuickBuyOnceAndLetsGo) {
    // Takes exactly as many coins as the player has, so that no level-up can be paid.
    Server().EditPlayer(
        [](standin::Player& player) { player.Take(ToInt(EItemType::Coin), player.Count(ToInt(EItemType::Coin))); });
    driver.Advance(0.2f);
    // The cell is built straight from the markup above, without a page around it. Init comes
    // before the weapon is set, so that there is a node to show it in.
    const auto cell = std::make_shared<GunPanelItem>();
    cell->Init(Template::Parse(kEarlierGunCell, "EarlierGunCell")->Instantiate(UIManager::UIRootCanvasTrans()));
    cell->SetWeaponId(404001, {});
    // The cell keeps its owned group hidden; shown here, its level-up button may be held.
    cell->GetNode()->Get("rectOwn")->SetActive(true);
    const Ref<UIEventListener> hold = UIEventListener::Get(cell->GetNode()->Get("rectOwn/btnLvUp"));
    // The press goes straight to the listener and no release follows, so only the cell itself can
    // end the hold.
    hold->OnPointerDown({});
    driver.WaitFor(WindowModel::ShopQuickBuyPopView);
    UIManager::CloseWindow(WindowModel::ShopQuickBuyPopView);
    // Long enough for a hold still running to try again and bring the window back.
    driver.Advance(2);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ShopQuickBuyPopView)) << "the shortage ended the hold";
}

TEST_F(GunPageTest, ATappedGunIsSeenAndAnotherIsEquippedFromItsDetails) {
    OpenGunPage();
    // The veteran holds the sniper, equipped, and a few guns that are new.
    ASSERT_TRUE(driver.Shows("长弓狙击枪"));
    // Counts afresh on each call, so the numbers before and after a step can be compared.
    const auto unseen = [] {
        int count = 0;
        for (const GunItemPtr& gun : LobbyGunManager::Instance().GunData().GetAllHadGunList({}))
            count += !gun->IsPreviewFlag();
        return count;
    };
    const int before = unseen();
    // Taps the mark of a new gun, whichever gun carries it.
    driver.Tap("新");
    driver.WaitFor(WindowModel::NewGunDetailView);
    driver.Advance(0.5f);
    // Looking at one gun's details marks that gun alone as seen.
    EXPECT_EQ(unseen(), before - 1);
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::NewGunDetailView);

    const GunItemPtr railgun = Copy(404101);
    // Opens the details for a given copy directly, so the test does not depend on where the gun
    // stands in the list.
    driver.Open(WindowModel::NewGunDetailView, {NewGunDetailShowInfoParam{.gunItemData = railgun}});
    ASSERT_TRUE(driver.Shows("星陨电磁炮"));
    driver.Tap("NewGunDetailView/btnEquip");
    driver.WaitForClosed(WindowModel::NewGunDetailView);
    EXPECT_EQ(LobbyGunManager::Instance().GetCurUseWeaponId(), 404101);
    driver.WaitForText("星陨电磁炮");

    // Leaving the page reports every gun still unseen.
    driver.Tap("btnChip");
    driver.Advance(0.5f);
    // The guns are read again from the server, so the count shows that the report arrived there
    // and was not merely noted in the client.
    ASSERT_TRUE(driver.Await(LobbyGunManager::Instance().ReqGetUserNewWeaponData()));
    EXPECT_EQ(unseen(), 0);
}

TEST_F(GunPageTest, AGunsItemIdOpensItsDetailAndAnItemOfAnotherKindOpensNone) {
    // The item id is weapon 404101 at quality 4; the last two digits are the quality.
    ViewHelper::ShowGunDetailView(40410104);
    driver.WaitFor(WindowModel::NewGunDetailView);
    EXPECT_TRUE(driver.Shows("星陨电磁炮"));
    UIManager::CloseWindow(WindowModel::NewGunDetailView);
    driver.WaitForClosed(WindowModel::NewGunDetailView);

    // A material whose id over 100 is a weapon's would otherwise show as a gun without a name.
    driver.ExpectError("枪械详情: 10201014 不是枪械道具");
    ViewHelper::ShowGunDetailView(10201014);
    // Gives a window time to appear, without which its absence would prove little.
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::NewGunDetailView));
}

TEST_F(GunPageTest, TheSortDropDownRelabelsItselfAndCloses) {
    OpenGunPage();
    EXPECT_EQ(driver.TextOf("NewGunPanel/textSelectType"), "按品质排序");
    driver.Tap("NewGunPanel/btnSelectType");
    ASSERT_TRUE(Shown("NewGunPanel/rectTypeBtns"));
    // One choice has to do three things: close the list, keep the new order and show its name on
    // the button.
    driver.Tap("按类型排序");
    EXPECT_FALSE(Shown("NewGunPanel/rectTypeBtns"));
    EXPECT_EQ(driver.TextOf("NewGunPanel/textSelectType"), "按类型排序");
}

TEST_F(GunPageTest, TheDetailsOfTheEquippedGunOfferOnlyWhatAppliesToIt) {
    OpenGunPage();
    driver.Open(WindowModel::NewGunDetailView, {NewGunDetailShowInfoParam{.gunItemData = Copy(404004)}});
    // The lobby's tab bar has a button of that name too.
    EXPECT_FALSE(Shown("NewGunDetailView/btnEquip"));
    EXPECT_TRUE(Shown("NewGunDetailView/btnHadEquiped"));
    EXPECT_FALSE(Shown("NewGunDetailView/btnReset")) << "quality 7 is the lowest of its type";
    EXPECT_TRUE(driver.Shows("对精英伤害+35%"));
    EXPECT_FALSE(Shown("afterValText")) << "the details show current values only";

    // Opens with another gun while the last details are still up, so the window has to replace
    // what it showed.
    driver.Open(WindowModel::NewGunDetailView, {NewGunDetailShowInfoParam{.gunItemData = Copy(404002)}});
    EXPECT_TRUE(Shown("NewGunDetailView/btnReset")) << "quality 3 is a step above the lowest of its type";
    // The same gun that just offered a reset now offers no button, so the flag alone must hide
    // them.
    driver.Open(WindowModel::NewGunDetailView,
                {NewGunDetailShowInfoParam{.IsShowEquipInfo = false, .gunItemData = Copy(404002)}});
    for (const char* button : {"btnEquip", "btnHadEquiped", "btnReset", "btnSend"}) {
        EXPECT_FALSE(Shown("NewGunDetailView/" + std::string(button))) << button;
    }
}

TEST_F(GunPageTest, TheWeaponryLevelRisesToTheCapThatTheBestQualityAllows) {
    constexpr int kShortOfLevel38 = 40;
    // Too few for the next level, which gives the greyed button and not the one that levels up.
    Server().EditPlayer([](standin::Player& player) { player.Item(kGears).set_num(kShortOfLevel38); });
    driver.Advance(0.2f);
    driver.Open(WindowModel::GunLevelUpView);
    ASSERT_TRUE(Shown("GunLvUpView/btnCantLvUp"));
    EXPECT_FALSE(Shown("GunLvUpView/btnLvUp"));
    // The greyed button still answers a tap, with a message that closes by itself.
    driver.Tap("GunLvUpView/btnCantLvUp");
    driver.WaitFor(WindowModel::CommonMsgView);
    driver.WaitForClosed(WindowModel::CommonMsgView);

    // Added to the 40 already there, this is enough to reach the cap, so it is the cap and not a
    // shortage that stops the rise.
    Server().EditPlayer([](standin::Player& player) { player.Grant(kGears, 1000); });
    driver.Advance(0.5f);
    driver.Open(WindowModel::GunLevelUpView);
    driver.Tap("GunLvUpView/btnLvUpAll");
    driver.WaitFor(WindowModel::CommonUpgradeTipView);
    EXPECT_EQ(LobbyGunManager::Instance().GunData().WeaponryLevel(), 40) << "the cap of quality 7";
    EXPECT_TRUE(Shown("GunLvUpView/textTipNeedLvQuality"));
    EXPECT_FALSE(Shown("GunLvUpView/btnLvUp"));
    // At the cap even the greyed button is gone; it stands for a shortage, and more gears would
    // not help here.
    EXPECT_FALSE(Shown("GunLvUpView/btnCantLvUp"));
}

// Tapped again before its answer, the level-up would be judged by the costs and level shown before the first.
TEST_F(GunPageTest, AWeaponryLevelUpTappedAgainBeforeItsAnswerIsNotSent) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kGears, 1000); });
    driver.Advance(0.5f);
    // The server's count may already include earlier requests, so the check is on the difference.
    const int handled = Server().TimesHandled(md::CMD_UPGRADE_NEW_WEAPON_LEVEL);
    driver.Open(WindowModel::GunLevelUpView);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UPGRADE_NEW_WEAPON_LEVEL, .seconds = 2});
    // Two different buttons send the same command, so a request begun by one has to block the
    // other as well.
    driver.Tap("GunLvUpView/btnLvUpAll");
    driver.Tap("GunLvUpView/btnLvUp");
    driver.WaitFor(WindowModel::CommonUpgradeTipView);
    // Outlasts the delay, so that a second request would have been handled and counted by now.
    driver.Advance(3);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_NEW_WEAPON_LEVEL), handled + 1);
}

// Raised to its cap by a level-up whose reply did not decode, the weaponry is read again and no level-up is offered.
TEST_F(GunPageTest, AWeaponryLevelUpWhoseReplyDidNotDecodeShowsTheLevelReadAgain) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kGears, 1000); });
    driver.Advance(0.5f);
    driver.Open(WindowModel::GunLevelUpView);
    driver.ExpectError("UpgradeNewWeaponLevel response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_UPGRADE_NEW_WEAPON_LEVEL});
    // The server raises the level all the same; only its reply is unreadable.
    driver.Tap("GunLvUpView/btnLvUpAll");
    // Waits for the manager's level, since an undecoded reply cannot be relied on to bring up the
    // success window that the tests above wait for.
    driver.WaitUntil("the level read again",
                     [] { return LobbyGunManager::Instance().GunData().WeaponryLevel() == 40; });
    // The manager knows the level first; the window gets a moment to redraw from it.
    driver.Advance(0.1f);
    EXPECT_TRUE(Shown("GunLvUpView/textTipNeedLvQuality"));
    EXPECT_FALSE(Shown("GunLvUpView/btnLvUp"));
    EXPECT_FALSE(Shown("GunLvUpView/btnLvUpAll"));
}

TEST_F(GunPageTest, TheCollectionOpensFromThePageAndTheCatalogueDimsWhatWasNeverOwned) {
    OpenGunPage();
    driver.Tap("btnGunIllustration");
    driver.WaitFor(PanelModel::GunCollectionPanel);
    EXPECT_TRUE(Shown("btnCollection/selectBg"));
    // The veteran's best qualities score 26: two levels of the shot are unlocked.
    EXPECT_EQ(driver.TextOf("textCollect"), "26");
    // A mask lies over an entry that is still locked, so six of them remain.
    EXPECT_EQ(drive::FindTargets("GunCollectionSkillDescItem/imgMask").size(), 6u);

    driver.Tap("btnIllustration");
    driver.WaitFor(PanelModel::GunIllustrationPanel);
    // The mark on the first tab has to go when the other tab is chosen.
    EXPECT_FALSE(Shown("btnCollection/selectBg"));
    driver.Tap("龙息加特林");
    driver.WaitFor(WindowModel::NewGunDetailView);
    EXPECT_FALSE(Shown("NewGunDetailView/btnEquip")) << "a catalogue entry is not a copy to equip";
}

TEST_F(GunPageTest, TheWeaponaryClosesOnItsBackgroundAsOnItsReturnButton) {
    for (const char* button : {"btnMask", "Bot/btnReturn"}) {
        // Opened without an argument, the window starts on the catalogue. It is opened anew for
        // each button, since each one closes it.
        driver.Open(WindowModel::GunWeaponaryView);
        driver.WaitFor(PanelModel::GunIllustrationPanel);
        driver.Tap(button);
        driver.WaitForClosed(WindowModel::GunWeaponaryView);
    }
}

TEST_F(GunPageTest, ASkillLinkInTheCollectionOpensItsPreview) {
    // The argument chooses the first panel in place of the catalogue.
    driver.Open(WindowModel::GunWeaponaryView, {PanelModel::GunCollectionPanel});
    driver.WaitFor(PanelModel::GunCollectionPanel);
    // The test calls the link's handler itself with a kind and a value, which spares it from
    // hitting the linked words in the text.
    const auto link = drive::FindTargets("GunCollectionSkillDescItem/textDesc").at(0)->Get<TextLinkHelper>();
    // A link of another kind must be ignored even though its value is a valid skill number.
    link->callback({"Other", "10004"});
    EXPECT_FALSE(Shown("rectSkillPreview/btnClosePreview"));
    link->callback({"BattleSkillID", "10004"});
    EXPECT_TRUE(Shown("rectSkillPreview/btnClosePreview"));
    EXPECT_TRUE(driver.Shows("分裂弹"));
    driver.ExpectError("技能链接的编号不是数字");
    // A value that is not a number must end in a reported error and not in an exception.
    link->callback({"BattleSkillID", "x"});
}

// The hunter's SMG, which the veteran's catalogue holds at quality level 3.
constexpr int kSmg = 404002;

TEST_F(GunPageTest, TheEarlierQualityStepShowsTheGunBeforeAndAfterAndOffersNoStepItCannotTake) {
    // The number after the name is one less than the quality level: level 3 shows as +2, and the
    // level 4 that the step leads to as +3.
    driver.Open(WindowModel::GunQualityLvUpView, {kSmg});
    EXPECT_TRUE(driver.Shows("猎鹰冲锋枪 +2"));
    EXPECT_TRUE(driver.Shows("猎鹰冲锋枪 +3"));
    EXPECT_EQ(driver.TextOf("Rows/Lv/textLvA"), "20");
    EXPECT_EQ(driver.TextOf("Rows/Lv/textLvB"), "25");
    EXPECT_EQ(driver.TextOf("Rows/Clip/textClipB"), "40");
    // Only checks that the step changes the attack, so the test does not depend on its exact
    // values.
    EXPECT_NE(driver.TextOf("Rows/Act/textActA"), driver.TextOf("Rows/Act/textActB"));
    // The step names no cost: nothing to get, and the step shows greyed.
    EXPECT_TRUE(Shown("Buttons/btnCantLvUp"));
    EXPECT_FALSE(Shown("Buttons/btnLvUp"));
    EXPECT_FALSE(Shown("Buttons/btnJumpBuy"));

    // The success window looks back at the step just taken: from level 2, shown as +1, to level 3.
    // Its value after the step, 20, is therefore the value before the step in the window above.
    driver.Open(WindowModel::GunQualityLvUpSuccessView, {kSmg});
    EXPECT_TRUE(driver.Shows("猎鹰冲锋枪 +1"));
    EXPECT_EQ(driver.TextOf("GunQualityLvUpSuccessView/Win/Rows/Lv/textLvB"), "20");
}

TEST_F(GunPageTest, TheEarlierQualityWindowsRefuseAGunTheyCannotShow) {
    constexpr int kUnknown = 404999;
    // The rifle is at its first quality level, so no step brought it there.
    const std::tuple<WindowModel, int, const char*> cases[] = {
        {WindowModel::GunQualityLvUpView, kUnknown, "传入了未配置的武器ID:404999"},
        {WindowModel::GunQualityLvUpSuccessView, kUnknown, "传入了未配置的武器ID:404999"},
        {WindowModel::GunQualityLvUpSuccessView, 404001, "武器404001尚未提升过品质"},
    };
    // The expected error is announced before the window is opened, because the refusal comes
    // during the opening.
    for (const auto& [window, weapon, error] : cases) {
        driver.ExpectError(error);
        // Opened without waiting for the window, as it is not meant to appear; the half second
        // after it would let a wrongly accepted one show.
        UIManager::OpenWindow(window, {weapon});
        driver.Advance(0.5f);
        EXPECT_FALSE(driver.IsOpen(window)) << error;
    }
}

}  // namespace
}  // namespace wk
