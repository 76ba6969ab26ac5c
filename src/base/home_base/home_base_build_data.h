#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/array.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/building.h"
#include "config/tables/fortress_building_level.h"
#include "config/tables/main_building_level_config.h"
#include "config/tables/ore_savebuilding_level.h"
#include "config/tables/product_building_level.h"
#include "config/tables/pvp_monster_building.h"
#include "config/tables/skill_card_building.h"
#include "config/tables/tech_building_level_config.h"
#include "core/item/prop_data.h"

// The building kinds: everything that follows from the tables for one building id. The level row of level L holds
// what it takes to reach L, so callers ask for the next upgrade with the current level + 1.

namespace wk {

using Conditions = Configs::Array<Configs::Array<int>>;

/// How a building is unlocked (its `unlockType`: by battle level or by player level).
enum class UnlockType : int { None = 0, BattleLevel = 1, PlayerLevel = 2 };

/// A kind without level tables, and the base of those with them.
class HomeBaseBuildDataBase {
public:
    explicit HomeBaseBuildDataBase(int buildId);
    virtual ~HomeBaseBuildDataBase() = default;

    virtual std::optional<std::vector<std::string>> GetEffectDes1StrList(int level) const;
    virtual float GetEffectDes1Val(int level) const;
    virtual int GetEffectDes2Val(int level) const;
    virtual std::string GetBuildImgPath(int level) const;
    virtual std::string GetBuildingFxPath(int level) const;
    virtual const Conditions* GetUpgradeUnlockCondition(int level) const;
    virtual std::optional<std::vector<PropData>> GetUpgradeConsume(int level) const;
    virtual int GetUpgradeTimeConsume(int level) const;
    virtual bool IsTopLevel(int level) const;

    int BuildId() const { return buildID; }
    const Configs::BuildingItem& Cfg() const { return cfg; }
    std::string GetName() const;
    std::string GetBuildingInfo() const;
    std::string GetEffectDes1(int level) const;
    std::string GetEffectDes2(int level) const;
    int GetEffectDes3Key() const { return cfg.EffectDes3; }
    int GetUnlockDesKey() const { return cfg.UnlockDes; }
    int GetBuildType() const { return cfg.BuildingType; }
    std::string GetDamgeIconPath() const { return cfg.DesBuildingImgPath; }
    /// The building that unlocks this one; 0 when none.
    int GetUnlockBuildID() const;
    bool CanLevelUp() const { return cfg.CanLevelUp == 1; }
    std::string GetUpgradeTimeConsumeStr(int level) const;
    /// The diamonds that finish a job with so many seconds left.
    static std::vector<PropData> GetAccelerateConsume(int64_t secondsLeft);
    /// A construction time shortened by the construction-speed talents.
    static int GetUpgradeTimeConsumeReduceForTalentTreeVal(int seconds);
    UnlockType IsUnlockBranchType() const;
    bool IsUnlockForBattleLevel(UnlockType type) const;
    std::string IsLockForBattleLevelTip(UnlockType type) const;

protected:
    int buildID;
    Configs::BuildingItem cfg;
};

/// A kind whose levels are rows of `Row`, found by building id and the level column `kLevel`.
template <class Row, auto kLevel>
class LevelTableBuildData : public HomeBaseBuildDataBase {
public:
    using HomeBaseBuildDataBase::HomeBaseBuildDataBase;

    /// The first row of this building at that level, or null.
    const Row* GetLevelCfg(int level) const;

    std::string GetBuildImgPath(int level) const override;
    std::string GetBuildingFxPath(int level) const override;
    const Conditions* GetUpgradeUnlockCondition(int level) const override;
    std::optional<std::vector<PropData>> GetUpgradeConsume(int level) const override;
    int GetUpgradeTimeConsume(int level) const override;
    bool IsTopLevel(int level) const override { return GetLevelCfg(level) == nullptr; }

protected:
    /// The row of the level, else of level 1.
    const Row* LevelOrFirst(int level) const;
};

class HomeBaseMainBuildingData : public LevelTableBuildData<Configs::MainBuildingLevelConfigItem,
                                                            &Configs::MainBuildingLevelConfigItem::BuildingLevel> {
public:
    using LevelTableBuildData::LevelTableBuildData;
    float GetEffectDes1Val(int level) const override;
    float GetFuelMaxNum(int level) const;
    std::string GetLevelDesc(int level) const;
};

class HomeBaseFortressBuildData : public HomeBaseBuildDataBase {
public:
    explicit HomeBaseFortressBuildData(int buildId);
    std::string GetBuildImgPath(int level) const override;
    std::string GetBuildingFxPath(int level) const override;

private:
    /// The first row reaching the level, else the highest.
    const Configs::FortressBuildingLevelItem* RowFor(int level) const;
    std::vector<Configs::FortressBuildingLevelItem> cfgList;
};

class HomeBaseZombieBarracksBuildData
    : public LevelTableBuildData<Configs::PvpMonsterBuildingItem, &Configs::PvpMonsterBuildingItem::BuildingLevel> {
public:
    using LevelTableBuildData::LevelTableBuildData;
};

/// The command centre: the base's defence waves and what an attacker may take.
class HomeBaseBasebuildingBuildData
    : public LevelTableBuildData<Configs::BasebuildingLevelItem, &Configs::BasebuildingLevelItem::BuildingLevel> {
public:
    explicit HomeBaseBasebuildingBuildData(int buildId);
    int GetHpValByLevel(int level) const;
    int GetAttackValByLevel(int level) const;
    int GetMonsterWaveCntByLevel(int level) const;
    int GetExtraConsumeByLevel(int level) const;
    bool IsUnlockTargetWaveIndex(int level, int wave) const;
    float GetUnlockLevel(int level, int wave) const;
    std::string GetUnlockLevelTipsByWaveIndex(int level, int wave) const;
    float GetPlunderRate(int level) const;
    int GetPlunderLimiteNum(int level) const;
    static int GetHpValForTalentTreeVal(int value);
    static int GetAttackValForTalentTreeVal(int value);

    std::vector<int> IncludeWaveindexLevelList;

private:
    /// The second number of the row's first attribute when it is of `type`, else 0.
    float FirstAttribute(int level, int type) const;
};

class HomeBaseTalentTreeBuildData : public LevelTableBuildData<Configs::TechBuildingLevelConfigItem,
                                                               &Configs::TechBuildingLevelConfigItem::BuildingLevel> {
public:
    using LevelTableBuildData::LevelTableBuildData;
    float GetEffectDes1Val(int level) const override;
    int GetEffectDes2Val(int level) const override;
};

class HomeBaseMineralStoreBuildData
    : public LevelTableBuildData<Configs::OreSavebuildingLevelItem, &Configs::OreSavebuildingLevelItem::BuildingLevel> {
public:
    using LevelTableBuildData::LevelTableBuildData;
    float GetEffectDes1Val(int level) const override { return GetMineralMaxNum(level); }
    int GetEffectDes2Val(int level) const override;
    /// The store's time is not shortened by talents.
    int GetUpgradeTimeConsume(int level) const override;
    float GetMineralMaxNum(int level) const;
};

class HomeBaseProductBuildingBuildData
    : public LevelTableBuildData<Configs::ProductBuildingLevelItem, &Configs::ProductBuildingLevelItem::Level> {
public:
    using LevelTableBuildData::LevelTableBuildData;
    std::optional<std::vector<std::string>> GetEffectDes1StrList(int level) const override;
    float GetEffectDes1Val(int level) const override { return GetCycleProductVal(level); }
    int GetEffectDes2Val(int level) const override { return GetCapacity(level); }
    int GetCapacity(int level) const;
    int GetProductCycleTime(int level) const;
    float GetCycleProductVal(int level) const;
    int GetItemProductID(int level) const;
    int GetSlgEnergyMaxLimite(int level) const;
    int GetProductivityForTalentTreeVal(int value) const;
    int GetCapacityForTalentTreeVal(int value) const;
};

/// The skill-card factory's own kind, for base defence; the factory makes none.
class HomeBaseZombieProctionFacilityBuildData
    : public LevelTableBuildData<Configs::SkillCardBuildingItem, &Configs::SkillCardBuildingItem::Level> {
public:
    using LevelTableBuildData::LevelTableBuildData;
    int GetMaxTrainingCount(int level) const;
    int GetSaveCapacity(int level) const;
    /// No column bounds one order, so it is the stock capacity.
    int GetMaxCapacity(int level) const { return GetSaveCapacity(level); }
    static int GetMaxTrainingCountForTalentTreeVal(int value);
};

/// Makes the kind of a building id.
class HomeBaseBuildDataFactory {
public:
    static void Init();
    /// A new kind, or null (logged) when the id has none.
    static std::unique_ptr<HomeBaseBuildDataBase> GetBuildData(int buildId);

private:
    using Maker = std::function<std::unique_ptr<HomeBaseBuildDataBase>(int)>;
    static std::map<int, Maker>& dataCreateMap();
};

/// The production line's cycle, "30秒", "1.5分钟", "2小时".
std::string CycleText(int seconds);

}  // namespace wk
