#include "battle/actors/mercenary.h"
#include "battle/skills/skill_base.h"
#include "config/tables/guard_config.h"
#include "tests/battle/actor_fixture.h"

namespace wk {
namespace {

class HeroTest : public ActorTest {
protected:
    /// Starts the battle anew, with the records as `shape` leaves them.
    void Restart(const std::function<void()>& shape) {
        Leave();
        shape();
        StartTraining();
    }

    void ExpectGunFollowsTargets(Player& player, Vec3 mark = {0, -0.6f, 0}) {
        const SkillBase* gun = player.AddSKill(SkillID::BraveShoot, false, false);
        for (const Vec2& target : {Vec2(4, -3), Vec2(-4, 9)}) {
            player.OnHeroCastSkillForCharaShow(Make({}, {}, target).get(), *gun);
            driver.Advance(0.3f);
            const Vec2 muzzle = player.GetCastSkillPoint(SkillID::BraveShoot);
            const Vec2 barrel = muzzle - Vec2(Map().ToWorld(mark));
            EXPECT_NEAR(SignedAngle(barrel, target - muzzle), 0, 2);
        }
    }
};

TEST_F(HeroTest, TheGunTurnsToItsTarget) {
    Hero& hero = *PlayerMgr::mainPlayer;
    ExpectGunFollowsTargets(hero);
    const Vec2 toLastTarget = Vec2(-4, 9) - Vec2(hero.GetCastSkillPoint(SkillID::None));
    EXPECT_NEAR(SignedAngle(hero.GetHeroCharacterRot(SkillID::BraveShoot) * kUp, toLastTarget), 0, 1);
}

TEST_F(HeroTest, ARiderTurnsWithItsMountAndBothComeApartAfterwards) {
    Configs::GuardConfigItem mount = *Configs::GuardConfig().begin();
    mount.ID = 7;
    mount.IsRide = 1;
    AddRows(Configs::GuardConfig(), {mount});
    Restart([] { Record().guardId = 7; });
    const auto gunIsOnGuard = [] {
        const Hero& hero = *PlayerMgr::mainPlayer;
        return hero.GetHeroCharacter(PlayerCharacterDisplayType::Solider)
            ->castSkillTrans->IsChildOf(hero.GetHeroCharacter(PlayerCharacterDisplayType::Guard)->trans);
    };
    EXPECT_TRUE(gunIsOnGuard());
    ExpectGunFollowsTargets(*PlayerMgr::mainPlayer);

    Restart([] {});
    EXPECT_FALSE(gunIsOnGuard());
    ExpectGunFollowsTargets(*PlayerMgr::mainPlayer);
}

TEST_F(HeroTest, AMercenaryAimsFromItsSlot) {
    Restart([] {
        BattleCharacterDataMgr::AddMercenaryBattleCharacterData(ports::Uid(), 90500101)->defaultSkill = SkillID::None;
    });
    ExpectGunFollowsTargets(*PlayerMgr::mercenaryList.at(0), {-3.2f, -0.9f, 0});
}

TEST_F(HeroTest, OnlyPlannedMonstersGiveEnergy) {
    const float before = Record().combatEnergy;
    Make();
    MonsterMgr::SpawnMonster(1001, {}, false, {});
    KillAll();
    EXPECT_EQ(Record().combatEnergy, before + 1);
}

}  // namespace
}  // namespace wk
