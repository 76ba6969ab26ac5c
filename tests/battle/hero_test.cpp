/*
 * Checks the figures of the hero, the guard and the mercenaries: how their guns aim, how rider and
 * mount are joined and parted, and what their config rows and records add to them. Figures are
 * built from the records when a battle starts, so a test first adds its config rows, then changes
 * the records through Restart, and looks at the players afterwards. Several tests take a figure
 * down by hand to see that its nodes go back to their resting state.
 */
#include "battle/actors/character_display.h"
#include "battle/actors/mercenary.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_base.h"
#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/mercenary_battle_skill_buff.h"
#include "config/tables/mercenary_config.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "tests/battle/actor_fixture.h"

namespace wk {
namespace {

class HeroTest : public ActorTest {
protected:
    /// Starts the battle anew, with the records as `shape` leaves them.
    void Restart(const std::function<void()>& shape) {
        // The order matters: the running battle has to end first, and the records must be changed
        // before the new one builds its figures from them.
        Leave();
        shape();
        StartTraining();
    }

    // Aims at two targets on opposite sides, so a gun resting at one angle cannot pass for both.
    // `mark` is the spot on the map on which the player turns; the line from there to the muzzle
    // must point at the target within 2 degrees.
    void ExpectGunFollowsTargets(Player& player, Vec3 mark = {0, -0.6f, 0}) {
        const SkillBase* gun = player.AddSKill(SkillID::BraveShoot, false, false);
        for (const Vec2& target : {Vec2(4, -3), Vec2(-4, 9)}) {
            player.OnHeroCastSkillForCharaShow(Make({}, {}, target).get(), *gun);
            // The turn takes some time, so the muzzle is read only after it.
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
    // ExpectGunFollowsTargets leaves the gun on its second target, (-4, 9), which is why that
    // point is used here.
    EXPECT_NEAR(SignedAngle(hero.GetHeroCharacterRot(SkillID::BraveShoot) * kUp, toLastTarget), 0, 1);

    // Taken down, the figure faces ahead again.
    const auto* solider = hero.GetHeroCharacter(PlayerCharacterDisplayType::Solider);
    // Without a turn to undo, the check after the take-down would pass by itself.
    ASSERT_NE(solider->rotTrans->LocalEulerAngles(), Vec3(0));
    const_cast<HeroCharacterDisplay*>(static_cast<const HeroCharacterDisplay*>(solider))->OnDestroy();
    EXPECT_EQ(solider->rotTrans->LocalEulerAngles(), Vec3(0));
}

TEST_F(HeroTest, ABodyHiddenWhileItsGunLoadsGivesTheGunBackAndShootsFromItsHands) {
    const HeroCharacterDisplay& shown = static_cast<const HeroCharacterDisplay&>(
        *PlayerMgr::mainPlayer->GetHeroCharacter(PlayerCharacterDisplayType::Solider));
    const Ref<Node> avatar = shown.trans->Parent()->Parent();
    const Ref<Node> bodies = shown.trans->Get("DisplayRoot");
    // A gun that nothing holds yet loads over a frame; the body comes from its pool at once.
    for (const auto& [gun, isHidden] : {std::pair{404002, false}, std::pair{404003, true}}) {
        SCOPED_TRACE(isHidden);
        // The hero's own gun is already loaded. Using it would complete OnInit at once and leave
        // no moment in which to hide the body.
        ASSERT_NE(gun, Record().weaponId);
        auto record = std::make_shared<BattleCharacterData>(Record());
        record->weaponId = gun;
        HeroCharacterDisplay display;
        // The task is kept and not waited for, so that the test can act between the arrival of the
        // body and that of the gun.
        const Task<> init = display.OnInit(avatar, PlayerCharacterDisplayType::Solider, record);
        ASSERT_TRUE(init.IsRunning());
        // The body has just been added to the shared root, so it is the last child there; the ones
        // before it belong to the shown figure.
        const Ref<Node> body = bodies->GetChild(bodies->ChildCount() - 1);
        // This has to happen before the step in which the gun arrives, since the figure looks at
        // the body's state only then.
        body->SetActive(!isHidden);
        driver.Step();
        ASSERT_TRUE(init.IsCompleted());
        ASSERT_TRUE(display.castSkillTrans && display.castSkillTrans->IsChildOf(body));
        // A visible body shoots from the gun's muzzle. A hidden one is left without the gun, and
        // its cast point is a node of the body itself.
        EXPECT_EQ(display.castSkillTrans->Name() == "Muzzle", !isHidden);
        // The empty hands.
        if (isHidden) EXPECT_EQ(display.castSkillTrans->ChildCount(), 0);
        display.OnDestroy();
        driver.Step();
    }
}

TEST_F(HeroTest, ARiderTurnsWithItsMountAndBothComeApartAfterwards) {
    Configs::GuardConfigItem mount = *Configs::GuardConfig().begin();
    mount.ID = 7;
    mount.IsRide = 1;
    AddRows(Configs::GuardConfig(), {mount});
    Restart([] { Record().guardId = 7; });
    const auto gunIsOnGuard = [] {
        const Hero& hero = *PlayerMgr::mainPlayer;
        // A mounted rider hangs below the guard's node, so its gun does too; on foot it stays
        // below the hero's own.
        return hero.GetHeroCharacter(PlayerCharacterDisplayType::Solider)
            ->castSkillTrans->IsChildOf(hero.GetHeroCharacter(PlayerCharacterDisplayType::Guard)->trans);
    };
    EXPECT_TRUE(gunIsOnGuard());
    ExpectGunFollowsTargets(*PlayerMgr::mainPlayer);

    // Off the mount, the rider stands on its own mark again, square to it.
    const auto* solider = PlayerMgr::mainPlayer->GetHeroCharacter(PlayerCharacterDisplayType::Solider);
    // While mounted, the rider is not below the hero's node, so its root is found by climbing up
    // from the gun.
    Ref<Node> rider = solider->castSkillTrans;
    while (rider->Name() != "DisplayRoot") rider = rider->Parent();
    rider->SetLocalPosition({0.5f, 1, 0});  // A seat off the mount's centre, turned with it.
    rider->SetLocalEulerAngles({0, 30, 0});
    // The rider is taken down before its mount. It must be back below its own mark, with the
    // seat's offset and turn cleared, while the mount is still there.
    const_cast<HeroCharacterDisplay*>(static_cast<const HeroCharacterDisplay*>(solider))->OnDestroy();
    EXPECT_EQ(rider->Parent()->Name(), "Solider");
    EXPECT_EQ(rider->LocalPosition(), Vec3(0));
    EXPECT_EQ(rider->LocalEulerAngles(), Vec3(0));
    // The mount, which the rider had turned, faces ahead again too.
    const auto* guard = PlayerMgr::mainPlayer->GetHeroCharacter(PlayerCharacterDisplayType::Guard);
    const Ref<Node> mountRoot = guard->trans->Get("DisplayRoot");
    ASSERT_NE(mountRoot->LocalEulerAngles(), Vec3(0));
    const_cast<HeroCharacterDisplay*>(static_cast<const HeroCharacterDisplay*>(guard))->OnDestroy();
    EXPECT_EQ(mountRoot->LocalEulerAngles(), Vec3(0));

    // An empty change is enough, because a new battle starts from fresh records in which guard 7
    // is no longer set.
    Restart([] {});
    EXPECT_FALSE(gunIsOnGuard());
    ExpectGunFollowsTargets(*PlayerMgr::mainPlayer);
}

TEST_F(HeroTest, AHeroAndAGuardWearTheEffectOfTheirStarsWhereTheirRowsPutIt) {
    constexpr char kFx[] = "Assets/GameAssets/Effects/Gun/Hit.prefab";
    Configs::GuardConfigItem guard = *Configs::GuardConfig().begin();
    guard.ID = 7;
    guard.FxStarHook = "Body";
    // Scale and offset differ from the defaults, so an effect placed without reading the row would
    // show.
    guard.FxStarScale = 2;
    guard.FxStarOffset = {1, 2, 3};
    AddRows(Configs::GuardConfig(), {guard});
    const int hero = Configs::HeroConfig().begin()->ID;
    Configs::HeroLevelconfigItem heroStar =
        *Configs::HeroLevelconfig().FindIf([&](const auto& row) { return row.HeroID == hero && row.Stars == 4; });
    heroStar.HeroFx = kFx;
    AddRows(Configs::HeroLevelconfig(), {heroStar});
    AddRows(Configs::GuardLevelConfig(), {{.ID = 98, .Stars = 2, .HeroID = 7, .GuardStarFx = kFx}});
    const auto shownUnder = [](const Ref<Node>& parent) {
        std::vector<Ref<Node>> shown;
        // Children that are switched off are not seen in the battle and do not count.
        for (const Ref<Node>& child : parent->Children()) {
            if (child->ActiveSelf()) shown.push_back(child);
        }
        return shown;
    };
    struct Case {
        int heroStars;
        int guardStars;
        bool isStarred;
    };
    for (const Case test : {Case{4, 2, true}, Case{3, 1, false}}) {
        SCOPED_TRACE(test.heroStars);
        Restart([&] {
            Record().characterId = hero;
            Record().characterStar = test.heroStars;
            Record().guardId = 7;
            Record().guardStarLv = test.guardStars;
        });
        const Hero& player = *PlayerMgr::mainPlayer;
        const auto heroFx =
            shownUnder(player.GetHeroCharacter(PlayerCharacterDisplayType::Solider)->trans->Get("FxRoot"));
        const Ref<Node> guardBody =
            player.GetHeroCharacter(PlayerCharacterDisplayType::Guard)->trans->Get("DisplayRoot");
        // The first shown child of the root is the guard's body, and its node "Body" is the hook
        // that the row names. `at` fails with an exception if no body is shown.
        const auto guardFx = shownUnder(shownUnder(guardBody).at(0)->Get("Body"));
        // The flag compares as a number: exactly 1 effect with the stars, 0 without them.
        ASSERT_EQ(heroFx.size(), test.isStarred);
        ASSERT_EQ(guardFx.size(), test.isStarred);
        // Without the stars both lists are empty, and the lines below would read past their end.
        if (!test.isStarred) continue;
        EXPECT_EQ(heroFx[0]->LocalPosition(), Vec3(0));
        EXPECT_EQ(guardFx[0]->LocalPosition(), Vec3(1, 2, 3));
        EXPECT_EQ(guardFx[0]->LocalScale(), Vec3(2));
    }
}

TEST_F(HeroTest, AMercenaryAimsFromItsSlot) {
    Restart([] {
        BattleCharacterDataMgr::AddMercenaryBattleCharacterData(ports::Uid(), 90500101)->defaultSkill = SkillID::None;
    });
    // A mercenary turns on the mark of its own slot, not on the hero's, so that mark is passed in.
    ExpectGunFollowsTargets(*PlayerMgr::mercenaryList.at(0), {-3.2f, -0.9f, 0});
}

TEST_F(HeroTest, AMercenaryWithAGunMovesAsAShooterAndOneWithoutAsACaster) {
    constexpr int kRanger = 90500101;  // Keeps the movements of its own body.
    // A guard's body has an animator but no gun holder.
    constexpr char kHolderless[] = "Assets/GameAssets/Prefabs/Character/Guards/Hound.prefab";
    const auto hire = [&](int id, int skill, const char* body) {
        Configs::MercenaryConfigItem row = Configs::MercenaryConfig().At(kRanger);
        // A copy of the ranger's row under another ID, so that only the skill, and the body if one
        // is given, sets the new mercenary apart.
        row.ID = id;
        row.SkillConfig = {{1, skill}};
        if (body) row.PrefabResPath = body;
        AddRows(Configs::MercenaryConfig(), {row});
    };
    const auto controller = [](const char* path) {
        const auto asset = AssetStore::LoadNow<AnimatorController>(path);
        // The store's hold is given back at once. The shared pointer keeps the controller alive,
        // so it can be compared by identity with the figure's own.
        AssetStore::Release(path);
        return asset;
    };
    const auto caster = controller("Assets/Art/Mercenary/MercenaryCaster.controller");
    const auto shooter = controller("Assets/Art/Mercenary/MercenaryShooter.controller");
    struct Case {
        int id;
        int skill;
        bool hasGun;
        std::shared_ptr<AnimatorController> controller;  ///< Null for the body's own.
        const char* body = nullptr;                      ///< Null for the ranger's.
    };
    for (const Case& test : {Case{90500198, 102, false, caster}, Case{90500197, 101, true, shooter},
                             Case{kRanger, 102, false, nullptr}, Case{90500196, 101, true, shooter, kHolderless}}) {
        SCOPED_TRACE(test.id);
        hire(test.id, test.skill, test.body);
        Restart([&] {
            BattleCharacterDataMgr::AddMercenaryBattleCharacterData(ports::Uid(), test.id)->defaultSkill =
                SkillID::None;
        });
        const PlayerCharacterDisplay& figure =
            *PlayerMgr::mercenaryList.at(0)->GetHeroCharacter(PlayerCharacterDisplayType::Mercenary);
        // Skill 101 comes with a gun and 102 does not. The last case shows that a body without a
        // gun holder still counts as armed.
        EXPECT_EQ(static_cast<const MercenaryCharacterDisplay&>(figure).isHaveWeapon, test.hasGun);
        ASSERT_TRUE(figure.animator);
        if (test.controller) {
            EXPECT_EQ(figure.animator->Controller(), test.controller);
        } else {
            // The ranger's own controller is not loaded by the test, so the check is that there is
            // one and that it is not the caster's.
            EXPECT_NE(figure.animator->Controller(), caster);
            EXPECT_TRUE(figure.animator->Controller());
        }
    }
}

TEST_F(HeroTest, AMercenarysQualityUnlocksItsUpgradesFromTheirLeastQualityOn) {
    constexpr int kHired = 90500199;
    constexpr int kSharper = 10001;
    constexpr int kFaster = 10003;
    Configs::MercenaryConfigItem hired = Configs::MercenaryConfig().At(90500101);
    hired.ID = kHired;
    // A row too short to read, and one whose upgrade has no row, add nothing.
    hired.SkillBuffConfig = {{2, kSharper}, {3, kFaster}, {1}, {1, 77777}};
    AddRows(Configs::MercenaryConfig(), {hired});
    const BattleSkillBuffCfg upgrades[] = {
        {.BattleSkillID = kSharper, .LinkBaseSkill = {101}, .SkillRatio = {50}},
        {.BattleSkillID = kFaster, .LinkBaseSkill = {101}, .SkillRatio = {1, -20, 0.1f}}};
    // An upgrade needs a row in the config table and one in the skill list that is read in battle,
    // so both are filled.
    for (const BattleSkillBuffCfg& upgrade : upgrades) {
        AddRows(Configs::MercenaryBattleSkillBuff(),
                {{.BattleSkillID = upgrade.BattleSkillID, .LinkBaseSkill = {101}}});
        AddRows(BattleSkillCfg::MercenaryBattleSkillBuffCfgs, {upgrade});
    }
    struct Case {
        int quality;
        int sharper;
        int faster;
    };
    // Quality 1 reaches neither entry, 2 reaches only the first, and 3 reaches both, because
    // entries of a lower quality stay unlocked.
    for (const Case test : {Case{1, 0, 0}, Case{2, 1, 0}, Case{3, 1, 1}}) {
        SCOPED_TRACE(test.quality);
        Restart([&] {
            CharacterDataPtr record = BattleCharacterDataMgr::AddMercenaryBattleCharacterData(ports::Uid(), kHired);
            record->mercenaryQuality = test.quality;
            record->defaultSkill = SkillID::None;
            record->initialSkills = {SkillID::BraveShoot};
        });
        const Player& mercenary = *PlayerMgr::mercenaryList.at(0);
        const SkillBase& gun = *mercenary.skillComp->skillDict.at(SkillID::BraveShoot);
        EXPECT_EQ(gun.GetBuffSkillCount(kSharper), test.sharper);
        EXPECT_EQ(gun.GetBuffSkillCount(kFaster), test.faster);
        EXPECT_EQ(mercenary.skillComp->GetBuffSkillNum(kSharper), test.sharper);
        // The mercenary counts its upgrades in its own component; the hero's must stay untouched.
        EXPECT_EQ(Skills().GetBuffSkillNum(kSharper), 0);
    }
}

TEST_F(HeroTest, OnlyPlannedMonstersGiveEnergy) {
    const float before = Record().combatEnergy;
    Make();
    // The third argument is what sets this monster apart from the one before it.
    MonsterMgr::SpawnMonster(1001, {}, false, {});
    KillAll();
    // Two monsters die but the energy rises by 1, so only one of them has paid.
    EXPECT_EQ(Record().combatEnergy, before + 1);
}

}  // namespace
}  // namespace wk
