/*
 * Fixes the number of every item that a skill can spawn, and the kinds an item can be. The numbers
 * are also the keys by which item rows are looked up and the values that table entries use to name
 * an item, so changing one here means changing the tables with it. A new item needs both a value
 * here and a row.
 */
#pragma once

#include "battle/skills/skill_id.h"

namespace wk {

/// The things that skills spawn: the skill's id times 1000, plus a number from 1.
enum class SkillItemID : int {
    // The value of an empty record. Where an attribute change or a condition names an item, 0
    // stands for the skill as a whole and not for one item.
    None = 0,

    // Dividing by 1000 gives the skill: 101001 / 1000 = 101, which is SkillID::BraveShoot, the
    // first id after Min = 100.
    BraveShoot = 101001,
    BraveShootSplit = 101002,
    BraveShootExplode = 101003,
    BraveShootBurn = 101004,
    BraveShootSplitExplode = 101005,
    BraveShootNoEnhanceSplit = 101006,
    BraveShootFrost = 101007,
    BraveShootElectric = 101008,
    BraveShootStorm = 101009,
    BraveShootFrostSplit = 101010,
    BraveShootElectricSplit = 101011,
    BraveShootStormSplit = 101012,
    BraveshootBulletChat = 101013,

    NapalmImpact = 102001,
    NapalmExplode = 102002,
    NapalmSplit = 102003,
    NapalmBurnArmour = 102004,
    NapalmIgniteExplode = 102005,
    NapalmBulletChat = 102006,
    NapalmAshes = 102007,

    FrostShoot = 103001,
    FrostShootSplitBullet = 103002,
    FrostShootClusterFrost = 103003,
    FrostShootNoEnhance = 103004,
    FrostShootBulletChat = 103005,

    Thunderstrike = 104001,
    ThunderstrikeSplash = 104002,
    ThunderstrikeExplode = 104003,
    ThunderstrikeEnergyBall = 104004,
    ThunderstrikeMagneticField = 104005,
    ThunderstrikeNoEnhance = 104006,
    ThunderstrikeAdvanced = 104007,
    ThunderstrikeCLCreat = 104008,

    ChainLightning = 105001,
    ChainLightningExplode = 105002,
    ChainLightningAttract = 105003,
    ChainLightningNoBuff = 105004,
    ChainLightningConditionLightning = 105005,

    Barrel = 106001,
    BurnBarrel = 106002,
    BarrelExplode = 106003,
    BarrelBulletChat = 106004,
    BarrelMechDoll = 106005,
    BarrelTank = 106006,
    BurnBarrelTank = 106007,
    BarrelTankCannon = 106008,

    PulseLaser = 107001,
    PulseLaserAdvanced = 107002,
    PulseLaserNoEnhance = 107003,
    PulseLaserLowNoEnhance = 107004,
    PulseLaserPoleStar = 107005,
    PulseLaserSuperStarImpact = 107006,

    FocusLaser = 108001,
    FocusLaserExplode = 108002,
    FocusLaserExtraShoot = 108003,

    FrostNovaExplode = 109001,
    FrostNovaOverTime = 109002,
    FrostNovaColdCore = 109003,
    // An item of skill 109, separate from FallingIceStone, which is 203001 and has its own row.
    FrostNovaFallingIceStone = 109004,

    FallingStone = 110001,
    FallingStoneBurn = 110002,
    FallingStoneAshes = 110003,
    FallingStoneShower = 110004,

    Tornado = 111001,
    BigTornado = 111002,
    LightningTornado = 111003,
    TornadoLightning = 111004,
    TornadoAttackCountSplit = 111005,

    Electromagnetic = 112001,
    ElectromagneticExplode = 112002,
    ElectromagneticPull = 112003,
    ElectromagneticBall = 112004,

    Grenade = 113001,
    GrenadeExplode = 113002,
    GrenadeLowDistanceExplode = 113003,
    // The number 113004 is not used, so the values of a skill need not be consecutive and should
    // not be looped over as a range.
    GrenadePop = 113005,

    Storm = 114001,
    SplitStorm = 114002,
    StormExplode = 114003,
    StormTornado = 114004,
    MultiStorm = 114005,
    ElectricityStorm = 114006,

    BallLightning = 115001,
    BallLightningSplit = 115002,
    // By its number this belongs to BallLightning, 115, and not to ChainLightning, 105.
    SingleChainLightning = 115003,
    BallLightningBlackHole = 115004,
    BallLightingExplode = 115005,
    BallLightningAttackCountSplit = 115006,

    // From here on the skills are those numbered above CombatMin = 200.
    GrenadeWholesale = 201001,

    GTGMissile = 202001,

    FallingIceStone = 203001,

    STGMissile = 204001,
    STGMissileAshes = 204002,

    // The jump from 204 to 207 follows SkillID, where RainStorm is set to 207 explicitly.
    RainStorm = 207001,
    RainStormExplode = 207002,
    RainSplitStorm = 207003,

    // Both items belong to skill 208, so they have rows apart from those of ChainLightning,
    // 105001, and Thunderstrike, 104001.
    CrazyThunderChainLightning = 208001,
    CrazyThunderThunderstrike = 208002,
};

/// The kind of a spawned item. It is no column of a row: the caster decides it by the kind of item it spawns.
enum class SkillItemType : int {
    // Zero is what a value-initialised kind holds, so it stays apart from the real kinds, which
    // start at 1.
    None = 0,
    AOESkillItem = 1,
    BallisticSkillItem = 2,
    QuickenSkillItem = 3,
};

}  // namespace wk
