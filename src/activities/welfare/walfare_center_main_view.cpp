#include "activities/welfare/walfare_center_main_view.h"

#include "activities/welfare/walfare_manager.h"
#include "config/tables/task_list.h"
#include "core/app_events.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/platform/platform_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr const char* kPages = "content/pageContent";
/// subTabDic: the tab of each page, indexed by the page's value.
constexpr const char* kTabs[] = {"content/subTabContent/subTab1", "content/subTabContent/subTab2"};

WalfareManager& Welfare() { return WalfareManager::Instance(); }

/// The first reward of a task's row; none without a row or a reward.
void ShowFirstReward(PropItem& cell, int taskId) {
    const auto* row = Configs::TaskList().Find(taskId);
    if (!row || row->TaskRewards.empty() || row->TaskRewards[0].Count() < 2) return cell.SetActive(false);
    cell.SetActive(true);
    cell.SetData(row->TaskRewards[0][0], row->TaskRewards[0][1]);
}

/// The host's completion runs also when the player declined its prompt: the task is reported only when the host
/// then says the deed is done.
Task<> ReportIfDone(Task<bool> hostSays, WalfarePage_Type page) {
    if (!co_await hostSays) co_return;
    if (page == WalfarePage_Type::normalWalfare) co_await Welfare().SendToReportSetCommonUseTask();
    if (page == WalfarePage_Type::firstPopWalfare) co_await Welfare().SendToReportFirstPopTask();
}

}  // namespace

void WalfareCenterMainView::OnInit(const Args&) {
    nowCurPage = WalfarePage_Type::None;
    subTabUnlockDic.clear();
    reported.clear();
    isNormalTaskFinish = isFirstPopFinish = false;
}

void WalfareCenterMainView::OnLoadComplete() {
    InitBtn();
    // Heard from here on, not from the opening: a reply the lobby asked for could come before the template, with
    // nothing yet to draw on.
    Listen(kRefreshSetCommonUseData, &WalfareCenterMainView::OnRequetSetCommonUseData);
    Listen(kRefreshFirstPopData, &WalfareCenterMainView::OnRequetFirstPopData);
    Listen(kGameEnterForeground, &WalfareCenterMainView::SwitchToNet);
    Welfare().SendToSetCommonUseData();
    Welfare().SendToGetFirstPopData();
}

void WalfareCenterMainView::InitBtn() {
    BindClick("btnMask", &WalfareCenterMainView::CloseSelf);
    BindClick(kTabs[0], [this] { OnClick(WalfarePage_Type::normalWalfare); });
    BindClick(kTabs[1], [this] { OnClick(WalfarePage_Type::firstPopWalfare); });
    BindClick("content/pageContent/page1/btnAgree", &WalfareCenterMainView::OnNormalAgree);
    BindClick("content/pageContent/page1/btnNormalGoTo", &WalfareCenterMainView::OnNormalGoTo);
    BindClick("content/pageContent/page2/btnFirstPopAgree", &WalfareCenterMainView::OnFirstPopAgree);
    BindClick("content/pageContent/page2/btnFirstPopGoTo", &WalfareCenterMainView::OnFirstPopGoTo);
    // The markers redDotItem1 and redDotItem2.
    BindRedDot("content/subTabContent/subTab1/RedDotItem1", RedDotID::WalfareMainView_Normal);
    BindRedDot("content/subTabContent/subTab2/RedDotItem2", RedDotID::WalfareMainView_FirstPop);
}

// The listeners end with the window, and the tabs (its subTabDic) are a constant table with nothing to clear.
void WalfareCenterMainView::OnDestroy() { subTabUnlockDic.clear(); }

void WalfareCenterMainView::OnRequetSetCommonUseData(const md::GetOneTaskDataRsp& reply) {
    OnTaskReply(WalfarePage_Type::normalWalfare, reply);
}

void WalfareCenterMainView::OnRequetFirstPopData(const md::GetOneTaskDataRsp& reply) {
    OnTaskReply(WalfarePage_Type::firstPopWalfare, reply);
}

/// A task still open while the host says it is done is reported once an opening, so a server that keeps it open
/// cannot start the check, report and fetch again and again.
Task<> WalfareCenterMainView::OnTaskReply(WalfarePage_Type page, md::GetOneTaskDataRsp reply) {
    const bool normal = page == WalfarePage_Type::normalWalfare;
    TaskSingleData& task = normal ? NormalTask : firstPopTask;
    task = TaskSingleData(reply.taskdata());
    if (!task.IsTaskComplete() && !reported.contains(page)) {
        auto& host = PlatformManager::CurPlatform();
        const bool done = co_await (normal ? host.HasCommonUsekuaishou() : host.HasFirstPopkuaishou());
        // Closed while the host answered, the window reports nothing: the next opening asks the host again.
        if (IsDestroy()) co_return;
        if (done) {
            reported.insert(page);
            if (normal) {
                Welfare().SendToReportSetCommonUseTask();
                Welfare().SendToSetCommonUseData();
            } else {
                Welfare().SendToReportFirstPopTask();
                Welfare().SendToGetFirstPopData();
            }
            Log::LogInfo(normal ? "上报设为常用任务" : "上报桌面任务");
            co_return;
        }
    }
    const auto entry = std::ranges::find(subTabUnlockDic, page, &std::pair<WalfarePage_Type, bool>::first);
    const bool offered = !task.IsHaveReceivedReward();
    if (entry == subTabUnlockDic.end()) {
        subTabUnlockDic.emplace_back(page, offered);
    } else {
        entry->second = offered;
    }
    (normal ? isNormalTaskFinish : isFirstPopFinish) = true;
    RefreshAll();
}

void WalfareCenterMainView::RefreshAll() {
    if (!isNormalTaskFinish || !isFirstPopFinish) return;
    for (const auto& [page, offered] : subTabUnlockDic) SetActive(kTabs[ToInt(page)], offered);
    const auto first = std::ranges::find(subTabUnlockDic, true, &std::pair<WalfarePage_Type, bool>::second);
    if (first != subTabUnlockDic.end()) nowCurPage = first->first;

    SetActive("content/pageContent/page1/btnNormalGoTo", !NormalTask.IsTaskComplete());
    SetActive("content/pageContent/page1/btnAgree", NormalTask.IsCanReceveiReward());
    // The pages' reward widgets, page1PropItem and page2PropItem, kept by their nodes.
    ShowFirstReward(*GetWidget<PropItem>("content/pageContent/page1/normalPropItem"),
                    PlatformManager::GetPlatformSetNoramlAPPTaskId());
    SetActive("content/pageContent/page2/btnFirstPopGoTo", !firstPopTask.IsTaskComplete());
    SetActive("content/pageContent/page2/btnFirstPopAgree", firstPopTask.IsCanReceveiReward());
    ShowFirstReward(*GetWidget<PropItem>("content/pageContent/page2/firstPopPropItem"),
                    PlatformManager::GetPlatformTaskId());
    ShowPage();
    SetActive("content/subTabContent", true);
}

void WalfareCenterMainView::ShowPage() {
    for (int page = 0; page < std::ssize(kTabs); ++page) {
        // The selected marker, the tab's second child, by its name.
        SetActive(std::string(kTabs[page]) + "/rectSelect", page == ToInt(nowCurPage));
        SetActive(Get(kPages)->GetChild(page), page == ToInt(nowCurPage));
    }
}

void WalfareCenterMainView::OnClick(WalfarePage_Type page) {
    nowCurPage = page;
    ShowPage();
}

void WalfareCenterMainView::OnNormalAgree() {
    Welfare().SendToSetCommonUseReward();
    CloseSelf();
}

void WalfareCenterMainView::OnNormalGoTo() {
    PlatformManager::CurPlatform().AddCommonUsekuaishou(
        [] { ReportIfDone(PlatformManager::CurPlatform().HasCommonUsekuaishou(), WalfarePage_Type::normalWalfare); });
    CloseSelf();
}

void WalfareCenterMainView::OnFirstPopAgree() {
    Welfare().SendToGetFirstPopReward();
    CloseSelf();
}

void WalfareCenterMainView::OnFirstPopGoTo() {
    PlatformManager::CurPlatform().CreateFirstPopkuaishou(
        [] { ReportIfDone(PlatformManager::CurPlatform().HasFirstPopkuaishou(), WalfarePage_Type::firstPopWalfare); });
    CloseSelf();
}

/// Back from the host, the page would be stale: the next opening asks again.
void WalfareCenterMainView::SwitchToNet() { CloseSelf(); }

void FirstPopMainView::OnLoadComplete() {
    ShowFirstReward(*GetWidget<PropItem>("content/PropItem"), PlatformManager::GetPlatformTaskId());
}

void FirstPopMainView::OnShow() {
    Welfare().SendToGetFirstPopData();
    AddEvent();
}

/// Heard while shown: the listener ends with the hide.
void FirstPopMainView::AddEvent() {
    BindClick("content/btnContent/btnAgree", &FirstPopMainView::onAgreeBtn);
    BindClick("content/btnContent/btnCancel", &FirstPopMainView::onCancelBtn);
    BindClick("btnMask", &FirstPopMainView::onCancelBtn);
    Listen(kRefreshFirstPopData, &FirstPopMainView::RefreshData);
}

void FirstPopMainView::OnHide() {
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_HWADDDESTOPPOP, false);
    // RemoveEvent has nothing to do: what AddEvent heard in OnShow ends with the hide, and a hidden button takes no
    // press.
}

void FirstPopMainView::RefreshData(const md::GetOneTaskDataRsp& reply) {
    const md::TaskData& task = reply.taskdata();
    const bool finished = task.taskstatus() != md::TASK_STATUS_ON_PROCESS;
    rewardState = !finished || task.rewardgetstatus() == md::REWARD_STATUS_DISABLE ? FirstPopState::OnProcess
                  : task.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED          ? FirstPopState::Complete
                                                                                   : FirstPopState::HasReward;
    constexpr const char* kLabels[] = {"前往", "领取", "已领取"};
    SetText("content/btnContent/btnAgree/textAgree", kLabels[ToInt(rewardState)]);
}

void FirstPopMainView::onAgreeBtn() {
    if (rewardState == FirstPopState::Complete) Welfare().SendToGetFirstPopReward();
    if (rewardState == FirstPopState::OnProcess) {
        // As on the centre's pages: a prompt the player declined reports nothing.
        PlatformManager::CurPlatform().CreateFirstPop([] {
            if (PlatformManager::CurPlatform().HasFirstPop()) Welfare().SendToReportFirstPopTask();
        });
    }
    CloseSelf();
}

}  // namespace wk
