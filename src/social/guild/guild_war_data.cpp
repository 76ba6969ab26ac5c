/*
 * Keeps the client's copy of the guild war and answers the windows' questions about it. Server
 * replies go into the Update methods, which store the messages, copy out the plain fields and
 * rebuild what is derived from them. The Get methods then combine those fields with the config
 * tables, and a missing row or route comes back as zero, empty or nullopt instead of failing. The
 * member lists, season, match records and donation are kept in classes of their own. Red dots are
 * worked out last in an update, because they read the phase, route and counts just stored.
 */
#include "social/guild/guild_war_data.h"

#include <algorithm>
#include <cmath>

#include "config/enums/item_type.h"
#include "config/tables/clan_flag.h"
#include "config/tables/clan_pvp.h"
#include "config/tables/clan_pvp_buff.h"
#include "config/tables/clan_pvp_rank.h"
#include "config/tables/clan_pvp_season.h"
#include "config/tables/clan_pvp_season_reward.h"
#include "config/tables/clan_pvp_week_reward.h"
#include "config/tables/clan_pvplv.h"
#include "config/tables/global_base_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

/// The item and the prices of the extra challenges, in the order they are bought.
constexpr int kBuyChallengeCfgId = 625;
// The global config row whose IntPara GetSeasonCardPrice returns.
constexpr int kSeasonCardCfgId = 623;
// GetGuildWarResult uses this twice: as the number of routes that must be filed before there is a
// result, and as the number of draws that makes the whole day a draw.
constexpr int kRoutesInADay = 3;
/// Two matches on each of the three war days.
constexpr size_t kRecordSlots = 6;
/// The prize bands that the client shows are those of this season group.
constexpr int kRewardSeasonGroup = 1000;

// Nullopt means no list was ever filed for the route, while an empty list means a reply came with
// nobody in it. The sort is done inside the stored map, which is why the map is taken by non-const
// reference.
std::optional<GuildWarMembers> SortedList(std::map<md::CLAN_BATTLE_ROUTINE, GuildWarMembers>& lists,
                                          md::CLAN_BATTLE_ROUTINE routine) {
    const auto found = lists.find(routine);
    if (found == lists.end()) return std::nullopt;
    // Stable, as every sort of this game is: members of equal fight value keep the reply's order between redraws.
    std::ranges::stable_sort(found->second, std::greater{}, &GuildWarRoutineData::GetMemberPower);
    // The caller gets a copy, so a later reply that replaces the stored list does not change what
    // was handed out.
    return found->second;
}

void Append(GuildWarMembers& all, const std::optional<GuildWarMembers>& part) {
    if (part) all.insert(all.end(), part->begin(), part->end());
}

// Both GetMyMemberAllList and GetSelfTowerMemberNum ask this, so the blank entry that one adds is
// exactly the one the other takes off. Change the condition here, not in either of them.
bool HasPlaceholder(const std::optional<GuildWarMembers>& hidden, md::CLAN_BATTLE_TYPE phase) {
    return hidden && !hidden->empty() && phase == md::CLAN_BATTLE_TYPE_ADJUST;
}

/// A share of a stage rounded to one decimal, ties to even.
float Progress(int64_t elapsed, int64_t length) {
    // With the default rounding mode, 1 of 4 gives 0.25, then 2.5, then 2, so 0.2; 3 of 4 gives
    // 7.5, then 8, so 0.8. The length must not be zero, and both callers rule that out before they
    // call.
    return static_cast<float>(std::nearbyint(static_cast<double>(elapsed) / static_cast<double>(length) * 10) / 10);
}

// Null for a level outside the table. GetCurLevelNeed depends on that to notice that there is no
// next level.
const Configs::ClanPVPBuffItem* BuffRow(int level) { return Configs::ClanPVPBuff().Find(level); }

// A route that has not been filed reads as 0, the same as a route that has scored nothing.
int RouteScore(const std::map<md::CLAN_BATTLE_ROUTINE, md::ClanBattleRoutineData>& routes,
               md::CLAN_BATTLE_ROUTINE routine) {
    const auto found = routes.find(routine);
    return found != routes.end() ? found->second.routineclanbattlescore() : 0;
}

/// One item a pair of the column, with its count.
std::vector<PropData> PairsOf(const Configs::Array<Configs::Array<int>>& pairs) {
    std::vector<PropData> items;
    for (const auto& pair : pairs) {
        PropData item;
        // The first number is the item and the second its count, so a pair of 1001 and 5 becomes
        // five of item 1001.
        item.propID = pair.ValueOr(0, 0);
        item.count = pair.ValueOr(1, 0);
        items.push_back(item);
    }
    return items;
}

// A template because the weekly and the season tables have different row types; it needs only that
// both have SeasonGroupId and RankingList. The bands keep the order of the table.
template <class Table>
void AppendBands(const Table& table, std::vector<MazeRankRewardData>& bands) {
    for (const auto& row : table) {
        if (row.SeasonGroupId != kRewardSeasonGroup || row.RankingList.empty()) continue;
        bands.emplace_back().UpdateInfoWithCfgData(row);
    }
}

}  // namespace

// Keyed by the tower index that SetTowerIndex stores. GetGuildWarTowerName gives an empty name for
// an index that is not here.
const std::map<int, std::string> GuildWarEnum::GuildWarTowerNameDic{
    {1, "上路防御塔"}, {2, "中路防御塔"}, {3, "下路防御塔"}};

void GuildWarSeasonData::UpdateClanBattleSeasonDataWithMsg(const md::GetClanBattleSeasonDataRsp& reply) {
    m_isBoughtCard = reply.isboughtcard();
    // Cleared first, so that a record the reply leaves out is not mistaken for a current one. The
    // plain fields copied from an earlier record stay, since UpdateSeasonData skips an absent
    // record.
    m_clanBattleSeasonData.reset();
    m_lanBattleSeasonCfg.reset();
    if (reply.has_currentclanbattleseason()) m_clanBattleSeasonData = reply.currentclanbattleseason();
    if (reply.has_currentseasoncfg()) m_lanBattleSeasonCfg = reply.currentseasoncfg();
    UpdateSeasonData();
}

// The two records are independent: a reply may bring the season's dates without the guild's own
// results, and then only the first group of fields changes.
void GuildWarSeasonData::UpdateSeasonData() {
    if (m_lanBattleSeasonCfg) {
        m_seasonId = m_lanBattleSeasonCfg->id();
        m_startTime = m_lanBattleSeasonCfg->starttime();
        m_endTime = m_lanBattleSeasonCfg->endtime();
    }
    if (m_clanBattleSeasonData) {
        m_totalRound = m_clanBattleSeasonData->totalround();
        m_totalWinRound = m_clanBattleSeasonData->totalwinround();
        m_BestLvRankScore = m_clanBattleSeasonData->bestlvrankscore();
        m_lvRankId = m_clanBattleSeasonData->lvrankid();
        m_LvRankScore = m_clanBattleSeasonData->lvrankscore();
    }
}

std::string GuildWarSeasonData::GetSeasonName() const {
    const auto* row = m_seasonId > 0 ? Configs::ClanPVPSeason().Find(m_seasonId) : nullptr;
    return row ? row->SeasonName : std::string();
}

// Goes from the current season to its group, then to the row of that group marked as the settling
// season. The name returned can therefore belong to a different season than GetSeasonName's.
std::string GuildWarSeasonData::GetSettleSeasonName() const {
    if (m_seasonId < 1) return {};
    const auto* season = Configs::ClanPVPSeason().Find(m_seasonId);
    const int group = season ? season->SeasonGroupId : 0;
    const auto* settle = Configs::ClanPVPSeason().FindIf(
        [group](const auto& row) { return row.SeasonGroupId == group && row.SettleSeason == 1; });
    return settle ? settle->SeasonName : std::string();
}

std::string GuildWarSeasonData::GetSeasonTimeStr() const {
    return TimeUtils::GetTimeMMDDHHMM(m_startTime) + "-" + TimeUtils::GetTimeMMDDHHMM(m_endTime);
}

std::string GuildWarSeasonData::GetWinRateStr() const {
    // Before the first round there is nothing to divide by. Otherwise 3 wins in 8 rounds give
    // 37.50%.
    if (m_totalRound == 0) return "0.0%";
    return Format("{0:F2}%", static_cast<double>(m_totalWinRound) / m_totalRound * 100);
}

// Each list is built from its table on the first request and kept, so later calls return a
// reference to the same list without scanning the table again.
const std::vector<MazeRankRewardData>& GuildPVPRankData::GetRewardListByType(GuildPVPRankType type) {
    auto& list = type == GuildPVPRankType::Week ? m_WeekRewardList : m_SeasonRewardList;
    if (!list) InitRewardList(type);
    return *list;
}

void GuildPVPRankData::InitRewardList(GuildPVPRankType type) {
    auto& list = type == GuildPVPRankType::Week ? m_WeekRewardList : m_SeasonRewardList;
    // The list is created even if no row qualifies, so an empty result also counts as built. The
    // rows are appended, so running this again for a type that is already built would list its
    // bands twice.
    if (!list) list.emplace();
    if (type == GuildPVPRankType::Week) {
        AppendBands(Configs::ClanPVPWeekReward(), *list);
    } else {
        AppendBands(Configs::ClanPVPSeasonReward(), *list);
    }
}

// Writes one match into its slot. A guild already there is updated in place, while the results and
// the day are overwritten by each entry.
void GuildPVPRecordSingleRecord::UpdateInfoWithSrvMsg(const md::ClientBattleRoundRecord& entry) {
    // A guild the entry leaves out keeps the slot's earlier one.
    if (entry.has_clan1()) (m_Clan1 ? *m_Clan1 : m_Clan1.emplace()).UpdateBaseInfoWithMsg(entry.clan1());
    if (entry.has_clan2()) (m_Clan2 ? *m_Clan2 : m_Clan2.emplace()).UpdateBaseInfoWithMsg(entry.clan2());
    m_Clan1Result = entry.clan1result();
    m_Clan2Result = entry.clan2result();
    DayIndex = entry.daynum();
}

// Lays out the fixed slots and pairs them by day: slots 0 and 1 are session 1, 2 and 3 session 2,
// 4 and 5 session 3. The slots must exist before a reply is stored, because UpdateRecordList fills
// slots but adds none. The sessions hold slot numbers, not records, so they stay right when a
// record changes.
void GuildPVPRecordData::InitRecordData() {
    m_RecordList.resize(kRecordSlots);
    m_SessionList.clear();
    // Testing slot + 1 keeps a pair from reaching past the end, and avoids the unsigned wrap that
    // size() - 1 would give on an empty list.
    for (size_t slot = 0; slot + 1 < m_RecordList.size(); slot += 2) {
        m_SessionList.push_back({.SessionIdx = static_cast<int>(slot / 2) + 1, .RecordList = {slot, slot + 1}});
    }
}

// The day and phase are taken even when the reply's list is empty, so IsSummarySession moves on
// although the records stay as they were.
void GuildPVPRecordData::UpdateInfoWithSrvMsg(const md::GetClanBattleRoundRecordRsp& reply) {
    UpdateRecordList(reply.list());
    m_CurSessionIdx = reply.curdaynum();
    m_BattleType = reply.clanbattletype();
}

// Entry i goes to slot i, so the reply's order decides which session a match belongs to. Entries
// beyond the last slot are dropped, and slots beyond the end of the reply keep their earlier
// match.
void GuildPVPRecordData::UpdateRecordList(const google::protobuf::RepeatedPtrField<md::ClientBattleRoundRecord>& list) {
    if (list.empty()) return;
    for (size_t i = 0; i < m_RecordList.size() && i < static_cast<size_t>(list.size()); ++i) {
        m_RecordList[i].UpdateInfoWithSrvMsg(list[static_cast<int>(i)]);
    }
    // Both summaries are read from the slots, so they have to follow the loop.
    UpdateAllGuildDic();
    UpdateResultDic();
}

// Collects each guild once, by its UID, in the order of first appearance. The list only grows
// here, and a guild already in it keeps the copy taken first.
void GuildPVPRecordData::UpdateAllGuildDic() {
    for (const GuildPVPRecordSingleRecord& record : m_RecordList) {
        for (const auto* clan : {&record.m_Clan1, &record.m_Clan2}) {
            if (!*clan) continue;
            const auto known = std::ranges::find(m_AllGuildDic, (*clan)->GuildUID(), &GuildBaseInfoData::GuildUID);
            if (known == m_AllGuildDic.end()) m_AllGuildDic.push_back(**clan);
        }
    }
}

void GuildPVPRecordData::UpdateResultDic() {
    // The wins are counted afresh from all slots; without the clear, each new reply would add the
    // same matches again.
    m_ResultDic.clear();
    for (const GuildPVPRecordSingleRecord& record : m_RecordList) {
        // A match counts only when both guilds are known and one of them won. IsWin is seen from
        // the first guild, so otherwise the win goes to the second.
        if (!record.m_Clan1 || !record.m_Clan2 || record.IsDraw()) continue;
        ++m_ResultDic[(record.IsWin() ? record.m_Clan1 : record.m_Clan2)->GuildUID()];
    }
}

std::vector<GuildBaseInfoData> GuildPVPRecordData::GetAllGuildList() const { return m_AllGuildDic; }

// The map holds winners only, so a guild with no win, or one that is unknown, gives 0.
int GuildPVPRecordData::GetWinCntByClanUID(const std::string& id) const {
    const auto found = m_ResultDic.find(id);
    return found != m_ResultDic.end() ? found->second : 0;
}

// Past days are settled, and the current one is only once its phase is the summary. On day 2
// during battle, day 1 is true and day 2 false; when the summary begins, day 2 turns true as well.
bool GuildPVPRecordData::IsSummarySession(int day) const {
    return day < m_CurSessionIdx || (day == m_CurSessionIdx && m_BattleType == md::CLAN_BATTLE_TYPE_SUMMARY);
}

// Index and route are set together here so that they cannot drift apart.
void GuildWarTowerSingleData::SetTowerIndex(int index) {
    m_index = index;
    SetTowerRoutine();
}

void GuildWarTowerSingleData::SetTowerRoutine() {
    // The cast is valid only inside the range of the three routes. Any other index is kept as it
    // is, but its route becomes UNKNOWN.
    const bool onRoute = m_index >= md::CLAN_BATTLE_ROUTINE_TOP && m_index <= md::CLAN_BATTLE_ROUTINE_BOT;
    m_routine = onRoute ? static_cast<md::CLAN_BATTLE_ROUTINE>(m_index) : md::CLAN_BATTLE_ROUTINE_UNKNOWN;
}

std::string GuildWarTowerSingleData::GetGuildWarTowerName() const {
    const auto found = GuildWarEnum::GuildWarTowerNameDic.find(m_index);
    return found != GuildWarEnum::GuildWarTowerNameDic.end() ? found->second : std::string();
}

// One reply covers one route of one side and replaces both of its lists whole; the other routes
// and the other side are untouched. Indexing creates the entry even for an empty list, which is
// how the getters tell an empty route from one not yet received.
void GuildWarRoutineData::UpdateGuildWarMemberInfoWithMsg(const md::GetClanBattleMemberInfoRsp& reply) {
    const md::CLAN_BATTLE_ROUTINE routine = reply.clanbattleroutine();
    auto& shown = reply.isenemyclan() ? m_enemyMemberDatasDic : m_myMemberDatasDic;
    auto& hidden = reply.isenemyclan() ? m_enemyMemberHideDic : m_myMemberHideDic;
    shown[routine].assign(reply.memberlist().begin(), reply.memberlist().end());
    hidden[routine].assign(reply.hidememberlist().begin(), reply.hidememberlist().end());
}

std::optional<GuildWarMembers> GuildWarRoutineData::GetMyMemberHideList(md::CLAN_BATTLE_ROUTINE routine) {
    return SortedList(m_myMemberHideDic, routine);
}

std::optional<GuildWarMembers> GuildWarRoutineData::GetMyMemberShowList(md::CLAN_BATTLE_ROUTINE routine) {
    return SortedList(m_myMemberDatasDic, routine);
}

std::optional<GuildWarMembers> GuildWarRoutineData::GetEnemyMemberHideList(md::CLAN_BATTLE_ROUTINE routine) {
    return SortedList(m_enemyMemberHideDic, routine);
}

std::optional<GuildWarMembers> GuildWarRoutineData::GetEnemyMemberShowList(md::CLAN_BATTLE_ROUTINE routine) {
    return SortedList(m_enemyMemberDatasDic, routine);
}

// Hidden members come first, then in the adjust phase one blank entry, then the shown members.
// With 2 hidden and 3 shown the result has 6 entries and the blank is at index 2. Without hidden
// members there is no blank.
GuildWarMembers GuildWarRoutineData::GetMyMemberAllList(md::CLAN_BATTLE_ROUTINE routine, md::CLAN_BATTLE_TYPE phase) {
    GuildWarMembers all;
    const auto hidden = GetMyMemberHideList(routine);
    Append(all, hidden);
    // The blank is a default message without base info, so GetMemberPower gives 0 for it. It is
    // added after the sorting, which fixes its place between the two parts.
    if (HasPlaceholder(hidden, phase)) all.emplace_back();
    Append(all, GetMyMemberShowList(routine));
    return all;
}

// The enemy's list gets no blank entry, so it needs no phase and its size is already the number of
// members.
GuildWarMembers GuildWarRoutineData::GetEnemyMemberAllList(md::CLAN_BATTLE_ROUTINE routine) {
    GuildWarMembers all;
    Append(all, GetEnemyMemberHideList(routine));
    Append(all, GetEnemyMemberShowList(routine));
    return all;
}

// A member without role info counts as 0, and so sorts behind those with a positive fight value.
int GuildWarRoutineData::GetMemberPower(const md::ClanBattleMember& member) {
    return member.has_baseinfo() && member.baseinfo().has_roleinfo()
               ? static_cast<int>(member.baseinfo().roleinfo().currentfightvalue())
               : 0;
}

// Counts people, not entries: the 6 entries of 2 hidden and 3 shown members in the adjust phase
// give 5.
int GuildWarRoutineData::GetSelfTowerMemberNum(md::CLAN_BATTLE_ROUTINE routine, md::CLAN_BATTLE_TYPE phase) {
    const bool placeholder = HasPlaceholder(GetMyMemberHideList(routine), phase);
    return static_cast<int>(GetMyMemberAllList(routine, phase).size()) - (placeholder ? 1 : 0);
}

int GuildWarRoutineData::GetEnemyTowerMemberNum(md::CLAN_BATTLE_ROUTINE routine) {
    return static_cast<int>(GetEnemyMemberAllList(routine).size());
}

// This and the two experience getters below read the row of the current level, and a level without
// a row adds nothing.
int GuildPVPDonateData::GetCurDamageIncrease() const {
    const auto* row = BuffRow(m_CurrentLevel);
    return row ? row->DamageIncrease : 0;
}

int GuildPVPDonateData::GetAddDiamondExp() const {
    const auto* row = BuffRow(m_CurrentLevel);
    return row ? row->DiamondExp : 0;
}

int GuildPVPDonateData::GetAddCoinExp() const {
    const auto* row = BuffRow(m_CurrentLevel);
    return row ? row->GoldExp : 0;
}

// The experience needed is written in the row of the next level, not the current one. Without a
// next row the answer is -1, which must not be used as a divisor.
int GuildPVPDonateData::GetCurLevelNeed() const {
    const auto* next = BuffRow(m_CurrentLevel + 1);
    return next ? next->Exp : -1;
}

// Prices come from the current level's row, so they can change after a level up. Nullopt means
// either that the level has no row or that the type is neither diamond nor coin.
std::optional<PropData> GuildPVPDonateData::GetCostData(md::DONATE_CLAN_BATTLE_TYPE type) const {
    const auto* row = BuffRow(m_CurrentLevel);
    if (!row) return std::nullopt;
    if (type == md::DONATE_CLAN_BATTLE_TYPE_DIAMOND)
        return PropHelper::getPropDataByID(ToInt(EItemType::Diamond), row->DiamondVal);
    if (type == md::DONATE_CLAN_BATTLE_TYPE_COIN)
        return PropHelper::getPropDataByID(ToInt(EItemType::Coin), row->GoldVal);
    return std::nullopt;
}

std::string GuildPVPDonateData::GetCurlevelDesc() const { return Format("当前增幅等级：{0}", m_CurrentLevel); }

std::string GuildPVPDonateData::GetAttackAddRateDesc() const {
    return Format("公会战最终伤害 +{0}%", GetCurDamageIncrease());
}

std::string GuildPVPDonateData::GetProgressText() const {
    return Format("{0}/{1}", m_CurrentProgress, GetCurLevelNeed());
}

float GuildPVPDonateData::GetProgressRate() const {
    // The top level has no next need to divide by: its bar stays full.
    return IsMaxLevel() ? 1.0f : static_cast<float>(m_CurrentProgress) / static_cast<float>(GetCurLevelNeed());
}

void GuildWarData::UpdateGuildWarDataWithMsg(const md::GetClanBattleInfoRsp& reply) {
    m_clanBattleType = reply.clanbattletype();
    // Unlike the route maps below, the guilds and the member record are dropped when the reply
    // omits them.
    m_myClan.reset();
    m_enemyClan.reset();
    if (reply.has_myclan()) m_myClan = reply.myclan();
    if (reply.has_enemyclan()) m_enemyClan = reply.enemyclan();
    m_clanBattleMemberInfo.reset();
    if (reply.has_clanbattlememberinfo()) m_clanBattleMemberInfo = reply.clanbattlememberinfo();
    m_adjustTime = reply.adjusttime();
    m_gameStartTime = reply.gamestarttime();
    m_gameEndTime = reply.gameendtime();
    m_curDayNum = reply.curdaynum();
    m_curWeekNum = reply.curweeknum();
    m_seasonWeekNum = reply.seasonweeknum();
    m_isOpen = reply.isopen();
    showStr = reply.showtext();
    // Filed by each value's own route; routes the reply leaves out keep what they held.
    for (const auto& entry : reply.myclanbattleroutinemap()) {
        m_myRoutineDatasDic[entry.value().clanbattleroutine()] = entry.value();
    }
    for (const auto& entry : reply.enemyclanbattleroutinemap()) {
        m_enemyRoutineDatasDic[entry.value().clanbattleroutine()] = entry.value();
    }
    // Links a difficulty to its battle for GetClanPVPId. Entries are merged by key, so a
    // difficulty the reply omits keeps its battle.
    for (const auto& entry : reply.lvclanbattleidmap()) diffToClanPVPIdDic[entry.key()] = entry.value();
    // These two copy fields out of the records stored above, and the red dots read the results, so
    // the three calls must stay last and in this order.
    UpdateClanData();
    UpdateBattleMemberInfo();
    UpdateRedPoint();
}

// Without a record the counts keep their earlier values, although GetClanClanBattleRoutine already
// answers UNKNOWN.
void GuildWarData::UpdateBattleMemberInfo() {
    if (!m_clanBattleMemberInfo) return;
    m_BuyChallengeTimes = m_clanBattleMemberInfo->buychallengetimes();
    m_memberClanBattleScore = m_clanBattleMemberInfo->memberclanbattlescore();
    m_clanBattleFightTimes = m_clanBattleMemberInfo->clanbattlefighttimes();
}

void GuildWarData::UpdateClanData() {
    if (!m_myClan) return;
    m_clanId = m_myClan->id();
    m_captainUId = m_myClan->captainuid();
}

void GuildWarData::UpdateGuildWarMemberInfoWithMsg(const md::GetClanBattleMemberInfoRsp& reply) {
    UpdateGuildWarClanBattleRoutineScore(reply);
    UpdateClanBattleMemberInfo(reply);
    m_GuildWarRoutineData.UpdateGuildWarMemberInfoWithMsg(reply);
}

void GuildWarData::UpdateGuildWarClanBattleRoutineScore(const md::GetClanBattleMemberInfoRsp& reply) {
    auto& routes = reply.isenemyclan() ? m_enemyRoutineDatasDic : m_myRoutineDatasDic;
    const auto route = routes.find(reply.clanbattleroutine());
    // Only a route that is already filed gets the score. Creating one here would add a route
    // without a result and let GetGuildWarResult count it as present.
    if (route != routes.end()) route->second.set_routineclanbattlescore(reply.clanbattleroutinescore());
}

void GuildWarData::UpdateBuyChallengeTimesWithMsg(const md::BuyChallengeTimesRsp& reply) {
    // Without the record the counts stay as they were rather than dropping to nothing.
    if (!reply.has_clanbattlememberinfo()) return;
    // Only the two counts are copied; the stored member record, and with it the player's route,
    // stays as it is.
    m_clanBattleFightTimes = reply.clanbattlememberinfo().clanbattlefighttimes();
    m_BuyChallengeTimes = reply.clanbattlememberinfo().buychallengetimes();
}

// The donation and tower dots depend on this map, so they are worked out again at once and a dot
// goes out as soon as its page has been seen.
void GuildWarData::UpdateClanBattleIsViewData(md::CLAN_BATTLE_VIEW_TYPE type, bool isView) {
    clanBattleViewTypeDic[type] = isView;
    UpdateRedPoint();
}

md::CLAN_BATTLE_ROUTINE GuildWarData::GetClanClanBattleRoutine() const {
    return m_clanBattleMemberInfo ? m_clanBattleMemberInfo->clanbattleroutine() : md::CLAN_BATTLE_ROUTINE_UNKNOWN;
}

// True when the member record puts the player on one of the three routes; with no record the route
// is UNKNOWN and this is false.
bool GuildWarData::CheckBattleRoutine() const {
    const md::CLAN_BATTLE_ROUTINE routine = GetClanClanBattleRoutine();
    return routine >= md::CLAN_BATTLE_ROUTINE_TOP && routine <= md::CLAN_BATTLE_ROUTINE_BOT;
}

bool GuildWarData::IsCaptain() const {
    const std::string& uid = LobbyPlayerDataManager::Instance().Uid();
    // Without the first test, a player whose id is not yet set would match a captain id that is
    // not yet set either.
    return !uid.empty() && uid == m_captainUId;
}

int GuildWarData::GetMyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE routine) const {
    return RouteScore(m_myRoutineDatasDic, routine);
}

int GuildWarData::GetEnemyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE routine) const {
    return RouteScore(m_enemyRoutineDatasDic, routine);
}

md::CLAN_BATTLE_ROUTINE_RESULT GuildWarData::GetRoutineResult(md::CLAN_BATTLE_ROUTINE routine) const {
    const auto found = m_myRoutineDatasDic.find(routine);
    return found != m_myRoutineDatasDic.end() ? found->second.routineclanbattleresult()
                                              : md::CLAN_BATTLE_ROUTINE_RESULT_UNKNOWN;
}

// Two wins decide the day, and one win with two draws is also enough. One win, one draw and one
// loss balance out to a draw; one win and two losses lose. With no win, three draws are a draw and
// anything less is a loss.
md::CLAN_BATTLE_ROUTINE_RESULT GuildWarData::GetGuildWarResult() const {
    if (m_myRoutineDatasDic.size() < kRoutesInADay) return md::CLAN_BATTLE_ROUTINE_RESULT_UNKNOWN;
    int wins = 0;
    int draws = 0;
    for (const auto routine : {md::CLAN_BATTLE_ROUTINE_TOP, md::CLAN_BATTLE_ROUTINE_MID, md::CLAN_BATTLE_ROUTINE_BOT}) {
        if (!m_myRoutineDatasDic.contains(routine)) continue;
        switch (GetRoutineResult(routine)) {
            case md::CLAN_BATTLE_ROUTINE_RESULT_WIN: ++wins; break;
            case md::CLAN_BATTLE_ROUTINE_RESULT_DRAW: ++draws; break;
            case md::CLAN_BATTLE_ROUTINE_RESULT_LOSE: break;
            // A route still undecided leaves the whole day undecided, even if the other two are
            // already won.
            default: return md::CLAN_BATTLE_ROUTINE_RESULT_UNKNOWN;
        }
    }
    if (wins >= 2) return md::CLAN_BATTLE_ROUTINE_RESULT_WIN;
    if (wins == 1) {
        if (draws == 2) return md::CLAN_BATTLE_ROUTINE_RESULT_WIN;
        return draws == 1 ? md::CLAN_BATTLE_ROUTINE_RESULT_DRAW : md::CLAN_BATTLE_ROUTINE_RESULT_LOSE;
    }
    return draws == kRoutesInADay ? md::CLAN_BATTLE_ROUTINE_RESULT_DRAW : md::CLAN_BATTLE_ROUTINE_RESULT_LOSE;
}

// 0 stands for no battle, and GetMonsterShowList tests for it before searching the table.
int GuildWarData::GetClanPVPId(int diffId) const {
    const auto found = diffToClanPVPIdDic.find(diffId);
    return found != diffToClanPVPIdDic.end() ? found->second : 0;
}

// The ids keep the table's order, and the challenge window selects the first one when it opens.
std::vector<int> GuildWarData::GetDiffIdList() const {
    std::vector<int> ids;
    for (const auto& row : Configs::ClanPVPLV()) ids.push_back(row.Id);
    return ids;
}

int GuildWarData::GetRecommendPower(int diffId) const {
    const auto* row = Configs::ClanPVPLV().Find(diffId);
    return row ? row->RecommendPower : 0;
}

// Takes two steps, from difficulty to battle id through the server's map, then to the battle's
// row. The list is therefore empty until a reply has brought the map, even if the tables are
// complete.
std::vector<int> GuildWarData::GetMonsterShowList(int diffId) const {
    const int battle = GetClanPVPId(diffId);
    const auto* row = battle > 0 ? Configs::ClanPVP().Find(battle) : nullptr;
    if (!row) return {};
    return {row->MonsterInfo.begin(), row->MonsterInfo.end()};
}

// Null for a level without a row; the three reward lists below turn that into an empty list.
const Configs::ClanPVPRankItem* GuildWarData::GetLevelCfg(int level) { return Configs::ClanPVPRank().Find(level); }

std::vector<PropData> GuildWarData::GetWinRewardList(int level) {
    const auto* row = GetLevelCfg(level);
    return row ? PairsOf(row->WinRewardId) : std::vector<PropData>{};
}

std::vector<PropData> GuildWarData::GetLoseRewardList(int level) {
    const auto* row = GetLevelCfg(level);
    return row ? PairsOf(row->LoseRewardId) : std::vector<PropData>{};
}

std::vector<PropData> GuildWarData::GetSeasonRewardList(int level) {
    const auto* row = GetLevelCfg(level);
    return row ? PairsOf(row->RankRewardId) : std::vector<PropData>{};
}

// The icon id is text and the table's id a number, so they are compared as text and a malformed id
// simply matches nothing instead of failing to parse.
std::optional<std::string> GuildWarData::GetGuildIconPath(const std::string& iconId) {
    const auto* row =
        Configs::ClanFlag().FindIf([&iconId](const auto& flag) { return std::to_string(flag.PictureId) == iconId; });
    if (!row) return std::nullopt;
    return row->PicturePath;
}

std::optional<PropData> GuildWarData::GetBuyChallengeCost() const {
    const auto* row = Configs::GlobalBaseConfig().Find(kBuyChallengeCfgId);
    if (!row || row->IntArrayPara.empty()) return std::nullopt;
    // The prices rise with each purchase; the server counts down the purchases left.
    const int index = static_cast<int>(row->IntArrayPara.size()) - m_BuyChallengeTimes;
    // With 5 prices, 5 purchases left give index 0, the first price, and 1 left gives index 4, the
    // last. With 0 left there is nothing to buy, and 6 left would give index -1; both return
    // nullopt, for which the challenge window shows its limit message.
    if (m_BuyChallengeTimes < 1 || index < 0 || index >= static_cast<int>(row->IntArrayPara.size())) {
        return std::nullopt;
    }
    // The price stands without the item's row: an unknown item is asked for without its name, not refused.
    return PropData(row->IntPara, row->IntArrayPara[static_cast<size_t>(index)]);
}

int GuildWarData::GetSeasonCardPrice() {
    const auto* row = Configs::GlobalBaseConfig().Find(kSeasonCardCfgId);
    return row ? row->IntPara : 0;
}

float GuildWarData::GetTimeProgress1() const {
    const int64_t now = ServerManager::ServerTime();
    if (now >= m_gameStartTime) return 1;
    // Reached only before the start, where equal times would mean dividing by zero.
    if (m_adjustTime == m_gameStartTime) return 0;
    return Progress(now - m_adjustTime, m_gameStartTime - m_adjustTime);
}

// The share of the battle stage that has passed. Inside the strict bounds the length is above
// zero, so the division is sound; at the very start the last line gives 0, and from the end on it
// gives 1.
float GuildWarData::GetTimeProgress2() const {
    const int64_t now = ServerManager::ServerTime();
    if (m_gameStartTime < now && now < m_gameEndTime)
        return Progress(now - m_gameStartTime, m_gameEndTime - m_gameStartTime);
    return now < m_gameEndTime ? 0 : 1;
}

std::string GuildWarData::GetAdjustTimeDate() const { return TimeUtils::GetTimeMMDD(m_adjustTime); }
std::string GuildWarData::GetGameStartTimeDate() const { return TimeUtils::GetTimeMMDD(m_gameStartTime); }
std::string GuildWarData::GetGameEndTimeDate() const { return TimeUtils::GetTimeMMDD(m_gameEndTime); }
std::string GuildWarData::GetAdjustTimeHHMM() const { return TimeUtils::GetTimeHHMM(m_adjustTime); }
std::string GuildWarData::GetGameStartTimeHHMM() const { return TimeUtils::GetTimeHHMM(m_gameStartTime); }
std::string GuildWarData::GetGameEndTimeHHMM() const { return TimeUtils::GetTimeHHMM(m_gameEndTime); }

// Each of the three sets its dot on or off, so calling this again is harmless and also clears dots
// that are no longer due.
void GuildWarData::UpdateRedPoint() const {
    UpdateChallengeRedPoint();
    UpdateDonateRedPoint();
    UpdateTowerRedPoint();
}

void GuildWarData::UpdateChallengeRedPoint() const {
    // Due while the player has a route, the battle is on and attacks are left. Note the sense of
    // m_showChallengeRedPoint: when it is true, the dot stays off.
    const bool due = CheckBattleRoutine() && m_clanBattleType == md::CLAN_BATTLE_TYPE_BATTLE &&
                     m_clanBattleFightTimes > 0 && !m_showChallengeRedPoint;
    RedDotManager::setRedDotCount(RedDotID::guild_War_Challenge, due);
}

void GuildWarData::UpdateDonateRedPoint() const {
    const auto seen = clanBattleViewTypeDic.find(md::CLAN_BATTLE_VIEW_TYPE_DONATE);
    // Due in the adjust phase while coin donations remain and the page is unseen. A page with no
    // entry in the map counts as unseen, so the dot can light before any view state is known.
    const bool due = m_GuildPvpDonateData.m_RemainCoinDonateTimes > 0 &&
                     m_clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST &&
                     (seen == clanBattleViewTypeDic.end() || !seen->second);
    RedDotManager::setRedDotCount(RedDotID::guild_War_Donate, due);
}

void GuildWarData::UpdateTowerRedPoint() const {
    const auto seen = clanBattleViewTypeDic.find(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE);
    // Follows the same unseen rule as the donation dot, but for the route page, and stays off when
    // IsDefend is true.
    const bool due = !IsDefend() && m_clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST &&
                     (seen == clanBattleViewTypeDic.end() || !seen->second);
    RedDotManager::setRedDotCount(RedDotID::guild_War_Defend, due);
}

}  // namespace wk
