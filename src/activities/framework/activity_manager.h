#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_task_store.h"
#include "activities/framework/change_reward_base_data.h"
#include "activities/framework/maze_rank_reward_data.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/task/task.h"
#include "net/session/reply.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

/// The activities that the server links to a function (the turtle match, fireworks, board game, summer): the window
/// that the function's icon opens, the icon's countdown, the progress tasks, the pass group and the read-only answers
/// of the bundles' windows.
class ActivityManager : public Singleton<ActivityManager>, public ActivityTaskHolder {
public:
    using Links = OrderedMap<int, md::ActivityLinkData>;
    using TasksById = OrderedMap<int64_t, md::TaskData>;

    void Init();

    void GetActivityDataReq(EFuncType functionId);

    std::vector<int> GetRankIdList(int functionId) const;
    void ReqRankInfo(int rankId, md::LB_TIME_RANGE timeRange = md::LB_TIME_RANGE_UNKNOWN) const;
    const std::vector<MazeRankRewardData>& GetRankRewardList(int activityId);
    void InitRewardDataList(int activityId);

    /// The time left of the function's lowest-id activity; empty without an end.
    std::string GetRestTimeStr(int functionId) const;
    /// "剩余时间:" and the time left of its first activity of that kind.
    std::string GetRestTimeStr(int functionId, int specificType) const;
    /// True also for a function that has sent nothing, and for an activity without an end time.
    bool CheckActivityIsOver(int functionId) const;
    /// Whether it has an exchange shop at all, whatever its time.
    bool CheckExchangeShopIsOpen(int functionId) const;
    int GetRewardActId(int functionId) const;
    int GetTurntableDataIdByFunctionId(int functionId) const;
    std::vector<std::array<int, 3>> GetShowRewardListByFunctionId(int functionId) const;
    int GetBattlePassGroupId(EFuncType functionId) const;
    ActivityViewOpenStatus GetOpenStatus(EFuncType functionId) const;
    const TasksById* GetActTasks(int activityId) const;

    /// Opens the turtle match's game or its shop, as its status allows.
    void TryOpenMainView() const;

    /// The position of the equals sign in the goods' exchange line: its number of prices that cost something.
    static int GetChangeShopItemEqualSignIndex(const md::ShopGoods& goods);
    /// Costs, then the goods, then their extras; empty for goods without prices.
    static std::vector<ChangeRewardBaseData> GetChangeShopLoopScrollDataList(const md::ShopGoods& goods);

    void UpdateRedPoint(int functionId);
    void UpdateRewardRedPoint(int functionId);
    Task<> UpdateBattlePassRedPointAsync(int functionId);
    void UpdateBattlePassRedPoint(int functionId, int battlePassGroupId);

    void updateActivtyEffective(EFuncType functionId);
    void UpdateBattlePassGroupId(EFuncType functionId);
    void UpdateActRewardTaskDic(EFuncType functionId);
    void onIconTimeEnd(EFuncType functionId);

private:
    void OnGetActivityListAllRsp(EFuncType functionId, const md::GetActivityListAllRsp& reply);
    EFuncType TaskFunction() const override { return EFuncType::TurtleTouch; }
    void OnStoredTasksChanged() override { UpdateRedPoint(ToInt(EFuncType::TurtleTouch)); }
    void Forget();

    /// Null for a function that has sent nothing.
    const Links* LinksOf(int functionId) const;
    /// The first in stored order whose row is of that kind.
    const md::ActivityLinkData* FirstOfType(int functionId, int specificType) const;
    const md::ActivityLinkData* Lowest(int functionId) const;

    std::map<int, Links> activityLinkDataDic;
    std::map<int, ActivityViewOpenStatus> curOpenStatausDic;
    std::map<int, int> battlePassGroupIdDic;
    std::map<int, std::vector<MazeRankRewardData>> _rewardDataListDic;
};

}  // namespace wk
