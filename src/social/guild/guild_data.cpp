/*
 * Turns server messages and configuration rows into the guild's client-side records, and answers
 * what the windows ask of them. Members and boss damage rankings are fetched page by page in
 * coroutines; each load has a flag that refuses a second one and a page index that places its rows
 * in a pool. The pools hold shared objects that later fills write over, so whoever keeps a row
 * sees it change with the next load. Optional values and empty lists often carry meaning, such as
 * a ranking not loaded yet as against one loaded without entries. GuildData holds the parts
 * together, clears four of them at once and makes the donation part on first use.
 */
#include "social/guild/guild_data.h"

#include <algorithm>
#include <cmath>

#include "config/enums/guild_rules.h"
#include "config/tables/clan.h"
#include "config/tables/clan_boss.h"
#include "config/tables/clan_flag.h"
#include "config/tables/global_base_config.h"
#include "config/tables/monster.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "social/guild/guild_enum.h"
#include "social/guild/guild_manager.h"

namespace wk {
namespace {

// This number is the size asked of the server, the step between pages in the member pool and the
// test for the last page. The three must stay equal, or pages would overlap and the load would end
// at the wrong place.
constexpr int kMemberPageSize = 15;

const std::string& MyUid() { return LobbyPlayerDataManager::Instance().Uid(); }

/// The pooled object for `position`, made and kept when the pool is not that long yet.
template <class T>
std::shared_ptr<T> Pooled(std::vector<std::shared_ptr<T>>& pool, size_t position) {
    while (pool.size() <= position) pool.push_back(std::make_shared<T>());
    // Growing the pool moves the pointers and not the objects, so rows handed out earlier stay
    // valid. A pool of 3 asked for position 5 makes objects 3, 4 and 5.
    return pool[position];
}

int RequireExpOf(int level) {
    const auto* row = Configs::Clan().Find(level);
    // A level without a row gives -1. The callers test the next level's value for being below 1,
    // and take that to mean there is no further level.
    return row ? row->RequireExp : -1;
}

/// The last boss row of a monster: later rows override earlier ones.
const Configs::ClanBossItem* LastBossRowOf(int bossId) {
    const Configs::ClanBossItem* found = nullptr;
    for (const auto& row : Configs::ClanBoss()) {
        if (row.BossID == bossId) found = &row;
    }
    return found;
}

}  // namespace

// ---- Members and history

void GuildMemberInfoData::UpdateWithSrvMsg(const md::ClanMemberInfo& info) {
    // Fresh records on each fill: a pooled row must not keep fields of the member it showed before.
    m_RoleData.emplace().InitWithRoleBaseInfo(info.baseinfo());
    m_RoleStatus.emplace().UpdateUserStatuWithSrvInfo(info.status());
    m_MemberType = info.membertype();
    if (!info.has_data()) return;
    m_DayContributionVal = info.data().dayactiveval();
    m_TotalContributionVal = info.data().totalactiveval();
}

std::string GuildMemberInfoData::GetUID() const { return m_RoleData ? m_RoleData->UID() : std::string(); }
bool GuildMemberInfoData::IsMySelf() const { return GetUID() == MyUid(); }
bool GuildMemberInfoData::IsOnline() const { return m_RoleStatus && m_RoleStatus->IsOnline(); }
int GuildMemberInfoData::GetMemberFightVal() const { return m_RoleData ? m_RoleData->BestFightValue() : 0; }

std::string GuildMemberInfoData::GetMemberTypeStr() const {
    const auto found = GuildEnum::MemberTypeStrDic.find(m_MemberType);
    return found != GuildEnum::MemberTypeStrDic.end() ? found->second : std::string();
}

void GuildHistoryData::UpdateWithSrvMsg(const md::ClanEvent& event) {
    m_GuildMessage = event.content();
    m_GuildMessageTime = event.eventtime();
}

std::string GuildHistoryData::GetMessageTimeStr() const {
    return TimeUtils::GetCurrentDateTimeNoHourWithMilliseconds(m_GuildMessageTime);
}

// ---- The guild

void GuildBaseInfoData::UpdateBaseInfoWithMsg(const md::Clan& clan) {
    m_GuildName = clan.name();
    m_GuildUID = clan.id();
    m_guildSlogan = clan.slogan();
    m_guildLevel = clan.level();
    m_memberCount = clan.currentcount();
    m_maxMemberCount = clan.maxcount();
    m_guildBadge = clan.icon();
    m_applyType = clan.applytype();
    m_captainUid = clan.captainuid();
    m_guildExp = clan.exp();
    UpdateMyMemeberInfo(clan.members());
    // Unlike the members, an empty list of sub-captains or applicants is taken at its word and
    // empties the stored one.
    UpdateSubCaptainUids(clan.subcaptains());
    UpdateApplyList(clan.waitapprovalusers());
}

void GuildBaseInfoData::ClearData() {
    m_GuildName.clear();
    // An empty id also makes IsStayingMember false, so a member load still running asks for no
    // further page.
    m_GuildUID.clear();
    m_guildSlogan.clear();
    m_guildLevel = m_memberCount = m_maxMemberCount = 0;
    // The lists let go of their rows, while the pools keep the objects for the next fill to write
    // over.
    guildHistoryDatas.clear();
    m_memberDatas.clear();
    m_SelfMemeberInfo.reset();
}

void GuildBaseInfoData::UpdateMyMemeberInfo(const ClanMembers& members) {
    // Listings carry no members: they say nothing about the player's own record.
    if (members.empty()) return;
    // Reset before the search: a member list that lacks the player leaves no own record, and
    // IsJoinOver24Hours then answers false.
    m_SelfMemeberInfo.reset();
    // Kept as a copy: the message does not outlive its handler.
    const auto mine = std::ranges::find(members, MyUid(), &md::ClanMember::uid);
    if (mine != members.end()) m_SelfMemeberInfo = *mine;
}

void GuildBaseInfoData::UpdateSubCaptainUids(const google::protobuf::RepeatedPtrField<std::string>& uids) {
    m_subCaptainUids.assign(uids.begin(), uids.end());
}

void GuildBaseInfoData::UpdateApplyList(const google::protobuf::RepeatedPtrField<std::string>& uids) {
    m_applyListUIDs.assign(uids.begin(), uids.end());
}

Task<> GuildBaseInfoData::InitMemberListAsync() {
    // A second load while one runs must not touch the page index that the running one is using. Without a guild
    // the server refuses every page, so the retries would only report its refusals.
    if (!IsStayingMember() || m_isReq) co_return;
    // Three rounds are added for refused pages, and the loop's `<=` gives one more. For 50
    // members, 50 / 15 rounds up to 4, the budget is 7 and the loop may send 8 requests. For 30
    // members both pages are full, so a third, empty page is needed to end the load.
    const int budget = static_cast<int>(std::ceil(m_maxMemberCount / static_cast<double>(kMemberPageSize))) + 3;
    m_pageIndex = 1;
    // Set before the first wait, so a second call made while a page is on its way is turned back
    // by the test at the top.
    m_isReq = true;
    m_memberDatas.clear();
    // Asked again after the player left, or while the quit is on its way, a page would only be refused, and its
    // retries with it: the load stops there.
    for (int i = 0; i <= budget && IsStayingMember(); ++i) {
        md::Paginate page;
        page.set_page(m_pageIndex);
        page.set_pagesize(kMemberPageSize);
        const auto reply = co_await GuildManager::Instance().ReqGetGuildMemberList(m_GuildUID, page);
        // The page index does not move, so the next round asks for the same page again and uses up
        // one round of the budget.
        if (!reply) continue;
        InitMembers(reply->memberlist());
        // Moved on after InitMembers, which works out the pool position from the index of the page
        // just received.
        ++m_pageIndex;
        if (reply->memberlist().size() < kMemberPageSize) break;
    }
    // Stable, as every sort of this game is: members equal under every rule keep the server's order between redraws.
    std::ranges::stable_sort(m_memberDatas,
                             [](const GuildMemberPtr& a, const GuildMemberPtr& b) { return MemberSort(*a, *b); });
    // The loop's ways out all lead here. A co_return added between the flag's setting and this
    // line would leave it set, and later loads would be refused.
    m_isReq = false;
}

bool GuildBaseInfoData::IsStayingMember() const {
    // Ranking rows hold records of this class for other guilds too, so having an id is not enough:
    // it must be the id of the player's own guild.
    return !m_GuildUID.empty() && m_GuildUID == LobbyPlayerDataManager::Instance().GetGuildUID() &&
           !GuildManager::Instance().IsLeaving();
}

void GuildBaseInfoData::InitMembers(const ClanMemberInfos& members) {
    // Pages count from 1. Page 3 starts at (3 - 1) * 15 = 30, so its members fill pool positions
    // 30 to 44.
    const size_t first = static_cast<size_t>(m_pageIndex - 1) * kMemberPageSize;
    for (int k = 0; k < members.size(); ++k) {
        GuildMemberPtr member = Pooled(m_memberDataPool, first + static_cast<size_t>(k));
        member->UpdateWithSrvMsg(members[k]);
        m_memberDatas.push_back(std::move(member));
    }
}

// Each rule decides only where the two differ, so an offline member with strength 900 stands after
// an online one with 100, and the captain goes ahead only of members of equal strength. Two
// members equal under every rule give false both ways, which the sort requires of its comparison.
bool GuildBaseInfoData::MemberSort(const GuildMemberInfoData& a, const GuildMemberInfoData& b) {
    if (a.IsMySelf() != b.IsMySelf()) return a.IsMySelf();
    if (a.IsOnline() != b.IsOnline()) return a.IsOnline();
    if (a.GetMemberFightVal() != b.GetMemberFightVal()) return a.GetMemberFightVal() > b.GetMemberFightVal();
    if (a.IsCaptain() != b.IsCaptain()) return a.IsCaptain();
    if (a.IsSubCaptain() != b.IsSubCaptain()) return a.IsSubCaptain();
    return a.TotalContributionVal() > b.TotalContributionVal();
}

GuildMemberPtr GuildBaseInfoData::GetGuildMemberInfoDataByUID(const std::string& uid) const {
    const auto found = std::ranges::find_if(m_memberDatas, [&uid](const auto& m) { return m->GetUID() == uid; });
    return found != m_memberDatas.end() ? *found : nullptr;
}

// Searches the loaded member list and not m_SelfMemeberInfo, so it gives null until the player's
// page has been loaded, even if the own record is already known.
GuildMemberPtr GuildBaseInfoData::GetMySelfMemberInfoData() const { return GetGuildMemberInfoDataByUID(MyUid()); }

void GuildBaseInfoData::RemoveMember(const std::string& uid) {
    const auto found = std::ranges::find_if(m_memberDatas, [&uid](const auto& m) { return m->GetUID() == uid; });
    // The object stays in the pool. List and pool positions no longer match after this, which does
    // no harm because a new load clears the list before it fills it.
    if (found != m_memberDatas.end()) m_memberDatas.erase(found);
}

void GuildBaseInfoData::UpdateHistoryList(const ClanEvents& events) {
    // A message without events leaves the history already held as it is.
    if (events.empty()) return;
    guildHistoryDatas.clear();
    for (int k = 0; k < events.size(); ++k) {
        GuildHistoryPtr line = Pooled(guildHistoryDataPool, static_cast<size_t>(k));
        line->UpdateWithSrvMsg(events[k]);
        guildHistoryDatas.push_back(std::move(line));
    }
    // Reversed after the fill, so the last event of the message stands first, while the pool keeps
    // the order of the message.
    std::ranges::reverse(guildHistoryDatas);
}

bool GuildBaseInfoData::IsSubCaptain(const std::string& uid) const {
    return std::ranges::find(m_subCaptainUids, uid) != m_subCaptainUids.end();
}

bool GuildBaseInfoData::SelfIsManager() const { return IsSubCaptain(MyUid()) || m_captainUid == MyUid(); }

bool GuildBaseInfoData::IsJoinOver24Hours() const {
    // Tested before the unlock switch: without an own record even that switch does not count the
    // player as a member of long enough standing.
    if (!m_SelfMemeberInfo) return false;
    // The comparison is strict, so a membership of exactly kDayOfMembership does not pass yet.
    return GuildManager::Instance().isUseGmUnlock24HoursLlimite ||
           ServerManager::ServerTime() - m_SelfMemeberInfo->jointime() > GuildEnum::kDayOfMembership;
}

bool GuildBaseInfoData::IsGetOpenWelfareCondition() const {
    return m_guildLevel >= GuildEnum::kWelfareLevel && IsJoinOver24Hours();
}

Task<bool> GuildBaseInfoData::IsGetOpenBossBattle() const {
    // The local conditions come first, so no request goes out for a guild below the level or a
    // player who joined too recently. After them the answer is the result of the request itself.
    if (m_guildLevel < GuildEnum::kBossLevel || !IsJoinOver24Hours()) co_return false;
    co_return co_await GuildManager::Instance().ReqGetGuildBossBattleInfoAsync();
}

int GuildBaseInfoData::GetCurLevelExpLimite() const { return RequireExpOf(m_guildLevel); }
int GuildBaseInfoData::GetNextLevelExpLimite() const { return RequireExpOf(m_guildLevel + 1); }

float GuildBaseInfoData::GetGuildExpRate() const {
    const int next = GetNextLevelExpLimite();
    if (next < 1) return 1;
    const int current = GetCurLevelExpLimite();
    // RequireExp is a running total, so the current level's value is taken off both sides. With
    // 100 for this level, 300 for the next and 150 gained, the bar stands at 50 / 200 = 0.25.
    // Without a next level the test above gives a full bar.
    return static_cast<float>(m_guildExp - current) / static_cast<float>(next - current);
}

std::string GuildBaseInfoData::GetGuildExpStr() const {
    const int next = GetNextLevelExpLimite();
    // Shows the running totals and not the share within the level: the guild whose bar stands at
    // 0.25 reads "150/300". Without a next level the text is empty.
    return next < 1 ? std::string() : Format("{0}/{1}", m_guildExp, next);
}

std::string GuildBaseInfoData::GetLevelStr() const { return Format("{0}级", m_guildLevel); }
std::string GuildBaseInfoData::GetBadgeIconUrl() const { return GuildManager::GetGuildIconById(m_guildBadge); }

// ---- The boss

void GuildBossBattleData::UpdateInfoWithSrvMsg(const md::GetClanBossBattleRsp& reply) {
    // Set by a full boss reply, which is what the boss window waits for before it draws anything.
    m_hasRecord = true;
    m_overTime = reply.overtime();
    m_remainChallengeCount = reply.remainchgnum();
    m_totalChallengeCount = reply.maxchgnum();
    m_enhanceTimes = reply.enhancementnum();
    m_todayPersonDamage = reply.dailymydamage();
    m_todayGuildTotalDamage = reply.dailyclandamage();
    m_bossId = reply.bossid();
    // Null for a monster missing from the table; GetBossName then gives an empty name.
    m_bossConfig = Configs::Monster().Find(m_bossId);
    UpdateRewards(reply.todayrewards());
    // A reply without an enhancement leaves the layers, the buff's end and the attack rate as they
    // were.
    if (reply.has_enhancement()) UpdateEnhanceInfo(reply.enhancement());
}

void GuildBossBattleData::UpdateRewards(const google::protobuf::RepeatedPtrField<md::Reward>& rewards) {
    m_rewardProps = PropHelper::getPropDataByRewardList(rewards);
}

void GuildBossBattleData::UpdateEnhanceInfo(const md::ClanBossEnhancement& enhancement) {
    m_curLayer = enhancement.currlayer();
    m_maxLayer = enhancement.maxlayer();
    m_buffEndTime = enhancement.overtime();
    const auto& bonus = enhancement.attributebonus();
    const auto attack = std::ranges::find(bonus, GuildEnum::ATTACK_ATTRIBUTE_ID, &md::Int32Int32Entry::key);
    // A bonus list without an attack entry sets the rate to 0, so the rate of an earlier
    // enhancement does not stay on.
    m_attackRate = attack != bonus.end() ? attack->value() : 0;
}

void GuildBossBattleData::UpdateEnhanceInfoWithSrvMsg(const md::ClanBossBattleEnhRsp& reply) {
    // This reply updates the count and the buff alone; attempts, damage and rewards stay as the
    // last full boss reply left them.
    m_enhanceTimes = reply.enhancementnum();
    if (reply.has_enhancement()) UpdateEnhanceInfo(reply.enhancement());
}

std::string GuildBossBattleData::GetRemainChallengeTimesStr() const {
    return Format("今日挑战次数{0}/{1}", m_remainChallengeCount, m_totalChallengeCount);
}
std::string GuildBossBattleData::GetBuffLayersStr() const { return Format("{0}/{1}", m_curLayer, m_maxLayer); }
std::string GuildBossBattleData::GetAttackRateVal() const { return Format("攻击力+{0}%", m_attackRate); }
std::string GuildBossBattleData::GetPersonDamage() const { return MathUtil::NumberFormatter(m_todayPersonDamage); }
std::string GuildBossBattleData::GetGuildDamage() const { return MathUtil::NumberFormatter(m_todayGuildTotalDamage); }
std::string GuildBossBattleData::GetBossName() const { return m_bossConfig ? m_bossConfig->Name : std::string(); }

std::string GuildBossBattleData::GetBossIconUrl() const {
    const auto* row = LastBossRowOf(m_bossId);
    return row ? row->ImgPath : std::string();
}

int GuildBossBattleData::GetBossLevelId() const {
    const auto* row = LastBossRowOf(m_bossId);
    return row ? row->LevelID : 0;
}

// ---- Donations

void GuildDonateData::Init() {
    // The flag is set before the table is read, so a missing row is not looked for again on a
    // later call.
    if (std::exchange(isInit, true)) return;
    const auto* reward = Configs::GlobalBaseConfig().Find(CFG_ID1);
    if (!reward) return;
    InitRewardList(*reward);
    InitCostPropData(*reward);
    InitTimeDonateCount(Configs::GlobalBaseConfig().Find(CFG_ID2));
}

void GuildDonateData::InitRewardList(const Configs::GlobalBaseConfigItem& row) {
    // One row serves both: the rewards come from IntSecondPara, the cost from IntArrayPara. An
    // empty column leaves the field untouched.
    if (!row.IntSecondPara.empty()) m_rewardList = PropHelper::GetPropDatasWithCfgs(row.IntSecondPara);
}

void GuildDonateData::InitCostPropData(const Configs::GlobalBaseConfigItem& row) {
    if (!row.IntArrayPara.empty()) m_costPropData = PropHelper::GetPropDataWithCfg(row.IntArrayPara);
}

void GuildDonateData::InitTimeDonateCount(const Configs::GlobalBaseConfigItem* row) {
    if (row && !row->IntArrayPara.empty())
        m_limiteDonateCount.assign(row->IntArrayPara.begin(), row->IntArrayPara.end());
}

void GuildDonateData::UpdateRemainDonateCount(int normal, int advert) {
    m_remainDonateCount = normal;
    m_adRemainDonateTimes = advert;
}

std::string GuildDonateData::GetRemainTimesStr() const {
    // Both entries are needed: the first is the daily limit without a month card, the second the
    // limit with one. With fewer than two the text is empty.
    if (m_limiteDonateCount.size() < 2) return {};
    // The port answers with LobbyMonthCardManager::CheckHasMonthCard, bound where the month cards are registered.
    if (std::ranges::any_of(GuildEnum::kDonateMonthCards, [](int card) { return ports::HasMonthCard(card); })) {
        // One of the listed cards is enough. With limits 3 and 5 and 4 donations left, the text
        // gives 4 left and a privilege of 2; the 2 is shown beside the count and not added to it.
        return Format("本日剩余次数 {0} ,月卡特权 + {1}", m_remainDonateCount,
                      m_limiteDonateCount[1] - m_limiteDonateCount[0]);
    }
    return Format("本日剩余次数 {0}", m_remainDonateCount);
}

// ---- Welfare

std::string GuildBargainRecordData::GetBargainRecordStr() const {
    return Format("砍价<color=#FDAA00>{0}</color>", m_Num);
}

void GuildWelfareData::UpdateMyBargainInfoWithSrvMsg(const md::ClanWealBargainRsp& reply) {
    if (reply.has_bargainevent()) UpdateMyBargainRecord(reply.bargainevent());
    if (reply.has_wealprice()) UpdateWelfarePrice(reply.wealprice());
}

void GuildWelfareData::UpdateMyBargainRecord(const md::ClanBargainEvent& event) {
    // Made outside the pool and appended. The next full listing clears the list and builds it
    // again from pooled rows, so this record does not show up twice.
    auto record = std::make_shared<GuildBargainRecordData>();
    record->m_PlayerUID = event.uid();
    // The event is read for the id, rate and amount alone; the name comes from the local player
    // data.
    record->m_PlayerName = LobbyPlayerDataManager::Instance().Name();
    record->m_Rate = event.rate();
    record->m_Num = event.num();
    m_BargainRecordList.push_back(std::move(record));
}

void GuildWelfareData::UpdateWelfarePrice(const md::WealPrice& price) {
    if (!m_CurrencyData) m_CurrencyData.emplace();
    m_CurrencyData->UpdatePriceData(price.itemid(), price.originalprice(), price.currprice());
}

void GuildWelfareData::UpdateAllBargainInfoWithSrvMsg(const md::GetClanWealBargainListRsp& reply) {
    m_IsBuyWelfare = reply.isboughtweal();
    UpdateAllBargainData(reply.list());
    if (reply.has_wealprice()) UpdateWelfarePrice(reply.wealprice());
    UpdateWelfareRewardList(reply.wealrewards());
}

void GuildWelfareData::UpdateAllBargainData(const google::protobuf::RepeatedPtrField<md::ClanWealBargainItem>& items) {
    m_BargainRecordList.clear();
    for (const md::ClanWealBargainItem& item : items) {
        // A half record would show another bargain's name or amount, or count as the player's own.
        if (!item.has_roleinfo() || !item.has_bargainevent()) continue;
        // The position is the number of records kept so far, not the index in the message, so a
        // skipped item leaves no gap: if the second of three is incomplete, the others take
        // positions 0 and 1.
        GuildBargainPtr record = Pooled(m_BargainRecordDataPool, m_BargainRecordList.size());
        record->m_PlayerUID = item.roleinfo().uid();
        record->m_PlayerName = item.roleinfo().rolename();
        record->m_Rate = item.bargainevent().rate();
        record->m_Num = item.bargainevent().num();
        m_BargainRecordList.push_back(std::move(record));
    }
}

void GuildWelfareData::UpdateWelfareRewardList(const google::protobuf::RepeatedPtrField<md::Reward>& rewards) {
    // A reply without rewards keeps the former list, while a bargain list without items empties
    // its own.
    if (rewards.empty()) return;
    m_RewardList.clear();
    for (const md::Reward& reward : rewards) {
        // A reward that yields no prop is left out, so the list may be shorter than the message.
        if (auto prop = PropHelper::getPropDataByReward(reward)) m_RewardList.push_back(std::move(*prop));
    }
}

void GuildWelfareData::ClearData() {
    m_BargainRecordList.clear();
    m_BargainRecordDataPool.clear();
}

bool GuildWelfareData::IsBargain() const {
    // Goes by the records held, so it turns true as soon as UpdateMyBargainRecord has appended the
    // player's own, without a new listing.
    return std::ranges::any_of(m_BargainRecordList, [](const auto& r) { return r->PlayerUID() == MyUid(); });
}

// ---- Rankings

void GuildRankSingleData::UpdateInfoWithSrvMsg(const md::ClanRankItem& item) {
    m_rank = item.index();
    m_score = item.score();
    if (item.has_baseinfo()) {
        // A fresh record, so a pooled row keeps nothing of the player it showed before.
        m_playerData.emplace().UpdateRoleBaseInfo(item.baseinfo());
    } else {
        m_playerData.reset();
    }
    if (item.has_clandata()) {
        if (!m_guildInfo) m_guildInfo = std::make_shared<GuildBaseInfoData>();
        m_guildInfo->UpdateBaseInfoWithMsg(item.clandata());
    } else {
        m_guildInfo.reset();
    }
}

// The ranking type decides which part gives the name. A row whose matching part is missing gets an
// empty name and does not borrow the other part's.
std::string GuildRankSingleData::GetRankName() const {
    if (m_rankType == md::CLAN_RANK_TYPE_PERSONAL_DAMAGE && m_playerData && m_playerData->userInfo) {
        return m_playerData->userInfo->RoleName();
    }
    if (m_rankType == md::CLAN_RANK_TYPE_TOTAL_DAMAGE && m_guildInfo) return m_guildInfo->guildName();
    return {};
}

std::string GuildRankSingleData::GetScore() const { return MathUtil::NumberFormatter(static_cast<float>(m_score)); }

void GuildRankData::FillRankPage(const md::GetClanRankRsp& page, bool personal) {
    personal ? InitPersonalRankList(page.list()) : InitGuildRankList(page.list());
    GuildRankPtr& self = personal ? m_SelfPersonalRankData : m_SelfGuildRankData;
    // The own row is made with the first page even if the server sends none, so the window has an
    // entry to draw. A later page without it leaves the earlier values standing.
    if (!self) self = std::make_shared<GuildRankSingleData>();
    if (page.has_myleaderboard()) self->UpdateInfoWithSrvMsg(page.myleaderboard());
    self->SetRankType(personal ? md::CLAN_RANK_TYPE_PERSONAL_DAMAGE : md::CLAN_RANK_TYPE_TOTAL_DAMAGE);
}

Task<bool> GuildRankData::InitRankListDataByRankType(md::CLAN_RANK_TYPE type) {
    // One flag serves both rankings, so a load of one refuses the other. False means that no load
    // was started; true means that one ran to its end, even if pages were refused on the way.
    if (!LobbyPlayerDataManager::Instance().IsJoinGuild() || m_IsReq) co_return false;
    const bool personal = type == md::CLAN_RANK_TYPE_PERSONAL_DAMAGE;
    // Another type is asked for page by page all the same, and fills neither leaderboard.
    const bool known = personal || type == md::CLAN_RANK_TYPE_TOTAL_DAMAGE;
    m_IsReq = true;
    m_pageIndex = 1;
    // A type that is neither ranking also lands on the guild list here, which is why `known` is
    // tested before clearing.
    auto& list = personal ? m_PersonalRankSingleDataList : m_GuildRankSingleDataList;
    if (known && list) list->clear();
    for (int i = 0; i < GuildEnum::MAX_DAMAGE_RANK_PAGE_COUNT; ++i) {
        md::Paginate page;
        page.set_page(m_pageIndex);
        page.set_pagesize(m_pageSize);
        const auto reply = co_await GuildManager::Instance().ReqBossBattleDamageRankAsync(page, type);
        // A refused page is asked for again, but it uses up a round: refused ones included, at
        // most MAX_DAMAGE_RANK_PAGE_COUNT requests are sent.
        if (!reply) continue;
        if (known) FillRankPage(*reply, personal);
        ++m_pageIndex;
        if (reply->list().size() < m_pageSize) break;
    }
    m_IsReq = false;
    co_return true;
}

void GuildRankData::InitPage(const ClanRankItems& items, md::CLAN_RANK_TYPE type, GuildRankList& pool,
                             GuildRankList& list) {
    // If m_pageSize were 20, page 2 would start at 20 * (2 - 1) = 20. The index must therefore
    // still be that of the page being stored.
    const size_t first = static_cast<size_t>(m_pageSize) * static_cast<size_t>(m_pageIndex - 1);
    for (int k = 0; k < items.size(); ++k) {
        GuildRankPtr row = Pooled(pool, first + static_cast<size_t>(k));
        row->UpdateInfoWithSrvMsg(items[k]);
        row->SetRankType(type);
        list.push_back(std::move(row));
    }
}

void GuildRankData::InitGuildRankList(const ClanRankItems& items) {
    // Given a value even for an empty page, which marks the ranking as loaded but without entries.
    if (!m_GuildRankSingleDataList) m_GuildRankSingleDataList.emplace();
    InitPage(items, md::CLAN_RANK_TYPE_TOTAL_DAMAGE, m_GuildRankSingleDataPool, *m_GuildRankSingleDataList);
}

void GuildRankData::InitPersonalRankList(const ClanRankItems& items) {
    if (!m_PersonalRankSingleDataList) m_PersonalRankSingleDataList.emplace();
    InitPage(items, md::CLAN_RANK_TYPE_PERSONAL_DAMAGE, m_PersonalRankSingleDataPool, *m_PersonalRankSingleDataList);
}

const GuildRankList* GuildRankData::GetRankListByRankType(md::CLAN_RANK_TYPE type) const {
    const std::optional<GuildRankList>* list = type == md::CLAN_RANK_TYPE_PERSONAL_DAMAGE
                                                   ? &m_PersonalRankSingleDataList
                                               : type == md::CLAN_RANK_TYPE_TOTAL_DAMAGE ? &m_GuildRankSingleDataList
                                                                                         : nullptr;
    // Null both for a type that has no list and for a list not loaded yet.
    return list && *list ? &**list : nullptr;
}

std::optional<GuildRankList> GuildRankData::GetIsTop3RankList(md::CLAN_RANK_TYPE type, bool isTop3) const {
    constexpr size_t kPodium = 3;
    const GuildRankList* list = GetRankListByRankType(type);
    if (!list) return std::nullopt;
    // A ranking loaded without entries gives an empty list for either half, unlike one that is not
    // loaded, which gives no value.
    if (list->empty()) return *list;
    if (isTop3) return GuildRankList(list->begin(), list->begin() + static_cast<long>(std::min(kPodium, list->size())));
    // Five entries split into places 1 to 3 and places 4 and 5. Two entries give a podium of two
    // and no value for the rest, which the ranking window draws as an empty list.
    if (list->size() <= kPodium) return std::nullopt;
    return GuildRankList(list->begin() + kPodium, list->end());
}

GuildRankPtr GuildRankData::GetSelfGuildRankData(md::CLAN_RANK_TYPE type) const {
    if (type == md::CLAN_RANK_TYPE_PERSONAL_DAMAGE) return m_SelfPersonalRankData;
    if (type == md::CLAN_RANK_TYPE_TOTAL_DAMAGE) return m_SelfGuildRankData;
    return nullptr;
}

void GuildRankData::ClearData() {
    m_GuildRankSingleDataPool.clear();
    m_PersonalRankSingleDataPool.clear();
    // Reset and not just cleared, so the rankings count as not loaded again.
    m_GuildRankSingleDataList.reset();
    m_PersonalRankSingleDataList.reset();
}

// ---- Tasks, shop goods, creation and levels

namespace {

Tasks SplitTasks(md::TASK_SYSTEM_TYPE system, int activeType, bool ofThatType) {
    Tasks result;
    for (TaskPtr& task : TaskManager::Instance().TaskInfo().GetTaskListByType(system)) {
        // Keeps a task when its match with the type agrees with the side asked for, so the calls
        // with true and with false split the list without overlap or loss.
        if ((task->GetActiveType() == activeType) == ofThatType) result.push_back(std::move(task));
    }
    return result;
}

}  // namespace

Tasks GuildTaskInfo::GetClanTaskList(bool isClanActiveTask) {
    return SplitTasks(md::TASK_SYSTEM_TYPE_CLAN, kActivePoints, isClanActiveTask);
}

TaskPtr GuildTaskInfo::GetClanMaxActiveTask() {
    TaskPtr best;
    for (TaskPtr& task : GetClanTaskList(true)) {
        // With `>=`, the later of equal tasks wins: totals of 50, 100 and 100 give the third. No
        // tasks give null.
        if (!best || task->TotalProgress() >= best->TotalProgress()) best = std::move(task);
    }
    return best;
}

Tasks GuildTaskInfo::GetClanBossTaskList(bool isClanBossActiveTask) {
    return SplitTasks(md::TASK_SYSTEM_TYPE_CLAN_BOSS, kGuildDamage, isClanBossActiveTask);
}

bool GuildShopGoodsData::IsGetSufficeCondition() const {
    // Condition 1, a minimum guild level, is the one handled here; other conditions, or a missing
    // level, count as not met and have an empty description.
    if (m_BuyCondition != 1 || m_BuyConditionParam.empty()) return false;
    if (!LobbyPlayerDataManager::Instance().IsJoinGuild()) return false;
    return GuildManager::Instance().GetMyGuildBaseInfo().guildLevel() >= m_BuyConditionParam.front();
}

std::string GuildShopGoodsData::GetBuyConditionDesc() const {
    if (m_BuyCondition != 1 || m_BuyConditionParam.empty()) return {};
    return Format("公会等级{0}解锁", m_BuyConditionParam.front());
}

CreateGuildData::CreateGuildData() {
    InitBadgeList();
    InitCurrencyData();
}

void CreateGuildData::InitBadgeList() {
    for (const auto& flag : Configs::ClanFlag()) {
        guildBadgeDatas.push_back({std::to_string(flag.PictureId), flag.PicturePath});
    }
}

void CreateGuildData::InitCurrencyData() {
    const auto* row = Configs::GlobalBaseConfig().Find(CFG_ID);
    // Without the row or its entries the cost stays unset.
    if (row && !row->IntArrayPara.empty()) currencyProp = PropHelper::GetPropDataWithCfg(row->IntArrayPara);
}

GuildLevelItemData::GuildLevelItemData(int level, int keyID)
    : Level(level), Desc(LanguageManager::Instance().GetText(keyID)) {}

GuildLevelData::GuildLevelData() { InitList(); }

void GuildLevelData::InitList() {
    for (const auto& row : Configs::Clan()) {
        // The list tells what each level-up brings, so it begins at level 2.
        if (row.Level >= 2) Levels.emplace_back(row.Level, row.LevelUpDesc);
    }
}

// ---- The container

void GuildData::ClearData() {
    m_GuildBaseInfoData.ClearData();
    m_GuildBossBattleData.ClearData();
    m_GuildWelfareData.ClearData();
    m_GuildRankData.ClearData();
}

GuildDonateData& GuildData::GetGuildDonateData() {
    // Init reads the configuration tables, so they must be loaded before the first call. A later
    // call returns the same object with its counts.
    if (!m_GuildDonateData) m_GuildDonateData.emplace().Init();
    return *m_GuildDonateData;
}

}  // namespace wk
