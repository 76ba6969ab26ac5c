#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_helper.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/task/task.h"
#include "lobby/tasks/task_info.h"
#include "lobby/tasks/task_record.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct ActivityItem;
struct TaskListItem;
}  // namespace wk::Configs

namespace wk {

enum class QQHallPrivilegePanelType { None = 0, New = 1, Day = 2, Task = 3 };
enum class QQHallPrivilegeTaskStatus { OnProgress = 1, CanGetReward = 2, AlreadyGet = 3 };

/// A page's tasks have just been stored.
inline const Event<QQHallPrivilegePanelType> kGetQQHallPrivilegeInfoSuccess{"GetQQHallPrivilegeInfoSuccess"};

/// The status a task's reward state stands for; shared by the game hall's pages and its levels.
QQHallPrivilegeTaskStatus TaskStatusOf(const md::TaskData& task);

/// One task of a page, as the server last sent it.
class QQHallPrivilegeTaskDataCell : public TaskStatusRecord<QQHallPrivilegeTaskStatus> {
public:
    void updateWithInfo(const md::TaskData* task);
};

/// One page of the privilege centre: a server activity and its tasks.
class QQHallPrivilegePanelBaseData {
public:
    explicit QQHallPrivilegePanelBaseData(QQHallPrivilegePanelType type) : panelType(type) {}
    virtual ~QQHallPrivilegePanelBaseData() = default;

    virtual void UpdateWithInfo(const std::vector<md::TaskData>& /*tasks*/) {}
    virtual std::string GetName() const { return {}; }
    virtual std::string GetRedPointId() const { return {}; }
    virtual bool HasRedDot() const { return false; }

    void UpdateWithActivityData(const md::SysActivityItem& item);
    QQHallPrivilegePanelType GetPanelType() const { return panelType; }
    const std::string& GetDescTip() const { return descTip; }
    int GetSortIndex() const { return sortIndex; }
    int GetActivityID() const { return activityID; }
    void SetIsSelected(bool selected) { isSelected = selected; }
    bool GetIsSelected() const { return isSelected; }
    void UpdateRedDot() const;

private:
    QQHallPrivilegePanelType panelType;
    int activityID = 0;
    const Configs::ActivityItem* cfg = nullptr;
    std::string descTip;
    int sortIndex = 1;
    bool isSelected = false;
};

/// The novice and daily pages: one gift each.
class QQHallPrivilegeGiftPanelData : public QQHallPrivilegePanelBaseData {
public:
    using QQHallPrivilegePanelBaseData::QQHallPrivilegePanelBaseData;
    void UpdateWithInfo(const std::vector<md::TaskData>& tasks) override;
    bool HasRedDot() const override { return taskData->HasCanGetReward(); }
    const std::vector<PropData>& GetRewardList() { return taskData->GetRewardList(); }
    QQHallPrivilegeTaskDataCell& GetTaskData() { return *taskData; }
    int GetTaskID() const { return taskData->GetTaskID(); }

private:
    std::unique_ptr<QQHallPrivilegeTaskDataCell> taskData = std::make_unique<QQHallPrivilegeTaskDataCell>();
};

class QQHallPrivilegeNewPanelData : public QQHallPrivilegeGiftPanelData {
public:
    QQHallPrivilegeNewPanelData() : QQHallPrivilegeGiftPanelData(QQHallPrivilegePanelType::New) {}
    std::string GetName() const override { return "新手礼包"; }
    std::string GetRedPointId() const override;
};

class QQHallPrivilegeDayPanelData : public QQHallPrivilegeGiftPanelData {
public:
    QQHallPrivilegeDayPanelData() : QQHallPrivilegeGiftPanelData(QQHallPrivilegePanelType::Day) {}
    std::string GetName() const override { return "每日礼包"; }
    std::string GetRedPointId() const override;
};

/// The growth page: tasks merged by id, never removed, claimable first.
class QQHallPrivilegeTaskPanelData : public QQHallPrivilegePanelBaseData {
public:
    QQHallPrivilegeTaskPanelData() : QQHallPrivilegePanelBaseData(QQHallPrivilegePanelType::Task) {}
    std::string GetName() const override { return "成长礼包"; }
    std::string GetRedPointId() const override;
    void UpdateWithInfo(const std::vector<md::TaskData>& tasks) override;
    bool HasRedDot() const override;
    const std::vector<QQHallPrivilegeTaskDataCell*>& GetDataList() const { return dataList; }
    std::vector<int64_t> GetCanGetRewardTaskID() const;
    /// Claims every claimable task of the page at once.
    void GetTaskRewardList() const;

    void SortList();

private:
    std::map<int, std::unique_ptr<QQHallPrivilegeTaskDataCell>> dataDic;
    std::vector<QQHallPrivilegeTaskDataCell*> dataList;
};

/// The three pages of the privilege centre, by the activities that the server names.
class QQHallPrivilegeData {
public:
    QQHallPrivilegeData();

    void UpdateWithInfo(const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items);
    void UpdateWithActivityDatas(const md::SysActivityItem& item);
    void TryUpdateWithActivityData(const md::SysActivityItem& item);
    QQHallPrivilegePanelBaseData& GetPanelData(QQHallPrivilegePanelType type);
    const std::vector<QQHallPrivilegePanelBaseData*>& GetPanelList() const { return panelList; }
    void SetPanelIsSelected(QQHallPrivilegePanelType type);
    bool IsEffective() const;
    void UpdateRedDot() const;

private:
    std::map<int, QQHallPrivilegePanelType> activityIDAndPanelDic;
    std::map<QQHallPrivilegePanelType, std::unique_ptr<QQHallPrivilegePanelBaseData>> panelDataDic;
    std::vector<QQHallPrivilegePanelBaseData*> panelList;
};

/// Claims one of the game hall's gifts, its task system left at the default as the hall's gifts are claimed, and hands
/// `then` a reply that came. Nothing is sent while a claim of the task is on its way: a second tap before the first's
/// reply would claim what the first has claimed, and be refused.
void ClaimGameHallTask(int64_t taskId, Delegate<const md::GetTaskRewardRsp&> then);

/// The privilege centre of the QQ game hall: its pages' activities and tasks, their claims, dots and lobby icon.
class QQHallPrivilegeManager : public Singleton<QQHallPrivilegeManager> {
public:
    QQHallPrivilegeManager();
    void Init();
    static bool IsOpen();
    void UpdateIconEffective() const;
    void GetAllActivityData();
    void GetAllInfo();
    void GetNewInfo();
    void GetDayInfo();
    void GetTaskInfo();
    void GetActivityTask(int activityId, QQHallPrivilegePanelType type);
    void ParseTaskData(const std::vector<md::TaskData>& tasks, QQHallPrivilegePanelType type);
    void GetTaskRewardList(int64_t taskId, QQHallPrivilegePanelType type);
    /// Claims the task page's finished tasks, those not already on their way.
    Task<> GetTaskRewardList(TaskIds taskIds);
    void UpdateRedDotDatas() const;
    /// Null off the game hall.
    QQHallPrivilegeData* GetData() { return data ? &*data : nullptr; }

private:
    void GetPageInfo(QQHallPrivilegePanelType type);
    /// The next account starts with no pages and no dots.
    void Forget();

    std::optional<QQHallPrivilegeData> data;
};

}  // namespace wk
