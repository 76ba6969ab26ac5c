#include "social/guild/guild_war_manager.h"

#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {

void GuildWarData::UpdateGuildWarDataWithMsg(const md::GetClanBattleInfoRsp& reply) {
    m_clanBattleType = reply.clanbattletype();
    m_myClan.reset();
    m_enemyClan.reset();
    if (reply.has_myclan()) m_myClan.emplace().UpdateBaseInfoWithMsg(reply.myclan());
    if (reply.has_enemyclan()) m_enemyClan.emplace().UpdateBaseInfoWithMsg(reply.enemyclan());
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
    for (const auto& entry : reply.lvclanbattleidmap()) diffToClanPVPIdDic[entry.key()] = entry.value();
    if (m_myClan) {
        m_clanId = reply.myclan().id();
        m_captainUId = reply.myclan().captainuid();
    }
    if (m_clanBattleMemberInfo) {
        m_BuyChallengeTimes = m_clanBattleMemberInfo->buychallengetimes();
        m_memberClanBattleScore = m_clanBattleMemberInfo->memberclanbattlescore();
        m_clanBattleFightTimes = m_clanBattleMemberInfo->clanbattlefighttimes();
    }
    UpdateRedPoint();
}

void GuildWarData::UpdateClanBattleIsViewData(md::CLAN_BATTLE_VIEW_TYPE type, bool isView) {
    clanBattleViewTypeDic[type] = isView;
    UpdateRedPoint();
}

bool GuildWarData::IsStationed() const {
    return m_clanBattleMemberInfo && m_clanBattleMemberInfo->clanbattleroutine() != md::CLAN_BATTLE_ROUTINE_UNKNOWN;
}

void GuildWarData::UpdateRedPoint() const {
    UpdateChallengeRedPoint();
    UpdateDonateRedPoint();
    UpdateTowerRedPoint();
}

void GuildWarData::UpdateChallengeRedPoint() const {
    const bool due = IsStationed() && m_clanBattleType == md::CLAN_BATTLE_TYPE_BATTLE && m_clanBattleFightTimes > 0 &&
                     !m_showChallengeRedPoint;
    RedDotManager::setRedDotCount(RedDotID::guild_War_Challenge, due);
}

void GuildWarData::UpdateDonateRedPoint() const {
    const auto seen = clanBattleViewTypeDic.find(md::CLAN_BATTLE_VIEW_TYPE_DONATE);
    const bool due = m_RemainCoinDonateTimes > 0 && m_clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST &&
                     (seen == clanBattleViewTypeDic.end() || !seen->second);
    RedDotManager::setRedDotCount(RedDotID::guild_War_Donate, due);
}

void GuildWarData::UpdateTowerRedPoint() const {
    const auto seen = clanBattleViewTypeDic.find(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE);
    const bool due = !IsStationed() && m_clanBattleType == md::CLAN_BATTLE_TYPE_ADJUST &&
                     (seen == clanBattleViewTypeDic.end() || !seen->second);
    RedDotManager::setRedDotCount(RedDotID::guild_War_Defend, due);
}

void GuildWarManager::Init() {
    if (std::exchange(m_IsInit, true)) return;
    EventDispatcher::Add(kOnBackToLogIn, {this, &GuildWarManager::Forget});
}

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
    co_await ClanBattleIsViewReq(md::CLAN_BATTLE_VIEW_TYPE_DONATE);
    co_await ClanBattleIsViewReq(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE);
}

bool GuildWarManager::CheckCanEnterGuildWar(bool showTip) const {
    const GuildWarData& data = m_GuildWarData;
    if (!data.m_isOpen) {
        if (showTip) ViewHelper::showTipView(data.showStr, 1);
        return false;
    }
    if (data.m_clanBattleType == md::CLAN_BATTLE_TYPE_MATCH) {
        if (showTip) ViewHelper::showTipView("公会战匹配中", 1);
        return false;
    }
    return data.m_clanBattleType != md::CLAN_BATTLE_TYPE_UNKNOWN;
}

}  // namespace wk
