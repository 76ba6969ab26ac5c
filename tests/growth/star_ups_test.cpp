#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "config/enums/default_ids.h"
#include "config/tables/guard_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/mercenary_star_config.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "proto/map.h"
#include "standin/fault.h"
#include "standin/features/guards.h"
#include "standin/features/heroes.h"
#include "standin/features/mercenaries.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

constexpr int kHero = kDefaultHeroId;
constexpr int kHeroFragment = 90200101;
constexpr int kGuard = 90300101;
constexpr int kGuardCollar = 90400101;
constexpr int kMercenary = 90500101;
/// More of every price than any star asks.
constexpr int kPlenty = 100'000;

int TopMercenaryQuality() {
    int top = 0;
    for (const auto& row : Configs::MercenaryStarConfig()) top = std::max(top, row.ID);
    return top;
}

/// Each climber one star short of its top, with fragments for many more stars.
void OneStarFromTheTop(standin::Player& player) {
    md::HeroData& hero = *MapEntry(standin::HeroesOf(player).mutable_herodatamap(), kHero).mutable_value();
    hero.set_level(Configs::HeroConfig().At(kHero).Star - 1);
    md::GuardData& guard =
        *MapEntry(player.State<standin::Guards>().record.mutable_guarddatamap(), kGuard).mutable_value();
    guard.set_level(Configs::GuardConfig().At(kGuard).Star - 1);
    md::MercenaryData& mercenary =
        *MapEntry(standin::MercenariesOf(player).mutable_mercenarydatamap(), kMercenary).mutable_value();
    mercenary.set_quality(TopMercenaryQuality() - 1);
    for (const int item : {kHeroFragment, kGuardCollar, Configs::MercenaryConfig().At(kMercenary).MaterialID}) {
        player.Item(item).set_num(kPlenty);
    }
}

class StarUpTest : public ClientTest {
protected:
    void SetUp() override { EnterLobby(drive::HireMercenaries); }
    void OneStarFromTheTopAsRead() {
        Server().EditPlayer(OneStarFromTheTop);
        ASSERT_TRUE(driver.Await(LobbyRoleManager::Instance().ReqUserRoleData()));
        ASSERT_TRUE(driver.Await(LobbyGuardManager::Instance().ReqGetUserGuardData()));
        ASSERT_TRUE(driver.Await(MercenaryManager::Instance().ReqGetUserMercenaryData()));
    }
};

// The star buttons are priced on the stars on show, so a second tap before the first star shows would ask for the
// star past the top and be refused: it sends nothing.
TEST_F(StarUpTest, ASecondStarTappedBeforeTheFirstShowsSendsNothing) {
    struct Case {
        const char* name;
        md::CMD star;
        md::CMD delayed;  ///< The reply that is slow: the star's, or the read that shows it.
        std::function<void()> tap;
    };
    const Case cases[] = {
        {"hero", md::CMD_UPGRADE_HERO, md::CMD_UPGRADE_HERO,
         [] { LobbyRoleManager::Instance().UpgradeRoleReq(kHero, false); }},
        {"guard", md::CMD_UPGRADE_GUARD, md::CMD_UPGRADE_GUARD,
         [] { LobbyGuardManager::Instance().SendUpgradeGuardReq(kGuard); }},
        {"mercenary", md::CMD_UPGRADE_MERCENARY, md::CMD_UPGRADE_MERCENARY,
         [] { MercenaryManager::Instance().UpgradeMercenary(kMercenary, false); }},
        {"mercenary, read again slowly", md::CMD_UPGRADE_MERCENARY, md::CMD_GET_USER_MERCENARY_DATA,
         [] { MercenaryManager::Instance().UpgradeMercenary(kMercenary, false); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        OneStarFromTheTopAsRead();
        const int sent = Server().TimesHandled(each.star);
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = each.delayed, .seconds = 1});
        each.tap();
        driver.Advance(0.3f);
        each.tap();
        driver.Advance(2);
        EXPECT_EQ(Server().TimesHandled(each.star), sent + 1);
    }
}

}  // namespace
}  // namespace wk
