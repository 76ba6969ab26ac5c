/*
 * Follows the hero-unlock guide to its end for a player who holds the needed fragments, then
 * checks that the client counts the hero as owned and that neither a skill nor a window is left
 * waiting.
 */
#include <gmock/gmock.h>

#include "growth/heroes/lobby_role_manager.h"
#include "growth/heroes/role_skill_equip_view.h"
#include "standin/feature.h"
#include "tests/journeys/follow_guide.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kYan = 90100201;
constexpr int kYanFragment = 90200201;
constexpr int kYanFragmentsToJoin = 30;

using HeroGuideJourney = ClientTest;

TEST_F(HeroGuideJourney, TheGuideLeadsANewPlayerToUnlockTheHeroWhoseFragmentsAreThere) {
    EnterLobby([](standin::Player& player) {
        drive::KeepTheStarter(player);
        // Every guide before the heroes' done.
        InTheNoviceGuide(player, "[20,30,40,44,45,46,50,55,60,65,70]");
        // Sets the count outright instead of adding to it, so the player holds exactly 30 whatever
        // the account began with.
        player.Item(kYanFragment).set_num(kYanFragmentsToJoin);
    });
    FollowGuide(driver, EParentGuideID::UnlockHero);
    EXPECT_TRUE(LobbyRoleManager::Instance().IsOwn(kYan));
    // The guide's slot took the skill of the hero's first star.
    EXPECT_FALSE(RoleSkillEquipView::HasSkillToPlace());
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::RoleSkillEquipView));
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::RoleLvUpSuccessView));
}

}  // namespace
}  // namespace wk
