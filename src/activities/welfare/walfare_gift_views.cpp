#include "activities/welfare/walfare_gift_views.h"

#include <exception>

#include "activities/welfare/walfare_manager.h"
#include "core/log/log.h"
#include "core/timer_mgr.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/events.h"
#include "net/platform/platform_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr float kFirstCheck = 2;

WalfareManager& Welfare() { return WalfareManager::Instance(); }

}  // namespace

WalfareGiftPanelBase::WalfareGiftPanelBase(int64_t taskId) : taskID1(taskId) {}

void WalfareGiftPanelBase::OnInit() {
    panelData1 = Welfare().GetTTItemData(taskID1);
    InitList();
    UpdateBtns();
    addEvent();
    // The lobby's list leaves the gift tasks out, so the panel asks for its own.
    Welfare().GetGiftTaskListDataReq();
}

/// No removeEvent: what is bound here ends with the panel.
void WalfareGiftPanelBase::addEvent() {
    BindClick("btnContent/gotoBtn", [this] { OnGotoBtn(); });
    BindClick("btnContent/getBtn", &WalfareGiftPanelBase::OnGetBtn);
    Listen(kGetWalfareCenterTTInfoSuccee, &WalfareGiftPanelBase::OnGetInfoSuccess);
}

void WalfareGiftPanelBase::OnGetInfoSuccess() {
    listScroll.Refresh();  // its UpdateList
    UpdateBtns();
}

void WalfareGiftPanelBase::InitList() {
    if (!panelData1) return listScroll.Clear();  // a task without a row has no record and shows no rewards
    listScroll.Show(panelData1->getTaskRewards(),
                    [this](WalfareCenterTTItem& cell, const auto& entry) { OnGetTabItemByIndex(cell, entry); });
}

void WalfareGiftPanelBase::OnGetTabItemByIndex(WalfareCenterTTItem& cell, const std::vector<int32_t>& entry) const {
    cell.SetTaskID(taskID1);
    cell.SetItemData(entry, cell.Index());
}

void WalfareGiftPanelBase::UpdateBtns() {
    const int reward = panelData1 ? panelData1->getRewardStatus() : md::REWARD_STATUS_DISABLE;
    const bool claimable = reward == md::REWARD_STATUS_UNCLAIMED;
    const bool spent =
        panelData1 && panelData1->GetTaskStatus() != md::TASK_STATUS_ON_PROCESS && reward == md::REWARD_STATUS_RECEIVED;
    SetActive("btnContent/getBtn", claimable);
    SetActive("btnContent/noCanGetBtn", !claimable && spent);
    SetActive("btnContent/gotoBtn", !claimable && !spent);
}

void WalfareGiftPanelBase::OnGetBtn() {
    if (panelData1 && panelData1->getRewardStatus() == md::REWARD_STATUS_UNCLAIMED) Welfare().GetTTTaskReward(taskID1);
}

WalfareKSDesktopGiftPanel::WalfareKSDesktopGiftPanel() : WalfareGiftPanelBase(kDesktopGiftTask) {}

void WalfareKSDesktopGiftPanel::OnGotoBtn() {
    // The host may answer after the window has closed; the poll then does not start.
    const Action poll{this, &WalfareKSDesktopGiftPanel::checkDesktop};
    PlatformManager::CurPlatform().CreateFirstPop([poll] { poll(); });
    ViewHelper::showTipView("如果创建失败，请检查应用权限", 1);
}

/// From two seconds after the host's answer, the host is asked each frame whether the shortcut is there.
void WalfareKSDesktopGiftPanel::checkDesktop() {
    clearOverloadTimerOnUnAttach();
    loopTimerId = TimerMgr::AddUnscale(kFirstCheck,
                                       {this,
                                        [this](int) {
                                            // One question at a time: a slow host would get one more each frame.
                                            if (!checking) CheckOnce(this);
                                        }},
                                       true, 0);
}

// Not a member coroutine, which would end with the panel: a check under way when the window closes still finishes,
// and its yes still counts, since the shortcut is there.
Task<> WalfareKSDesktopGiftPanel::CheckOnce(Ref<WalfareKSDesktopGiftPanel> panel) {
    panel->checking = true;
    const bool made = co_await PlatformManager::CurPlatform().HasFirstPopkuaishou();
    if (panel) panel->checking = false;
    Log::LogInfo("检测--添加到桌面");
    if (!made) co_return;
    if (panel) panel->clearOverloadTimerOnUnAttach();
    Log::LogInfo("添加桌面成功");
    PlatformManager::CurPlatform().IsEnterFromDesktop = true;
    EventDispatcher::Fire(kTTGameEnterForegroundForDesktop);
}

void WalfareKSDesktopGiftPanel::clearOverloadTimerOnUnAttach() {
    if (loopTimerId >= 0) TimerMgr::Remove(std::exchange(loopTimerId, -1));
}

WalfareShareGiftPanel::WalfareShareGiftPanel() : WalfareGiftPanelBase(kShareGiftTask) {}

void WalfareShareGiftPanel::OnGotoBtn() { PlatformManager::Share({}); }

template <class Panel>
void WalfareGiftView<Panel>::OnInit(const Args& args) {
    if (args.empty()) return;
    try {
        defaultPage = args.Get<int>(0);
    } catch (const std::exception& error) {
        Log::LogError("{0}", error.what());
    }
}

template <class Panel>
void WalfareGiftView<Panel>::OnLoadComplete() {
    InitView();
    this->BindClick("content/btnClose", [this] { this->CloseSelf(); });
    this->BindClick("btnMask", [this] { this->CloseSelf(); });
}

/// The panel is the window's widget and ends with it.
template <class Panel>
void WalfareGiftView<Panel>::InitView() {
    this->template GetWidget<Panel>("content/panelContent/WalfareCenterTTPanel1");
}

template class WalfareGiftView<WalfareKSDesktopGiftPanel>;
template class WalfareGiftView<WalfareShareGiftPanel>;

void WalfareKSDesktop::OnHide() {
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_HWADDDESTOPPOP, false);
}

}  // namespace wk
