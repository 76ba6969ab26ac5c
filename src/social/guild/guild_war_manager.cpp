#include "social/guild/guild_war_manager.h"

#include <vector>

#include "config/enums/item_type.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The war's toasts carry their text alone and keep the toast window's own time; only the card's tip gives one.
void Toast(std::string text) { UIManager::OpenWindow(WindowModel::CommonMsgView, {std::move(text)}); }

}  // namespace

// Every request is one awaitable send, also those that give their callers no result: those tasks are simply not
// awaited, and a compound request ends with the last of its replies.

void GuildWarManager::Init() {
    if (std::exchange(m_IsInit, true)) return;
    // The war data is a member from the start, so there is no InitData. Its AddEvent: no notice is heard, only the
    // return to login, which forgets the war.
    EventDispatcher::Add(kOnBackToLogIn, {this, &GuildWarManager::Forget});
}

// The war is kept through leaving a guild, but a return to login may bring another account, which must not see it.
void GuildWarManager::Forget() {
    m_GuildWarData = {};
    m_GuildWarData.UpdateRedPoint();
}

Task<> GuildWarManager::GetClanBattleInfo() {
    if (!LobbyPlayerDataManager::Instance().IsJoinGuild()) co_return;
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_CLAN_BATTLE_INFO>();
    if (!reply) co_return;
    m_GuildWarData.UpdateGuildWarDataWithMsg(*reply);
    EventDispatcher::Fire(kGetClanBattleInfoRsp);
}

Task<> GuildWarManager::GetClanBattleMemberInfo(md::CLAN_BATTLE_ROUTINE routine, int pageIndex, int pageSize,
                                                bool isEnemyClan) {
    md::GetClanBattleMemberInfo request;
    request.set_clanbattleroutine(routine);
    request.mutable_paginate()->set_page(pageIndex);
    request.mutable_paginate()->set_pagesize(pageSize);
    request.set_isenemyclan(isEnemyClan);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_CLAN_BATTLE_MEMBER_INFO>(request);
    if (!reply) co_return;
    m_GuildWarData.UpdateGuildWarMemberInfoWithMsg(*reply);
    EventDispatcher::Fire(kGetClanBattleMemberInfoMsg);
}

// The member requests go out back to back and each reply is applied as it arrives; the compound task ends with the
// last of them.
Task<> GuildWarManager::GetMyOrEnemyClanBattleMemberInfo(bool isEnemyClan) {
    std::vector<Task<>> asked;
    for (const auto routine : routineList) {
        asked.push_back(GetClanBattleMemberInfo(routine, 1, kRoutineMemberPageSize, isEnemyClan));
    }
    co_await WhenAll(std::move(asked));
}

Task<> GuildWarManager::GetAllClanBattleMemberInfo() {
    std::vector<Task<>> asked;
    for (const auto routine : routineList) {
        asked.push_back(GetClanBattleMemberInfo(routine, 1, kRoutineMemberPageSize, true));
        asked.push_back(GetClanBattleMemberInfo(routine, 1, kRoutineMemberPageSize, false));
    }
    co_await WhenAll(std::move(asked));
}

Task<> GuildWarManager::SetRoutineReq(md::CLAN_BATTLE_ROUTINE routine) {
    const md::CLAN_BATTLE_ROUTINE left = m_GuildWarData.GetClanClanBattleRoutine();
    md::SetRoutine request;
    request.set_clanbattleroutine(routine);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SET_ROUTINE>(request);
    if (!reply) co_return;
    m_GuildWarData.SetRoutineDataWithMsg(*reply);
    // A reply without the record names no route; reading one from it would fetch the wrong list.
    const md::CLAN_BATTLE_ROUTINE joined =
        reply->has_clanbattlememberinfo() ? reply->clanbattlememberinfo().clanbattleroutine() : routine;
    std::vector<Task<>> asked;
    asked.push_back(GetClanBattleMemberInfo(joined, 1, kRoutineMemberPageSize, false));
    if (left != md::CLAN_BATTLE_ROUTINE_UNKNOWN && left != joined) {
        asked.push_back(GetClanBattleMemberInfo(left, 1, kRoutineMemberPageSize, false));
    }
    Toast("驻守成功");
    co_await WhenAll(std::move(asked));
}

Task<> GuildWarManager::CaptainSetRoutineReq(md::CLAN_BATTLE_ROUTINE routine1, md::CLAN_BATTLE_ROUTINE routine2) {
    md::CaptainSetRoutine request;
    request.set_clanbattleroutine1(routine1);
    request.set_clanbattleroutine2(routine2);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CAPTAIN_SET_ROUTINE>(request);
    if (!reply) co_return;
    m_GuildWarData.UpdateCaptainSetRoutineWithMsg(*reply);
    std::vector<Task<>> asked;
    asked.push_back(GetClanBattleMemberInfo(routine1, 1, kRoutineMemberPageSize, false));
    asked.push_back(GetClanBattleMemberInfo(routine2, 1, kRoutineMemberPageSize, false));
    Toast("交换成功");
    co_await WhenAll(std::move(asked));
}

Task<> GuildWarManager::CaptainHideMemberReq(std::string uid, bool isHide, md::CLAN_BATTLE_ROUTINE routine) {
    md::CaptainHideMember request;
    request.set_uid(std::move(uid));
    request.set_ishide(isHide);
    request.set_clanbattleroutine(routine);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CAPTAIN_HIDE_MEMBER>(request);
    if (!reply) co_return;
    // The record names the tower to fetch again; a reply without it names none, so no list is asked for.
    if (!reply->has_clanbattlememberinfo()) co_return;
    co_await GetClanBattleMemberInfo(reply->clanbattlememberinfo().clanbattleroutine(), 1, kRoutineMemberPageSize,
                                     false);
}

Task<> GuildWarManager::GetClanBattleSeasonData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_CLAN_BATTLE_SEASON_DATA>();
    if (!reply) co_return;
    m_GuildWarData.m_GuildWarSeasonData.UpdateClanBattleSeasonDataWithMsg(*reply);
    EventDispatcher::Fire(kGetClanBattleSeasonDataMsg);
}

Task<bool> GuildWarManager::ReqClanBattleBuyCard(int seasonId) {
    const auto hold = buyingCard_.Take();
    if (!hold) co_return false;
    // The coins are held until the answer, so that another spend of them meanwhile is priced on what the card leaves.
    const auto spend =
        LobbyPlayerDataManager::Instance().HoldSpend(ToInt(EItemType::FireCoin), GuildWarData::GetSeasonCardPrice());
    md::ClanBattleBuyCard request;
    request.set_seasonid(seasonId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CLAN_BATTLE_BUY_CARD>(request);
    // A purchase names its season, so an empty body is no purchase.
    if (!reply || reply->ByteSizeLong() == 0) co_return false;
    m_GuildWarData.m_GuildWarSeasonData.SetBoughtState(true);
    GetClanBattleInfo();
    ViewHelper::showTipView("购买成功!", 1);
    co_return true;
}

Task<> GuildWarManager::BuyChallengeTimesReq() {
    const auto hold = buyingChallenge_.Take();
    if (!hold) co_return;
    // Held as the card's coins are.
    const auto cost = m_GuildWarData.GetBuyChallengeCost();
    const auto spend = cost ? LobbyPlayerDataManager::Instance().HoldSpend(cost->propID, cost->count)
                            : LobbyPlayerDataManager::SpendHold();
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_BUY_CHALLENGE_TIMES>();
    if (!reply) co_return;
    m_GuildWarData.UpdateBuyChallengeTimesWithMsg(*reply);
    EventDispatcher::Fire(kBuyChallengeTimesRsp);
}

Task<> GuildWarManager::CheckDaySummaryReq() { co_await SocketManager::SendPbMsgTask<md::CMD_CHECK_DAY_SUMMARY>(); }

Task<bool> GuildWarManager::ReqGetDonateClanBattle() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_DONATE_CLAN_BATTLE>();
    if (!reply) co_return false;
    m_GuildWarData.m_GuildPvpDonateData.UpdateWithSrvMsg(*reply);
    co_return true;
}

Task<bool> GuildWarManager::ReqDonateClanBattle(md::DONATE_CLAN_BATTLE_TYPE donateType) {
    md::DonateClanBattle request;
    request.set_donatetype(donateType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_DONATE_CLAN_BATTLE>(request);
    // After a donation the total is above nothing, so an empty body is no donation: the record held stays.
    if (!reply || reply->ByteSizeLong() == 0) co_return false;
    m_GuildWarData.m_GuildPvpDonateData.UpdateWithSrvMsg(*reply);
    Toast("捐赠成功");
    EventDispatcher::Fire(kGuildPVPDonateInfoChange);
    co_return true;
}

Task<bool> GuildWarManager::ReqGetClanBattleRoundRecord() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_CLAN_BATTLE_ROUND_RECORD>();
    if (!reply) co_return false;
    m_GuildWarData.m_GuildPVPRecordData.UpdateInfoWithSrvMsg(*reply);
    co_return true;
}

Task<> GuildWarManager::ClanBattleIsViewReq(md::CLAN_BATTLE_VIEW_TYPE type) {
    md::ClanBattleIsView request;
    request.set_clanbattleviewtype(type);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CLAN_BATTLE_IS_VIEW>(request);
    if (reply) m_GuildWarData.UpdateClanBattleIsViewData(type, reply->isview());
}

Task<> GuildWarManager::SetClanBattleViewReq(md::CLAN_BATTLE_VIEW_TYPE type) {
    md::ClanBattleView request;
    request.set_clanbattleviewtype(type);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CLAN_BATTLE_VIEW>(request);
    if (reply) m_GuildWarData.UpdateClanBattleIsViewData(type, reply->isview());
}

Task<> GuildWarManager::ReqClanBattleRedPointData() {
    std::vector<Task<>> asked;
    asked.push_back(ClanBattleIsViewReq(md::CLAN_BATTLE_VIEW_TYPE_DONATE));
    asked.push_back(ClanBattleIsViewReq(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE));
    co_await WhenAll(std::move(asked));
}

bool GuildWarManager::CheckCanEnterGuildWar(bool showTip) const {
    const GuildWarData& data = m_GuildWarData;
    if (!data.m_isOpen) {
        if (showTip) Toast(data.showStr);
        return false;
    }
    if (data.m_clanBattleType == md::CLAN_BATTLE_TYPE_MATCH) {
        if (showTip) Toast("公会战匹配中");
        return false;
    }
    return data.m_clanBattleType != md::CLAN_BATTLE_TYPE_UNKNOWN;
}

}  // namespace wk
