/*
 * Takes heroes through their growth by requests: fragments unlock a hero, more of them raise its
 * stars, and an owned hero can go into use and add attack. Skill slots depend on the player's
 * level, which the tests set directly on the player. Unlock and StarUp return the status of their
 * own request, while Heroes and Stars send another one and so replace client.status. The last test
 * looks at the seeded players in the world instead of the client's own.
 */
#include "standin/features/heroes.h"
#include "config/enums/default_ids.h"

#include <gmock/gmock.h>

#include "config/enums/error_code.h"
#include "proto/growth/ctl_hero.pb.h"
#include "proto/map.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kLan = kDefaultHeroId;
constexpr int kYan = 90100201;
constexpr int kYanFragment = 90200201;
constexpr int kYanUnlockCost = 30;
constexpr int kLanFragment = 90200101;
constexpr int kCommonFragment = 90200001;

class HeroesTest : public StandinTest {
protected:
    md::UserHeroData Heroes() { return Call<md::CMD_GET_USER_HERO_DATA>().data(); }
    int Stars(int heroId) { return MapGet(Heroes().herodatamap(), heroId).level(); }
    int StarUp(int heroId, bool useCommon) {
        md::UpgradeHero request;
        request.set_id(heroId);
        request.set_usecommonfragment(useCommon);
        Call<md::CMD_UPGRADE_HERO>(request);
        return client.status;
    }
    int Unlock(int heroId) {
        md::UnlockHero request;
        request.set_id(heroId);
        Call<md::CMD_UNLOCK_HERO>(request);
        return client.status;
    }
};

TEST_F(HeroesTest, ANewPlayerHasTheStarterInUseAndTheObtainRulesOfTheOthers) {
    const auto reply = Call<md::CMD_GET_USER_HERO_DATA>();
    EXPECT_EQ(reply.data().currentheroid(), kLan);
    ASSERT_EQ(reply.data().herodatamap_size(), 1);
    EXPECT_EQ(MapAt(reply.data().herodatamap(), kLan).level(), 1);
    // After its first number, the rule names the item to pay and how many of it: 30 of the hero's
    // own fragments.
    EXPECT_THAT(MapAt(reply.configdata(), kYan).obtaintype(), testing::ElementsAre(5, kYanFragment, kYanUnlockCost));
    EXPECT_FALSE(MapFind(reply.configdata(), kLan));
}

TEST_F(HeroesTest, UnlockTakesTheFragmentsOnceAndRefusesWhatCannotBeUnlocked) {
    // One fragment short, 29 of 30. The refusal must leave them all in place, so that a single one
    // more is enough below.
    Give(kYanFragment, kYanUnlockCost - 1);
    EXPECT_EQ(Unlock(kYan), Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    EXPECT_EQ(Count(kYanFragment), kYanUnlockCost - 1);

    Give(kYanFragment, 1);
    EXPECT_EQ(Unlock(kYan), 0);
    EXPECT_EQ(Count(kYanFragment), 0);
    EXPECT_EQ(Stars(kYan), 1);
    EXPECT_NE(Unlock(kYan), 0) << "already owned";
    EXPECT_NE(Unlock(kLan), 0) << "the starter has no obtain rule";
    EXPECT_NE(Unlock(12345), 0);
}

TEST_F(HeroesTest, AStarCostsTheRowsFragmentsMadeUpWithCommonOnesOnlyWhenAllowed) {
    // The first star-up of a hero costs 10 of its fragments.
    Give(kLanFragment, 6);
    Give(kCommonFragment, 10);
    // The player holds 16 fragments in all, but without leave to use the common ones only the
    // hero's own 6 count towards the 10.
    EXPECT_EQ(StarUp(kLan, false), Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    EXPECT_EQ(Count(kLanFragment), 6);
    EXPECT_EQ(StarUp(kLan, true), 0);
    EXPECT_EQ(Stars(kLan), 2);
    EXPECT_EQ(Count(kLanFragment), 0);
    // The hero's own fragments go first: all 6 are spent, 4 common ones fill the gap, and 10 - 4 =
    // 6 remain.
    EXPECT_EQ(Count(kCommonFragment), 6);

    Give(kLanFragment, 1000);
    // Three steps, from star 2 to star 5.
    for (int star = 2; star < 5; ++star) ASSERT_EQ(StarUp(kLan, false), 0) << star;
    EXPECT_EQ(Stars(kLan), 5);
    EXPECT_NE(StarUp(kLan, false), 0) << "at the highest star";
    EXPECT_NE(StarUp(kYan, false), 0) << "not owned";
}

TEST_F(HeroesTest, OnlyAnOwnedHeroGoesIntoUseAndItsAttackCountsWithEveryStar) {
    md::EquipHero equip;
    equip.set_id(kYan);
    Call<md::CMD_EQUIP_HERO>(equip);
    EXPECT_NE(client.status, 0);

    // 30 fragments unlock the hero and the other 10 pay for its first star-up, so it stands at
    // star 2 when the attack is read.
    Give(kYanFragment, kYanUnlockCost + 10);
    Unlock(kYan);
    StarUp(kYan, false);
    Call<md::CMD_EQUIP_HERO>(equip);
    EXPECT_EQ(client.status, 0);
    EXPECT_EQ(Heroes().currentheroid(), kYan);
    int attack = 0;
    server.EditPlayer([&](Player& player) { attack = HeroAttackOf(player); });
    EXPECT_EQ(attack, 45) << "only the second star of the second hero adds attack";
}

TEST_F(HeroesTest, SkillSlotsOpenByPlayerLevel) {
    md::EquipHeroSkill request;
    // A skill id of -1 empties the slot. It is accepted even for a slot that holds nothing, so the
    // test needs no skill and the outcome rests on the slot and the level.
    request.set_skillid(-1);
    request.set_slot(3);
    Call<md::CMD_EQUIP_HERO_SKILL>(request);
    EXPECT_NE(client.status, 0);
    request.set_slot(0);
    server.EditPlayer([](Player& player) { player.Role().set_level(1); });
    Call<md::CMD_EQUIP_HERO_SKILL>(request);
    EXPECT_NE(client.status, 0) << "the first slot opens at level 5";
    server.EditPlayer([](Player& player) { player.Role().set_level(5); });
    Call<md::CMD_EQUIP_HERO_SKILL>(request);
    EXPECT_EQ(client.status, 0);
}

TEST_F(HeroesTest, ASkillTakenOutOfItsSlotLeavesTheSlotEmpty) {
    Give(kYanFragment, kYanUnlockCost);
    ASSERT_EQ(Unlock(kYan), 0);
    server.EditPlayer([](Player& player) { player.Role().set_level(5); });
    md::EquipHeroSkill request;
    request.set_skillid(902001);
    request.set_slot(0);
    Call<md::CMD_EQUIP_HERO_SKILL>(request);
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(MapGet(Heroes().equipskilllist(), 0), 902001);
    request.set_skillid(-1);
    EXPECT_EQ(Call<md::CMD_EQUIP_HERO_SKILL>(request).skillid(), -1);
    // An emptied slot loses its entry in the map; it does not stay there with -1 as its value.
    EXPECT_FALSE(MapFind(Heroes().equipskilllist(), 0));
}

TEST_F(HeroesTest, SeededPlayersHoldMoreHeroesTheFurtherTheyHaveCome) {
    server.EditPlayer([](Player& player) {
        // Remembers the hero count of the seeded player with the highest battle level, the first
        // one met if several are level. Without any seeded player the count stays 0 and the check
        // after the loop fails, so the test cannot pass on an empty world.
        int strongest = 0;
        int mostHeroes = 0;
        for (Player* other : player.GetWorld().Players()) {
            if (!other->IsSeeded()) continue;
            const md::UserHeroData& heroes = HeroesOf(*other);
            EXPECT_TRUE(MapFind(heroes.herodatamap(), kLan)) << other->Uid();
            if (other->Role().battlelevel() > strongest) {
                strongest = other->Role().battlelevel();
                mostHeroes = heroes.herodatamap_size();
            }
        }
        EXPECT_GE(mostHeroes, 2);
    });
}

}  // namespace
}  // namespace wk::standin
