/*
 * Checks mercenaries from their sums to their page. Plain tests call static functions, or build a
 * roster from table rows; the fixture's tests open the page for a prepared account, tap through it
 * and compare the client's state with the server's. A line-up is edited on the client first and
 * reaches the server when it is saved, so both sides are read separately. Several tests change the
 * server behind the client's back to get a refusal that the client could not foresee.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/enums/skill_attribute.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/mercenary_star_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "growth/mercenaries/mercenary_panel.h"
#include "growth/mercenaries/mercenary_upgrade_view.h"
#include "proto/map.h"
#include "standin/features/mercenaries.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kRanger = 90500101;
constexpr int kFox = 90500201;
constexpr int kOwl = 90500301;
constexpr int kAnvil = 90500401;
constexpr int kAnvilContract = 10260004;
constexpr int kFoxFragment = 10250002;
constexpr int kCommonFragment = 10250000;
constexpr int kGold = ToInt(EItemType::Coin);
constexpr int kManual = 10201031;

using testing::ElementsAre;

MercenaryManager& Mercenaries() { return MercenaryManager::Instance(); }

// Sets the count outright, where Grant would add to what the account already holds, so the numbers
// in a test are exact.
void SetCount(standin::Player& player, int item, int count) { player.Item(item).set_num(count); }

/// The veteran keeps the ranger (level 12, quality 2), the fox (7, 3) and the owl (3, 3); the first two fight.
class MercenaryTest : public ClientTest {
protected:
    // The edit runs after the hiring, in the same change of the account, so it can override what
    // the hiring set up, and it is in place before the page opens. It may be left out, hence the
    // check before the call.
    void OpenPage(const drive::AccountEdit& edit = {}) {
        EnterLobby([edit](standin::Player& player) {
            drive::HireMercenaries(player);
            if (edit) edit(player);
        });
        ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103005"});
        driver.WaitFor(PanelModel::MercenaryPanel);
        driver.Advance(0.5f);
    }
    // What the server has stored, which differs from GetCurEquipRoleIDList while an edit is
    // unsaved.
    std::vector<int> ServerLineUp() {
        std::vector<int> ids;
        Server().EditPlayer([&ids](standin::Player& player) {
            const auto& list = standin::MercenariesOf(player).equipidlist();
            ids.assign(list.begin(), list.end());
        });
        return ids;
    }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
    /// Takes a mercenary from the player behind the client's back, so that the server refuses what names it.
    void SellOff(int id) {
        Server().EditPlayer([id](standin::Player& player) {
            auto& owned = *standin::MercenariesOf(player).mutable_mercenarydatamap();
            // The owned mercenaries are a list of key and value entries, so the one to delete is
            // found by a loop. The size is read again in each pass, which keeps the index inside
            // the list after the deletion.
            for (int i = 0; i < owned.size(); ++i) {
                if (owned[i].key() == id) owned.DeleteSubrange(i, 1);
            }
        });
    }
    /// Puts the owl in the line-up for the ranger, and sells it off behind the client's back, so that the server
    /// refuses the line-up.
    void EditALineUpTheServerRefuses() {
        OpenPage();
        driver.Tap("调整阵容");
        // Taps the ranger out of the line-up by its level text. Two may fight, so a place must be
        // free before the owl can be added.
        driver.Tap("LV.12");
        driver.Tap(std::to_string(kOwl));
        // Comes after the owl was tapped: the client must still believe it is owned. The refusal
        // itself comes when the caller taps save, and its error is announced before that.
        SellOff(kOwl);
        driver.ExpectError("尚未拥有该佣兵");
    }
    void ExpectToggleRefused(int own, int common, const char* message) {
        OpenPage([own, common](standin::Player& player) {
            SetCount(player, kFoxFragment, own);
            SetCount(player, kCommonFragment, common);
        });
        driver.Tap(std::to_string(kFox));
        driver.WaitFor(WindowModel::MercenaryUpgradeView);
        driver.Tap("使用万能碎片");
        EXPECT_TRUE(driver.Shows(message));
        // The message alone would not prove that the toggle stayed off, so the panel's own flag is
        // read as well.
        const auto view = UIManager::GetWindow<MercenaryUpgradeView>(WindowModel::MercenaryUpgradeView);
        EXPECT_FALSE(
            view->GetWidget<MercenaryUpgradeQualityPanel>("Win/mercenaryUpgradeQualityPanel")->isToggleAutoUseCost);
    }
};

TEST(MercenarySums, AttackAndAttributeRowsComeFromTheLevelAndQualityRows) {
    // A copy of the fox's row under an unused id, so that the attribute rows can be chosen here
    // and the fox itself stays as it is.
    Configs::MercenaryConfigItem row = Configs::MercenaryConfig().At(kFox);
    row.ID = 90509901;
    row.AddAttrID = {{1, ToInt(ESkillAttribute::RoleCrit), 0}, {5, 0.3f}, {}};
    AddRows(Configs::MercenaryConfig(), {row});
    const auto& star = Configs::MercenaryStarConfig().At(3);
    // Level 7 gives 7 * 7 * 3 + 7 * 20 = 147 + 140 = 287, and the quality row adds its value on
    // top. A level or quality without a row makes the whole sum 0, not just its own part.
    EXPECT_EQ(MercenaryManager::GetAddAttackValSingle(7, 3), 7 * 7 * 3 + 7 * 20 + star.AddValue);
    EXPECT_EQ(MercenaryManager::GetAddAttackValSingle(99, 3), 0);
    EXPECT_EQ(MercenaryManager::GetAddAttackValSingle(7, 99), 0);
    const auto rows = MercenaryManager::GetQualityAddAttrParamSingle(row.ID, 3);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    // Each row takes the star value of its own position. The row that starts with 1 gets it in
    // third place, the one that starts with 5 in second, where it replaces the 0.3, and the empty
    // row becomes three zeros, so positions still match.
    EXPECT_THAT((*rows)[0], ElementsAre(1, ToInt(ESkillAttribute::RoleCrit), star.AddAttrValue[0]));
    EXPECT_THAT((*rows)[1], ElementsAre(5, star.AddAttrValue[1], 0));
    EXPECT_THAT((*rows)[2], ElementsAre(0, 0, 0));
    EXPECT_FALSE(MercenaryManager::GetQualityAddAttrParamSingle(row.ID, 99));

    md::UserMercenaryData record;
    md::MercenaryData owned;
    owned.set_level(7);
    owned.set_quality(3);
    MapPut(record.mutable_mercenarydatamap(), kFox, owned);
    // The same object is used again and keeps quality 3, so the owl goes in at level 1 and quality
    // 3.
    owned.set_level(1);
    MapPut(record.mutable_mercenarydatamap(), kOwl, owned);
    // Owned mercenaries add their attack whether or not they fight.
    EXPECT_EQ(MercenaryManager::GetAddAttackVal(&record),
              MercenaryManager::GetAddAttackValSingle(7, 3) + MercenaryManager::GetAddAttackValSingle(1, 3));
    EXPECT_EQ(MercenaryManager::GetAddAttackVal(nullptr), 0);
}

TEST(MercenaryRoster, ARowWithoutAnUnlockCostStillBuildsTheRosterAndNeverShowsAnUnlockDot) {
    Configs::MercenaryConfigItem row = Configs::MercenaryConfig().At(kFox);
    row.ID = 90509801;
    row.ObtainType = {};
    AddRows(Configs::MercenaryConfig(), {row});
    // The roster is built from the table here, so the row has to be added before this line.
    const MercenaryData roster;
    const MercenaryRoleData* built = roster.GetRoleData(row.ID);
    ASSERT_NE(built, nullptr);
    // The id 0 means that there is no unlock item. Needing nothing must not be read as having
    // enough, or the dot would stay lit with nothing to pay.
    EXPECT_EQ(built->GetUnLockPropData().GetUnlockPropID(), 0);
    EXPECT_FALSE(built->GetUnLockPanelData().HasRedDot());
}

TEST(MercenaryBars, AProgressBarIsFullOnceTheNeedIsMetAndForANeedOfNothing) {
    const struct {
        int held, needed;
        float fill;
    } cases[] = {{0, 4, 0}, {2, 4, 0.5f}, {4, 4, 1}, {9, 4, 1}, {0, 0, 1}, {3, -1, 1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MercenaryUnlockPropItem::ProgressOf(c.held, c.needed), c.fill) << c.held << "/" << c.needed;
    }
}

TEST(MercenaryCosts, TheCommonFragmentCellShowsWhatIsUsedAndWhetherItSuffices) {
    EXPECT_EQ(MercenaryUpgradePropItem::CountText(3, 10), "<color=red>3</color>/10");
    EXPECT_EQ(MercenaryUpgradePropItem::CountText(12, 10), "12/10");
    // The arguments are own, common and needed. 3 + 5 = 8 is short of 10 and shown in red, with
    // the 5 common ones in brackets. With 8 common ones the total is capped at 10, and just the 7
    // that are used are shown.
    EXPECT_EQ(MercenaryUpgradePropItem::CommonCountText(3, 5, 10), "<color=red>8</color><color=orange>(5)</color>/10");
    EXPECT_EQ(MercenaryUpgradePropItem::CommonCountText(3, 8, 10),
              "<color=green>10</color><color=orange>(7)</color>/10");
}

TEST_F(MercenaryTest, TheLineUpIsEditedLocallyCappedAtTwoAndSavedOnlyWhenTheServerTakesIt) {
    OpenPage();
    EXPECT_THAT(Mercenaries().GetData().GetCurEquipRoleIDList(), ElementsAre(kRanger, kFox));
    driver.Tap("调整阵容");
    // A third one is refused, and both places stay.
    driver.Tap(std::to_string(kOwl));
    EXPECT_TRUE(driver.Shows("最多只能上阵两名佣兵"));
    EXPECT_THAT(Mercenaries().GetData().GetCurEquipRoleIDList(), ElementsAre(kRanger, kFox));
    // Taking out the ranger moves the fox to the first place, and the owl is added behind it, so
    // the order checked next is fox, owl.
    driver.Tap("LV.12");
    driver.Tap(std::to_string(kOwl));
    EXPECT_THAT(Mercenaries().GetData().GetCurEquipRoleIDList(), ElementsAre(kFox, kOwl));
    // The server still holds the old pair here, which shows that the taps alone send nothing.
    EXPECT_THAT(ServerLineUp(), ElementsAre(kRanger, kFox));
    driver.Tap("保存阵容");
    driver.WaitForText("保存成功！");
    EXPECT_THAT(ServerLineUp(), ElementsAre(kFox, kOwl));
}

TEST_F(MercenaryTest, ARefusedLineUpSaysNothingOfSavingAndBringsBackTheServersOwn) {
    EditALineUpTheServerRefuses();
    driver.Tap("保存阵容");
    // Leaves time for the refusal and for the read after it, which brings back the ranger and the
    // fox.
    driver.Advance(1);
    EXPECT_FALSE(driver.Shows("保存成功！"));
    EXPECT_THAT(Mercenaries().GetData().GetCurEquipRoleIDList(), ElementsAre(kRanger, kFox));
}

// The read after the refused line-up is refused as well: it is read again after a wait, which brings back the
// server's, and no line-up is saved meanwhile.
TEST_F(MercenaryTest, ARefusedLineUpWhoseReadFailsTooIsReadAgainAfterAWait) {
    EditALineUpTheServerRefuses();
    driver.ExpectError("GetUserMercenaryData refused with 600");
    // Refuses one read. The next one gets through, which is how the server's line-up comes back at
    // the end.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_USER_MERCENARY_DATA});
    driver.Tap("保存阵容");
    driver.Advance(1);
    // With the read refused, the client still shows the edit that the server did not take.
    EXPECT_THAT(Mercenaries().GetData().GetCurEquipRoleIDList(), ElementsAre(kFox, kOwl));
    const int saves = Server().TimesHandled(md::CMD_EQUIP_MERCENARY);
    // A save made while the client waits to read again must not go out, so the server's count of
    // handled saves stays the same.
    Mercenaries().EquipMercenary({kFox});
    driver.Advance(2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_EQUIP_MERCENARY), saves);
    EXPECT_THAT(Mercenaries().GetData().GetCurEquipRoleIDList(), ElementsAre(kRanger, kFox));
}

TEST_F(MercenaryTest, ALockedMercenaryIsUnlockedWithItsContractAndTheWindowCloses) {
    OpenPage([](standin::Player& player) { SetCount(player, kAnvilContract, 1); });
    EXPECT_TRUE(Mercenaries().GetData().GetIsCanUnlock());
    driver.Tap(std::to_string(kAnvil));
    driver.WaitFor(WindowModel::MercenaryLockView);
    EXPECT_EQ(driver.TextOf("MercenaryLockView/progressText"), "1/1");
    driver.Tap("解锁");
    driver.WaitForClosed(WindowModel::MercenaryLockView);
    driver.Advance(0.5f);
    ASSERT_TRUE(Mercenaries().GetRoleData(kAnvil)->getIsUnlock());
    // The one contract has been spent, and with it goes the hint that someone can be unlocked.
    EXPECT_FALSE(Mercenaries().GetData().GetIsCanUnlock());
    EXPECT_EQ(Mercenaries().GetRoleData(kAnvil)->GetCurLevel(), 1);
}

TEST_F(MercenaryTest, AContractThatArrivesWhileThePageIsOpenLightsItsCellOnce) {
    OpenPage();
    int changes = 0;
    EventDispatcher::Add(kMercenaryRelatePropChange, [&changes] { ++changes; });
    // Each mercenary has a dot of its own, named by the shared prefix and its id.
    const std::string dot = RedDotID::equipView_mercenary_role + std::to_string(kAnvil);
    EXPECT_EQ(RedDotManager::getRedDotCount(dot), 0);
    Server().EditPlayer([](standin::Player& player) { player.Grant(kAnvilContract, 1); });
    driver.WaitUntil("the anvil's dot", [&dot] { return RedDotManager::getRedDotCount(dot) == 1; });
    EXPECT_EQ(changes, 1);
    // An item that is nobody's cost changes nothing.
    Server().EditPlayer([](standin::Player& player) { player.Grant(ToInt(EItemType::PlayerExp), 5); });
    // That nothing happens cannot be waited for, so a fixed time passes before the count is
    // checked again.
    driver.Advance(0.5f);
    EXPECT_EQ(changes, 1);
}

TEST_F(MercenaryTest, UnlockingWithoutTheContractShowsWhereToGetItAndSendsNothing) {
    OpenPage();
    driver.Tap(std::to_string(kAnvil));
    driver.WaitFor(WindowModel::MercenaryLockView);
    EXPECT_EQ(driver.TextOf("MercenaryLockView/progressText"), "0/1");
    driver.Tap("解锁");
    // The tap leads to the window with the sources, and the anvil stays locked.
    driver.WaitFor(WindowModel::CommonSourceView);
    EXPECT_FALSE(Mercenaries().GetRoleData(kAnvil)->getIsUnlock());
}

TEST_F(MercenaryTest, TheQualityStepMakesUpMissingFragmentsOnlyWhenTheToggleAllowsIt) {
    // The fox needs 30 fragments at quality 3: 12 own and 20 common cover it only together.
    OpenPage([](standin::Player& player) {
        SetCount(player, kFoxFragment, 12);
        SetCount(player, kCommonFragment, 20);
    });
    driver.Tap(std::to_string(kFox));
    driver.WaitFor(WindowModel::MercenaryUpgradeView);
    EXPECT_EQ(driver.TextOf("mercenaryUpgradeQualityPanel/countText"), "12/30");
    // The toggle is still off, so the 12 own fragments stand alone against 30 and the step is
    // stopped, although the common ones would cover the rest.
    driver.Tap("mercenaryUpgradeQualityPanel/upgradeBtn");
    driver.WaitFor(WindowModel::CommonSourceView);
    EXPECT_EQ(Mercenaries().GetRoleData(kFox)->GetCurQuality(), 3);
    UIManager::CloseWindow(WindowModel::CommonSourceView);

    driver.Tap("使用万能碎片");
    // The 12 own fragments are used first and 18 common ones make up the 30. After the step this
    // leaves 0 of the fox's and 20 - 18 = 2 common ones.
    EXPECT_EQ(driver.TextOf("mercenaryUpgradeQualityPanel/countText"), "30(18)/30");
    driver.Tap("mercenaryUpgradeQualityPanel/upgradeBtn");
    driver.WaitUntil("the next quality", [] { return Mercenaries().GetRoleData(kFox)->GetCurQuality() == 4; });
    Server().EditPlayer([](standin::Player& player) {
        EXPECT_EQ(player.Count(kFoxFragment), 0);
        EXPECT_EQ(player.Count(kCommonFragment), 2);
    });
}

TEST_F(MercenaryTest, TheToggleStaysOffWhileOwnFragmentsSuffice) {
    // 35 own fragments cover the 30 needed at quality 3, so the toggle is refused although there
    // are 9 common ones to use.
    ExpectToggleRefused(35, 9, "已拥有足够碎片，无需使用万能碎片");
}

// The other reason for a refusal: 3 own fragments are too few, but there is no common one to add.
TEST_F(MercenaryTest, TheToggleStaysOffWithoutCommonFragments) { ExpectToggleRefused(3, 0, "万能佣兵碎片不足"); }

TEST_F(MercenaryTest, ALevelStepTheItemsCannotPayIsSentAndAnsweredWithItemsShort) {
    OpenPage([](standin::Player& player) {
        SetCount(player, kGold, 0);
        SetCount(player, kManual, 0);
    });
    driver.Tap(std::to_string(kRanger));
    driver.WaitFor(WindowModel::MercenaryUpgradeView);
    // The window opens on the quality step, so the level tab is tapped before the button of its
    // panel can be used.
    driver.Tap("升级");
    driver.Tap("mercenaryUpgradeLevelPanel/upgradeBtn");
    driver.WaitForText("物品不足");
    EXPECT_EQ(Mercenaries().GetRoleData(kRanger)->GetCurLevel(), 12);
}

TEST_F(MercenaryTest, ALevelStepTheServerRefusesShowsItsErrorAndNotItemsShort) {
    OpenPage();
    driver.Tap(std::to_string(kRanger));
    driver.WaitFor(WindowModel::MercenaryUpgradeView);
    driver.Tap("升级");
    // Done once the window is open, so the client still shows the ranger as owned and sends the
    // step. The items suffice, which leaves the missing ranger as the reason for the refusal.
    SellOff(kRanger);
    driver.ExpectError("尚未拥有该佣兵");
    driver.Tap("mercenaryUpgradeLevelPanel/upgradeBtn");
    driver.WaitForText("尚未拥有该佣兵");
    // A wrong tip would come with the same reply; the tips last a second.
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.Shows("物品不足"));
}

TEST_F(MercenaryTest, TheLevelRowsWriteEachNameRightBeforeItsValue) {
    OpenPage();
    driver.Tap(std::to_string(kRanger));
    driver.WaitFor(WindowModel::MercenaryUpgradeView);
    driver.Tap("升级");
    // The ranger goes from level 12 to 13: 12 * 12 * 3 + 12 * 20 = 672 and 13 * 13 * 3 + 13 * 20 =
    // 767. The text has the name and the value in one piece, so a wrong order of the two would
    // show here.
    EXPECT_THAT(driver.TextsIn("mercenaryUpgradeLevelPanel/scrollView1"), ElementsAre("攻击+672", "攻击+767"));
}

TEST_F(MercenaryTest, AllLevelsAreTakenAsFarAsTheItemsGoAndTheMaximumHidesTheStep) {
    OpenPage([](standin::Player& player) {
        // Enough gold and manuals for all steps from 12 to the top level of 40, so that the
        // maximum ends the climb and not the items.
        SetCount(player, kGold, 10000000);
        SetCount(player, kManual, 1000);
    });
    driver.Tap(std::to_string(kRanger));
    driver.WaitFor(WindowModel::MercenaryUpgradeView);
    driver.Tap("升级");
    driver.Tap("一键升到最高");
    driver.Tap("mercenaryUpgradeLevelPanel/upgradeBtn");
    driver.WaitUntil("the top level", [] { return Mercenaries().GetRoleData(kRanger)->GetCurLevel() == 40; });
    driver.Advance(0.5f);
    // At the top another button takes the place of the upgrade button, and the text for the next
    // level is gone.
    EXPECT_TRUE(Shown("mercenaryUpgradeLevelPanel/topBtn"));
    EXPECT_FALSE(Shown("mercenaryUpgradeLevelPanel/upgradeBtn"));
    EXPECT_FALSE(Shown("mercenaryUpgradeLevelPanel/nextStr"));
    EXPECT_EQ(driver.TextOf("mercenaryUpgradeLevelPanel/curStr"), "40级");
}

TEST_F(MercenaryTest, ANewAccountForgetsTheLastOnesMercenaries) {
    OpenPage();
    ASSERT_TRUE(Mercenaries().GetRoleData(kRanger)->getIsUnlock());
    EventDispatcher::Fire(kOnBackToLogIn);
    // The roster is built from the table and outlives the account, so the ranger can still be
    // looked up and is just locked again. The server's record and the line-up are gone.
    EXPECT_FALSE(Mercenaries().GetRoleData(kRanger)->getIsUnlock());
    EXPECT_EQ(Mercenaries().GetSeverUserMercenaryData(), nullptr);
    EXPECT_TRUE(Mercenaries().GetData().GetCurEquipRoleIDList().empty());
}

}  // namespace
}  // namespace wk
