#include "lobby/tasks/daily_and_week_task_data.h"

#include "config/enums/item_type.h"
#include "config/tables/global_base_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/tasks/task_manager.h"
#include "proto/map.h"

namespace wk {
namespace {

constexpr int kDailyChestsRow = 11000;
constexpr int kWeeklyChestsRow = 12000;

void CountChests(const std::string& tab, const std::string& dot, const Tasks& chests) {
    RedDotManager::registerWithChild(tab, dot);
    RedDotManager::setRedDotCount(dot, static_cast<int>(TaskInfo::Claimable(chests).size()));
}

}  // namespace

Task<> DailyAndWeekTaskData::ReqExtraTaskList(bool isDailyExtra) {
    const auto* row = Configs::GlobalBaseConfig().Find(isDailyExtra ? kDailyChestsRow : kWeeklyChestsRow);
    if (!row || row->IntArrayPara.empty()) co_return;
    const auto reply = co_await TaskManager::ReqGetTaskDataListInfo(row->IntArrayPara);
    if (reply && !reply->tasklistdata().empty()) {
        const int points = ToInt(isDailyExtra ? EItemType::DailyTaskScore : EItemType::WeeklyTaskScore);
        (isDailyExtra ? daily_ : weekly_) = {MakeTasks(reply->tasklistdata()), MapGet(reply->taskscore(), points)};
    }
    UpdateExtraRedDot();
}

// Chests are not kept in the task store, so a claim's reply did not reach them: until the lists' read came, which a
// lost reply may never bring, the chest taken was offered again and refused as taken.
void DailyAndWeekTaskData::StoreChest(const md::TaskData& record) {
    for (Period* period : {&daily_, &weekly_}) {
        for (const TaskPtr& chest : period->chests) {
            if (chest->TaskId() == record.taskid()) chest->UpdateWithTaskInfo(record);
        }
    }
    UpdateExtraRedDot();
}

void DailyAndWeekTaskData::UpdateExtraRedDot() const {
    CountChests(RedDotID::TaskMainView_Daily, "DailyExtraTaskRedDot", daily_.chests);
    CountChests(RedDotID::TaskMainView_Weekly, "WeeklyExtraTaskRedDot", weekly_.chests);
}

}  // namespace wk
