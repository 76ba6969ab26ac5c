/*
 * Keeps the command centre's waves and slots as the server last reported them, and works out their
 * budgets, costs and locks from config rows. Replies enter at DeployData, which hands a wave
 * record to the wave of that index, and the wave hands slot records on to its slots. Whether a
 * wave is open is asked back through DeployManager, because that depends on the building's level
 * and not on the wave's own. The building's figures pass through Kind(), which is null while the
 * base map has no command centre. InitWaveDataDic has to run before the first reply, since a
 * record for an unknown wave is dropped.
 */
#include "base/defence/deploy_data.h"

#include "base/defence/deploy_manager.h"
#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "config/tables/global_base_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

/// Wave levels are rows of wave x 1000 + level.
constexpr int kLevelsPerWave = 1000;

}  // namespace

// --- Slots ---

void DeploySlotData::UpdateInfoWithSrvMsg(const md::CommandPostSlotData& info) {
    // The record's slot id replaces the slot's own, but the wave goes on finding the slot by its
    // map key.
    m_SlotId = info.slotid();
    m_MonsterId = info.monsterid();
    m_SelectNum = info.selectnum();
}

ZombieTestSubjectData* DeploySlotData::GetMonsterData() const {
    return ZombiesBrracksMananger::Instance().GetZombieTestSubjectData(m_MonsterId);
}

// --- Waves ---

DeployWaveData::DeployWaveData(int waveIndex) : m_WaveIndex(waveIndex) { InitSlotDataMap(); }

// Map and list share the same slot objects, so a change made through the map shows in the list.
// The constructor calls this once; a second call would append three more slots to the list while
// the map moved on to the new ones.
void DeployWaveData::InitSlotDataMap() {
    for (int id = 1; id <= kDeploySlotCount; ++id) {
        auto slot = std::make_shared<DeploySlotData>(id);
        m_DeploySlotDataMap[id] = slot;
        m_DeploySlotDataList.push_back(std::move(slot));
    }
}

void DeployWaveData::UpdateInfoWithSrvMsg(const md::CommandPostWaveData& info) {
    m_Level = info.level();
    m_HadUseCostNum = info.hadusecostnum();
    m_upgradeEndTime = info.upgradelevelendtime();
    // Slots are emptied first because the record may leave some out: one it doesn't name ends up
    // empty instead of keeping its former kind.
    for (const auto& slot : m_DeploySlotDataList) slot->ResetData();
    for (const auto& entry : info.commandpostslotdatamap()) {
        auto& slot = m_DeploySlotDataMap[entry.key()];
        // A slot id past the wave's places is kept by its id, but counted and drawn nowhere: a wave has three places.
        if (!slot) slot = std::make_shared<DeploySlotData>(entry.key());
        // An entry without its record leaves the slot as emptied above rather than renumbering it 0.
        if (entry.has_value()) slot->UpdateInfoWithSrvMsg(entry.value());
    }
}

DeploySlotData* DeployWaveData::GetSlot(int slotId) const {
    const auto found = m_DeploySlotDataMap.find(slotId);
    return found == m_DeploySlotDataMap.end() ? nullptr : found->second.get();
}

// Wave 2 at level 5 reads row 2 x 1000 + 5 = 2005. Levels have to stay below 1000, or wave 2's
// rows would run into those of wave 3, which start at 3000.
const Configs::DefendTeamLevelItem* DeployWaveData::GetDefendTeamLevelItemByLevel(int level) const {
    return Configs::DefendTeamLevel().Find(m_WaveIndex * kLevelsPerWave + level);
}

// A missing row counts as a budget of 0, so a wave whose slots use 30 would then have -30 left.
int DeployWaveData::GetWaveEnergyCost(int level) const {
    const auto* row = GetDefendTeamLevelItemByLevel(level);
    return row ? row->Energy : 0;
}

std::string DeployWaveData::GetCurWaveEnergyCostStr() const { return Format("{0}", CanUseCostNum()); }

std::string DeployWaveData::GetCurWaveEnergyCostStrWithMax() const {
    return Format("{0}/{1}", CanUseCostNum(), GetCurWaveEnergyMaxCost());
}

std::optional<std::vector<PropData>> DeployWaveData::GetUpgradeComsume(int level) const {
    const auto* row = GetDefendTeamLevelItemByLevel(level);
    if (!row) return std::nullopt;
    return PropHelper::GetPropDatasWithCfgs(row->Consume);
}

// The table sets the ceiling: wave 1 at level 4 is at the top when row 1005 doesn't exist.
bool DeployWaveData::IsTopLevel() const { return GetDefendTeamLevelItemByLevel(m_Level + 1) == nullptr; }

int DeployWaveData::GetConsumeTime() const {
    const auto* row = GetDefendTeamLevelItemByLevel(m_Level + 1);
    return row ? row->LevelUpTime : 0;
}

// Measured against the server's clock. An end time of 0, or one just reached, means no job, so
// nothing has to be cleared when the time runs out; the level itself changes only through a server
// reply.
bool DeployWaveData::IsUpgrading() const { return m_upgradeEndTime > ServerManager::ServerTime(); }

std::string DeployWaveData::GetWaveDescStr() const { return Format("第{0}波防守部队", m_WaveIndex); }

bool DeployWaveData::IsUnlock() const { return DeployManager::Instance().IsUnlockTargetWaveIndex(m_WaveIndex); }

std::string DeployWaveData::GetUnlockTipsStr() const {
    return DeployManager::Instance().GetUnlockTargetWaveIndexTipsStr(m_WaveIndex);
}

int DeployWaveData::GetUnlockLevel() const {
    return DeployManager::Instance().GetDeployData().GetUnlockTargetWaveIndexLevel(m_WaveIndex);
}

bool DeployWaveData::IsDeployMonster() const {
    for (const auto& slot : m_DeploySlotDataList) {
        if (!slot->IsEmpty()) return true;
    }
    return false;
}

// Pass a real kind: an empty slot holds 0, so asking for 0 answers true whenever a slot is free.
bool DeployWaveData::IsHadDeployMonster(int monsterId) const {
    for (const auto& slot : m_DeploySlotDataList) {
        if (slot->MonsterId() == monsterId) return true;
    }
    return false;
}

// Answers the first slot holding the kind; counts of the same kind in later slots aren't added.
int DeployWaveData::GetDeployMonsterNum(int monsterId) const {
    for (const auto& slot : m_DeploySlotDataList) {
        if (slot->MonsterId() == monsterId) return slot->SelectNum();
    }
    return 0;
}

// --- The command centre ---

void DeployData::InitWaveDataDic() {
    // Waves are numbered from 1 up to the row's value, so a value of 4 makes waves 1 to 4. Without
    // the row there are no waves at all, and lookups by index answer null.
    const auto* row = Configs::GlobalBaseConfig().Find(MaxWaveNumCfgID);
    if (!row) return;
    for (int index = 1; index <= row->IntPara; ++index) {
        auto wave = std::make_shared<DeployWaveData>(index);
        m_WaveDataDic[index] = wave;
        m_WaveDataList.push_back(std::move(wave));
    }
}

// The building record is optional. Absent wave data reads as an empty message, which leaves the
// waves as they were.
void DeployData::UpdateInfoWithSrv(const md::GetCommandPostBuildRsp& reply) {
    if (reply.has_builddata()) UpdateBuildData(reply.builddata());
    UpdateWaveData(reply.detaildata());
}

void DeployData::UpdateBuildData(const md::BuildData& record) {
    // A base without the command post on its map has no building to take the record.
    if (auto* item = GetBuildData()) item->UpdateWithInfo(record);
}

// Touches only the waves named in the data, so a reply about one wave leaves the others alone;
// within a named wave, by contrast, the slots are replaced as a whole.
void DeployData::UpdateWaveData(const md::CommandPostData& data) {
    for (const auto& entry : data.wavedatamap()) {
        if (auto* wave = GetWaveDataByIndex(entry.key()); wave && entry.has_value())
            wave->UpdateInfoWithSrvMsg(entry.value());
    }
}

HomeBaseBuildMapItemData* DeployData::GetBuildData() const {
    return MainHomeBasePanelManager::Instance().GetMapItemDataByBuildID(kCommandCenterBuildId);
}

DeployWaveData* DeployData::GetWaveDataByIndex(int index) const {
    const auto found = m_WaveDataDic.find(index);
    return found == m_WaveDataDic.end() ? nullptr : found->second.get();
}

bool DeployData::IsDeployed() const {
    for (const auto& wave : m_WaveDataList) {
        if (wave->IsDeployMonster()) return true;
    }
    return false;
}

// Null in three cases: no command centre on the map, no kind on its item, or a kind of another
// class. It is looked up afresh on each call, so no pointer outlives a change of the map.
const HomeBaseBasebuildingBuildData* DeployData::Kind() const {
    const auto* item = GetBuildData();
    return item ? dynamic_cast<const HomeBaseBasebuildingBuildData*>(item->GetBuildData()) : nullptr;
}

// Takes the getter as a member pointer, so that the four figures below share one check for the
// missing kind.
int DeployData::Figure(int (HomeBaseBasebuildingBuildData::*figure)(int) const, int level) const {
    const auto* kind = Kind();
    return kind ? (kind->*figure)(level) : -1;
}

const Configs::BasebuildingLevelItem* DeployData::Row(int level) const {
    const auto* kind = Kind();
    return kind ? kind->GetLevelCfg(level) : nullptr;
}

bool DeployData::IsUnlockTargetWaveIndex(int index) const {
    const auto* kind = Kind();
    return kind && kind->IsUnlockTargetWaveIndex(BuildingLevel(), index);
}

std::string DeployData::GetUnlockTargetWaveIndexTipsStr(int index) const {
    const auto* kind = Kind();
    return kind ? kind->GetUnlockLevelTipsByWaveIndex(BuildingLevel(), index) : std::string();
}

int DeployData::GetUnlockTargetWaveIndexLevel(int index) const {
    const auto* kind = Kind();
    return kind ? static_cast<int>(kind->GetUnlockLevel(BuildingLevel(), index)) : 0;
}

int DeployData::GetHpValByLevel(int level) const {
    return Figure(&HomeBaseBasebuildingBuildData::GetHpValByLevel, level);
}

int DeployData::GetAttackValByLevel(int level) const {
    return Figure(&HomeBaseBasebuildingBuildData::GetAttackValByLevel, level);
}

int DeployData::GetMonsterWaveCntByLevel(int level) const {
    return Figure(&HomeBaseBasebuildingBuildData::GetMonsterWaveCntByLevel, level);
}

int DeployData::GetExtraConsumeByLevel(int level) const {
    return Figure(&HomeBaseBasebuildingBuildData::GetExtraConsumeByLevel, level);
}

// A missing row, or a rate of 0 or less, also answers -1, so callers can treat -1 as nothing to
// show.
float DeployData::GetLootRate(int level) const {
    if (!Kind()) return -1;
    const auto* row = Row(level);
    return row && row->LootRate > 0 ? row->LootRate : -1;
}

int DeployData::GetLootLimite(int level) const {
    if (!Kind()) return -1;
    const auto* row = Row(level);
    return row && row->LootLimit >= 1 ? row->LootLimit : -1;
}

// A damaged building reads the row of level 1 whatever level is asked, so asking for 7 still gives
// row 1's time. Otherwise the asked level's own row counts, less the talent reduction; a missing
// row gives 0, a missing kind -1.
int DeployData::GetUpgradeTimeConsume(int level) const {
    const auto* kind = Kind();
    if (!kind) return -1;
    const auto* row = Row(IsDamaged() ? 1 : level);
    return row ? HomeBaseBuildDataBase::GetUpgradeTimeConsumeReduceForTalentTreeVal(row->TimeConsume) : 0;
}

// Takes the level to upgrade from, so 4 reads row 5; a wave's GetUpgradeComsume takes the level to
// reach instead.
std::optional<std::vector<PropData>> DeployData::GetConsumRewards(int level) const {
    const auto* row = Row(level + 1);
    if (!row) return std::nullopt;
    return PropHelper::GetPropDatasWithCfgs(row->ItemConsume);
}

}  // namespace wk
