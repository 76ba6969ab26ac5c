#include "base/plunder/plunder_manager.h"

#include "base/plunder/season_manager.h"
#include "base/skill_cards/plunder_skill_config_data.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/session/reply.h"
#include "net/session/socket_manager.h"

namespace wk {

void PlunderManager::Init() {
    if (std::exchange(m_IsInit, true)) return;
    m_PlunderData.Init();
    // The loadout sends the plans it empties through this manager, which it cannot reach itself.
    m_PlunderData.SkillSettingData().SetStoreSlots(
        {this, [this](PlunderSkillConfigData::ConstSlots slots) { ReqSelectBattleSkillCard(std::move(slots)); }});
    SeasonManager::Instance().Init();
    SocketManager::RegisteHandler<md::CMD_NOTICE_RANK_BATTLE_RECORD>({this, &PlunderManager::OnNoticeRankBattleRecord});
    EventDispatcher::Add(kOnBackToLogIn, {this, &PlunderManager::Forget});
}

// Kept, the next account would see this one's records, enemy and card plans, and never fetch its own plans.
void PlunderManager::Forget() {
    m_PlunderData.Forget();
    IsFirstReq = true;
    matchInDoubt_ = false;
    tempList.clear();
    ++fetchId_;
    RedDotManager::setRedDotCount(RedDotID::militarybase_attck_record, 0);
}

void PlunderManager::GetLootInfo() {
    SocketManager::SendPbMsg<md::CMD_GET_LOOT_INFO>({}, {this, [this](const ReplyOf<md::CMD_GET_LOOT_INFO>& reply) {
                                                             if (!reply) return;
                                                             m_PlunderData.UpdateWithInfo(&*reply);
                                                             EventDispatcher::Fire(kGetLootInfoSuccess);
                                                         }});
}

// A match is held while it is on its way, and one that fails leaves the stored enemy in doubt: a paid match replaces
// the enemy on offer, so a second tap would pay again, and an attack on the stored enemy, sent behind the match or
// after its reply was lost, would be refused.
Task<bool> PlunderManager::ReqMatchEnemy(bool isReset) {
    InFlight<>::Hold hold = matches_.Take();
    if (!hold) co_return false;
    md::MatchEnemy request;
    request.set_resetmatch(isReset);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_MATCH_ENEMY>(request);
    hold.Release();
    matchInDoubt_ = reply.CallsForReread();
    if (!reply) co_return false;
    m_PlunderData.EnemyMatchData().UpdateInfoWithSrvMsg(&*reply);
    EventDispatcher::Fire(kReqMatchEnemySuccess);
    co_return true;
}

Task<bool> PlunderManager::ReqGetRevengeEnemyInfo(std::string uid) {
    md::GetRevengeEnemyInfo request;
    request.set_uid(uid);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_REVENGE_ENEMY_INFO>(request);
    if (!reply) co_return false;
    m_PlunderData.RevengeMatchData().UpdateInfoWithSrvMsg(&*reply);
    co_return true;
}

void PlunderManager::GetRankBattleRecord(int pageIndex, Delegate<bool, int> callback) {
    RequestRecordPage(fetchId_, pageIndex, std::move(callback));
}

void PlunderManager::RequestRecordPage(int fetch, int pageIndex, Delegate<bool, int> callback) {
    md::GetRankBattleRecord request;
    request.mutable_paginate()->set_page(pageIndex);
    request.mutable_paginate()->set_pagesize(pageSize);
    SocketManager::SendPbMsg<md::CMD_GET_RANK_BATTLE_RECORD>(
        request, {this, [this, fetch, callback](const ReplyOf<md::CMD_GET_RANK_BATTLE_RECORD>& reply) {
                      // The pages of a superseded fetch are dropped.
                      if (fetch != fetchId_) return;
                      if (!reply) return callback(false, 0);
                      tempList.insert(tempList.end(), reply->list().begin(), reply->list().end());
                      callback(true, reply->list_size());
                  }});
}

void PlunderManager::GetAllRankBattleRecord(int pageIndex) {
    // A new fetch supersedes a running one: its pages start afresh.
    tempList.clear();
    FetchRecordPage(++fetchId_, pageIndex);
}

void PlunderManager::FetchRecordPage(int fetch, int pageIndex) {
    RequestRecordPage(fetch, pageIndex,
                      {this, [this, fetch, pageIndex](bool ok, int count) {
                           if (ok && count >= pageSize && pageIndex < kMaxRecordPage) {
                               FetchRecordPage(fetch, pageIndex + 1);
                               return updateRedDotDatas();
                           }
                           m_PlunderData.DefendRecordData().UpdateWithInfos(std::exchange(tempList, {}));
                           EventDispatcher::Fire(kGetRankBattleRecordSuccess);
                           updateRedDotDatas();
                       }});
}

void PlunderManager::ViewRankBattleRecordReq(const std::vector<std::string>* roundIds) {
    if (!CheckHasRecordNoView()) return;
    md::ViewRankBattleRecord request;
    if (roundIds) request.mutable_roundids()->Add(roundIds->begin(), roundIds->end());
    SocketManager::SendPbMsg<md::CMD_VIEW_RANK_BATTLE_RECORD>(
        request, {this, [this](const ReplyOf<md::CMD_VIEW_RANK_BATTLE_RECORD>& reply) {
                      if (reply) OnViewRankBattleRecordRsp();
                  }});
}

// Runs for an accepted reply only: the reply's status and body are tested where it comes in.
void PlunderManager::OnViewRankBattleRecordRsp() {
    m_PlunderData.DefendRecordData().ViewAll();
    updateRedDotDatas();
}

// Given the decoded notice rather than its status and packet: the socket hands a handler only a message that decoded.
void PlunderManager::OnNoticeRankBattleRecord(const md::NoticeRankBattleRecord& notice) {
    if (!notice.attacker().empty()) GetAllRankBattleRecord(1);
}

// The data and its record store are members and never missing, so there is no dot to put out for their absence.
bool PlunderManager::CheckHasRecordNoView() {
    const auto& records = m_PlunderData.DefendRecordData().GetRecordList();
    return std::ranges::any_of(records, [](const auto* record) { return !record->GetIsViewed(); });
}

void PlunderManager::updateRedDotDatas() {
    const bool open = FuncUnlockManager::Instance().IsUnlock(EFuncType::SlgPlunder).open;
    RedDotManager::setRedDotCount(RedDotID::militarybase_attck_record, open && CheckHasRecordNoView() ? 1 : 0);
}

// --- Card loadouts ---

void PlunderManager::ReqPlunderInfoInLogin() {
    if (std::exchange(IsFirstReq, false)) ReqGetBattleSkillCardSetting();
}

Task<bool> PlunderManager::ReqGetBattleSkillCardSetting() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_BATTLE_SKILL_CARD_SETTING>();
    if (!reply) co_return false;
    m_PlunderData.SkillSettingData().UpdateInfoWithSrvMsg(*reply);
    co_return true;
}

Task<bool> PlunderManager::ReqSelectMainBaseSkill(int planIndex, int index, int baseSkillID) {
    md::SelectMainBaseSkill request;
    request.set_baseskillid(baseSkillID);
    request.set_id(index);
    request.set_pageid(planIndex);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SELECT_MAIN_BASE_SKILL>(request);
    if (!reply) co_return false;
    // The request's own values: what the player chose is what the server stored.
    m_PlunderData.SkillSettingData().UpdateSkillSettingBaseSkillID(planIndex, index, baseSkillID);
    EventDispatcher::Fire(kPlunderSelectMainSkillSucc);
    co_return true;
}

Task<bool> PlunderManager::ReqSelectBattleSkillCard(std::vector<const PlunderSkillSettingSingleData*> list) {
    // A slot that is gone has nothing to store; a list of none sends nothing.
    std::erase(list, nullptr);
    if (list.empty()) co_return false;
    md::SelectBattleSkillCard request;
    request.set_pageid(list.front()->PlanIndex());
    for (const auto* setting : list) *request.add_settinglist() = GetSkillCardSetting(*setting);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SELECT_BATTLE_SKILL_CARD>(request);
    if (!reply) co_return false;
    m_PlunderData.SkillSettingData().UpdateSkillCardSettingList(reply->settinglist(), request.pageid());
    EventDispatcher::Fire(kPlunderSelectSkillBuffIdListSucc);
    co_return true;
}

Task<bool> PlunderManager::ReqChangeSkillCardPage(int planIndex) {
    md::ChangeSkillCardPage request;
    request.set_pageid(planIndex);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CHANGE_SKILL_CARD_PAGE>(request);
    if (!reply) co_return false;
    m_PlunderData.SkillSettingData().SetCurrentPlanIndex(reply->pageid());
    EventDispatcher::Fire(kPlunserSwitchSkillPlanMsg);
    co_return true;
}

md::SkillCardSetting PlunderManager::GetSkillCardSetting(const PlunderSkillSettingSingleData& setting) {
    return setting.ToSetting();
}

void PlunderManager::AutoDelteAllBaseSkillConfig(int planIndex) {
    m_PlunderData.SkillSettingData().AutoDelteAllBaseSkillConfig(planIndex);
}

}  // namespace wk
