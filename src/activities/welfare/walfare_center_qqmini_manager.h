#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_helper.h"
#include "core/singleton.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct QQSmallGamesItem;
struct TaskListItem;
}  // namespace wk::Configs

namespace wk {

/// A list reply of the centre's tasks has been stored; true after one that followed a claim.
inline const Event<bool> kGetQQGameInfoSuccess{"GetQQGameInfoSuccess"};

enum class QQPanelType {
    None = 0,
    AddDesktopPanel = 1,
    AddColorPanel = 2,
    SharePanel = 3,
    OpenGroupPanel = 4,
    VipPanel = 5
};

/// The red dot of a panel type; empty for any other.
std::string RedDotIdOf(QQPanelType type);

/// The welfare centre of the QQ mini-game host: its rows, the server's states of their tasks, the tabs they make and
/// the claims.
class WalfareCenterQQminiManager : public Singleton<WalfareCenterQQminiManager> {
public:
    static void OnInit();
    void SendToGetTaskListDataReq(bool isForceOnce);
    void SendToGetTaskReward(int64_t taskId);
    const std::map<int64_t, md::TaskData>& GetTaskDataDic() const { return taskDataDic; }
    const std::vector<const Configs::QQSmallGamesItem*>& GetCenterTabList() const { return m_CenterTabList; }

    static void InitNormalDicAndList();
    void UpdateListData(const md::GetTaskListDataRsp& reply);
    void UpdateCenterTabList();
    /// The tabs by `Sort`, rows of one `Sort` in table order.
    std::vector<const Configs::QQSmallGamesItem*> SortTabList() const;
    static void UpdateRedTabList(int id, const md::TaskData& task);

private:
    /// The next account starts with no task states, no tabs and no dots.
    void Forget();

    std::map<int64_t, md::TaskData> taskDataDic;
    std::vector<const Configs::QQSmallGamesItem*> m_CenterTabList;
};

/// One row of the centre as its panel reads it; the task's state is looked up whenever asked.
class QQCommonPanelData {
public:
    explicit QQCommonPanelData(const Configs::QQSmallGamesItem& row);

    QQPanelType GetPanelType() const;
    const std::string& GetTital() const;
    const std::string& GetDesc1() const;
    const std::string& GetDesc2() const;
    const std::string& GetDesc3() const;
    const std::string& GetPicPath() const;
    int GetTaskID() const;
    std::vector<PropData> GetTaskReward() const;
    bool IsTriggerActive() const { return Status() == md::REWARD_STATUS_DISABLE; }
    bool IsCanReceiveActive() const { return Status() == md::REWARD_STATUS_UNCLAIMED; }
    bool IsReceivedActive() const { return Status() == md::REWARD_STATUS_RECEIVED; }
    std::string GetTriggerBtnText() const;

private:
    /// Disable while the server has sent no state.
    int Status() const;

    const Configs::QQSmallGamesItem* panelDataCfg;
    const Configs::TaskListItem* panelTaskCfg;
};

}  // namespace wk
