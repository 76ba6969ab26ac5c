/*
 * Checks that growth steps for heroes, guards, mercenaries and the fortress are sent once when
 * tapped twice in quick succession. The fixture enters the lobby, then before each case the
 * server's player is put one step below the tops and the client managers read that state again. A
 * case then delays one reply, taps, waits a moment, taps again and compares how often the server
 * handled the step command. The tops and most prices come from the config tables, so the cases
 * follow the tables when these change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "config/enums/default_ids.h"
#include "config/tables/fortress.h"
#include "config/tables/fortress_level.h"
#include "config/tables/fortress_skill.h"
#include "config/tables/guard_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/mercenary_star_config.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "proto/map.h"
#include "standin/fault.h"
#include "standin/features/fortress.h"
#include "standin/features/guards.h"
#include "standin/features/heroes.h"
#include "standin/features/mercenaries.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

constexpr int kHero = kDefaultHeroId;
constexpr int kHeroFragment = 90200101;
constexpr int kLockedHero = 90100201;
constexpr int kLockedHeroFragment = 90200201;
constexpr int kGuard = 90300101;
constexpr int kGuardCollar = 90400101;
constexpr int kLockedGuard = 90300201;
constexpr int kMercenary = 90500101;
constexpr int kLockedMercenary = 90500401;
constexpr int kLockedMercenaryContract = 10260004;
constexpr int kSkin = 1;
constexpr int kSkinFragment = 70200001;
/// More of every price than any step asks.
constexpr int kPlenty = 100'000;

// Highest value that level gives over the rows, starting from 0, so an empty table yields 0 and a
// row can be left out by giving 0 for it.
template <class Table, class Level>
int TopOf(const Table& table, Level level) {
    int top = 0;
    for (const auto& row : table) top = std::max(top, level(row));
    return top;
}

int TopMercenaryQuality() {
    return TopOf(Configs::MercenaryStarConfig(), [](const auto& row) { return row.ID; });
}
int TopFortressLevel() {
    return TopOf(Configs::FortressLevel(), [](const auto& row) { return row.Level; });
}
/// The first skill of the fortress that has levels to climb, and its top level.
std::pair<int, int> FortressSkillToClimb() {
    // A row of level 2 proves the skill has a step beyond its first level. The table must hold
    // one, as the result is dereferenced directly.
    const int skill = Configs::FortressSkill().FindIf([](const auto& row) { return row.Level == 2; })->FortressSkillId;
    // Rows of other skills count as 0 and cannot win: levels 1, 2 and 3 of this skill beside a
    // level 9 of another give 3.
    return {skill, TopOf(Configs::FortressSkill(),
                         [skill](const auto& row) { return row.FortressSkillId == skill ? row.Level : 0; })};
}

/// Each climber one step short of its top, a hero, a guard and a mercenary yet to unlock, and plenty of every price.
void OneStepFromTheTop(standin::Player& player) {
    md::UserHeroData& heroes = standin::HeroesOf(player);
    // With Star 5 in the table the hero stands at 4, so one star is allowed and a second would be
    // past the top.
    MapEntry(heroes.mutable_herodatamap(), kHero).mutable_value()->set_level(Configs::HeroConfig().At(kHero).Star - 1);
    // An unlock needs the record to be absent, whatever the account started with.
    MapErase(heroes.mutable_herodatamap(), kLockedHero);
    auto* guards = player.State<standin::Guards>().record.mutable_guarddatamap();
    MapEntry(guards, kGuard).mutable_value()->set_level(Configs::GuardConfig().At(kGuard).Star - 1);
    MapErase(guards, kLockedGuard);
    auto* mercenaries = standin::MercenariesOf(player).mutable_mercenarydatamap();
    MapEntry(mercenaries, kMercenary).mutable_value()->set_quality(TopMercenaryQuality() - 1);
    MapErase(mercenaries, kLockedMercenary);
    auto& fortress = player.State<standin::FortressState>();
    fortress.level = TopFortressLevel() - 1;
    fortress.skins[kSkin].star = Configs::Fortress().At(kSkin).Star - 1;
    const auto [skill, top] = FortressSkillToClimb();
    fortress.skillLevels[skill] = top - 1;
    // The row of the level now held carries the price of the step out of it, hence top - 1 and not
    // top. Only the item id is taken; the amount is covered by kPlenty.
    const int skillPrice =
        Configs::FortressSkill()
            .FindIf([&](const auto& row) { return row.FortressSkillId == skill && row.Level == top - 1; })
            ->Consume[0][0];
    for (const int item :
         {kHeroFragment, kLockedHeroFragment, kGuardCollar, Configs::GuardConfig().At(kLockedGuard).ObtainType[1],
          kLockedMercenaryContract, Configs::MercenaryConfig().At(kMercenary).MaterialID, kSkinFragment,
          Configs::FortressLevel().At(TopFortressLevel() - 1).Consume[0][0], skillPrice}) {
        player.Item(item).set_num(kPlenty);
    }
}

class StepUpTest : public ClientTest {
protected:
    void SetUp() override { EnterLobby(drive::HireMercenaries); }
    void OneStepFromTheTopAsRead() {
        // The edit changes the server's player alone; the managers keep what they last read until
        // the requests below bring it over.
        Server().EditPlayer(OneStepFromTheTop);
        ASSERT_TRUE(driver.Await(LobbyRoleManager::Instance().ReqUserRoleData()));
        ASSERT_TRUE(driver.Await(LobbyGuardManager::Instance().ReqGetUserGuardData()));
        ASSERT_TRUE(driver.Await(MercenaryManager::Instance().ReqGetUserMercenaryData()));
        LobbyFortManager::Instance().GetFortDataReq();
        // The fortress request is not awaited, so time is advanced for its reply to arrive.
        driver.Advance(0.3f);
    }
};

// The buttons are priced on what is on show, so a second tap before the first step shows would ask for the step past
// the top, or for what the first unlocked, and be refused: it sends nothing.
TEST_F(StepUpTest, ASecondStepTappedBeforeTheFirstShowsSendsNothing) {
    struct Case {
        const char* name;
        md::CMD step;
        md::CMD delayed;  ///< The reply that is slow: the step's, or the read that shows it.
        std::function<void()> tap;
    };
    const Case cases[] = {
        {"hero star", md::CMD_UPGRADE_HERO, md::CMD_UPGRADE_HERO,
         [] { LobbyRoleManager::Instance().UpgradeRoleReq(kHero, false); }},
        {"hero unlock", md::CMD_UNLOCK_HERO, md::CMD_UNLOCK_HERO,
         [] { LobbyRoleManager::Instance().UnlockRoleReq(kLockedHero); }},
        {"guard star", md::CMD_UPGRADE_GUARD, md::CMD_UPGRADE_GUARD,
         [] { LobbyGuardManager::Instance().SendUpgradeGuardReq(kGuard); }},
        {"guard unlock", md::CMD_UNLOCK_GUARD, md::CMD_UNLOCK_GUARD,
         [] { LobbyGuardManager::Instance().SendUnlockGuardReq(kLockedGuard); }},
        {"mercenary quality", md::CMD_UPGRADE_MERCENARY, md::CMD_UPGRADE_MERCENARY,
         [] { MercenaryManager::Instance().UpgradeMercenary(kMercenary, false); }},
        {"mercenary quality, read again slowly", md::CMD_UPGRADE_MERCENARY, md::CMD_GET_USER_MERCENARY_DATA,
         [] { MercenaryManager::Instance().UpgradeMercenary(kMercenary, false); }},
        {"mercenary unlock", md::CMD_UNLOCK_MERCENARY, md::CMD_UNLOCK_MERCENARY,
         [] { MercenaryManager::Instance().UnlockMercenary(kLockedMercenary); }},
        {"fortress level", md::CMD_UPGRADE_FORTRESS, md::CMD_UPGRADE_FORTRESS,
         [] { LobbyFortManager::Instance().SendUpgradeFortressReq(kSkin); }},
        {"fortress skin star", md::CMD_UPGRADE_FORTRESS_SKIN, md::CMD_UPGRADE_FORTRESS_SKIN,
         [] { LobbyFortManager::Instance().SendUpgradeFortressSkinStarReq(kSkin, false); }},
        {"fortress skill level", md::CMD_UPGRADE_FORTRESS_SKILL, md::CMD_UPGRADE_FORTRESS_SKILL,
         [] { LobbyFortManager::Instance().UpgradeFortressSkillReq(FortressSkillToClimb().first); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        OneStepFromTheTopAsRead();
        // The count runs on over the cases, and the two mercenary quality cases share a command,
        // so each case measures from its own start.
        const int sent = Server().TimesHandled(each.step);
        // The second tap comes 0.3 seconds in, well inside the one-second delay, and the last
        // advance reaches 2.3 seconds, past the end of that delay.
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = each.delayed, .seconds = 1});
        each.tap();
        driver.Advance(0.3f);
        each.tap();
        driver.Advance(2);
        // Exactly one more: no rise would mean that the first tap failed to send, two that the
        // second got through.
        EXPECT_EQ(Server().TimesHandled(each.step), sent + 1);
    }
}

}  // namespace
}  // namespace wk
