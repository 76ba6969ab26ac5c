/*
 * Turns the server's plunder replies into the state the windows read: an enemy on offer, the raids
 * on the own base and the player's standing. The update methods copy a reply in, and the getters
 * derive texts, prices and ranks from that copy when asked, measuring times against the server's
 * clock. A match and a revenge reply go through one fill, which lists the defending monsters
 * before it sets their levels. Nearby players and raid records are pointers into pools whose
 * objects are reused, so a refill changes what an earlier pointer shows.
 */
#include "base/plunder/plunder_data.h"

#include <algorithm>
#include <cstdint>

#include "base/defence/zombies_brracks_data.h"
#include "base/home_base/home_base_build_data.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/season_manager.h"
#include "base/skill_cards/plunder_skill_config_data.h"
#include "config/tables/global_base_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/text/number_text.h"
#include "core/util/time_utils.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

SeasonData& Seasons() { return SeasonManager::Instance().Data(); }

/// A figure of the command centre at its current level; none without the building or of another kind.
template <class F>
auto CommandCentreFigure(F figure)
    -> std::optional<decltype(figure(std::declval<HomeBaseBasebuildingBuildData&>(), 0))> {
    const HomeBaseBuildMapItemData* item = PlunderData::GetBuildData();
    const auto* kind = item ? dynamic_cast<const HomeBaseBasebuildingBuildData*>(item->GetBuildData()) : nullptr;
    if (!kind) return std::nullopt;
    return figure(*kind, item->GetLevel());
}

/// A rate as a percentage in at most seven significant digits, so 0.15 shows as 15.
std::string PercentOf(float rate) { return PercentText(rate * 100.0F); }

/// The digits of a server's number without its sign. Taken in unsigned arithmetic, since the smallest int has no
/// positive counterpart.
std::string AbsText(int32_t value) {
    // For -5 the cast gives 4294967291, and 0 minus that wraps round to 5; -2147483648 comes out
    // as 2147483648.
    const auto magnitude = static_cast<uint32_t>(value);
    return std::to_string(value < 0 ? 0U - magnitude : magnitude);
}

}  // namespace

// --- PlunderMatchData ---

void PlunderMatchData::UpdateInfoWithSrvMsg(const md::MatchEnemyRsp* reply) {
    if (reply) Fill(*reply);
}

void PlunderMatchData::UpdateInfoWithSrvMsg(const md::GetRevengeEnemyInfoRsp* reply) {
    if (reply) Fill(*reply);
}

// Both replies name these fields alike, so one body serves the two overloads above. They are its
// only callers, which lets the template stay out of the header.
template <class Reply>
void PlunderMatchData::Fill(const Reply& reply) {
    m_MatchEndTime = reply.cdendtime();
    m_AttackEnemyCost = reply.attackenemycost();
    if (!m_MatchEnemyInfo) m_MatchEnemyInfo.emplace();
    m_MatchEnemyInfo->InitWithRoleBaseInfo(reply.enemyroleinfo());
    if (!m_EnemyGuildInfo) m_EnemyGuildInfo = std::make_shared<GuildBaseInfoData>();
    // The guild object is kept between replies, and a reply may carry no clan, so it is cleared
    // before the optional update.
    m_EnemyGuildInfo->ClearData();
    if (reply.has_enemyclaninfo()) m_EnemyGuildInfo->UpdateBaseInfoWithMsg(reply.enemyclaninfo());
    UpdateNearbyEnemyInfoWithMsg(&reply.nearbyenemy());
    m_RewardList = PropHelper::getPropDataByRewardList(reply.expectrewards());
    // An absent protobuf message reads as a default one, whose empty waves would clear the
    // monsters; null tells the callee that it was absent.
    UpdateEnmeyDeployInfoWithMsg(reply.has_commandpostdata() ? &reply.commandpostdata() : nullptr);
    // Must follow the deploy update, since levels are set on the entries that it lists.
    UpdateEnemyDeployMonsterLevel(&reply.monsterdatamap());
    if (reply.has_commandposbuild()) {
        UpdateEnmeyBuildInfoWithMsg(reply.commandposbuild());
    } else {
        // Unlike the monsters, the building does not outlive a reply that lacks it, so its level
        // text turns empty.
        m_EnemyBuildData.reset();
    }
    m_AveragePower = reply.averagepower();
    m_EnemyDefenceBuildLevel = reply.enemydefencebuildlevel();
}

void PlunderMatchData::UpdateNearbyEnemyInfoWithMsg(const google::protobuf::RepeatedPtrField<md::RoleInfo>* list) {
    // An empty list keeps the neighbours shown before; `ClearNearbyEnemyInfo` is the way to drop
    // them.
    if (!list || list->empty()) return;
    m_NearbyEnemyInfo.clear();
    for (int i = 0; i < list->size(); ++i) {
        // The index rises by one, so one new record per pass is enough. The pool holds pointers,
        // so growing it does not move the records already listed.
        if (i >= std::ssize(m_NearbyInfoPool)) m_NearbyInfoPool.push_back(std::make_unique<RoleBaseData>());
        RoleBaseData& role = *m_NearbyInfoPool[i];
        role.InitWithRoleInfo(list->Get(i));
        m_NearbyEnemyInfo.push_back(&role);
    }
}

void PlunderMatchData::UpdateEnmeyDeployInfoWithMsg(const md::CommandPostData* post) {
    // A reply without a command post leaves the monsters listed before; one with empty waves clears them.
    if (!post) return;
    m_EnemyZombiesList.clear();
    for (const auto& wave : post->wavedatamap()) {
        for (const auto& entry : wave.value().commandpostslotdatamap()) {
            const md::CommandPostSlotData& slot = entry.value();
            // A slot without a monster or without a count adds nothing to the defence.
            if (slot.monsterid() < 1 || slot.selectnum() < 1) continue;
            // Slots of the same monster are merged across waves: 3 of monster 7 in one wave and 2
            // in another add 5 to a single entry.
            auto kind = std::ranges::find_if(m_EnemyZombiesList,
                                             [&](const auto& known) { return known->MonsterId() == slot.monsterid(); });
            if (kind == m_EnemyZombiesList.end()) {
                auto added = std::make_shared<ZombieTestSubjectData>();
                added->UpdateDataWithPVPMonsterID(slot.monsterid());
                added->SetUnLockStat(true);
                kind = m_EnemyZombiesList.insert(m_EnemyZombiesList.end(), std::move(added));
            }
            (*kind)->SetDeployTotalNum((*kind)->TotalDeployNum() + slot.selectnum());
        }
    }
    // Sorted by id so that the order shown does not depend on how the reply orders its waves and
    // slots.
    std::ranges::stable_sort(m_EnemyZombiesList, {}, [](const auto& kind) { return kind->MonsterId(); });
}

void PlunderMatchData::UpdateEnemyDeployMonsterLevel(
    const google::protobuf::RepeatedPtrField<md::Int32MonsterDataEntry>* levels) {
    if (!levels || levels->empty()) return;
    for (const auto& kind : m_EnemyZombiesList) {
        const auto entry = std::ranges::find(*levels, kind->MonsterId(), &md::Int32MonsterDataEntry::key);
        // A kind the reply gives no level for keeps the one it has.
        if (entry != levels->end()) kind->SetLevel(entry->value().monsterlevel());
    }
}

// The comparison is strict: with an end time of 1000 a match is paid for at 999 and no longer at
// 1000.
bool PlunderMatchData::MathchIsNeedConsume() const { return m_MatchEndTime - ServerManager::ServerTime() > 0; }

std::optional<PropData> PlunderMatchData::GetSearchConsume() {
    const auto* row = Configs::GlobalBaseConfig().Find(SEARCH_CONSUME_CFG_ID);
    if (!row || row->IntArrayPara.empty()) return std::nullopt;
    return PropHelper::GetPropDataWithCfg(row->IntArrayPara);
}

std::optional<PropData> PlunderMatchData::GetAttackConsume() const {
    // The cost message starts out default, with item id 0, so there is no price before the first
    // reply either.
    if (m_AttackEnemyCost.itemid() <= 0) return std::nullopt;
    return PropHelper::getPropDataByID(m_AttackEnemyCost.itemid(), m_AttackEnemyCost.num());
}

std::string PlunderMatchData::GetEnemyBuildLevelStr() const {
    return m_EnemyBuildData ? "Lv." + std::to_string(m_EnemyBuildData->buildlevel()) : std::string();
}

const SeasonRankInfoItemData* PlunderMatchData::GetRankItemData() const {
    return m_MatchEnemyInfo ? Seasons().GetRankInfo(m_MatchEnemyInfo->LvRankId()) : nullptr;
}

// --- Defence records ---

void PlunderDefendRecordItemData::UpdateWithInfo(const md::RankBattleRecord* record) {
    if (!record) return;
    roundID = record->roundid();
    isViewed = record->enemyisview();
    // Records are reused from a pool, so the former raider and power text are dropped first; a
    // record without a raider would otherwise show them.
    attackRoleInfo.reset();
    fightValStr.clear();
    // Both levels are checked, because a role message can arrive without its inner role info.
    if (record->has_attackroleinfo() && record->attackroleinfo().has_roleinfo()) {
        attackRoleInfo.emplace().InitWithRoleBaseInfo(record->attackroleinfo());
        fightValStr = MyUtils::FormatCombatEffectVal(attackRoleInfo->BestFightValue());
    }
    LootedRewardList = PropHelper::getPropDataByRewardList(record->looteditems());
    result = record->result();
    battleStartTime = record->battlestarttime();
    changeLvRankScore = record->changelvrankscore();
    afterLvRankScore = record->afterlvrankscore();
    isRevenge = record->isrevenge();
}

std::string PlunderDefendRecordItemData::GetAttackPeopleID() const {
    return attackRoleInfo ? attackRoleInfo->UID() : std::string();
}

std::string PlunderDefendRecordItemData::GetBattleTimeStr() const {
    return TimeUtils::GetRemainTimeStr(ServerManager::ServerTime() - battleStartTime) + "前";
}

std::string PlunderDefendRecordItemData::GetLootCoinStr() const {
    if (LootedRewardList.empty()) return {};
    // The minus is written here and the number's own sign dropped, so a count of 50 and one of -50
    // both read "-50".
    return "-" + AbsText(LootedRewardList.front().count);
}

std::string PlunderDefendRecordItemData::GetRankScoreTip() const {
    const std::string change = AbsText(changeLvRankScore);
    // The outcome, not the number's sign, picks sign and colour. A defeat with a change of -12 and
    // an after-score of 1200 reads 1200(-12) with the change in red; any other result gives a
    // green plus.
    const std::string tagged =
        Format(result == md::BATTLE_OUTCOME_DEFEAT ? "<color=red>-{0}</color>" : "<color=green>+{0}</color>", change);
    return std::to_string(afterLvRankScore) + "(" + tagged + ")";
}

void PlunderDefendRecordData::UpdateWithInfos(const std::vector<md::RankBattleRecord>& records) {
    if (records.empty()) return;
    recordList.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        // The pool stays in the order of the fill and only the pointers in `recordList` are
        // sorted, so a refill can address items by index.
        if (i >= recordListPool.size()) recordListPool.push_back(std::make_unique<PlunderDefendRecordItemData>());
        recordListPool[i]->UpdateWithInfo(&records[i]);
        recordList.push_back(recordListPool[i].get());
    }
    // Compared as 64-bit times, stably, so a far-apart pair cannot wrap round.
    std::ranges::stable_sort(recordList, std::greater{}, &PlunderDefendRecordItemData::GetBattleStartTime);
}

// Sets the local marks only; the next fill takes each record's viewed state from the server again.
void PlunderDefendRecordData::ViewAll() {
    for (PlunderDefendRecordItemData* record : recordList) record->SetViewed();
}

// --- PlunderData ---

PlunderData::PlunderData() : m_PlunderSkillConfigData(std::make_unique<PlunderSkillConfigData>()) {}
// Defined here because the header only forward-declares `PlunderSkillConfigData`, and the
// unique_ptr needs the complete type to delete it.
PlunderData::~PlunderData() = default;

void PlunderData::Init() { m_PlunderSkillConfigData->Init(); }

// Assigning fresh objects frees their pools too, so pointers to enemies or records fetched earlier
// must not be used after this call.
void PlunderData::Forget() {
    m_PlunderMatchData = {};
    m_RevengeMatchData = {};
    defendRecordData = {};
    m_PlunderSkillConfigData->Forget();
    mathchCDEndTime = 0;
    curLvRankId = 0;
    curLvRankScore = 0;
}

void PlunderData::UpdateWithInfo(const md::GetLootInfoRsp* info) {
    if (!info) return;
    mathchCDEndTime = info->cdendtime();
    // Null marks a reply without a season, which an unset message read directly would hide behind
    // default values.
    Seasons().UpdateInfoWithInfo(info->has_currentseason() ? &info->currentseason() : nullptr);
    // Without role info the last known rank and score stay, instead of falling to the message's
    // default of 0.
    if (info->has_info() && info->info().has_roleinfo()) {
        curLvRankId = info->info().roleinfo().lvrankid();
        curLvRankScore = info->info().roleinfo().lvrankscore();
    }
}

// The end time is 0 until a reply sets it, so no offer is reported before then; at the very second
// it ends the offer is gone.
bool PlunderData::HasMathchResult() const { return ServerManager::ServerTime() < mathchCDEndTime; }

std::string PlunderData::GetMatchCDLeftTimeTip() const {
    // The early return also keeps the difference below positive: 90 seconds left read 00:01:30.
    if (!HasMathchResult()) return {};
    return "下次刷新时间：" + TimeUtils::FormatSecondToHHMMSS(mathchCDEndTime - ServerManager::ServerTime());
}

const SeasonRankInfoItemData* PlunderData::GetCurRankItemData() const { return Seasons().GetRankInfo(curLvRankId); }

HomeBaseBuildMapItemData* PlunderData::GetBuildData() {
    return MainHomeBasePanelManager::Instance().GetMapItemDataByBuildID(kCommandCentreBuildId);
}

std::string PlunderData::GetLootRateStr() {
    const auto rate = CommandCentreFigure([](const auto& kind, int level) { return kind.GetPlunderRate(level); });
    // A rate of 0 or less gives no text, just as a missing centre does, so a caller needs to test
    // only for an empty string.
    return rate && *rate > 0 ? Format("单次可掠夺比例：{0}%", PercentOf(*rate)) : std::string();
}

std::string PlunderData::GetLootLimiteStr() {
    const auto limit = CommandCentreFigure([](const auto& kind, int level) { return kind.GetPlunderLimiteNum(level); });
    return limit && *limit > 0 ? Format("单次可掠夺上限：{0}", *limit) : std::string();
}

// Needs the level alone, so it skips the check of the building's kind that the loot figures go
// through.
std::string PlunderData::GetDeployBuildLevelStr() {
    const HomeBaseBuildMapItemData* item = GetBuildData();
    return item ? Format("当前防卫部等级：{0}", item->GetLevel()) : std::string();
}

// Plunder opens once the command centre's own unlock rule is met, whether or not the centre stands yet.
bool PlunderData::IsUnlock() {
    const auto kind = HomeBaseBuildDataFactory::GetBuildData(ToId(BaseBuildTypeEnum::CommandCenter));
    return kind && kind->IsUnlockForBattleLevel(kind->IsUnlockBranchType());
}

// Asks with the same branch type as `IsUnlock`, so the tip speaks of the rule that was tested; it
// is empty when the building type has no data.
std::string PlunderData::LockTip() {
    const auto kind = HomeBaseBuildDataFactory::GetBuildData(ToId(BaseBuildTypeEnum::CommandCenter));
    return kind ? kind->IsLockForBattleLevelTip(kind->IsUnlockBranchType()) : std::string();
}

}  // namespace wk
