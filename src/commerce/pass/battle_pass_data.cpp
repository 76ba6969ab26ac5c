/*
 * Keeps the player's battle passes, normal ones keyed by pass type and activity ones by group, and
 * answers questions about their levels, gears and progress. A server record speaks for one gear:
 * the store finds the gear's pass, builds its levels and gears from the config tables if the pass
 * is new, then writes the record into them. Several records can feed one pass. The clean-up
 * through `ResetUnSendData` has to follow the records of a reply, because it locks the gears that
 * have not come since the clean-up before. Normal and activity passes share the same class and
 * differ in the tables they are built from.
 */
#include "commerce/pass/battle_pass_data.h"

#include <algorithm>
#include <functional>

#include "config/tables/activity_battle_pass_type.h"
#include "core/log/log.h"
#include "engine/base/ordered_map.h"

namespace wk {
namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

/// What `query` says of the pass under `key`, or the zero value for an unknown pass.
template <class Query>
auto Ask(const std::map<int, SinglePassData>& passes, int key, Query query) {
    const SinglePassData* pass = FindValue(passes, key);
    using Result = std::invoke_result_t<Query, const SinglePassData&>;
    // `std::invoke` lets a query be a lambda or a pointer to a member function. For an unknown
    // pass the result is null where the query gives a pointer and 0 where it gives a number, so
    // callers of the list getters must expect null.
    return pass ? std::invoke(query, *pass) : Result{};
}

// The queries that both halves of the store answer alike.
const auto kLevels = [](const SinglePassData& pass) { return &pass.m_LevelDataList; };
const auto kGears = [](const SinglePassData& pass) { return &pass.m_PassGearDataList; };
constexpr auto kClaimable = &SinglePassData::GetCanReceiveRewardCount;
constexpr auto kProgress = &SinglePassData::GetCurProgress;
constexpr auto kCurLevel = &SinglePassData::GetCurLevelData;
constexpr auto kNeed = &SinglePassData::GetCurNeedConsumeCnt;

}  // namespace

// Pass types are ints here, as in the pass service: a type md::BATTLE_PASS_TYPE does not list still keys its pass.
void SinglePassData::InitData(int passType) {
    m_PassType = passType;
    // The row must be found before the levels are built, since `InitLevelData` reads
    // `PreBasicGear` through `m_cfg`. The store calls this once, when it creates the pass, so a
    // type without a row keeps empty lists until the store is emptied.
    m_cfg = Configs::BattlePassType().Find(passType);
    if (!m_cfg) {
        Log::LogError("单次战斗通行证配置表不存在");
        return;
    }
    InitLevelData();
    InitUnlockData();
}

void SinglePassData::InitData_Act(int groupId, int gearId) {
    m_GroupId = groupId;
    // The row of one gear stands for the whole group here: the pass's name and description are
    // read from it, while levels and gears are looked up by group.
    m_ActItemcfg = Configs::ActivityBattlePass().Find(gearId);
    if (!m_ActItemcfg) return;
    InitLevelData_Act();
    InitUnlockData_Act();
}

template <class LevelRows>
void SinglePassData::BuildLevels(const LevelRows* rows, BattlePassMainCategory category, int id) {
    // A pass's rows include level 0, so its levels run from 1 to the row count − 1.
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    // Four rows give levels 1, 2 and 3; a null table or a lone row gives none.
    for (int level = 1; level < count; ++level) {
        // Keeps levels unique when the build is repeated, so a level's cells are not split over
        // two entries.
        if (FindLevel(level)) continue;
        m_LevelDataList.emplace_back().InitDataWithType(category, level, id);
    }
}

void SinglePassData::InitLevelData() {
    BuildLevels(BattlePassCfgHelper::GetBattlePassLevelListByType(m_cfg->PreBasicGear), BattlePassMainCategory::Normal,
                m_PassType);
}

void SinglePassData::InitLevelData_Act() {
    BuildLevels(ActBattlePassCfgHelper::GetBattlePassLevelListByType_Act(m_GroupId), BattlePassMainCategory::Activity,
                m_GroupId);
}

// Appends without looking for gears already listed, so it must run once per pass.
void SinglePassData::InitUnlockData() {
    if (const auto* gears = BattlePassCfgHelper::GetBattlePassItemListByPassType(m_PassType)) {
        for (const auto* gear : *gears)
            m_PassGearDataList.emplace_back().Init(gear->Id, BattlePassMainCategory::Normal);
    }
    // The order matters to `GetCanBuySubPassID`, which takes the first locked gear and so offers
    // the one with the lowest id.
    std::ranges::sort(m_PassGearDataList, {}, &SinglePassGearData::Id);
}

void SinglePassData::InitUnlockData_Act() {
    if (const auto* gears = ActBattlePassCfgHelper::GetBattlePassItemListByPassType(m_GroupId)) {
        for (const auto* gear : *gears) {
            m_PassGearDataList.emplace_back().Init(gear->Id, BattlePassMainCategory::Activity);
        }
    }
    std::ranges::sort(m_PassGearDataList, {}, &SinglePassGearData::Id);
}

// The pointer goes into the vector: adding a level can invalidate it and sorting can leave it on
// another level, so use it at once and don't keep it.
PassLevelData* SinglePassData::FindLevel(int level) {
    const auto found = std::ranges::find(m_LevelDataList, level, &PassLevelData::m_level);
    return found == m_LevelDataList.end() ? nullptr : &*found;
}

void SinglePassData::SetGearUnlocked(int gearId, bool unlocked) {
    const auto gear = std::ranges::find(m_PassGearDataList, gearId, &SinglePassGearData::Id);
    if (gear != m_PassGearDataList.end()) gear->IsUnlocked = unlocked;
}

template <class Record>
void SinglePassData::Apply(const Record& record, BattlePassMainCategory category) {
    // Progress, level and refresh time belong to the pass but arrive with each gear's record; when
    // a reply holds several gears of one pass, the last one applied wins.
    m_Process = record.process();
    m_CurrentBattlePassLevel = record.currentbattlepasslevel();
    m_RefreshTime = record.refreshtime();
    // This list remembers each gear that has ever come, while `_hadReceivedPassId` is emptied by
    // the clean-up. Their difference is what `ResetUnSendData` locks.
    if (!Contains(_receivedRecordId, record.id())) _receivedRecordId.push_back(record.id());
    UpdateLevelData(record.rewardstatus(), record.id(), record.isunlock(), category);
    SetGearUnlocked(record.id(), record.isunlock());
    // Kept as a set: nothing clears it between replies, and every reply repeats the same gears.
    if (!Contains(_hadReceivedPassId, record.id())) _hadReceivedPassId.push_back(record.id());
}

void SinglePassData::UpdateInfoWithSrvData(const md::ClientBattlePassData& record) {
    Apply(record, BattlePassMainCategory::Normal);
}

void SinglePassData::UpdateInfoWithSrvData_Act(const md::ClientActivityBattlePassData& record) {
    Apply(record, BattlePassMainCategory::Activity);
}

void SinglePassData::UpdateLevelData(const google::protobuf::RepeatedPtrField<md::Int32RewardStatusEntry>& statuses,
                                     int gearId, bool unlocked, BattlePassMainCategory category) {
    for (const auto& entry : statuses) {
        // A status for a level that the config did not build is skipped; no level is created for
        // it.
        if (PassLevelData* level = FindLevel(entry.key())) {
            level->UpdateRewardStatu(entry.value(), gearId, unlocked, category);
        }
    }
    // `GetCurLevelData`, `GetCurNeedConsumeCnt` and `GetDiffProgress` walk the list from the front
    // and rely on ascending levels.
    std::ranges::sort(m_LevelDataList, {}, &PassLevelData::m_level);
}

// Say gears 11 and 12 came, then a clean-up, then a reply with 11 alone: the next clean-up finds
// 12 missing and locks it at each level. Two clean-ups with no reply between them would lock both.
void SinglePassData::ResetUnSendData(BattlePassMainCategory category) {
    for (const int gearId : _receivedRecordId) {
        if (Contains(_hadReceivedPassId, gearId)) continue;
        for (PassLevelData& level : m_LevelDataList) {
            level.UpdateRewardStatu(md::REWARD_STATUS_DISABLE, gearId, false, category);
        }
        SetGearUnlocked(gearId, false);
    }
    _hadReceivedPassId.clear();
}

int SinglePassData::GetCanReceiveRewardCount() const {
    int count = 0;
    for (const PassLevelData& level : m_LevelDataList) count += level.GetCanReceiveCnt();
    return count;
}

std::string SinglePassData::GetActBattlePassDesc() const {
    const auto* type = m_ActItemcfg ? Configs::ActivityBattlePassType().Find(m_ActItemcfg->BattlePassType) : nullptr;
    return type ? type->Desc : "";
}

int SinglePassData::GetCanBuySubPassID() const {
    // The projection is compared with `false`, so this finds the first locked gear. A pass with no
    // gears gives 0, just like one whose gears are all unlocked.
    const auto gear = std::ranges::find(m_PassGearDataList, false, &SinglePassGearData::IsUnlocked);
    return gear == m_PassGearDataList.end() ? 0 : gear->Id;
}

const PassLevelData* SinglePassData::GetCurLevelData() const {
    const auto level = std::ranges::find_if_not(m_LevelDataList, &PassLevelData::IsAchieve);
    // Null means either that each level is reached or that the pass has no levels.
    return level == m_LevelDataList.end() ? nullptr : &*level;
}

int SinglePassData::GetCurNeedConsumeCnt() const {
    // Without levels, `first` would equal both `begin()` and `end()`, and the return below would
    // dereference the end.
    if (m_LevelDataList.empty()) return 0;
    const auto first = std::ranges::find_if_not(m_LevelDataList, &PassLevelData::IsAchieve);
    // The cost of the last reached level: of the first when none is, of the last when all are.
    const auto shown = first == m_LevelDataList.begin() ? first : std::prev(first);
    // With costs 100, 200 and 300 and levels 1 and 2 reached, `first` is level 3 and the answer is
    // level 2's 200. With none reached it is 100, with all reached 300.
    return shown->GetFreeGearConsume();
}

// Sums the costs of the levels before `level` and adds the first level's cost once more. Costs of
// 100, 200 and 300 give 100 for level 1, 200 for level 2 and 400 for level 3. A level that is not
// in the list runs through the whole sum and gives 700.
int SinglePassData::GetDiffProgress(int level) const {
    if (m_LevelDataList.empty()) return 0;
    int sum = 0;
    for (const PassLevelData& entry : m_LevelDataList) {
        if (entry.m_level == level) break;
        sum += entry.GetFreeGearConsume();
    }
    return sum + m_LevelDataList.front().GetFreeGearConsume();
}

PassProgress GetPassProgress(const SinglePassData* pass) {
    PassProgress progress;
    if (!pass) return progress;
    progress.need = pass->GetCurNeedConsumeCnt();
    if (const PassLevelData* current = pass->GetCurLevelData()) {
        // Held at 1 at least, since there is no level 0 in the list and `GetDiffProgress` would
        // add up all the levels for it.
        const int before = current->m_level - 1 > 0 ? current->m_level - 1 : 1;
        const int total = pass->GetCurProgress();
        const int base = pass->GetDiffProgress(before);
        // Costs 100, 200 and 300 with levels 1 and 2 reached and a total of 350: the base is 200,
        // so 150 of 200 fills 0.75 of the bar. On the first level a total of 40 lies under the
        // base of 100 and is shown whole, 40 of 100.
        progress.current = total >= base ? total - base : total;
    }
    // Avoids dividing by zero and leaves `percent` at its default of 1. The casts below keep the
    // fraction that an integer division would drop.
    if (progress.need != 0) {
        progress.percent =
            std::clamp(static_cast<float>(progress.current) / static_cast<float>(progress.need), 0.f, 1.f);
    }
    return progress;
}

LadderPiece GetLadderPiece(int level, int levels, float rowLength) {
    const bool first = level == 1;
    // A ladder of one level counts as first, not last.
    const bool last = !first && level == levels;
    // A half piece has its centre a quarter of a row from the row's middle. For a row of 80 the
    // first piece is 40 long at −20, the last 40 long at 20.
    if (first) return {rowLength / 2, -rowLength / 4};
    if (last) return {rowLength / 2, rowLength / 4};
    return {rowLength, 0};
}

BattlePassData::BattlePassData() : SeasonData(*this) {}

// Destroys the passes, so pointers handed out by the getters end here. The season's facts stay;
// `Clear` drops those too.
void BattlePassData::Init() {
    m_PassDataDic.clear();
    m_ActPassDataDic.clear();
    m_ActPassCanShowDic.clear();
}

void BattlePassData::Clear() {
    Init();
    SeasonData.Clear();
}

void BattlePassData::UpdateInfoWithSrvData(const md::GetBattlePassDataRsp& response) {
    UpdatePassData(response.battlepassdatamap());
}

void BattlePassData::UpdatePassData(
    const google::protobuf::RepeatedPtrField<md::Int32ClientBattlePassDataEntry>& records) {
    // The entry's key is not read; the record's own gear id decides the pass.
    for (const auto& entry : records) UpdateSinglePassData(entry.value());
}

int BattlePassData::GetPassType(int gearId) {
    const auto* row = Configs::BattlePass().Find(gearId);
    return row ? row->BattlePassType : -1;
}

void BattlePassData::UpdateSinglePassData(const md::ClientBattlePassData& record) {
    const int type = GetPassType(record.id());
    // Drops records whose gear has no config row, for which the type is −1, before they can create
    // a pass.
    if (type < 1) return;
    auto [pass, created] = m_PassDataDic.try_emplace(type);
    // The levels and gears must exist before the record is applied, because applying it changes
    // existing entries and adds none.
    if (created) pass->second.InitData(type);
    pass->second.UpdateInfoWithSrvData(record);
}

void BattlePassData::UpdateInfoWithSrvData_Act(const md::GetActivityBattlePassDataRsp& response) {
    // A reply without passes is ignored whole, its show flags included, so the flags from earlier
    // replies remain.
    if (response.battlepassdatamap().empty()) return;
    UpdatePassData_Act(response.battlepassdatamap());
    UpdatePassGroupCanShowDic_Act(response.battlepassgroupcanshowmap());
}

void BattlePassData::UpdatePassData_Act(
    const google::protobuf::RepeatedPtrField<md::Int32ClientActivityBattlePassDataEntry>& records) {
    for (const auto& entry : records) UpdateSinglePassData_Act(entry.value());
}

void BattlePassData::UpdateSinglePassData_Act(const md::ClientActivityBattlePassData& record) {
    const int group = record.battlepassgroupid();
    auto [pass, created] = m_ActPassDataDic.try_emplace(group);
    // The first record of a group decides which gear row names the pass.
    if (created) pass->second.InitData_Act(group, record.id());
    pass->second.UpdateInfoWithSrvData_Act(record);
}

void BattlePassData::UpdatePassGroupCanShowDic_Act(
    const google::protobuf::RepeatedPtrField<md::Int32BoolEntry>& flags) {
    // Merges into what is known: a group that the reply leaves out keeps its last flag.
    for (const auto& entry : flags) m_ActPassCanShowDic[entry.key()] = entry.value();
}

void BattlePassData::UndateUnSendData(int passType) {
    if (auto* pass = FindValue(m_PassDataDic, passType)) pass->ResetUnSendData(BattlePassMainCategory::Normal);
}

void BattlePassData::UndateUnSendData_Act(int groupId) {
    if (auto* pass = FindValue(m_ActPassDataDic, groupId)) pass->ResetUnSendData(BattlePassMainCategory::Activity);
}

const SinglePassData* BattlePassData::GetSinglePassData(int passType) const {
    // Map nodes don't move, so the pointer survives later updates and sees their changes, until
    // `Init` or `Clear`.
    return FindValue(m_PassDataDic, passType);
}

const SinglePassData* BattlePassData::GetSinglePassData_Act(int groupId) const {
    return FindValue(m_ActPassDataDic, groupId);
}

const std::vector<PassLevelData>* BattlePassData::GetAllPassLevelDataByPassType(int passType) const {
    return Ask(m_PassDataDic, passType, kLevels);
}
const std::vector<SinglePassGearData>* BattlePassData::GetAllPassGearDataByPassType(int passType) const {
    return Ask(m_PassDataDic, passType, kGears);
}
int BattlePassData::GetCanReceiveRewardCnt(int passType) const { return Ask(m_PassDataDic, passType, kClaimable); }
int BattlePassData::GetCurProgress(int passType) const { return Ask(m_PassDataDic, passType, kProgress); }
const PassLevelData* BattlePassData::GetCurLevelDataByType(int passType) const {
    return Ask(m_PassDataDic, passType, kCurLevel);
}
int BattlePassData::GetCurNeedConsumeCnt(int passType) const { return Ask(m_PassDataDic, passType, kNeed); }
int BattlePassData::GetDiffProgress(int passType, int level) const {
    return Ask(m_PassDataDic, passType, [level](const SinglePassData& pass) { return pass.GetDiffProgress(level); });
}

const std::vector<PassLevelData>* BattlePassData::GetAllPassLevelDataByPassType_Act(int groupId) const {
    return Ask(m_ActPassDataDic, groupId, kLevels);
}
const std::vector<SinglePassGearData>* BattlePassData::GetAllPassGearDataByPassType_Act(int groupId) const {
    return Ask(m_ActPassDataDic, groupId, kGears);
}
int BattlePassData::GetCanReceiveRewardCnt_Act(int groupId) const { return Ask(m_ActPassDataDic, groupId, kClaimable); }
int BattlePassData::GetCurProgress_Act(int groupId) const { return Ask(m_ActPassDataDic, groupId, kProgress); }
const PassLevelData* BattlePassData::GetCurLevelDataByType_Act(int groupId) const {
    return Ask(m_ActPassDataDic, groupId, kCurLevel);
}
int BattlePassData::GetCurNeedConsumeCnt_Act(int groupId) const { return Ask(m_ActPassDataDic, groupId, kNeed); }
int BattlePassData::GetDiffProgress_Act(int groupId, int level) const {
    return Ask(m_ActPassDataDic, groupId, [level](const SinglePassData& pass) { return pass.GetDiffProgress(level); });
}

int BattlePassData::GetCurLevel_Act(int groupId) const {
    return Ask(m_ActPassDataDic, groupId, &SinglePassData::GetCurLevel);
}

// False covers both a group the server hides and one it has not mentioned; `IsGroupCanShowKnown`
// tells the two apart.
bool BattlePassData::IsGroupCanShow(int groupId) const { return ValueOr(m_ActPassCanShowDic, groupId, false); }

bool BattlePassData::IsGroupCanShowKnown(int groupId) const { return m_ActPassCanShowDic.contains(groupId); }

}  // namespace wk
