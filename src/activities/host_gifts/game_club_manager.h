#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/array.h"
#include "core/event.h"
#include "core/singleton.h"
#include "lobby/tasks/task_record.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct TaskListItem;
}  // namespace wk::Configs

namespace wk {

struct GameClubData;

/// A task-list reply of the club's tasks has been stored.
inline const Event<> kGetGameClubInfoSuccee{"getGameClubInfoSuccee"};

/// One task of the game club: its row and the server's record.
class GameClubItemData : public TaskRowRecord {
public:
    using TaskRowRecord::TaskRowRecord;

    /// "{description}({progress}/{target})".
    std::string getDesc() const;
    /// 0 while no record has come.
    int getStatus() const { return getRewardStatus(); }
    /// The [item, count] pairs of the row.
    const Configs::Array<Configs::Array<int>>& getTaskRewards() const;
    int64_t getTaskID() const;
    int getCurProgress() const { return info ? info->processcnt() : 0; }
    int getTargetProgress() const;
    void forgetInfo() { info.reset(); }
};

/// The host's game club: its three tasks, whose progress the server learns from the data the host hands over.
class GameClubManager : public Singleton<GameClubManager> {
public:
    void Init();
    void initData();
    void GetTaskListDataReq(std::function<void(bool)> callback = {});
    void GetTaskReward(int64_t taskId);
    void updateClubData();
    void onTryUpdateClubData();
    void ReportGameClubData(const GameClubData& data);
    void updateListData(const md::GetTaskListDataRsp& reply);
    const std::vector<std::shared_ptr<GameClubItemData>>& getTaskDataList() const { return taskDataList; }

private:
    void Forget();

    std::vector<int> taskIDList;
    std::map<int64_t, std::shared_ptr<GameClubItemData>> taskDataDic;
    std::vector<std::shared_ptr<GameClubItemData>> taskDataList;
};

}  // namespace wk
