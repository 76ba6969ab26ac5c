/*
 * Requests the returning-player activity's state from the server, keeps it in one data object and
 * passes it on to the window and the lobby icon. GetComeBackData leads: its reply updates the
 * data, and then four list requests go out, three of them with ids read from that data. Their
 * replies may arrive in any order; each fills its own panel and fires its own event. Claims and
 * purchases do not edit the panels themselves: once the server accepts one, the list it touched is
 * requested again.
 */
#include "activities/comeback/comeback_activity_manager.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/tasks/sign_requests.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/commerce/ctl_sign.pb.h"
#include "proto/map.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using PanelType = ComebackActivityPanelType;

}  // namespace

void ComebackActivityManager::Init() {
    initData();
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &ComebackActivityManager::OnIconTimeEnd});
    EventDispatcher::Add(kOnBackToLogIn, {this, &ComebackActivityManager::Forget});
}

void ComebackActivityManager::initData() { data = ComebackActivityData(); }

/// Kept, the next account would see this one's icon, days, tasks and goods, and their dots, before its own reply.
void ComebackActivityManager::Forget() {
    data.Forget();
    // Must follow the clearing, because the icon's end time and state are read from the data.
    UpdateIconEffective();
}

void ComebackActivityManager::GetComeBackData() {
    md::GetComeBackData request;
    request.set_functionid(ToInt(EFuncType::ComebackActivity));
    SocketManager::SendPbMsg<md::CMD_GET_COME_BACK_DATA>(request,
                                                         {this, [this](const Reply<md::GetComeBackDataRsp>& reply) {
                                                              if (reply) {
                                                                  data.UpdateWithInfo(*reply);
                                                                  // Only after the data has taken the reply, since the
                                                                  // task and goods requests read their ids from its
                                                                  // panels.
                                                                  GetAllInfo();
                                                              }
                                                              // Runs after a failed reply too; the icon then
                                                              // repeats what the data already held.
                                                              UpdateIconEffective();
                                                          }});
}

void ComebackActivityManager::GetAllInfo() {
    GetUserSignList();
    GetTaskInfo();
    GetShopInfo();
    GetPreferentialInfo();
}

void ComebackActivityManager::GetUserSignList(Done callback) {
    md::GetUserSignList request;
    request.set_signtype(md::SIGN_SYSTEM_TYPE_COME_BACK);
    SocketManager::SendPbMsg<md::CMD_GET_USER_SIGN_LIST>(
        request,
        {this, [this, callback](const Reply<md::GetUserSignListRsp>& reply) {
             if (reply) {
                 data.Panel<ComebackActivityLoginPanelData>(PanelType::Login).UpdateWithInfo(reply->itemlist());
                 // The dots are recomputed from the stored days before listeners are told to
                 // redraw.
                 data.UpdateRedDot();
                 EventDispatcher::Fire(kGetComebackSignInfoSuccess);
             }
             if (callback) callback(static_cast<bool>(reply));
         }});
}

// Held while on its way: a second tap on the day, still lit, would find it signed.
Task<> ComebackActivityManager::UserSign(int signDay) {
    // A refused or failed sign-in ends here, leaving the stored days as they were.
    if (!co_await SignRequests::Sign(md::SIGN_SYSTEM_TYPE_COME_BACK, signDay, false)) co_return;
    GetUserSignList();
}

// The id is read at the moment of the call, so the request carries whatever the task panel holds
// then.
void ComebackActivityManager::GetTaskInfo() { GetActivityTask(data.GetPanelData(PanelType::Task).GetActivityID()); }

void ComebackActivityManager::GetActivityTask(int activityID, Done callback) {
    md::GetActivityTask request;
    request.add_activityid(activityID);
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_TASK>(
        request,
        {this, [this, activityID, callback](const Reply<md::GetActivityTaskRsp>& reply) {
             // Null both when the request failed and when the reply lacks this activity. Asked for
             // 12 and answered only with 15, the lookup finds nothing: the old tasks stay, no
             // event fires and the callback gets false.
             const md::Int32ActivityTaskDataEntry* entry =
                 reply ? MapFind(reply->activitytaskmap(), activityID) : nullptr;
             const bool stored = entry != nullptr;
             if (stored) {
                 data.Panel<ComebackActivityTaskPanelData>(PanelType::Task).UpdateWithInfo(entry->value().tasklist());
                 data.UpdateRedDot();
                 EventDispatcher::Fire(kGetComebackTaskInfoSuccess);
             }
             if (callback) callback(stored);
         }});
}

// Held while on its way: a second tap, on a task still lit, would claim what the first has claimed.
Task<> ComebackActivityManager::GetTaskRewardList(TaskIds taskIDList) {
    // The ids are taken by value, so the coroutine owns them until it hands them over here.
    if (!co_await TaskManager::ClaimAndShow(md::TASK_SYSTEM_TYPE_COME_BACK, std::move(taskIDList))) co_return;
    GetTaskInfo();
}

void ComebackActivityManager::GetShopInfo() { GetGoodsInfo(PanelType::Shop, kGetComebackShopInfoSuccess); }

void ComebackActivityManager::GetPreferentialInfo() {
    GetGoodsInfo(PanelType::Preferential, kGetComebackPreferentialInfoSuccess);
}

/// The refresh event fires after a failed or empty reply too.
void ComebackActivityManager::GetGoodsInfo(ComebackActivityPanelType type, const Event<>& refreshed) {
    // The event is captured by reference and used when the reply comes, so it must outlive the
    // request; the ones passed in are namespace-scope constants.
    GetShopGoodsList(data.GetPanelData(type).GetShopIndex(), [this, type, &refreshed](const auto* goods) {
        // On null the panel keeps its earlier goods.
        if (goods) data.Panel<ComebackActivityGoodsPanelData>(type).UpdateWithInfo(*goods);
        EventDispatcher::Fire(refreshed);
    });
}

void ComebackActivityManager::GetShopGoodsList(int pageIdx, GoodsHandler handler) {
    md::GetShopGoodsList request;
    request.add_pageidx(pageIdx);
    SocketManager::SendPbMsg<md::CMD_GET_SHOP_GOODS_LIST>(
        request, {this, [this, handler](const Reply<md::GetShopGoodsListRsp>& reply) {
                      // An empty list counts as a failure: the handler gets null, and the dots are
                      // not recomputed.
                      if (!reply || reply->shopgoodslist().empty()) return handler(nullptr);
                      handler(&reply->shopgoodslist());
                      // Comes after the handler, which is what puts the new goods into the data.
                      data.UpdateRedDot();
                  }});
}

// Through the lobby shop, which holds the price as spent until the answer and shows the rewards.
void ComebackActivityManager::UserShopping(int id, md::SHOP_BUY_TYPE buyType, int count) {
    LobbyShopManager::Instance().GetUserShoppingReq(id, buyType, count, std::nullopt,
                                                    {this, [this, id](const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
                                                         // The goods id is captured from the request to find
                                                         // which panels need new goods; a failed purchase
                                                         // refreshes nothing.
                                                         if (reply) TryUpdatePanleDataWithGoodsID(id);
                                                     }});
}

void ComebackActivityManager::TryUpdatePanleDataWithGoodsID(int goodsID) {
    // Two separate checks, not either-or: goods listed in both panels refresh both, and goods in
    // neither send no request.
    if (data.Panel<ComebackActivityGoodsPanelData>(PanelType::Shop).GoodIDIsBelong(goodsID)) GetShopInfo();
    if (data.Panel<ComebackActivityGoodsPanelData>(PanelType::Preferential).GoodIDIsBelong(goodsID))
        GetPreferentialInfo();
}

void ComebackActivityManager::UpdateIconEffective() {
    LobbyIconListManager::Instance().setEndTime(EFuncType::ComebackActivity, data.GetEndTime());
    LobbyIconListManager::Instance().setIsEffective(EFuncType::ComebackActivity, data.IsEffective());
}

void ComebackActivityManager::OnIconTimeEnd(EFuncType type) {
    // The event carries the type of the icon that ran out, so the ends of other icons are ignored.
    if (type == EFuncType::ComebackActivity) UpdateIconEffective();
}

}  // namespace wk
