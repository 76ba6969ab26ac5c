#include <gmock/gmock.h>

#include "battle/data/battle_character_data.h"
#include "config/enums/default_ids.h"
#include "config/tables/new_weapon.h"
#include "core/ports.h"
#include "growth/guns/gun_compose_data_op.h"
#include "growth/guns/lobby_gun_enum.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "standin/feature.h"
#include "tests/journeys/next_battle.h"
#include "tests/support/client_test.h"
#include "tests/support/gun_accounts.h"
#include "tools/drive/accounts.h"
#include "tools/drive/sight.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kEliteTicket = 10501011;
constexpr int kEliteTicketSource = 41;
constexpr int kTenDraws = 10;
constexpr int kParts = 40300001;
constexpr int kBolts = 40300002;
constexpr int kGears = 10201008;
constexpr int kStarterRifle = kDefaultWeaponId;
constexpr int kRanger = 90500101;
constexpr int kFox = 90500201;
constexpr int kOwl = 90500301;

/// A player with the starter rifle alone, ten tickets for the elite draw, fodder for the compose steps of the draw's
/// common and rare guns, gears to master the weaponry, and the ranger and the fox fighting beside the owl's bench.
void ReadyToDraw(standin::Player& player) {
    drive::HireMercenaries(player);
    KeepOnlyTheStarterGun(player);
    player.Item(kEliteTicket).set_num(kTenDraws);
    player.Item(kParts).set_num(2);
    player.Item(kBolts).set_num(1);
    player.Item(kGears).set_num(2000);
}

GunItemList Guns() {
    return LobbyGunManager::Instance().GunData().GetAllHadGunList(LobbyGunEnum::GunRankType::GunQuality);
}

class GunJourney : public ClientTest {
protected:
    void TapCard(std::string_view target, size_t index = 0) {
        driver.TapAt(*drive::ReachablePoint(drive::FindTargets(target).at(index)));
        driver.Advance(0.3f);
    }
    struct BattleSight {
        BattleCharacterData player;
        std::vector<int> mercenaries;
    };
    /// The player's record and the mercenaries beside it in the next battle, which is left at once.
    BattleSight NextBattle() {
        return LookIntoNextBattle(driver, [] {
            BattleSight sight{.player = *BattleCharacterDataMgr::hero()};
            const auto team = BattleCharacterDataMgr::mercenaryDict.find(ports::Uid());
            if (team == BattleCharacterDataMgr::mercenaryDict.end()) return sight;
            for (const auto& mercenary : team->second) sight.mercenaries.push_back(mercenary->mercenaryId);
            return sight;
        });
    }
};

TEST_F(GunJourney, AGunDrawnComposedAndMasteredAStarredUpHeroAndANewLineUpAllGoIntoTheNextBattle) {
    EnterLobby(ReadyToDraw);
    const BattleSight before = NextBattle();
    ASSERT_EQ(before.player.weaponId, kStarterRifle);
    ASSERT_THAT(before.mercenaries, testing::UnorderedElementsAre(kRanger, kFox));

    // Draw ten: the tickets' source opens the gun draws on the elite page, which they pay; the spin ends on the best
    // gun.
    ViewHelper::jumpTo(kEliteTicketSource);
    driver.WaitFor(WindowModel::GunDrawView);
    driver.Tap("Win/Buttons/btnTen");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Tap("CommonRewardView/btnMask");
    driver.WaitForClosed(WindowModel::CommonRewardView);
    driver.Tap("GunDrawView/Win/btnClose");
    driver.WaitForClosed(WindowModel::GunDrawView);

    // The gun page loads the guns afresh: the ten drawn are there beside the rifle.
    driver.Tap("btnEquip");
    driver.Tap("btnGun");
    driver.WaitFor(PanelModel::GunPanel);
    driver.WaitUntil("the drawn guns", [] { return Guns().size() == 1 + kTenDraws; });

    // Compose the gun that the list puts first, the best that can be raised, filling its step from the top of the
    // choice: fodder, then the copies that fit.
    driver.Tap("btnWeaponCompose");
    driver.WaitFor(WindowModel::GunComposeView);
    const GunItemPtr raised =
        GunComposeDataOp::GetGunListWithRankType(LobbyGunEnum::GunRankType::GunQuality, false, {}).at(0);
    TapCard("gunItemGrid/singleGunItem");
    ASSERT_NE(raised->GunId(), kStarterRifle);
    const int quality = raised->CurQualityLevel();
    for (size_t pick = 0; !driver.Shows("点击合成") && pick < 2; ++pick) TapCard("gunItemGrid/singleGunItem", pick);
    driver.Tap("btnWeaponCompose");
    driver.WaitFor(WindowModel::GunComposeSuccessView);
    ASSERT_EQ(raised->CurQualityLevel(), quality + 1);
    driver.Tap("btnMask");
    driver.Tap("btnReturn");
    driver.WaitForClosed(WindowModel::GunComposeView);

    // Equip it from its card on the gun page, then master the weaponry as far as its quality allows.
    const GunItemList page = Guns();
    const auto card = std::ranges::find(page, raised->GunUniqueId(), &SingleGunItemData::GunUniqueId);
    ASSERT_NE(card, page.end());
    TapCard("gunItemGrid/SingleGunItem", card - page.begin());
    driver.WaitFor(WindowModel::NewGunDetailView);
    EXPECT_TRUE(driver.Shows(Configs::NewWeapon().At(raised->GunId()).Name));
    driver.Tap("NewGunDetailView/btnEquip");
    driver.WaitForClosed(WindowModel::NewGunDetailView);
    driver.Tap("btnPromoteWeaponry");
    driver.WaitFor(WindowModel::GunLevelUpView);
    driver.Tap("GunLvUpView/btnLvUpAll");
    driver.WaitFor(WindowModel::CommonUpgradeTipView);
    EXPECT_GT(LobbyGunManager::Instance().GunData().WeaponryLevel(), 1);
    driver.CloseLobbyPopUps();

    // Star up the hero in use from the hero page.
    const LobbyRoleManager& heroes = LobbyRoleManager::Instance();
    const int hero = heroes.GetCurUseRoleId();
    const int star = heroes.GetHeroLevel(hero);
    driver.Tap("btnRole");
    driver.WaitFor(PanelModel::RolePanel);
    driver.Advance(0.5f);
    driver.Tap("RolePanel/btnLvUp");
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    driver.Tap("确定");
    ASSERT_EQ(heroes.GetHeroLevel(hero), star + 1);

    // Bench the ranger for the owl on the mercenary page.
    driver.Tap("btnMercenary");
    driver.WaitFor(PanelModel::MercenaryPanel);
    driver.Advance(0.5f);
    driver.Tap("调整阵容");
    driver.Tap("LV.12");
    driver.Tap("90500301");  // the owl
    driver.Tap("保存阵容");
    driver.WaitForText("保存成功！");

    const BattleSight after = NextBattle();
    EXPECT_EQ(after.player.weaponId, raised->GunId());
    EXPECT_EQ(after.player.weaponQuality, quality + 1);
    EXPECT_EQ(after.player.characterId, hero);
    EXPECT_EQ(after.player.characterStar, star + 1);
    EXPECT_GT(after.player.attackVal, before.player.attackVal);
    EXPECT_THAT(after.mercenaries, testing::UnorderedElementsAre(kFox, kOwl));
}

}  // namespace
}  // namespace wk
