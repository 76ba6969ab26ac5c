/*
 * Answers questions about a building's levels, costs, times, effects and unlocks from the config
 * tables, with talent bonuses applied to some of the numbers. The factory maps a building id to a
 * maker; the base class gives neutral answers, and the level-table template replaces them with
 * those of the row matching id and level. The objects keep no player state: the level comes in
 * with the call, while talents and progress are read from their managers at that moment, so the
 * same question can get a new answer later. Init has to fill the maker map before GetBuildData can
 * find a kind.
 */
#include "base/home_base/home_base_build_data.h"

#include <algorithm>

#include "base/home_base/home_base_enums.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "config/enums/accelerate_price.h"
#include "config/enums/item_type.h"
#include "config/enums/talent_effect.h"
#include "config/tables/language_cn.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "core/util/math_util.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

// The next two are tags: the first number of an UnlockAttribute entry tells how its second number
// is read.
constexpr int kWavesOpen = 1;
constexpr int kExtraConsume = 2;
constexpr int kWaveTipText = 11038;
constexpr int kPlayerLevelTip = 10077;
constexpr int kBattleLevelTip = 1021;

std::string Text(int key, const std::vector<std::string>& args = {}) {
    return LanguageManager::Instance().GetText(key, args);
}

/// e(X): the player's talent effect, 0 for the id -1.
float Effect(int effectId) { return TalentTreeManager::Instance().data.GetTalentEffectVal(effectId); }

// The cast alone cuts toward zero, so a product of 89.99999 would become 89; rounding first gives
// 90.
int Round(float value) { return static_cast<int>(MathUtil::NumberRound(value, 0)); }

/// round((1 + e) x value), in single precision.
int Scaled(int effectId, int value) { return Round((1.0f + Effect(effectId)) * static_cast<float>(value)); }
/// round(e + value).
int Added(int effectId, int value) { return Round(Effect(effectId) + static_cast<float>(value)); }

}  // namespace

// Each bound belongs to the larger unit: 59 stays in seconds, 60 is shown in minutes and 3600 in
// hours.
std::string CycleText(int t) {
    if (t < 60) return Format("{0}秒", t);
    if (t < 3600) return TimeUtils::DivideAndRound(t, 60) + "分钟";
    if (t < 86400) return TimeUtils::DivideAndRound(t, 3600) + "小时";
    return TimeUtils::DivideAndRound(t, 86400) + "天";
}

// --- The plain kind ---

HomeBaseBuildDataBase::HomeBaseBuildDataBase(int buildId) : buildID(buildId), cfg(Configs::Building().At(buildId)) {}

// No list here makes GetEffectDes1 fall back to the single number of GetEffectDes1Val.
std::optional<std::vector<std::string>> HomeBaseBuildDataBase::GetEffectDes1StrList(int) const { return std::nullopt; }
float HomeBaseBuildDataBase::GetEffectDes1Val(int) const { return 0; }
int HomeBaseBuildDataBase::GetEffectDes2Val(int) const { return 0; }
std::string HomeBaseBuildDataBase::GetBuildImgPath(int) const { return cfg.BuildingImgPath; }
std::string HomeBaseBuildDataBase::GetBuildingFxPath(int) const { return {}; }
const Conditions* HomeBaseBuildDataBase::GetUpgradeUnlockCondition(int) const { return nullptr; }
std::optional<std::vector<PropData>> HomeBaseBuildDataBase::GetUpgradeConsume(int) const { return std::nullopt; }
int HomeBaseBuildDataBase::GetUpgradeTimeConsume(int) const { return 0; }
// Without level rows there is no last one to run past, so a plain kind never reports the top; a
// level-table kind does so when the level has no row.
bool HomeBaseBuildDataBase::IsTopLevel(int) const { return false; }

std::string HomeBaseBuildDataBase::GetName() const { return Text(cfg.BuildingName); }
std::string HomeBaseBuildDataBase::GetBuildingInfo() const { return Text(cfg.BuildingInfo); }

std::string HomeBaseBuildDataBase::GetEffectDes1(int level) const {
    // A building without an effect line has no key.
    if (cfg.EffectDes1 < 1) return {};
    // A list wins over the single value, which lets a kind fill several placeholders; the
    // production kind passes its cycle and its amount this way.
    if (auto list = GetEffectDes1StrList(level)) return Text(cfg.EffectDes1, *list);
    return Text(cfg.EffectDes1, {ToText(GetEffectDes1Val(level))});
}

std::string HomeBaseBuildDataBase::GetEffectDes2(int level) const {
    // Likewise for the second line.
    if (cfg.EffectDes2 < 1) return {};
    return Text(cfg.EffectDes2, {ToText(GetEffectDes2Val(level))});
}

int HomeBaseBuildDataBase::GetUnlockBuildID() const {
    // The id is the first number of the first entry. Both the outer and the inner array can be
    // empty, so both are checked before indexing.
    if (cfg.MaxBuildingNum.empty() || cfg.MaxBuildingNum[0].empty()) return 0;
    return cfg.MaxBuildingNum[0][0];
}

std::string HomeBaseBuildDataBase::GetUpgradeTimeConsumeStr(int level) const {
    return TimeUtils::FormatSecondToHHMMSS(GetUpgradeTimeConsume(level));
}

// Priced as the manager's GetAccelerateConsume prices it, read as an item count.
std::vector<PropData> HomeBaseBuildDataBase::GetAccelerateConsume(int64_t secondsLeft) {
    PropData diamonds(ToInt(EItemType::Diamond), AccelerateDiamondCount(secondsLeft));
    // The bare id and count stand when the helper returns nothing, so the result holds exactly one
    // entry either way.
    if (auto data = PropHelper::getPropDataByID(diamonds.propID, diamonds.count)) diamonds = *data;
    return {diamonds};
}

int HomeBaseBuildDataBase::GetUpgradeTimeConsumeReduceForTalentTreeVal(int seconds) {
    // Scaled multiplies by 1 + effect, so a shorter time needs a negative effect: -0.1 turns 600
    // seconds into 540, and 0 leaves them as they are.
    return Scaled(Configs::TALENT_EFFECT_CONSTRUCT_SPEED, seconds);
}

UnlockType HomeBaseBuildDataBase::IsUnlockBranchType() const {
    // A non-zero player level decides, even if an episode is set as well. The result is never
    // None.
    return cfg.UnlockPlayerLevel != 0 ? UnlockType::PlayerLevel : UnlockType::BattleLevel;
}

// Reaching the threshold exactly is enough. None matches no rule and so counts as locked.
bool HomeBaseBuildDataBase::IsUnlockForBattleLevel(UnlockType type) const {
    const auto& player = LobbyPlayerDataManager::Instance();
    switch (type) {
        case UnlockType::PlayerLevel: return player.Lv() >= cfg.UnlockPlayerLevel;
        case UnlockType::BattleLevel: return player.GetPlayerPassLevel() >= cfg.UnlockEpisode;
        case UnlockType::None: break;
    }
    return false;
}

std::string HomeBaseBuildDataBase::IsLockForBattleLevelTip(UnlockType type) const {
    switch (type) {
        // The tip names the same threshold that IsUnlockForBattleLevel tests, so the two have to
        // change together.
        case UnlockType::PlayerLevel: return Text(kPlayerLevelTip, {ToText(cfg.UnlockPlayerLevel)});
        case UnlockType::BattleLevel: return Text(kBattleLevelTip, {ToText(cfg.UnlockEpisode)});
        case UnlockType::None: break;
    }
    return {};
}

// --- Kinds with level tables ---

template <class Row>
const Configs::Table<int32_t, Row>& TableOf();
// The general TableOf is only declared, so a row type without a specialization here fails to link.
// The specializations also have to stand before the explicit instantiations below, which use them.
template <>
const Configs::Table<int32_t, Configs::MainBuildingLevelConfigItem>& TableOf() {
    return Configs::MainBuildingLevelConfig();
}
template <>
const Configs::Table<int32_t, Configs::PvpMonsterBuildingItem>& TableOf() {
    return Configs::PvpMonsterBuilding();
}
template <>
const Configs::Table<int32_t, Configs::BasebuildingLevelItem>& TableOf() {
    return Configs::BasebuildingLevel();
}
template <>
const Configs::Table<int32_t, Configs::TechBuildingLevelConfigItem>& TableOf() {
    return Configs::TechBuildingLevelConfig();
}
template <>
const Configs::Table<int32_t, Configs::OreSavebuildingLevelItem>& TableOf() {
    return Configs::OreSavebuildingLevel();
}
template <>
const Configs::Table<int32_t, Configs::ProductBuildingLevelItem>& TableOf() {
    return Configs::ProductBuildingLevel();
}
template <>
const Configs::Table<int32_t, Configs::SkillCardBuildingItem>& TableOf() {
    return Configs::SkillCardBuilding();
}

template <class Row, auto kLevel>
const Row* LevelTableBuildData<Row, kLevel>::GetLevelCfg(int level) const {
    // Both columns are needed because buildings share a table: eight building ids read the
    // production one. The level column is a member pointer since some tables call it BuildingLevel
    // and others Level.
    return TableOf<Row>().FindIf([&](const Row& row) { return row.BuildingId == buildID && row.*kLevel == level; });
}

template <class Row, auto kLevel>
const Row* LevelTableBuildData<Row, kLevel>::LevelOrFirst(int level) const {
    // Any level without a row gets the row of level 1, and that includes a level past the last
    // one. The result is still null if level 1 is missing too, so callers keep their check.
    if (const Row* row = GetLevelCfg(level)) return row;
    return GetLevelCfg(1);
}

template <class Row, auto kLevel>
std::string LevelTableBuildData<Row, kLevel>::GetBuildImgPath(int level) const {
    // Unlike the plain kind, a missing level gives an empty path and not the building's general
    // picture.
    const Row* row = GetLevelCfg(level);
    return row ? row->BuildingImgPath : std::string();
}

template <class Row, auto kLevel>
std::string LevelTableBuildData<Row, kLevel>::GetBuildingFxPath(int level) const {
    const Row* row = GetLevelCfg(level);
    return row ? row->BuildingFxPath : std::string();
}

template <class Row, auto kLevel>
const Conditions* LevelTableBuildData<Row, kLevel>::GetUpgradeUnlockCondition(int level) const {
    const Row* row = GetLevelCfg(level);
    // The pointer leads into the config row itself; the caller does not own it and must not keep
    // it beyond the table's rows.
    return row ? &row->UnlockCondition : nullptr;
}

template <class Row, auto kLevel>
std::optional<std::vector<PropData>> LevelTableBuildData<Row, kLevel>::GetUpgradeConsume(int level) const {
    const Row* row = GetLevelCfg(level);
    // A level without a row and a level that costs nothing look the same here; IsTopLevel tells
    // them apart.
    if (!row || row->ItemConsume.empty()) return std::nullopt;
    return PropHelper::GetPropDatasWithCfgs(row->ItemConsume);
}

template <class Row, auto kLevel>
int LevelTableBuildData<Row, kLevel>::GetUpgradeTimeConsume(int level) const {
    const Row* row = GetLevelCfg(level);
    // The talent effect is applied here, so callers must not apply it a second time. A missing
    // level takes 0 seconds.
    return row ? GetUpgradeTimeConsumeReduceForTalentTreeVal(row->TimeConsume) : 0;
}

// The template bodies live in this source file, so other sources can link only the combinations
// instantiated here. A new level-table kind needs its own line, with the level column its table
// uses.
template class LevelTableBuildData<Configs::MainBuildingLevelConfigItem,
                                   &Configs::MainBuildingLevelConfigItem::BuildingLevel>;
template class LevelTableBuildData<Configs::PvpMonsterBuildingItem, &Configs::PvpMonsterBuildingItem::BuildingLevel>;
template class LevelTableBuildData<Configs::BasebuildingLevelItem, &Configs::BasebuildingLevelItem::BuildingLevel>;
template class LevelTableBuildData<Configs::TechBuildingLevelConfigItem,
                                   &Configs::TechBuildingLevelConfigItem::BuildingLevel>;
template class LevelTableBuildData<Configs::OreSavebuildingLevelItem,
                                   &Configs::OreSavebuildingLevelItem::BuildingLevel>;
template class LevelTableBuildData<Configs::ProductBuildingLevelItem, &Configs::ProductBuildingLevelItem::Level>;
template class LevelTableBuildData<Configs::SkillCardBuildingItem, &Configs::SkillCardBuildingItem::Level>;

// --- Main base ---

float HomeBaseMainBuildingData::GetEffectDes1Val(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? static_cast<float>(row->FuelMaxNum) : 0;
}

float HomeBaseMainBuildingData::GetFuelMaxNum(int level) const {
    // The capacity falls back to level 1, while the effect value above is 0 for a level without a
    // row.
    const auto* row = LevelOrFirst(level);
    return row ? static_cast<float>(row->FuelMaxNum) : 0;
}

std::string HomeBaseMainBuildingData::GetLevelDesc(int level) const {
    const auto* row = GetLevelCfg(level);
    // Language keys start at 1, so a smaller value means the level has no description.
    return row && row->BuildingEffectDesc >= 1 ? Text(row->BuildingEffectDesc) : std::string();
}

// --- Fortress ---

HomeBaseFortressBuildData::HomeBaseFortressBuildData(int buildId)
    : HomeBaseBuildDataBase(buildId),
      cfgList(Configs::FortressBuildingLevel().begin(), Configs::FortressBuildingLevel().end()) {
    // RowFor takes the first row that reaches the level, which is the nearest one only in
    // ascending order. The stable sort keeps table order among equal levels.
    std::ranges::stable_sort(cfgList, {}, &Configs::FortressBuildingLevelItem::Level);
}

const Configs::FortressBuildingLevelItem* HomeBaseFortressBuildData::RowFor(int level) const {
    // A table without fortress rows has no gate: the building's own picture stands in for it.
    if (cfgList.empty()) return nullptr;
    // With rows for levels 1, 5 and 10, level 3 takes the row of 5 and level 12 keeps that of 10.
    // The pointer leads into cfgList, so it lives no longer than this object.
    const auto found = std::ranges::find_if(cfgList, [level](const auto& row) { return row.Level >= level; });
    // A level past the last row keeps the last row's gate, rather than showing none.
    return found != cfgList.end() ? &*found : &cfgList.back();
}

std::string HomeBaseFortressBuildData::GetBuildImgPath(int level) const {
    const auto* row = RowFor(level);
    return row ? row->DoorImgPath : cfg.BuildingImgPath;
}

std::string HomeBaseFortressBuildData::GetBuildingFxPath(int level) const {
    const auto* row = RowFor(level);
    return row ? row->BuildingFxPath : std::string();
}

// --- Command centre ---

HomeBaseBasebuildingBuildData::HomeBaseBasebuildingBuildData(int buildId) : LevelTableBuildData(buildId) {
    // Only this building's rows: the wave checks look the level up among them, so another building's level would
    // point at a row this one lacks.
    for (const auto& row : Configs::BasebuildingLevel()) {
        if (row.BuildingId != buildId) continue;
        for (const auto& entry : row.UnlockAttribute) {
            // Levels are listed in table order. IsUnlockTargetWaveIndex stops at the first one
            // above the current level, so it relies on this building's rows ascending by level.
            if (!entry.empty() && static_cast<int>(entry[0]) == kWavesOpen)
                IncludeWaveindexLevelList.push_back(row.BuildingLevel);
        }
    }
}

int HomeBaseBasebuildingBuildData::GetHpValForTalentTreeVal(int value) {
    // An effect of 0.2 turns 150 into 180. The method is static, so values from elsewhere can be
    // scaled the same way.
    return Scaled(Configs::TALENT_EFFECT_ZOMBIE_HP, value);
}

int HomeBaseBasebuildingBuildData::GetAttackValForTalentTreeVal(int value) {
    return Scaled(Configs::TALENT_EFFECT_ZOMBIE_ATTACK, value);
}

int HomeBaseBasebuildingBuildData::GetHpValByLevel(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? GetHpValForTalentTreeVal(row->EnemyHp) : 0;
}

int HomeBaseBasebuildingBuildData::GetAttackValByLevel(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? GetAttackValForTalentTreeVal(row->EnemyDamage) : 0;
}

float HomeBaseBasebuildingBuildData::FirstAttribute(int level, int type) const {
    const auto* row = GetLevelCfg(level);
    if (!row || row->UnlockAttribute.empty()) return 0;
    const auto& first = row->UnlockAttribute[0];
    // Only the first entry counts, so a tag that stands later in the row gives 0 here, although
    // the wave checks below would find it. The size test comes first because both numbers are
    // read.
    if (first.size() < 2 || static_cast<int>(first[0]) != type) return 0;
    return first[1];
}

int HomeBaseBasebuildingBuildData::GetMonsterWaveCntByLevel(int level) const {
    return static_cast<int>(FirstAttribute(level, kWavesOpen));
}

int HomeBaseBasebuildingBuildData::GetExtraConsumeByLevel(int level) const {
    // The table counts in hundreds: an entry of 3 gives 300. A fraction is cut off before the
    // multiplication.
    return static_cast<int>(FirstAttribute(level, kExtraConsume)) * 100;
}

bool HomeBaseBasebuildingBuildData::IsUnlockTargetWaveIndex(int level, int wave) const {
    int kept = 0;
    for (const int value : IncludeWaveindexLevelList) {
        // Finds the last listed level not above the current one, since a level without a waves
        // entry keeps what an earlier level opened. With 1, 4 and 7 listed, level 5 uses the row
        // of 4; if that opens 3 waves, wave 3 passes and wave 4 does not.
        if (value > level) break;
        kept = value;
    }
    const auto* row = GetLevelCfg(kept);
    // Below the first listed level kept is still 0, and without a row for level 0 every wave is
    // closed.
    if (!row) return false;
    for (const auto& entry : row->UnlockAttribute) {
        if (entry.size() >= 2 && static_cast<int>(entry[0]) == kWavesOpen) return static_cast<float>(wave) <= entry[1];
    }
    return false;
}

// The current level is not used. The first row in table order that opens enough waves wins: if
// level 2 opens 3 and level 5 opens 6, wave 4 gives 5. The answer is 0 when no row opens that
// many.
float HomeBaseBasebuildingBuildData::GetUnlockLevel(int, int wave) const {
    for (const auto& row : Configs::BasebuildingLevel()) {
        if (row.BuildingId != buildID) continue;
        for (const auto& entry : row.UnlockAttribute) {
            if (entry.size() >= 2 && static_cast<int>(entry[0]) == kWavesOpen && entry[1] >= static_cast<float>(wave))
                return static_cast<float>(row.BuildingLevel);
        }
    }
    return 0;
}

std::string HomeBaseBasebuildingBuildData::GetUnlockLevelTipsByWaveIndex(int level, int wave) const {
    const auto* row = Configs::Language_CN().Find(kWaveTipText);
    // The wave fills the first placeholder and the level that opens it the second.
    return row ? Format(row->Text, wave, ToText(GetUnlockLevel(level, wave))) : std::string();
}

float HomeBaseBasebuildingBuildData::GetPlunderRate(int level) const {
    const auto* row = GetLevelCfg(level);
    // A missing level gives -1, which sets it apart from a real rate of 0; callers have to test
    // for it before calculating. The loot limit below works the same way.
    return row ? row->LootRate : -1;
}

int HomeBaseBasebuildingBuildData::GetPlunderLimiteNum(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? row->LootLimit : -1;
}

// --- Talent building ---

float HomeBaseTalentTreeBuildData::GetEffectDes1Val(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? row->BuildingEffect : 0;
}

int HomeBaseTalentTreeBuildData::GetEffectDes2Val(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? row->BuildingEffect2 : 0;
}

// --- Mineral store ---

int HomeBaseMineralStoreBuildData::GetEffectDes2Val(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? row->OreProtectNum : 0;
}

int HomeBaseMineralStoreBuildData::GetUpgradeTimeConsume(int level) const {
    const auto* row = GetLevelCfg(level);
    // Overrides the template's version to return the table's seconds unscaled.
    return row ? row->TimeConsume : 0;
}

float HomeBaseMineralStoreBuildData::GetMineralMaxNum(int level) const {
    // This also feeds the first effect line, so a level without a row shows the limit of level 1
    // there and not 0.
    const auto* row = LevelOrFirst(level);
    return row ? static_cast<float>(row->OreSaveLimit) : 0;
}

// --- Production ---

int HomeBaseProductBuildingBuildData::GetProductivityForTalentTreeVal(int value) const {
    // The id -1 has no effect, so buildings not named below keep the table value. The mineral
    // factory is the one using the farm speed talent; the building called Farm has none here.
    int effect = -1;
    if (buildID == ToId(BaseBuildTypeEnum::MineralFactory)) effect = Configs::TALENT_EFFECT_FARM_SPEED;
    if (buildID == ToId(BaseBuildTypeEnum::OilFactory)) effect = Configs::TALENT_EFFECT_OIL_SPEED;
    return Scaled(effect, value);
}

int HomeBaseProductBuildingBuildData::GetCapacityForTalentTreeVal(int value) const {
    int effect = -1;
    if (buildID == ToId(BaseBuildTypeEnum::OilFactory)) effect = Configs::TALENT_EFFECT_OIL_CAPACITY;
    if (buildID == ToId(BaseBuildTypeEnum::MineralFactory)) effect = Configs::TALENT_EFFECT_FARM_CAPACITY;
    if (buildID == ToId(BaseBuildTypeEnum::SlgEnergyFactory)) effect = Configs::TALENT_EFFECT_TRAIN_PER_MAX_COUNT;
    // Capacity talents add a flat amount instead of a share: an effect of 50 turns 200 into 250.
    return Added(effect, value);
}

int HomeBaseProductBuildingBuildData::GetCapacity(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? GetCapacityForTalentTreeVal(row->Capacity) : 0;
}

int HomeBaseProductBuildingBuildData::GetProductCycleTime(int level) const {
    const auto* row = GetLevelCfg(level);
    // Productivity holds the amount at index 0 and the cycle in seconds at index 1. Talents change
    // only the cycle, so a faster line needs a negative effect: -0.1 turns 60 seconds into 54. A
    // missing entry reads as 0.
    return row ? GetProductivityForTalentTreeVal(row->Productivity.ValueOr(1, 0)) : 0;
}

float HomeBaseProductBuildingBuildData::GetCycleProductVal(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? static_cast<float>(row->Productivity.ValueOr(0, 0)) : 0;
}

int HomeBaseProductBuildingBuildData::GetItemProductID(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? row->ItemProduct : 0;
}

int HomeBaseProductBuildingBuildData::GetSlgEnergyMaxLimite(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? row->VitalityLimit : 0;
}

std::optional<std::vector<std::string>> HomeBaseProductBuildingBuildData::GetEffectDes1StrList(int level) const {
    // The order has to match the text's placeholders, cycle first and amount second. A list is
    // returned even for a missing level, which then shows zeros.
    return std::vector<std::string>{CycleText(GetProductCycleTime(level)), ToText(GetCycleProductVal(level))};
}

// --- Skill-card factory ---

int HomeBaseZombieProctionFacilityBuildData::GetMaxTrainingCountForTalentTreeVal(int value) {
    return Added(Configs::TALENT_EFFECT_TRAIN_PER_MAX_COUNT, value);
}

int HomeBaseZombieProctionFacilityBuildData::GetMaxTrainingCount(int level) const {
    const auto* row = GetLevelCfg(level);
    // Talents raise the training count, while the stock capacity below is taken from the table
    // unchanged.
    return row ? GetMaxTrainingCountForTalentTreeVal(row->ProduceCapacity) : 0;
}

int HomeBaseZombieProctionFacilityBuildData::GetSaveCapacity(int level) const {
    const auto* row = GetLevelCfg(level);
    return row ? row->SaveCapacity : 0;
}

// --- Factory ---

std::map<int, HomeBaseBuildDataFactory::Maker>& HomeBaseBuildDataFactory::dataCreateMap() {
    // Being local, the map is built on first use, so it exists whichever of Init and GetBuildData
    // comes first.
    static std::map<int, Maker> makers;
    return makers;
}

// Gives all kinds one signature that fits Maker; a kind needs a constructor taking the building
// id.
template <class Kind>
static std::unique_ptr<HomeBaseBuildDataBase> Make(int id) {
    return std::make_unique<Kind>(id);
}

void HomeBaseBuildDataFactory::Init() {
    auto& makers = dataCreateMap();
    using enum BaseBuildTypeEnum;
    // Makers are assigned, not inserted, so running Init again just writes the same entries.
    makers[ToId(Base)] = Make<HomeBaseMainBuildingData>;
    makers[ToId(ZombiesBrrack)] = Make<HomeBaseZombieBarracksBuildData>;
    makers[ToId(Fortress)] = Make<HomeBaseFortressBuildData>;
    makers[ToId(CommandCenter)] = Make<HomeBaseBasebuildingBuildData>;
    makers[ToId(TalentTree)] = Make<HomeBaseTalentTreeBuildData>;
    makers[ToId(MineralStore)] = Make<HomeBaseMineralStoreBuildData>;
    // These ids share one kind, which compares its own buildID to pick the talents that apply.
    for (const auto id : {Canteen, OilFactory, Farm, MetalFactory, EquipmentTestField, ChipResearchCenter,
                          MineralFactory, SlgEnergyFactory})
        makers[ToId(id)] = Make<HomeBaseProductBuildingBuildData>;
    for (const auto id : {ZombiesMuseum, Guild}) makers[ToId(id)] = Make<HomeBaseBuildDataBase>;
}

std::unique_ptr<HomeBaseBuildDataBase> HomeBaseBuildDataFactory::GetBuildData(int buildId) {
    // Uses find because operator[] would add an empty maker for an unknown id, and calling that
    // throws.
    const auto found = dataCreateMap().find(buildId);
    if (found == dataCreateMap().end()) {
        Log::LogError(" HomeBaseBuildDataFactory 未定义， buildID: {0}", buildId);
        return nullptr;
    }
    // Each call builds a new object that the caller owns; for the fortress and the command centre
    // that means reading their whole level table again.
    return found->second(buildId);
}

}  // namespace wk
