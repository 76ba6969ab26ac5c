#pragma once

namespace wk {

/// The buildings of the home base; each value is its `Building` row and the `BuildId` of the server's records.
enum class BaseBuildTypeEnum : int {
    None = 0,
    Base = 10101,
    Fortress = 10201,
    ZombiesBrrack = 10301,
    ZombiesMuseum = 10401,
    CommandCenter = 10501,
    TalentTree = 10601,
    Guild = 10701,
    MineralStore = 10801,
    Collection = 10901,
    Canteen = 20101,
    OilFactory = 20201,
    Farm = 20301,
    MetalFactory = 20401,
    EquipmentTestField = 20501,
    ChipResearchCenter = 20601,
    SlgEnergyFactory = 20701,
    MineralFactory = 20801,
};

constexpr int ToId(BaseBuildTypeEnum type) { return static_cast<int>(type); }

}  // namespace wk
