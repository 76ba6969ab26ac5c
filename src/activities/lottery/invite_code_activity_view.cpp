#include "activities/lottery/invite_code_activity_view.h"

#include "activities/framework/task_claim_row.h"
#include "core/format.h"
#include "core/game_const.h"
#include "core/text/language_manager.h"
#include "core/text/text_utils.h"
#include "engine/ui/input_field.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

using Panel = InviteCodeActivityPanelType;
using Status = InviteCodeActivityStatus;

constexpr int kRulesTitle = 1000001;
constexpr int kRulesText = 1000002;
constexpr int kInviteShare = 2;

InviteCodeActivityManager& Manager() { return InviteCodeActivityManager::Instance(); }

bool OnPlatform(std::initializer_list<EPlatformType> platforms) {
    return std::ranges::count(platforms, GameConst::PlatformType) > 0;
}

}  // namespace

// --- Cells -------------------------------------------------------------------------------------------------------

void InviteCodeActivityTab::OnInit() { BindClick("", &InviteCodeActivityTab::OnButtonClicked); }

void InviteCodeActivityTab::OnButtonClicked() {
    // An unset handler does nothing; a cell without its record has no tab to name.
    if (itemData) mClickHandler(itemData->GetPanelType(), false);
}

void InviteCodeActivityTab::UpdateRedDotInfo() { SetActive("RedDotItem", itemData->GetHasRedDot()); }

void InviteCodeActivityTab::SetItemData(InviteCodeActivityPanelBaseData* data) {
    itemData = data;
    SetText("text", data->GetTabName());
    SetActive("rectSelect", data->GetIsSelect());
    UpdateRedDotInfo();
}

void InviteCodeActivityTaskListItem::OnInit() { BindClick("receiveBtn", &InviteCodeActivityTaskListItem::OnGetBtn); }

void InviteCodeActivityTaskListItem::SetItemData(const InviteTaskPtr& data) {
    task = data;
    SetText("taskDesc", task->GetDesc());
    const int target = task->TargetProgress();
    const int current = std::min(task->CurProgress(), target);
    SetFill("progressBarContent/progressBg/progressBar", current, target);
    SetText("progressText", Format("{0}/{1}", current, target));
    UpdateBtns();
    // Its UpdateRewards: the list fills one reward cell a reward (its OnGetItemByIndex).
    rewards.Show(task->GetRewardList());
}

void InviteCodeActivityTaskListItem::UpdateBtns() const { ShowTaskClaimButtons(*this, "", *task); }

void InviteCodeActivityTaskListItem::OnGetBtn() const {
    if (!task) return;
    if (const auto ids = Manager().GetCanGetRewardTaskIDListByPanelType(task->GetPanelType()); ids && !ids->empty()) {
        Manager().GetTaskReward(*ids);
    }
}

void InviteCodeActivityPlayerItem::SetItemData(const InvitedPlayerPtr& data) {
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(data->GetRoleInfo());  // its headItemView
    // A name is the player's own text: its markup must not restyle the row.
    SetText("nameText", PlainText(data->GetPlayerName()));
    SetText("serverName", data->GetServerStr());
    SetText("levelInfo/levelText", data->GetGameLevelStr());
}

// --- The detail page ---------------------------------------------------------------------------------------------

void InviteDetailPanel::OnInit() {
    BindClick("bindContent/canBindBtn", &InviteDetailPanel::OnCanBindBtn);
    BindClick("inviteContent/InputField/copyBtn", &InviteDetailPanel::OnCopyBtn);
    BindClick("inviteContent/inviteBtn", &InviteDetailPanel::OnInviteBtn);
    Listen(kGetInviteCodeDataSuccess, &InviteDetailPanel::UpdateView);  // ends with the panel (its OnDestroy)
    // The detail record (its detailPanelData) is the manager's, read at each redraw; the list is kept as it was here.
    inviteListData = &Manager().GetDetailPanelData().GetInviteList();
    // The empty list's tip stands beside the list in its box, since every child of the list is one of its rows.
    SetActive("tip", inviteListData->empty());
    inviteList.Show(*inviteListData, [](InviteCodeActivityPlayerItem& cell, const InvitedPlayerPtr& player) {
        OnGetItemByIndex(cell, player);
    });
    UpdateView();
}

void InviteDetailPanel::OnGetItemByIndex(InviteCodeActivityPlayerItem& cell, const InvitedPlayerPtr& player) {
    if (player) cell.SetItemData(player);
}

void InviteDetailPanel::UpdateView() {
    SetText("title", Manager().GetDetailPanelData().GetTitleTip());
    UpdateBindContent();
    UpdateInviteContent();
}

void InviteDetailPanel::UpdateBindContent() {
    const auto& detail = Manager().GetDetailPanelData();
    const Status status = detail.GetBtnStatus();
    SetActive("bindContent", status != Status::CanInvite);
    SetActive("bindContent/canBindBtn", status == Status::CanBeInvite);
    SetActive("bindContent/InputField", status == Status::CanBeInvite);
    SetActive("bindContent/alreadyBindBtn", status == Status::AlreadyBeInvite);
    SetActive("bindContent/alreadyBindInputField", status == Status::AlreadyBeInvite);
    if (status == Status::AlreadyBeInvite) {
        SetText("bindContent/alreadyBindInputField/alreadyBindCodeText", detail.GetBeBindInviteCode().value_or(""));
    }
}

void InviteDetailPanel::UpdateInviteContent() {
    const auto& detail = Manager().GetDetailPanelData();
    SetActive("inviteContent", detail.GetBtnStatus() == Status::CanInvite);
    SetText("inviteContent/InputField/codeText", "邀请码： " + detail.GetInviteCode());
    SetActive("inviteContent/inviteBtn", OnPlatform({EPlatformType::WX}));
    SetActive("inviteContent/InputField/copyBtn",
              OnPlatform({EPlatformType::WX, EPlatformType::TT, EPlatformType::HW}));
}

void InviteDetailPanel::OnCanBindBtn() {
    const std::string code = Get<InputField>("bindContent/InputField")->GetText();
    if (code.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"邀请码不能为空"});
        return;
    }
    Manager().AcceptInviteCode(code, "");
}

void InviteDetailPanel::OnCopyBtn() {
    PlatformManager::SetClipboardData(Manager().GetDetailPanelData().GetInviteCode(), [](bool copied) {
        ViewHelper::showTipView(copied ? "复制成功" : "复制失败", 1.0f);
    });
}

/// The link carries the code and the inviter, percent-encoded, for the launch query of whoever opens it.
void InviteDetailPanel::OnInviteBtn() {
    ShareParam share = ShareManager::getShareParamByID(kInviteShare);
    share.SetQuery({{"inviteCode", Manager().GetDetailPanelData().GetInviteCode()},
                    {"formUID", LobbyPlayerDataManager::Instance().Uid()}});
    PlatformManager::Share(share);
}

// --- The window --------------------------------------------------------------------------------------------------

/// Its AddEvent; the window's end removes the listeners (RemoveEvent). The lists take their data as they show, from
/// the manager's tab list and records (its InitData and InitList).
void InviteCodeActivityView::OnLoadComplete() {
    BindClick("btnMask", &InviteCodeActivityView::CloseSelf);
    BindClick("content/closeBtn", &InviteCodeActivityView::CloseSelf);
    BindClick("content/topContent/btnInfo", &InviteCodeActivityView::OnBtnInfo);
    Listen(kGetBeInviteTaskSuccess, &InviteCodeActivityView::OnGetBeInviteTaskSuccess);
    Listen(kGetInviteForTaskSuccess, &InviteCodeActivityView::OnGetInviteForTaskSuccess);
}

void InviteCodeActivityView::OnBtnInfo() {
    auto& texts = LanguageManager::Instance();
    UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(kRulesTitle), texts.GetText(kRulesText)});
}

/// A task list's reply also changes its tab's red dot.
void InviteCodeActivityView::OnGetBeInviteTaskSuccess() {
    UpdateTabList();
    UpdateTaskList();
}

void InviteCodeActivityView::OnGetInviteForTaskSuccess() {
    UpdateTabList();
    UpdateTaskList2();
}

void InviteCodeActivityView::OnShow() { OnTabClick(Panel::DetailPanel, true); }

void InviteCodeActivityView::OnTabClick(InviteCodeActivityPanelType type, bool force) {
    if (type == curPanelType && !force) return;
    curPanelType = type;
    Manager().SetTabSelect(type);
    UpdateTabList();
    UpdateView();
}

void InviteCodeActivityView::UpdateView() {
    detailPanel->SetActive(curPanelType == Panel::DetailPanel);
    SetActive("content/taskList", curPanelType == Panel::BeInvitePanel);
    SetActive("content/taskList2", curPanelType == Panel::InviteForPanel);
    const auto& detail = Manager().GetDetailPanelData();
    if (curPanelType == Panel::InviteForPanel) {
        ShowLockTip(Manager().GetInviteForPanelData(), detail.GetInviteForTaskIsAble());
        UpdateTaskList2();
    } else if (curPanelType == Panel::BeInvitePanel) {
        ShowLockTip(Manager().GetBeInvitePanelData(), detail.GetBeInviteTaskIsAble());
        UpdateTaskList();
    }
}

/// A locked tier still shows its tasks; the tip says what unlocks them.
void InviteCodeActivityView::ShowLockTip(const InviteCodeActivityPanelBaseData& tab, bool unlocked) const {
    if (!unlocked) ViewHelper::showTipView(tab.TabNotCanUseTip(), 1.0f);
}

void InviteCodeActivityView::UpdateTabList() {
    // The tabs' records (`tabListData`) are the manager's, read at each refresh.
    tabList.Show(Manager().GetTabListData(), [this](InviteCodeActivityTab& tab, InviteCodeActivityPanelBaseData* data) {
        OnGetTabItemByIndex(tab, data);
    });
}

/// The tabs are the manager's own records, never null; the handler is set at every fill, always to this window.
void InviteCodeActivityView::OnGetTabItemByIndex(InviteCodeActivityTab& tab, InviteCodeActivityPanelBaseData* data) {
    tab.SetClickCallBack({this, &InviteCodeActivityView::OnTabClick});
    tab.SetItemData(data);
}

// The two tiers' records (`beInvitePanelData`, `inviteForPanelData`) are the manager's, read at each refresh.
void InviteCodeActivityView::UpdateTaskList() {
    taskList.Show(Manager().GetBeInvitePanelData().GetTaskList(),
                  [](InviteCodeActivityTaskListItem& row, const InviteTaskPtr& task) { OnGetItemByIndex(row, task); });
}

void InviteCodeActivityView::UpdateTaskList2() {
    taskList2.Show(
        Manager().GetInviteForPanelData().GetTaskList(),
        [](InviteCodeActivityTaskListItem& row, const InviteTaskPtr& task) { OnGetItemByIndex2(row, task); });
}

void InviteCodeActivityView::OnGetItemByIndex(InviteCodeActivityTaskListItem& row, const InviteTaskPtr& task) {
    if (task) row.SetItemData(task);
}

void InviteCodeActivityView::OnGetItemByIndex2(InviteCodeActivityTaskListItem& row, const InviteTaskPtr& task) {
    OnGetItemByIndex(row, task);
}

}  // namespace wk
