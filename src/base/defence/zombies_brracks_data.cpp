/*
 * Joins the monster tables with the server's state for each kind, and works out the barracks'
 * prices, times and texts. InitZombieTestSubjectData has to run first, since server updates change
 * only kinds already in the dictionary and drop the rest. The dictionary and the category lists
 * share the same objects, so one update shows in both. Prices and times are read from the level
 * tables when asked for, then adjusted by the barracks discount or a talent effect. A missing row
 * comes back as null, empty, 0 or -1, depending on the method.
 */
#include "base/defence/zombies_brracks_data.h"

#include <cmath>

#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "config/enums/talent_effect.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/text/language_manager.h"
#include "core/util/math_util.h"
#include "core/util/time_utils.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

/// The first number of a barracks level's reward.
enum BarracksReward { kUnlocksKind = 1, kCutsCost = 2 };
/// Levels are rows of owner x 1000 + level.
constexpr int kLevelsPerOwner = 1000;
/// The first half of a locked kind's unlock condition.
constexpr int kBarracksLevelText = 10004;

// The effect is a fraction added to 1: -0.2 turns 600 seconds into 480, and 0 leaves them
// unchanged. Rounding comes before the cast, which alone would cut the fraction off.
int ScaledByTalent(int effectId, int seconds) {
    const float effect = TalentTreeManager::Instance().data.GetTalentEffectVal(effectId);
    return static_cast<int>(MathUtil::NumberRound((1.0f + effect) * static_cast<float>(seconds), 0));
}

// A null row or a type missing from the dictionary gives an empty text.
std::string FromDictionary(const std::map<ZombieTestSubjectType, std::string>& dictionary,
                           const Configs::PvpMonsterConfigItem* cfg) {
    if (!cfg) return {};
    const auto found = dictionary.find(static_cast<ZombieTestSubjectType>(cfg->Type));
    return found == dictionary.end() ? std::string() : found->second;
}

/// The first list of a barracks level's reward when it is exactly [kind, value].
const Configs::Array<float>* RewardOf(const Configs::PvpMonsterBuildingItem* row, int kind) {
    if (!row || row->LevelUpUnlock.empty()) return nullptr;
    // A reference into the table row, so the pointer returned stays usable after this function
    // ends. A first list longer or shorter than two numbers does not match.
    const auto& first = row->LevelUpUnlock[0];
    return first.size() == 2 && static_cast<int>(first[0]) == kind ? &first : nullptr;
}

}  // namespace

std::string PercentText(float value) { return ToText(value); }

// --- Traits ---

void TestSubjectEntyData::Init(int entryId, int unlockLevel) {
    m_EntryId = entryId;
    m_UnlockLevel = unlockLevel;
    // Null for an unknown id; the text getters then return empty strings.
    m_Cfg = Configs::MonsterEntry().Find(entryId);
}

std::string TestSubjectEntyData::GetEntryName() const { return m_Cfg ? m_Cfg->Name : std::string(); }
std::string TestSubjectEntyData::GetEntryDes() const { return m_Cfg ? m_Cfg->Des : std::string(); }
std::string TestSubjectEntyData::GetEntryIcon() const { return m_Cfg ? m_Cfg->Icon : std::string(); }

// --- One kind ---

void ZombieTestSubjectData::UpdateDataWithCfg(const Configs::PvpMonsterConfigItem& cfg) {
    // The kind keeps a pointer to the row, so the argument must be the table's own row and not a
    // local copy.
    m_Cfg = &cfg;
    m_MonsterId = cfg.PvpMonsterID;
    m_LinkMonsterId = cfg.AssociateMonsterID;
    m_UnLockLevel = cfg.UnlockLevel;
    m_linkMonsterCfg = MonsterConfigHelper::GetMonsterConfig(m_LinkMonsterId);
    m_MonsterTitle = static_cast<ZombieTestSubjectType>(cfg.Type);
    InitEntryList(cfg.EntryShow);
}

void ZombieTestSubjectData::UpdateDataWithPVPMonsterID(int pvpMonsterID) {
    // An unknown id leaves the kind as it was.
    if (const auto* cfg = Configs::PvpMonsterConfig().Find(pvpMonsterID)) UpdateDataWithCfg(*cfg);
}

void ZombieTestSubjectData::InitEntryList(const Configs::Array<Configs::Array<int>>& entryShow) {
    // Without traits the list stays absent, which the other methods test for.
    if (entryShow.empty()) return;
    // The traits are built once; later calls only bring their levels up to date, so pointers
    // handed out by GetTestSubjectEntyDataByLevel stay valid.
    if (!m_EntryList) {
        m_EntryList.emplace();
        for (const auto& pair : entryShow) {
            if (pair.size() < 2) continue;
            // The table's pair is unlock level first, then trait id, while Init takes the id
            // first. A pair {3, 501} becomes trait 501, unlocked at level 3.
            m_EntryList->emplace_back().Init(pair[1], pair[0]);
        }
    }
    SyncEntryLevels();
}

void ZombieTestSubjectData::SyncEntryLevels() {
    if (!m_EntryList) return;
    // The traits hold their own copy of the kind's level, so this must follow each change of
    // m_Level.
    for (auto& entry : *m_EntryList) entry.SetCurLevel(m_Level);
}

void ZombieTestSubjectData::UpdateWithSrvInfo(const md::MonsterData& info) {
    // The message replaces the whole server state of the kind; a field it leaves out reads as its
    // default.
    m_IsUnlock = info.isunlock();
    m_levelUpEndTime = info.monsterendtime();
    m_Level = info.monsterlevel();
    m_CurrentTrainningNum = info.currenttrainingcount();
    m_TrainningEndTime = info.lasttrainproductiontime();
    // Has to come after the new level is stored, or the traits would get the old one.
    SyncEntryLevels();
}

const Configs::PvpMonsterLevelItem* ZombieTestSubjectData::GetPvpMonsterLevelConfigByLevel(int level) const {
    // Kind 12 at level 3 is row 12003. The scheme keeps kinds apart as long as levels stay below
    // 1000.
    return Configs::PvpMonsterLevel().Find(m_MonsterId * kLevelsPerOwner + level);
}

int ZombieTestSubjectData::GetAttackValByLevel(int level) const {
    const auto* row = GetPvpMonsterLevelConfigByLevel(level);
    // A missing row gives -1 here but 0 for the hit points below, so callers cannot use one test
    // for both.
    return row ? row->Damage : -1;
}

int ZombieTestSubjectData::GetHpValByLevel(int level) const {
    const auto* row = GetPvpMonsterLevelConfigByLevel(level);
    return row ? row->Hp : 0;
}

// The top level is the one with no row after it: with rows up to 10, level 10 finds no 11. A kind
// without any level rows counts as being at the top too.
bool ZombieTestSubjectData::IsMaxLevel() const { return GetPvpMonsterLevelConfigByLevel(m_Level + 1) == nullptr; }

const TestSubjectEntyData* ZombieTestSubjectData::GetTestSubjectEntyDataByLevel(int level) const {
    if (!m_EntryList) return nullptr;
    // When several traits unlock at the same level, the first in table order is returned.
    for (const auto& entry : *m_EntryList) {
        if (entry.UnlockLevel() == level) return &entry;
    }
    return nullptr;
}

std::optional<std::vector<PropData>> ZombieTestSubjectData::GetConsumePropList(int level) const {
    // The argument is the current level and the price sits on the row of the next one, unlike the
    // barracks' own GetConsumePropList, which is given the target level.
    const auto* row = GetPvpMonsterLevelConfigByLevel(level + 1);
    if (!row) return std::nullopt;
    // The rate is the percentage still to be paid: 85 gives 0.85.
    const float ratio = ZombiesBrracksMananger::Instance().GetDataDisCouteRate() / 100.0f;
    // A copy, so the discount does not change the table. Counts are rounded up: 30 at 0.85 is 25.5
    // and costs 26.
    auto entries = row->LevelUpConsume;
    for (auto& entry : entries) {
        // An entry without its count has nothing to discount.
        if (entry.size() >= 2) entry[1] = static_cast<int>(std::ceil(ratio * static_cast<float>(entry[1])));
    }
    return PropHelper::GetPropDatasWithCfgs(entries);
}

int ZombieTestSubjectData::GetConsumeTimeByLevel() const {
    const auto* row = GetPvpMonsterLevelConfigByLevel(m_Level + 1);
    // Without a next level there is nothing to wait for, so the time is 0.
    return row ? GetConsumeTimeByLevelForTalentTreeVal(row->LevelUpTime) : 0;
}

int ZombieTestSubjectData::GetConsumeTimeByLevelForTalentTreeVal(int seconds) {
    return ScaledByTalent(Configs::TALENT_EFFECT_ZOMBIE_LEVELUP_SPEED, seconds);
}

// True only strictly before the end time; at that very second, or with an end time of 0, there is
// no upgrade left to speed up.
bool ZombieTestSubjectData::IsCanAccelerate() const { return ServerManager::ServerTime() < m_levelUpEndTime; }

int ZombieTestSubjectData::GetDeployCost() const { return m_Cfg ? m_Cfg->Cost : 0; }

int ZombieTestSubjectData::GetCanDeployMaxCount(int totalCostNum, int) const {
    const int cost = GetDeployCost();
    // Whole units only: 100 points at a cost of 30 allow 3. A cost below 1 gives -1, which also
    // keeps the division away from zero.
    return cost >= 1 ? totalCostNum / cost : -1;
}

int ZombieTestSubjectData::GetSingleTrainningTime() const { return m_Cfg ? m_Cfg->TrainningTime : 0; }

std::string ZombieTestSubjectData::GetTrainningTimeStrByNum(int num) const {
    // The count is widened before multiplying, so a large order does not overflow an int. Five
    // monsters at 90 seconds each come to 450 seconds.
    return Format("{0}", TimeUtils::FormatSecondToHHMMSS(static_cast<int64_t>(num) * GetSingleTrainningTime()));
}

// Without a row the picture keeps its natural size.
float ZombieTestSubjectData::GetMonsterImgSizeScale() const { return m_Cfg ? m_Cfg->PngSize : 1.0f; }

std::string ZombieTestSubjectData::GetUnlockConditionStr() const {
    return Format("{0}Lv.{1}解锁", LanguageManager::Instance().GetText(kBarracksLevelText), m_UnLockLevel);
}

std::string ZombieTestSubjectData::GetMonsterNameWithLevel(bool isShowLevel) const {
    // The name comes from the linked monster's row, not from the kind's own; without that link the
    // text is empty.
    if (!m_linkMonsterCfg) return {};
    return isShowLevel ? Format("{0}Lv.{1}", m_linkMonsterCfg->Name, m_Level) : m_linkMonsterCfg->Name;
}

std::string ZombieTestSubjectData::GetMonsterTitle() const {
    return FromDictionary(HomeBaseEnum::ZombiesTitleDic(), m_Cfg);
}

std::string ZombieTestSubjectData::GetMonsterBgUrl() const {
    return FromDictionary(HomeBaseEnum::ZombiesBgDic(), m_Cfg);
}

// --- The barracks ---

void ZombiesBrracksData::InitZombieTestSubjectData() {
    for (const auto& row : Configs::PvpMonsterConfig()) {
        // Can run again without adding duplicates: a known kind is found here and only has its
        // table data refreshed, keeping its server state.
        auto& kind = m_ZombieTestSubjectDict[row.PvpMonsterID];
        if (!kind) {
            kind = std::make_shared<ZombieTestSubjectData>();
            const auto type = static_cast<ZombieTestSubjectType>(row.Type);
            // The insertion reports whether the type is new, so each category is noted once, in
            // the order the table first mentions it.
            auto [list, added] = m_ZombieTestSubjectListDict.try_emplace(type);
            if (added) m_Categories.push_back(type);
            list->second.push_back(kind);
        }
        // Outside the branch on purpose: new and known kinds alike take the row's data.
        kind->UpdateDataWithCfg(row);
    }
}

void ZombiesBrracksData::UpdateBrracksInfoWithSrv(const md::GetMonsterBuildRsp& reply) {
    if (reply.has_monsterbuild()) UpdateBuildData(reply.monsterbuild());
    UpdateSubjectDataWithSrv(reply.monsterdatamap());
}

// The views come only from a barracks on the map; without one, there is no building to update or to name.
void ZombiesBrracksData::UpdateBuildData(const md::BuildData& record) {
    if (auto* item = GetBuildData()) item->UpdateWithInfo(record);
}

void ZombiesBrracksData::UpdateSubjectDataWithSrv(
    const google::protobuf::RepeatedPtrField<md::Int32MonsterDataEntry>& map) {
    // The kind is found by the id inside the value; the entry's key is not used.
    for (const auto& entry : map) UpdateSingleSubjectDataWithSrv(entry.value());
}

void ZombiesBrracksData::UpdateSingleSubjectDataWithSrv(const md::MonsterData& info) {
    // An id that the tables do not know is passed over.
    if (auto* kind = GetZombieTestSubjectData(info.monsterid())) kind->UpdateWithSrvInfo(info);
}

HomeBaseBuildMapItemData* ZombiesBrracksData::GetBuildData() const {
    // Found by building id, where a training facility is found by its position.
    return MainHomeBasePanelManager::Instance().GetMapItemDataByBuildID(kBarracksBuildId);
}

ZombieTestSubjectData* ZombiesBrracksData::GetZombieTestSubjectData(int monsterId) const {
    // A plain pointer to an object the dictionary owns. A caller that needs to share ownership
    // uses FindZombieTestSubject instead.
    return FindZombieTestSubject(monsterId).get();
}

ZombieTestSubjectPtr ZombiesBrracksData::FindZombieTestSubject(int monsterId) const {
    const auto found = m_ZombieTestSubjectDict.find(monsterId);
    return found == m_ZombieTestSubjectDict.end() ? nullptr : found->second;
}

const ZombieTestSubjectList* ZombiesBrracksData::GetZombieTestSubjectDataList(ZombieTestSubjectType type) const {
    const auto found = m_ZombieTestSubjectListDict.find(type);
    // Null, not an empty list, for a category that no kind belongs to.
    return found == m_ZombieTestSubjectListDict.end() ? nullptr : &found->second;
}

const ZombieTestSubjectList& ZombiesBrracksData::GetAllZombieTestSubjectDataList() {
    // The same member list is rebuilt on every call, which invalidates iterators into the earlier
    // result: do not call this inside a loop over what it returned.
    m_ZombieTestSubjectList.clear();
    for (const auto type : m_Categories) {
        // The lookup cannot miss, because a category is noted in the same step that creates its
        // list.
        const auto& list = m_ZombieTestSubjectListDict.at(type);
        m_ZombieTestSubjectList.insert(m_ZombieTestSubjectList.end(), list.begin(), list.end());
    }
    return m_ZombieTestSubjectList;
}

const std::vector<TestSubjectProducedData>& ZombiesBrracksData::GetProducedInfoList() {
    m_ProducedInfoList.clear();
    return m_ProducedInfoList;
}

const Configs::PvpMonsterBuildingItem* ZombiesBrracksData::GetBuildingCfgByLevel(int level) const {
    // Found by building and level, whatever the key's numbering.
    return Configs::PvpMonsterBuilding().FindIf(
        [level](const auto& row) { return row.BuildingId == kBarracksBuildId && row.BuildingLevel == level; });
}

bool ZombiesBrracksData::IsRewardBeZombieByLevel(int level) const {
    return RewardOf(GetBuildingCfgByLevel(level), kUnlocksKind) != nullptr;
}

ZombieTestSubjectData* ZombiesBrracksData::GetUnlockedZombieTestSubjectDataByLevel(int level) const {
    const auto* reward = RewardOf(GetBuildingCfgByLevel(level), kUnlocksKind);
    // The reward's second number is the id of the unlocked kind, stored as a float. An id without
    // a kind gives null, just as a level without such a reward does.
    return reward ? GetZombieTestSubjectData(static_cast<int>((*reward)[1])) : nullptr;
}

float ZombiesBrracksData::GetCurLevelTotalConsumeReduceRate(int level) {
    float total = 0;
    for (const auto& row : Configs::PvpMonsterBuilding()) {
        // Counts the rows up to and including the given level. With cuts of 0.05 at level 2 and
        // 0.1 at level 4, level 3 gives 5 and level 4 gives 15.
        if (row.BuildingLevel > level || row.LevelUpUnlock.empty()) continue;
        const auto& first = row.LevelUpUnlock[0];
        // The table holds fractions and the total is in percent, hence the factor of 100.
        if (first.size() >= 2 && static_cast<int>(first[0]) == kCutsCost) total += first[1] * 100.0f;
    }
    return total;
}

// What remains to be paid, in percent: a total cut of 15 leaves 85.
float ZombiesBrracksData::GetDisCountRate() const { return 100.0f - GetCurLevelTotalConsumeReduceRate(Level()); }

std::string ZombiesBrracksData::GetBracksDetail() const {
    // Without a barracks on the map the name is left empty, and the rest of the line is still
    // built.
    const auto* item = GetBuildData();
    return Format("{0}<color=#DFCC27>{1}</color>级，作战单位养成消耗减少<color=#DFCC27>{2}%</color>",
                  item ? item->GetName() : std::string(), Level(),
                  PercentText(GetCurLevelTotalConsumeReduceRate(Level())));
}

std::string ZombiesBrracksData::GetConsumeStrByLevel(int level) const {
    // Gives the cut of this one level, while GetBracksDetail shows the sum up to the current
    // level.
    const auto* reward = RewardOf(GetBuildingCfgByLevel(level), kCutsCost);
    return reward ? Format("减少作战单位养成消耗<color=#DFCC27>{0}%</color>", PercentText((*reward)[1] * 100.0f))
                  : std::string();
}

std::string ZombiesBrracksData::GetBuildingStatuStr() const { return IsDamaged() ? "修复" : "升级"; }

int ZombiesBrracksData::GetConsumeTimeByLevel() const {
    // A repair is timed by the row of the current level, an upgrade by the next: at level 4 that
    // is row 4 when damaged and row 5 otherwise. No row gives -1.
    const auto* row = GetBuildingCfgByLevel(IsDamaged() ? Level() : Level() + 1);
    return row ? GetUpgradeTimeConsumeReduceForTalentTreeVal(row->TimeConsume) : -1;
}

int ZombiesBrracksData::GetUpgradeTimeConsumeReduceForTalentTreeVal(int seconds) {
    return ScaledByTalent(Configs::TALENT_EFFECT_CONSTRUCT_SPEED, seconds);
}

std::optional<std::vector<PropData>> ZombiesBrracksData::GetConsumePropList(int level) const {
    const auto* item = GetBuildData();
    // The cast gives null when the item's data is of another building type, so a missing item and
    // a wrong type both end as no cost list.
    const auto* kind = item ? dynamic_cast<const HomeBaseZombieBarracksBuildData*>(item->GetBuildData()) : nullptr;
    return kind ? kind->GetUpgradeConsume(level) : std::nullopt;
}

// --- Lookups ---

const Configs::MonsterItem* MonsterConfigHelper::GetMonsterConfig(int monsterId) {
    return Configs::Monster().Find(monsterId);
}

std::string MonsterConfigHelper::GetMonsterNameByPvpMonsterID(int pvpMonsterID) {
    // Two steps: the kind's row names the linked monster, and that monster's row holds the name.
    // If either is missing the result is empty.
    const auto* kind = Configs::PvpMonsterConfig().Find(pvpMonsterID);
    const auto* monster = kind ? GetMonsterConfig(kind->AssociateMonsterID) : nullptr;
    return monster ? monster->Name : std::string();
}

}  // namespace wk
