#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "lobby/tasks/task_record.h"
#include "proto/activity/ctl_invite_code.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct TaskListItem;
}  // namespace wk::Configs

namespace wk {

inline const Event<> kGetInviteCodeDataSuccess{"GetInviteCodeDataSuccess"};
inline const Event<> kGetBeInviteTaskSuccess{"GetBeInviteTaskSuccess"};
inline const Event<> kGetInviteForTaskSuccess{"GetInviteForTaskSuccess"};

enum class InviteCodeActivityPanelType { None, DetailPanel, BeInvitePanel, InviteForPanel };
enum class InviteCodeActivityStatus { None, CanInvite, CanBeInvite, AlreadyBeInvite };
enum class InviteCodeActivityTaskStatus { None, OnProgress, CanGetReward, AlreadyGet };

/// A tab of the invite window.
class InviteCodeActivityPanelBaseData {
public:
    virtual ~InviteCodeActivityPanelBaseData() = default;
    bool GetIsSelect() const { return isSelect; }
    void SetIsSelect(bool select) { isSelect = select; }
    virtual std::string GetTabName() const { return {}; }
    virtual bool GetHasRedDot() const { return false; }
    virtual std::string TabNotCanUseTip() const { return {}; }
    virtual InviteCodeActivityPanelType GetPanelType() const { return InviteCodeActivityPanelType::None; }

private:
    bool isSelect = false;
};

/// A player who bound this player's code.
class InviteCodeActivityPlayerItemData {
public:
    void updateWithInfo(const md::RoleBaseInfo& info);
    std::string GetPlayerName() const { return roleInfo.rolename(); }
    std::string GetServerStr() const;
    std::string GetGameLevelStr() const;
    const md::RoleInfo& GetRoleInfo() const { return roleInfo; }

private:
    md::RoleInfo roleInfo;
    int curLevel = 1;
    int serverGroupId = 1;
};

using InvitedPlayerPtr = std::shared_ptr<InviteCodeActivityPlayerItemData>;

/// The player's own code, the code it bound, and who bound its code.
class InviteCodeActivityDetailPanelData : public InviteCodeActivityPanelBaseData {
public:
    std::string GetTabName() const override { return "邀请详情"; }
    InviteCodeActivityPanelType GetPanelType() const override { return InviteCodeActivityPanelType::DetailPanel; }

    void updateWithInfo(const md::GetInviteCodeDataRsp& reply);
    void UpdateBtnStatus(const md::GetInviteCodeDataRsp& reply);
    const std::vector<InvitedPlayerPtr>& GetInviteList() const { return inviteList; }
    InviteCodeActivityStatus GetBtnStatus() const { return btnStatus; }
    std::string GetTitleTip() const;
    const std::string& GetInviteCode() const { return inviteCode; }
    /// Null before a reply, or when the player has bound no code.
    std::optional<std::string> GetBeBindInviteCode() const;
    bool GetBeInviteTaskIsAble() const { return beInviteTaskIsAble; }
    bool GetInviteForTaskIsAble() const { return inviteForTaskIsAble; }
    /// An established player who bound no code has no be-invited tasks to show.
    bool BeInviteTaskShuldHide() const;

private:
    static constexpr int maxInviteCount = 5;

    InviteCodeActivityStatus btnStatus = InviteCodeActivityStatus::None;
    std::vector<InvitedPlayerPtr> inviteList;
    std::map<std::string, InvitedPlayerPtr> inviteDic;
    std::string inviteCode;
    int curInviteCount = 0;
    bool beInviteTaskIsAble = false;
    bool inviteForTaskIsAble = false;
    std::optional<md::GetInviteCodeDataRsp> info;
};

/// One task of a tier.
class InviteCodeActivityTaskData : public TaskStatusRecord<InviteCodeActivityTaskStatus> {
public:
    explicit InviteCodeActivityTaskData(InviteCodeActivityPanelType tier) : panelType(tier) {}
    void updateWithInfo(const md::TaskData& task);
    InviteCodeActivityPanelType GetPanelType() const { return panelType; }
    /// At least 1, so that a bar can be drawn whatever the row says.
    int TargetProgress() const;

private:
    InviteCodeActivityPanelType panelType;
};

using InviteTaskPtr = std::shared_ptr<InviteCodeActivityTaskData>;

/// The tasks of one side of a bond.
class InviteCodeActivityTaskTierData : public InviteCodeActivityPanelBaseData {
public:
    void updateWithInfo(const google::protobuf::RepeatedPtrField<md::TaskData>& tasks);
    void UpdateSingleTask(const md::TaskData& task);
    const std::vector<InviteTaskPtr>& GetTaskList() const { return taskList; }
    std::vector<int64_t> GetCanGetRewardTaskIDList() const;
    bool GetHasRedDot() const override;
    /// Forgets every task, for another account.
    void Clear();

private:
    std::vector<InviteTaskPtr> taskList;
    std::map<int, InviteTaskPtr> taskDic;
};

class InviteCodeActivityBeInvitePanelData : public InviteCodeActivityTaskTierData {
public:
    std::string GetTabName() const override { return "受邀任务"; }
    std::string TabNotCanUseTip() const override { return "受邀邀请码后解锁"; }
    InviteCodeActivityPanelType GetPanelType() const override { return InviteCodeActivityPanelType::BeInvitePanel; }
};

class InviteCodeActivityInviteForPanelData : public InviteCodeActivityTaskTierData {
public:
    std::string GetTabName() const override { return "邀请任务"; }
    std::string TabNotCanUseTip() const override { return "邀请好友受邀邀请码后解锁"; }
    InviteCodeActivityPanelType GetPanelType() const override { return InviteCodeActivityPanelType::InviteForPanel; }
};

/// The invite-code activity: the player's code, the bond to another's, and the two tiers of tasks that reward both.
class InviteCodeActivityManager : public Singleton<InviteCodeActivityManager> {
public:
    using Done = Delegate<bool>;

    void Init();
    void TryGetInviteCodeData();
    /// Binds the code of a launch link, once.
    void TryParsePlatformQuery();
    void GetInviteCodeData(Done callback = {});
    void AcceptInviteCode(const std::string& code, const std::string& inviterUid, Done callback = {});
    void GetBeInviteTask(Done callback = {});
    void GetInviteForTask(Done callback = {});
    void GetTaskReward(const std::vector<int64_t>& taskIds, Done callback = {});
    /// Null for a tab without tasks.
    std::optional<std::vector<int64_t>> GetCanGetRewardTaskIDListByPanelType(InviteCodeActivityPanelType type) const;
    void SetTabSelect(InviteCodeActivityPanelType type);
    const std::vector<InviteCodeActivityPanelBaseData*>& GetTabListData() const { return tabList; }
    InviteCodeActivityDetailPanelData& GetDetailPanelData() { return detailPanelData; }
    InviteCodeActivityBeInvitePanelData& GetBeInvitePanelData() { return beInvitePanelData; }
    InviteCodeActivityInviteForPanelData& GetInviteForPanelData() { return inviteForPanelData; }
    void UpdateIconEffective() const;
    void UpdateRedDotDatas() const;
    bool IsOpen() const { return isOpen; }
    /// The session hands the notice over parsed: a failed status or a body that does not parse never comes here.
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);

private:
    void Forget();
    void BuildTabs();
    void RequestTier(InviteCodeActivityTaskTierData& tier, const std::vector<int>& ids, const Event<>& done,
                     Done callback);

    InviteCodeActivityDetailPanelData detailPanelData;
    InviteCodeActivityBeInvitePanelData beInvitePanelData;
    InviteCodeActivityInviteForPanelData inviteForPanelData;
    std::vector<InviteCodeActivityPanelBaseData*> tabList;
    std::vector<int> taskIDList1;
    std::vector<int> taskIDList2;
    bool lanchIsParseParam = false;
    bool isOpen = false;
};

}  // namespace wk
