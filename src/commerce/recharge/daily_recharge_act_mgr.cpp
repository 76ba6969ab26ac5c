/*
 * Keeps the daily recharge's linked activities and derives the lobby icon and the red dots from
 * them. A list reply goes through ApplyLinks, which refreshes the records and hands tasks to the
 * task manager and goods to the shop manager; the dots are then counted from what those two hold,
 * so the links must be applied first. The records are shared by every query here and are switched
 * off rather than removed when an activity drops out, until a return to login clears them.
 */
#include "commerce/recharge/daily_recharge_act_mgr.h"

#include <algorithm>

#include "activities/framework/activity_enum.h"
#include "activities/framework/sys_activity_item_info.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

using ActivityEnum::ISpecialActivityType;

bool IsTaskKind(int kind) {
    return kind == ISpecialActivityType::ProgressTask || kind == ISpecialActivityType::NormalTask;
}

bool IsShopKind(int kind) {
    return kind == ISpecialActivityType::ExchangeShop || kind == ISpecialActivityType::PurchaseShop;
}

/// Goods that can be taken without paying: for an advert, or free while some are left.
bool HasFreeGoods(const ShopGoodsList& goods) {
    for (const md::ShopGoods& entry : goods) {
        for (const md::ShopPrice& price : entry.pricelist()) {
            if (price.adid() >= 1) return true;
            if (price.buytype() == md::SHOP_BUY_TYPE_FREE && entry.canbuyitemcount() != 0) return true;
        }
    }
    return false;
}

}  // namespace

void DailyRechargeActMgr::Init() {
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &DailyRechargeActMgr::OnIconTimeEnd});
    EventDispatcher::Add(kReceiveTaskRewardSucc, {this, &DailyRechargeActMgr::UpdateRedDot});
    EventDispatcher::Add(kNoticeTaskChangeWithRepeat, {this, &DailyRechargeActMgr::OnNoticeTaskChangeWithRepeat});
    // Another account may log in next in this process; it must not see these tabs, tasks or dots.
    EventDispatcher::Add(kOnBackToLogIn, {this, &DailyRechargeActMgr::Forget});
}

void DailyRechargeActMgr::Forget() {
    _actSysInfoMap.clear();
    taskArr.clear();
    ActivityID = 0;
    // The set outlives the records on purpose: the parent links made in InitShopRedDot are not
    // undone here, so only the counts go back to 0 and a returning tab is not registered twice.
    for (const int tab : linkedShopRedDots) RedDotManager::setRedDotCount(FreeGoodsRedDotId(tab), 0);
    RedDotManager::setRedDotCount(RedDotID::DailyRechargeAct_Task_RedPoint, 0);
}

void DailyRechargeActMgr::UpdateDailyRechargeInfo() { ReqGetDailyRechargeActivityInfoAsync(); }

// Yields true only if the reply held at least one link with an activity; a failed request and an
// empty reply both yield false.
Task<bool> DailyRechargeActMgr::ReqGetDailyRechargeActivityInfoAsync() {
    md::GetActivityListAll request;
    request.set_functionid(ToInt(EFuncType::DailyRecharge_51));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST_ALL>(request);
    bool linked = false;
    if (reply) {
        linked = ApplyLinks(*reply);
        EventDispatcher::Fire(kOnActivityListRefersh, EFuncType::DailyRecharge_51);
        UpdateRedDot();
    }
    // Runs after a failed request too: the records are then unchanged, but the unlock state is
    // read afresh.
    UpdateActivityEffective();
    co_return linked;
}

bool DailyRechargeActMgr::ApplyLinks(const md::GetActivityListAllRsp& reply) {
    // Every record is switched off first and the linked ones back on below. With 7 and 8 known and
    // a reply naming only 8, record 7 stays stored but no longer counts as running.
    for (const auto& record : _actSysInfoMap) record->SetActEffective(false);
    bool applied = false;
    for (const auto& entry : reply.subactivitylinkdata()) {
        const md::ActivityLinkData& link = entry.value();
        if (!link.has_activityitem()) continue;
        const int id = link.activityitem().activityid();
        auto found = std::ranges::find(_actSysInfoMap, id, &SysActivityItemInfo::ActivityID);
        if (found == _actSysInfoMap.end()) {
            _actSysInfoMap.push_back(std::make_shared<SysActivityItemInfo>());
            // The push may reallocate the vector and invalidate its iterators, so the position is
            // taken anew.
            found = std::prev(_actSysInfoMap.end());
        }
        SysActivityItemInfo& record = **found;
        // The kind and shop index tested below are read from the record, so the message has to go
        // in first.
        record.initWithMsg(link.activityitem());
        record.SetActEffective(true);
        applied = true;
        // A link of neither kind, or a shop with an index below 1, keeps its record and counts as
        // applied but passes nothing on.
        if (IsTaskKind(record.GetSpecialType())) {
            TaskManager::Instance().TaskInfo().UpdateTaskListWithActLinkData(link);
        } else if (IsShopKind(record.GetSpecialType()) && record.GetShopIndex() >= 1) {
            LobbyShopManager::Instance().UpdateShopIndexShopDatas(
                record.GetShopIndex(), {link.shopgoodslist().begin(), link.shopgoodslist().end()});
        }
    }
    return applied;
}

// The pointers are borrowed from the records, which Forget drops, so callers should not keep them
// across a return to login.
std::vector<SysActivityItemInfo*> DailyRechargeActMgr::GetAllTabActInfo() const {
    std::vector<SysActivityItemInfo*> tabs;
    for (const auto& record : _actSysInfoMap) {
        if (record->IsEffective() && record->GetSpecialType() == ISpecialActivityType::PurchaseShop)
            tabs.push_back(record.get());
    }
    // Records stand in the order they first arrived; sorting by id keeps the tabs' order
    // independent of that.
    std::ranges::sort(tabs, {}, &SysActivityItemInfo::ActivityID);
    return tabs;
}

// Returns the first record of the kind whether or not it is running, or null if there is none.
SysActivityItemInfo* DailyRechargeActMgr::GetDailyRechargeActivityInfoByType(int specialActivityType) const {
    const auto found = std::ranges::find(_actSysInfoMap, specialActivityType, &SysActivityItemInfo::GetSpecialType);
    return found == _actSysInfoMap.end() ? nullptr : found->get();
}

void DailyRechargeActMgr::UpdateActivityEffective() {
    const bool running = std::ranges::any_of(_actSysInfoMap, &SysActivityItemInfo::IsEffective);
    const bool unlocked = FuncUnlockManager::Instance().IsUnlock(EFuncType::DailyRecharge_51).open;
    LobbyIconListManager::Instance().setIsEffective(EFuncType::DailyRecharge_51, unlocked && running);
}

void DailyRechargeActMgr::UpdateRedDot() {
    UpdateFreeGoodsRedPoint();
    UpdateTaskRedPoint();
}

std::string DailyRechargeActMgr::FreeGoodsRedDotId(int activityId) {
    return DailyRechargeAct_Free_Goods_RedPoint_ + std::to_string(activityId);
}

void DailyRechargeActMgr::UpdateFreeGoodsRedPoint() {
    const std::vector<SysActivityItemInfo*> tabs = GetAllTabActInfo();
    if (tabs.empty()) {
        RedDotManager::setRedDotCount(RedDotID::DailyRechargeAct_FreeGoods, 0);
        return;
    }
    InitShopRedDot(tabs);
    for (const SysActivityItemInfo* tab : tabs) {
        const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(tab->GetShopIndex(), false);
        // A tab counts once however many of its goods are free; a shop whose goods are not
        // available counts 0.
        RedDotManager::setRedDotCount(FreeGoodsRedDotId(tab->ActivityID()), goods && HasFreeGoods(*goods) ? 1 : 0);
    }
}

void DailyRechargeActMgr::InitShopRedDot(const std::vector<SysActivityItemInfo*>& tabs) {
    // Each tab is linked once, where a flag for the first call (isInitShopRedDot) would leave out a tab that first
    // shows up later, whose free goods would then never light the icon.
    for (const SysActivityItemInfo* tab : tabs) {
        // The insert reports true only for a new id: after tabs 1 and 2, a call with 1, 2 and 3
        // registers just 3.
        if (linkedShopRedDots.insert(tab->ActivityID()).second)
            RedDotManager::registerWithChild(RedDotID::DailyRechargeAct_FreeGoods,
                                             FreeGoodsRedDotId(tab->ActivityID()));
    }
}

int DailyRechargeActMgr::ProgressActivityId() {
    // The server may link another progress task later: follow the running one.
    SysActivityItemInfo* running = nullptr;
    // There is no early exit, so of several running progress tasks the last stored one wins.
    for (const auto& record : _actSysInfoMap) {
        if (record->GetSpecialType() == ISpecialActivityType::ProgressTask && record->IsEffective())
            running = record.get();
    }
    // With none running, an ended one still serves, and failing that the id remembered earlier; 0
    // means none has been known since login.
    if (!running) running = GetDailyRechargeActivityInfoByType(ISpecialActivityType::ProgressTask);
    if (running) ActivityID = running->ActivityID();
    return ActivityID;
}

void DailyRechargeActMgr::UpdateTaskRedPoint() {
    const int activityId = ProgressActivityId();
    if (activityId == 0) return;
    RedDotManager::setRedDotCount(RedDotID::DailyRechargeAct_Task_RedPoint,
                                  TaskManager::Instance().TaskInfo().GetCanReceiveRewardTaskCountByActId(activityId));
}

// Null stands for both no known progress activity and an empty task list; taskArr is replaced on
// each call that finds an activity.
TaskPtr DailyRechargeActMgr::GetLastTaskData() {
    const int activityId = ProgressActivityId();
    if (activityId == 0) return nullptr;
    taskArr = TaskManager::Instance().TaskInfo().GetTaskListByActivityId(activityId);
    return taskArr.empty() ? nullptr : taskArr.back();
}

void DailyRechargeActMgr::OnIconTimeEnd(EFuncType funcType) {
    if (funcType == EFuncType::DailyRecharge_51) ReqGetDailyRechargeActivityInfoAsync();
}

// The changed tasks are ignored because the count is taken again from the task manager; goods are
// not affected, so their dots are left alone.
void DailyRechargeActMgr::OnNoticeTaskChangeWithRepeat(const TaskRecords& /*tasks*/) { UpdateTaskRedPoint(); }

}  // namespace wk
