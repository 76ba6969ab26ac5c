/*
 * Checks the gun manager's requests by their effect on its data: what is stored after an answer,
 * which events fire and what is dropped at logout. Guns granted on the server reach the client
 * through a fresh read, so each test grants first. Copies looked up beforehand are kept across
 * requests, which shows whether they are updated in place.
 */
#include <gmock/gmock.h>

#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "net/login/server_manager.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

constexpr int kCrossbowAtOne = 40400701;
constexpr int kCrossbow = 404007;
constexpr int kSmgAtSix = 40400206;

class GunManagerTest : public LobbyTest {
protected:
    static LobbyGunManager& Guns() { return LobbyGunManager::Instance(); }
    void Give(int itemId, int count) {
        Server().EditPlayer([=](standin::Player& player) { player.Grant(itemId, count); });
        ASSERT_TRUE(driver.Await(Guns().ReqGetUserNewWeaponData()));
    }
    // Returns the first copy with this weapon and quality, or null if there is none.
    GunItemPtr CopyAt(int weaponId, int quality) const {
        for (const GunItemPtr& gun : Guns().GunData().GetAllHadGunList(LobbyGunEnum::GunRankType::None)) {
            if (gun->GunId() == weaponId && gun->CurQualityLevel() == quality) return gun;
        }
        return nullptr;
    }
    /// The unique id of a copy of the same gun besides `gun`.
    static std::string OtherCopy(const GunItemPtr& gun) {
        for (const GunItemPtr& copy : Guns().GunData().GetAllHadGunList(LobbyGunEnum::GunRankType::None)) {
            // Compares the objects and not their qualities, so a second copy at the same quality
            // counts as another.
            if (copy->GunId() == gun->GunId() && copy != gun) return copy->GunUniqueId();
        }
        return "";
    }
};

TEST_F(GunManagerTest, AComposeStoresTheRaisedCopyAndTellsTheScreens) {
    Give(kCrossbowAtOne, 2);
    const GunItemPtr raised = CopyAt(kCrossbow, 1);
    const std::string other = OtherCopy(raised);
    int composed = 0;
    EventDispatcher::Add(kComposeGunMsg, [&] { ++composed; });
    ASSERT_TRUE(driver.Await(Guns().ReqComposeNewWeapon(raised->GunUniqueId(), {other}, 40300001, false)));
    EXPECT_EQ(raised->CurQualityLevel(), 2) << "the record is updated in place";
    // One copy moved up to quality 2 and the other was consumed, so none is left at 1.
    EXPECT_EQ(Guns().GunData().CountOf(kCrossbow, 1), 0);
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(MapAt(Guns().SrvData()->weapondetaildatamap(), kCrossbow).bestquality(), 2);

    driver.ExpectError("ComposeNewWeapon refused");
    // The material was consumed by the first compose, so naming it again has to be refused.
    EXPECT_FALSE(driver.Await(Guns().ReqComposeNewWeapon(raised->GunUniqueId(), {other}, 0, false)));
    EXPECT_EQ(raised->CurQualityLevel(), 2);
    EXPECT_EQ(composed, 2) << "the list read again after the refusal is redrawn";
}

// A compose whose reply did not decode consumed its fodder all the same: the list read again no longer offers it.
TEST_F(GunManagerTest, AComposeWhoseReplyDidNotDecodeReadsTheGunsAgain) {
    Give(kCrossbowAtOne, 2);
    const GunItemPtr raised = CopyAt(kCrossbow, 1);
    const std::string other = OtherCopy(raised);
    driver.ExpectError("ComposeNewWeapon response 解析失败");
    // The server carries out the compose but its reply cannot be read. The request therefore
    // reports failure, while the counts below show the guns as they now are on the server.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_COMPOSE_NEW_WEAPON});
    EXPECT_FALSE(driver.Await(Guns().ReqComposeNewWeapon(raised->GunUniqueId(), {other}, 40300001, false)));
    EXPECT_EQ(Guns().GunData().CountOf(kCrossbow, 1), 0);
    EXPECT_EQ(Guns().GunData().CountOf(kCrossbow, 2), 1);
}

TEST_F(GunManagerTest, AResetCopyCountsAtItsNewQualityAtOnce) {
    Give(kSmgAtSix, 1);
    const GunItemPtr smg = CopyAt(404002, 6);
    ASSERT_TRUE(smg);
    // Equipped first, so that the quality in use, checked at the end, is that of the copy being
    // reset.
    ASSERT_TRUE(driver.Await(Guns().ReqEquipNewWeapon(smg->GunUniqueId())));
    int resetWeapon = 0;
    EventDispatcher::Add(kResetGunSuccess, [&](int weaponId) { resetWeapon = weaponId; });
    ASSERT_TRUE(driver.Await(Guns().ReqResetWeaponQuality(smg->GunUniqueId())));
    EXPECT_EQ(resetWeapon, 404002);
    EXPECT_EQ(smg->CurQualityLevel(), 4);
    // The counts by quality must follow the copy: one at 4 and none left at 6. The stored record
    // and the quality in use are checked for the same value.
    EXPECT_EQ(Guns().GunData().CountOf(404002, 4), 1);
    EXPECT_EQ(Guns().GunData().CountOf(404002, 6), 0);
    EXPECT_EQ(MapAt(Guns().SrvData()->weapondatamap(), smg->GunUniqueId()).quality(), 4);
    EXPECT_EQ(Guns().GetCurUseWeaponQuality(), 4) << "the equipped gun's attack counts it as it now is";
}

TEST_F(GunManagerTest, ANewLoginStartsWithoutTheLastAccountsGuns) {
    // Three copies allow a compose among themselves, one raised and two as materials, which lights
    // the red dot checked below.
    Give(kCrossbowAtOne, 3);
    Guns().ReqEquipInfoFirst();
    driver.Advance(0.5f);
    // This and the next check make sure that there is something to clear; otherwise the checks
    // after logout could pass on untouched starting values.
    ASSERT_FALSE(Guns().IsFirst());
    ASSERT_EQ(RedDotManager::getRedDotCount(RedDotID::equipView_gun_compose), 1);

    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    EXPECT_EQ(Guns().SrvData(), nullptr);
    EXPECT_TRUE(Guns().GunData().GetAllHadGunList(LobbyGunEnum::GunRankType::None).empty());
    // The catalogue entry itself outlives the account; only its mark of being owned goes.
    EXPECT_FALSE(Guns().GunData().GetIllustartionGunItemData(kCrossbow)->IsActiveFlag());
    EXPECT_TRUE(Guns().IsFirst());
    EXPECT_EQ(Guns().GetCurUseWeaponId(), LobbyGunManager::DefaultWeapon);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::equipView_gun_compose), 0);
}

}  // namespace
}  // namespace wk
