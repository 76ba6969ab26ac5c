#include "social/guild/guild_manager.h"

#include <charconv>
#include <utility>

#include "commerce/shop/shop_events.h"
#include "config/tables/clan_boss.h"
#include "config/tables/clan_flag.h"
#include "core/app_events.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"
#include "proto/task/ctl_task.pb.h"
#include "social/guild/guild_enum.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kSearchPageSize = 8;
constexpr int kHistoryPageSize = 100;
constexpr int kBargainPageSize = 60;
/// A month card whose purchase raises the donation limit.
constexpr int kMonthCardGoods = 102012;

LobbyPlayerDataManager& Player() { return LobbyPlayerDataManager::Instance(); }

md::Paginate Page(int page, int size) {
    md::Paginate paginate;
    paginate.set_page(page);
    paginate.set_pagesize(size);
    return paginate;
}

template <class Request>
Request WithClanId(const std::string& id) {
    Request request;
    request.set_clanid(id);
    return request;
}

void SetDot(const std::string& id, int count) { RedDotManager::setRedDotCount(id, count); }

/// Sends a request that reads or changes the player's own guild. While a quit is on its way it sends nothing and ends
/// at once without a reply: it would reach the server after the player left, and only be refused.
template <md::CMD kId>
Task<ReplyOf<kId>> SendForOwnGuild(RequestOf<kId> request) {
    if (GuildManager::Instance().IsLeaving()) co_return ReplyOf<kId>{};
    co_return co_await SocketManager::SendPbMsgTask<kId>(request);
}

}  // namespace

void GuildManager::OnInit() {
    if (std::exchange(m_IsInit, true)) return;
    // Its AddEvent; the data is a member from the start, so there is no InitData.
    SocketManager::RegisteHandler<md::CMD_NOTICE_INIT_CLAN>({this, &GuildManager::GuildNoticeCallBack});
    // The joined and removed notices count by their status alone: a body that does not decode still moves the player.
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>({this, &GuildManager::OnQuitGuildCallBack});
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_JOINED_CLAN>({this, &GuildManager::OnJoinGuildCallBack});
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &GuildManager::OnNoticeChangeTask});
    EventDispatcher::Add(kOnUserShoppingRsp, {this, &GuildManager::OnPurchaseMonthCard});
    EventDispatcher::Add(kOnOvernight, {this, [this] { UpdateGuildInfo(); }});
    // Kept, the next account would be shown this one's guild, its members and its red dots.
    EventDispatcher::Add(kOnBackToLogIn, {this, &GuildManager::Forget});
}

void GuildManager::Forget() {
    m_GuildData = {};
    m_IsHaveOpenManageView = m_IsOpenWealFareView = m_isOpenDonateView = isUseGmUnlock24HoursLlimite = false;
    isFirstEnter = true;
    ResetRedDot();
}

std::string GuildManager::GetGuildIconById(const std::string& id) {
    int pictureId = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), pictureId);
    if (id.empty() || error != std::errc() || end != id.data() + id.size()) return {};
    const auto* flag = Configs::ClanFlag().Find(pictureId);
    return flag ? flag->PicturePath : std::string();
}

float GuildManager::GetGuildBossCondition(int bossId, int lv, int attriType) {
    const Configs::ClanBossItem* boss = nullptr;
    for (const auto& row : Configs::ClanBoss()) {
        if (row.BossID == bossId) boss = &row;
    }
    if (!boss || boss->Buff.size() < 2 || boss->Buff[1] != attriType) return 0;
    return boss->BuffValue * static_cast<float>(std::min(std::max(lv, 0), boss->BuffStack));
}

void GuildManager::IsHaveOpenManageView(bool open) {
    m_IsHaveOpenManageView = open;
    if (open) UpdateApplyListRedPoint();
}

void GuildManager::IsOpenWealFareView(bool open) {
    m_IsOpenWealFareView = open;
    if (open) UpdateGuildWelfareRedPoint();
}

void GuildManager::IsOpenDonateView(bool open) {
    m_isOpenDonateView = open;
    if (open) UpdateGuildDonateRedPoint();
}

// ---- Membership and administration

Task<std::optional<std::vector<GuildInfoPtr>>> GuildManager::ReqSerchGuildListAsync(std::string name,
                                                                                    md::CLAN_APPLY_TYPE applyType,
                                                                                    int pageIndex) {
    md::SearchClan request;
    request.set_key(name);
    request.set_applytype(applyType);
    *request.mutable_paginate() = Page(pageIndex, kSearchPageSize);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SEARCH_CLAN>(request);
    if (!reply || reply->clanlist().empty()) co_return std::nullopt;
    std::vector<GuildInfoPtr> guilds;
    for (const md::Clan& clan : reply->clanlist()) {
        guilds.emplace_back(std::make_shared<GuildBaseInfoData>())->UpdateBaseInfoWithMsg(clan);
    }
    co_return guilds;
}

Task<bool> GuildManager::ReqCreateGuildAsync(CreateGuildData form) {
    const auto hold = membership.Take();
    // A member founds nothing: a join may have landed while the create window stood open.
    if (!hold || Player().IsJoinGuild()) co_return false;
    md::CreateClan request;
    request.set_clanname(form.GuildName);
    request.set_applytype(form.ApplyType);
    request.set_icon(form.GuildBadgeIcon);
    request.set_slogan(form.GuildDeclaration);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CREATE_CLAN>(request);
    // A guild that did not come back cannot be stored: count it as refused.
    if (!reply || !reply->has_clan()) co_return false;
    m_GuildData.UpdateMyGuildBaseInfo(reply->clan());
    Player().SetGuildUID(reply->clan().id());
    ViewHelper::showTipView("创建公会成功!", 1);
    co_return true;
}

Task<bool> GuildManager::ReqEditGuild(std::string guildName, std::string notice, md::CLAN_APPLY_TYPE applyType) {
    md::EditClan request;
    request.mutable_clan()->set_name(guildName);
    request.mutable_clan()->set_slogan(notice);
    request.mutable_clan()->set_applytype(applyType);
    const auto reply = co_await SendForOwnGuild<md::CMD_EDIT_CLAN>(request);
    // A reply without the guild leaves the record as it was, as a change notice without one does.
    if (reply && reply->has_clan()) m_GuildData.UpdateMyGuildBaseInfo(reply->clan());
    co_return static_cast<bool>(reply);
}

Task<bool> GuildManager::ReqApplyJoinGuildAsync(std::string guildId, bool isFastJoin) {
    const auto hold = membership.Take();
    if (!hold) co_return false;
    const auto info = co_await ReqGetGuildBaseInfoAsync(guildId);
    if (!info) co_return false;
    md::ApplyJoinClan request;
    request.set_clanid(guildId);
    request.set_fastjoin(isFastJoin);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_APPLY_JOIN_CLAN>(request)) co_return false;
    if (info->clan().applytype() == md::CLAN_APPLY_FREE) {
        Player().SetGuildUID(guildId);
        ViewHelper::showTipView("成功加入公会!", 1);
    } else {
        ViewHelper::showTipView("已发送申请!", 1);
    }
    co_return true;
}

// Takes the applicant's uid, which is all of the applicant's record (UserData) that the request carries.
Task<bool> GuildManager::ReqHandleGuildApplyAsync(std::string applicantUid, bool isAgree) {
    // Only a guild's officer answers its applicants; without a guild record there is no guild to answer for.
    if (OwnGuildId().empty()) co_return false;
    // The row offers both answers until the list is read again: a second answer tapped before the first's reply would
    // find the applicant gone from the list and be refused.
    const auto hold = answering.Take(applicantUid);
    if (!hold) co_return false;
    auto request = WithClanId<md::HandleClanApply>(OwnGuildId());
    md::UserApply& apply = *request.add_userapplies();
    apply.set_uid(applicantUid);
    apply.set_agree(isAgree);
    co_return static_cast<bool>(co_await SendForOwnGuild<md::CMD_HANDLE_CLAN_APPLY>(request));
}

Task<Reply<md::GetClanMemberListRsp>> GuildManager::ReqGetGuildMemberList(std::string guildId, md::Paginate page) {
    auto request = WithClanId<md::GetClanMemberList>(guildId);
    *request.mutable_paginate() = page;
    return SendForOwnGuild<md::CMD_GET_CLAN_MEMBER_LIST>(request);
}

Task<std::optional<std::vector<UserData>>> GuildManager::ReqGetGuildWaitApplyListAsync(std::string guildId) {
    const auto reply =
        co_await SendForOwnGuild<md::CMD_GET_CLAN_WAIT_APPROVAL_LIST>(WithClanId<md::GetClanWaitApprovalList>(guildId));
    if (!reply || reply->list().empty()) co_return std::nullopt;
    std::vector<UserData> applicants(static_cast<size_t>(reply->list().size()));
    for (int i = 0; i < reply->list().size(); ++i)
        applicants[static_cast<size_t>(i)].UpdateRoleBaseInfo(reply->list(i));
    co_return applicants;
}

Task<Reply<md::GetClanInfoRsp>> GuildManager::ReqGetGuildBaseInfoAsync(std::string guildId) {
    return SocketManager::SendPbMsgTask<md::CMD_GET_CLAN_INFO>(WithClanId<md::GetClanInfo>(guildId));
}

Task<> GuildManager::ReqGetMyGuildBaseInfoAsync() {
    const auto reply = co_await ReqGetGuildBaseInfoAsync(Player().GetGuildUID());
    if (!reply) co_return;
    // Likewise here: without the guild only the donation counts are taken.
    if (reply->has_clan()) m_GuildData.UpdateMyGuildBaseInfo(reply->clan());
    m_GuildData.GetGuildDonateData().UpdateRemainDonateCount(reply->remaindonatecount(), reply->adremaindonatecount());
    UpdateApplyListRedPoint();
    UpdateGuildDonateRedPoint();
}

Task<bool> GuildManager::ReqChangeGuildCaptainAsync(std::string guildId, std::string newCaptainUID) {
    auto request = WithClanId<md::ChangeClanCaptain>(guildId);
    request.set_captaintouid(newCaptainUID);
    if (!co_await SendForOwnGuild<md::CMD_CHANGE_CLAN_CAPTAIN>(request)) co_return false;
    ViewHelper::showTipView("转让成功", 1);
    co_return true;
}

Task<bool> GuildManager::ReqChangeGuildMemberTitleAsync(std::string guildID, std::string newCaptainUID,
                                                        md::CLAN_MEMBER_TITLE guildTitle, std::string memberUID) {
    auto request = WithClanId<md::ChangeClanMemberTitle>(guildID);
    request.set_memberid(memberUID);
    request.set_clantitle(guildTitle);
    request.set_captaintouid(newCaptainUID);
    co_return static_cast<bool>(co_await SendForOwnGuild<md::CMD_CHANGE_CLAN_MEMBER_TITLE>(request));
}

Task<bool> GuildManager::ReqRemoveGuildMemberAsync(std::string guildID, std::string memberUID) {
    auto request = WithClanId<md::RemoveClanMember>(guildID);
    request.set_memberuid(memberUID);
    if (!co_await SendForOwnGuild<md::CMD_REMOVE_CLAN_MEMBER>(request)) co_return false;
    GetMyGuildBaseInfo().RemoveMember(memberUID);
    ViewHelper::showTipView("成功移除该成员", 1);
    co_return true;
}

Task<bool> GuildManager::ReqQuitGuildAsync(std::string guildID) {
    const auto hold = quitting.Take();
    if (!hold) co_return false;
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_QUIT_CLAN>(WithClanId<md::QuitClan>(guildID))) co_return false;
    m_GuildData.ClearData();
    Player().SetGuildUID({});
    co_return true;
}

Task<bool> GuildManager::ReqGetClanEventHistoryAsync(std::string guildID) {
    auto request = WithClanId<md::GetClanEventHistory>(guildID);
    *request.mutable_paginate() = Page(1, kHistoryPageSize);
    const auto reply = co_await SendForOwnGuild<md::CMD_GET_CLAN_EVENT_HISTORY>(request);
    if (reply) GetMyGuildBaseInfo().UpdateHistoryList(reply->eventlist());
    co_return static_cast<bool>(reply);
}

// ---- Donations, welfare and the boss

Task<bool> GuildManager::ReqDonateGuildAsync(int costItemID, int costItemNum, bool isAD) {
    // Taps again before the reply came, or held over a reconnect, would pass the day's count of their kind.
    const InFlight<bool>::Hold hold = donations.Take(isAD);
    if (!hold) co_return false;
    md::DonateClanActiveVal request;
    request.set_costitemid(costItemID);
    request.set_costitemnum(costItemNum);
    request.set_viewaddonate(isAD);
    const auto reply = co_await SendForOwnGuild<md::CMD_DONATE_CLAN_ACTIVE_VAL>(request);
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewarditems());
    m_GuildData.GetGuildDonateData().UpdateRemainDonateCount(reply->remaindonatecount(), reply->adremaindonatecount());
    UpdateGuildDonateRedPoint();
    EventDispatcher::Fire(kGuildDonateReqSucc);
    co_return true;
}

Task<bool> GuildManager::ReqGuildWealBargainAsync() {
    const auto reply =
        co_await SendForOwnGuild<md::CMD_CLAN_WEAL_BARGAIN>(WithClanId<md::ClanWealBargain>(OwnGuildId()));
    if (reply) m_GuildData.guildWelfareData().UpdateMyBargainInfoWithSrvMsg(*reply);
    co_return static_cast<bool>(reply);
}

Task<bool> GuildManager::ReqGuildWealBuyAsync() {
    const auto reply = co_await SendForOwnGuild<md::CMD_CLAN_WEAL_BUY>(WithClanId<md::ClanWealBuy>(OwnGuildId()));
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->wealrewards());
    m_GuildData.guildWelfareData().UpdateIsBuyState(true);
    UpdateGuildWelfareRedPoint();
    co_return true;
}

Task<bool> GuildManager::ReqGetGuildBargainListAsync() {
    auto request = WithClanId<md::GetClanWealBargainList>(OwnGuildId());
    *request.mutable_paginate() = Page(1, kBargainPageSize);
    const auto reply = co_await SendForOwnGuild<md::CMD_GET_CLAN_WEAL_BARGAIN_LIST>(request);
    if (!reply) co_return false;
    m_GuildData.guildWelfareData().UpdateAllBargainInfoWithSrvMsg(*reply);
    UpdateGuildWelfareRedPoint();
    co_return true;
}

Task<bool> GuildManager::ReqGetGuildBossBattleInfoAsync() {
    const auto reply =
        co_await SendForOwnGuild<md::CMD_GET_CLAN_BOSS_BATTLE>(WithClanId<md::GetClanBossBattle>(OwnGuildId()));
    if (!reply) co_return false;
    m_GuildData.guildBossBattleData().UpdateInfoWithSrvMsg(*reply);
    UpdateGuildBossChallengeRedPoint();
    UpdateGuildBossEnhanceRedPoint();
    co_return true;
}

Task<bool> GuildManager::ReqGuildBossBattleEnhAsync() {
    // One a day: a second tap before the answer, or one held over a reconnect, would find it spent.
    const auto hold = enhancing.Take();
    if (!hold) co_return false;
    const auto reply =
        co_await SendForOwnGuild<md::CMD_CLAN_BOSS_BATTLE_ENH>(WithClanId<md::ClanBossBattleEnh>(OwnGuildId()));
    if (!reply) co_return false;
    m_GuildData.guildBossBattleData().UpdateEnhanceInfoWithSrvMsg(*reply);
    UpdateGuildBossEnhanceRedPoint();
    co_return true;
}

// Takes no guild id (guildUID): the request always names the player's own guild, so one given would go unused.
Task<bool> GuildManager::ReqSweepClanBoss() {
    const auto reply = co_await SendForOwnGuild<md::CMD_SWEEP_CLAN_BOSS>(WithClanId<md::SweepClanBoss>(OwnGuildId()));
    if (reply) ViewHelper::showCommonRewardView(reply->rewards());
    co_return static_cast<bool>(reply);
}

Task<Reply<md::GetClanRankRsp>> GuildManager::ReqBossBattleDamageRankAsync(md::Paginate page, md::CLAN_RANK_TYPE type) {
    md::GetClanRank request;
    *request.mutable_paginate() = page;
    request.set_ranktype(type);
    return SocketManager::SendPbMsgTask<md::CMD_GET_CLAN_RANK>(request);
}

// ---- Tasks and refreshes

Task<> GuildManager::ReqGuildTaskInfoAsync() {
    if (!Player().IsJoinGuild()) co_return;
    co_await TaskManager::Instance().ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_CLAN);
    UpdateGuildTaskRedPoint();
}

Task<> GuildManager::ReqGuildBossTaskInfoAsync() {
    const auto& guild = GetMyGuildBaseInfo();
    if (!Player().IsJoinGuild() || guild.guildLevel() < GuildEnum::kBossLevel || !guild.IsJoinOver24Hours()) co_return;
    co_await TaskManager::Instance().ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_CLAN_BOSS);
    UpdateGuildBossTaskRedPoint();
}

Task<> GuildManager::UpdateGuildInfo() {
    if (!Player().IsJoinGuild()) co_return;
    co_await ReqGetMyGuildBaseInfoAsync();
    co_await ReqGetGuildBargainListAsync();
    ReqGuildTaskInfoAsync();
    const auto& guild = GetMyGuildBaseInfo();
    if (guild.guildLevel() >= GuildEnum::kBossLevel && guild.IsJoinOver24Hours()) {
        ReqGetGuildBossBattleInfoAsync();
        ReqGuildBossTaskInfoAsync();
    }
    EventDispatcher::Fire(kGuildInfoUpdate, md::CLAN_CHANGE_INIT);
}

void GuildManager::ReqGuildInfo() {
    if (std::exchange(isFirstEnter, false)) UpdateGuildInfo();
}

// ---- Red dots

void GuildManager::UpdateApplyListRedPoint() {
    const auto& guild = GetMyGuildBaseInfo();
    SetDot(RedDotID::guild_Manage, guild.SelfIsManager() && !guild.applyListUIDs().empty() && !m_IsHaveOpenManageView);
}

void GuildManager::UpdateGuildTaskRedPoint() {
    SetDot(RedDotID::guild_Task,
           TaskManager::Instance().TaskInfo().GetCanReceiveTaskCountByType(md::TASK_SYSTEM_TYPE_CLAN));
}

void GuildManager::UpdateGuildDonateRedPoint() {
    const int advert = m_GuildData.GetGuildDonateData().AdRemainDonateTimes();
    SetDot(RedDotID::guild_Donate, advert >= 1 && !m_isOpenDonateView ? advert : 0);
}

void GuildManager::UpdateGuildWelfareRedPoint() {
    const bool due = GetMyGuildBaseInfo().IsGetOpenWelfareCondition() &&
                     !m_GuildData.guildWelfareData().IsBuyWelfare() && !m_IsOpenWealFareView;
    SetDot(RedDotID::guild_Welfare, due);
}

void GuildManager::UpdateGuildBossTaskRedPoint() {
    SetDot(RedDotID::guild_Boss_Reward,
           TaskManager::Instance().TaskInfo().GetCanReceiveTaskCountByType(md::TASK_SYSTEM_TYPE_CLAN_BOSS));
}

void GuildManager::UpdateGuildBossChallengeRedPoint() {
    SetDot(RedDotID::guild_Boss_Challenge, m_GuildData.guildBossBattleData().RemainChallengeCount());
}

void GuildManager::UpdateGuildBossEnhanceRedPoint() {
    SetDot(RedDotID::guild_Boss_Enhance, m_GuildData.guildBossBattleData().IsCanEnhance());
}

void GuildManager::ResetRedDot() {
    for (const std::string& id : {RedDotID::guild_Manage, RedDotID::guild_Task, RedDotID::guild_Donate,
                                  RedDotID::guild_Welfare, RedDotID::guild_Boss_Reward, RedDotID::guild_Boss_Challenge,
                                  RedDotID::guild_Boss_Enhance, RedDotID::guild_Boss, RedDotID::guild_War}) {
        SetDot(id, 0);
    }
}

// ---- Notices

void GuildManager::GuildNoticeCallBack(const md::NoticeInitClan& notice) {
    // The open guild windows react to their own change kinds through the event below (management 2, member
    // pop-up 3, welfare 5) in place of handlers of their own on the notice, so they always read the updated record.
    // A notice without the guild names only the change: the record is kept rather than emptied.
    if (notice.has_clan()) m_GuildData.UpdateMyGuildBaseInfo(notice.clan());
    EventDispatcher::Fire(kGuildInfoUpdate, notice.changetype());
}

void GuildManager::OnJoinGuildCallBack(const Reply<md::NoticeJoinedClan>& notice) {
    if (notice.status != 0) return;
    // The refresh needs the guild id, which this notice is the first to bring.
    if (notice && notice->has_clan()) {
        Player().SetGuildUID(notice->clan().id());
        m_GuildData.UpdateMyGuildBaseInfo(notice->clan());
    }
    UpdateGuildInfo();
    EventDispatcher::Fire(kGuildJoinSuccNotice);
}

void GuildManager::OnQuitGuildCallBack(const Reply<md::NoticeRemovedFromClan>& notice) {
    // The body is never read, so one that did not decode still removes the player; the guild windows close with it.
    if (notice.status != 0) return;
    m_GuildData.ClearData();
    Player().SetGuildUID({});
    ResetRedDot();
    // The open guild windows close on this event instead of each registering its own handler of the notice
    // (`OnRemovedCallBack`): it runs after the guild is forgotten, and a listener ends with its window, so nothing is
    // left to unregister (`UnRegisteHandler`).
    EventDispatcher::Fire(kGuildRemovedNotice);
}

void GuildManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    for (const md::TaskData& task : notice.tasklist()) {
        if (task.tasksystemtype() == md::TASK_SYSTEM_TYPE_CLAN) {
            ReqGuildTaskInfoAsync();
            return;
        }
        if (task.tasksystemtype() == md::TASK_SYSTEM_TYPE_CLAN_BOSS) {
            ReqGuildBossTaskInfoAsync();
            return;
        }
    }
}

void GuildManager::OnPurchaseMonthCard(int goodsId) {
    if (goodsId == kMonthCardGoods && Player().IsJoinGuild()) ReqGetMyGuildBaseInfoAsync();
}

}  // namespace wk
