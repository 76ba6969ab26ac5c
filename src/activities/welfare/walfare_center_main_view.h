#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/task/task.h"
#include "lobby/tasks/task_single_data.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

enum class WalfarePage_Type { None = -1, normalWalfare = 0, firstPopWalfare = 1 };

/// The welfare centre of the host with the common-use offer: a page for setting the game as commonly used and one
/// for adding it to the desktop, each with its reward, a way to the host and a claim.
class WalfareCenterMainView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnDestroy() override;

    void InitBtn();
    void OnRequetSetCommonUseData(const md::GetOneTaskDataRsp& reply);
    void OnRequetFirstPopData(const md::GetOneTaskDataRsp& reply);
    Task<> OnTaskReply(WalfarePage_Type page, md::GetOneTaskDataRsp reply);
    void RefreshAll();
    void ShowPage();
    void OnNormalAgree();
    void OnNormalGoTo();
    void OnFirstPopAgree();
    void OnFirstPopGoTo();
    void OnClick(WalfarePage_Type page);
    void SwitchToNet();

private:
    WalfarePage_Type nowCurPage = WalfarePage_Type::None;
    /// In the order in which the pages' data first came.
    std::vector<std::pair<WalfarePage_Type, bool>> subTabUnlockDic;
    TaskSingleData NormalTask;
    TaskSingleData firstPopTask;
    bool isNormalTaskFinish = false;
    bool isFirstPopFinish = false;
    /// The pages whose task this opening has already reported on the host's word.
    std::set<WalfarePage_Type> reported;
};

enum class FirstPopState { OnProcess = 0, Complete = 1, HasReward = 2 };

/// The offer to add the game to the desktop, with its reward and one button that follows the task.
class FirstPopMainView : public UIWindowBase {
public:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    void AddEvent();
    void RefreshData(const md::GetOneTaskDataRsp& reply);
    void onAgreeBtn();
    void onCancelBtn() { CloseSelf(); }

private:
    FirstPopState rewardState = FirstPopState::OnProcess;
};

}  // namespace wk
