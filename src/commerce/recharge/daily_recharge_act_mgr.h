#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "lobby/tasks/task_info.h"
#include "proto/activity/ctl_activity.pb.h"

namespace wk {

class SysActivityItemInfo;

/// The daily recharge: purchase shops shown as tabs, whose goods go to the shop store, and a progress task whose
/// steps go to the task store; its lobby icon and dots.
class DailyRechargeActMgr : public Singleton<DailyRechargeActMgr> {
public:
    /// The prefix of each tab's free-goods dot, followed by the tab's activity id.
    static constexpr const char* DailyRechargeAct_Free_Goods_RedPoint_ = "DailyRechargeAct_Free_Goods_RedPoint_";

    void Init();
    void UpdateDailyRechargeInfo();
    /// True when the reply linked at least one sub-activity.
    Task<bool> ReqGetDailyRechargeActivityInfoAsync();
    /// The running purchase shops, by activity id.
    std::vector<SysActivityItemInfo*> GetAllTabActInfo() const;
    /// The first sub-activity of that kind, running or not.
    SysActivityItemInfo* GetDailyRechargeActivityInfoByType(int specialActivityType) const;
    void UpdateActivityEffective();
    void UpdateRedDot();
    void UpdateFreeGoodsRedPoint();
    void InitShopRedDot(const std::vector<SysActivityItemInfo*>& tabs);
    void UpdateTaskRedPoint();
    /// The last step of the progress task: it holds the count's whole goal.
    TaskPtr GetLastTaskData();
    static std::string FreeGoodsRedDotId(int activityId);
    void OnIconTimeEnd(EFuncType funcType);
    /// The changed tasks are not read: the count is taken from the task store.
    void OnNoticeTaskChangeWithRepeat(const TaskRecords& tasks);

private:
    /// At a return to login, so that the next account is not shown the icon, tabs and dots of the last one's
    /// activities before its own reply comes. The dot links stay, as they name only ids.
    void Forget();
    /// Whether the reply linked at least one sub-activity.
    bool ApplyLinks(const md::GetActivityListAllRsp& reply);
    /// The running progress task of the latest reply, else the last one known.
    int ProgressActivityId();

    /// One record per sub-activity ever listed, in the order first listed.
    std::vector<std::shared_ptr<SysActivityItemInfo>> _actSysInfoMap;
    /// The tabs whose dots are already summed into the free-goods dot.
    std::set<int> linkedShopRedDots;
    Tasks taskArr;
    int ActivityID = 0;
};

}  // namespace wk
