#include <gmock/gmock.h>

#include "battle/data/battle_character_data.h"
#include "battle/skills/skill_id.h"
#include "growth/guns/lobby_gun_manager.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/guns.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"
#include "tests/support/gun_accounts.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kRailgunAtFour = 40410104;
constexpr int kRailgun = 404101;
constexpr int kBolts = 40300002;
constexpr int kGears = 10201008;

/// A player with the starter rifle who has just drawn an S-grade railgun, with fodder and gears to grow it.
void DrewARailgun(standin::Player& player) {
    KeepOnlyTheStarterGun(player);
    player.Grant(kRailgunAtFour, 1);
    player.Item(kBolts).set_num(1);
    player.Item(kGears).set_num(2000);
}

class GunJourney : public ClientTest {
protected:
    void TapFirst(std::string_view target) {
        driver.TapAt(*drive::ReachablePoint(drive::FindTargets(target).at(0)));
        driver.Advance(0.3f);
    }
    /// The attack and the gun of the player's record in the next battle, which is left at once.
    BattleCharacterData NextBattle() {
        return LookIntoNextBattle(driver, [] { return *BattleCharacterDataMgr::hero(); });
    }
};

TEST_F(GunJourney, ARailgunComposedEquippedAndMasteredArmsTheNextBattle) {
    EnterLobby(DrewARailgun);
    const BattleCharacterData before = NextBattle();
    ASSERT_EQ(before.weaponId, 404001);

    // Compose: the railgun is the only gun that can be raised, and one bolt stands in for its copy.
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103002"});
    driver.WaitFor(PanelModel::GunPanel);
    driver.Tap("btnWeaponCompose");
    driver.WaitFor(WindowModel::GunComposeView);
    TapFirst("gunItemGrid/singleGunItem");
    ASSERT_TRUE(driver.Shows("还需要1件"));
    TapFirst("gunItemGrid/singleGunItem");
    driver.Tap("btnWeaponCompose");
    driver.WaitFor(WindowModel::GunComposeSuccessView);
    driver.Tap("btnMask");
    driver.Tap("btnReturn");
    driver.WaitForClosed(WindowModel::GunComposeView);

    // Equip it from its details, then master the weaponry as far as the railgun's quality allows.
    const GunItemPtr railgun = [] {
        for (const GunItemPtr& gun : LobbyGunManager::Instance().GunData().GetAllHadGunList({})) {
            if (gun->GunId() == kRailgun) return gun;
        }
        return GunItemPtr();
    }();
    ASSERT_EQ(railgun->CurQualityLevel(), 5);
    driver.Open(WindowModel::NewGunDetailView, {NewGunDetailShowInfoParam{.gunItemData = railgun}});
    driver.Tap("NewGunDetailView/btnEquip");
    driver.WaitForClosed(WindowModel::NewGunDetailView);
    driver.Tap("btnPromoteWeaponry");
    driver.WaitFor(WindowModel::GunLevelUpView);
    driver.Tap("GunLvUpView/btnLvUpAll");
    driver.WaitFor(WindowModel::CommonUpgradeTipView);
    EXPECT_EQ(LobbyGunManager::Instance().GunData().WeaponryLevel(), 30);

    const BattleCharacterData after = NextBattle();
    EXPECT_EQ(after.weaponId, kRailgun);
    EXPECT_EQ(after.weaponQuality, 5);
    EXPECT_GT(after.attackVal, before.attackVal);
    const md::UserNewWeaponData& guns = *LobbyGunManager::Instance().SrvData();
    EXPECT_EQ(after.attackVal - before.attackVal, LobbyGunManager::GetCurWeaponAttackValFromSrvData(&guns) - 42)
        << "the starter's attack was 42";
}

}  // namespace
}  // namespace wk
