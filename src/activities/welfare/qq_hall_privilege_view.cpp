#include "activities/welfare/qq_hall_privilege_view.h"

#include <algorithm>

#include "activities/framework/panel_switch.h"
#include "activities/welfare/qq_big_shot_manager.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/ui/rect_transform.h"

namespace wk {
namespace {

using PanelType = QQHallPrivilegePanelType;

/// A gift's reward cells.
constexpr int kRewardPitch = 130;
constexpr int kRewardGap = 10;
constexpr int kMaxRewardWidth = 600;

/// qQHallPrivilegeNewPanel, qQHallPrivilegeDayPanel and qQHallPrivilegeTaskPanel.
constexpr std::pair<PanelType, const char*> kPanelRoots[] = {
    {PanelType::New, "content/panelContent/QQHallPrivilegeNewPanel"},
    {PanelType::Day, "content/panelContent/QQHallPrivilegeDayPanel"},
    {PanelType::Task, "content/panelContent/QQHallPrivilegeTaskPanel"},
};

QQHallPrivilegeManager& Hall() { return QQHallPrivilegeManager::Instance(); }

}  // namespace

float RewardRowWidth(int count, int pitch, int gap, int cap) {
    return static_cast<float>(std::min(count * pitch - gap, cap));
}

template <class Page, class Type>
void GameHallTab<Page, Type>::BindRedPoint(const std::string& id) {
    const Ref<Node> marker = Get("RedDotItem");
    if (!lastRetDotId.empty()) RedDotManager::unBindObj(lastRetDotId, marker);
    lastRetDotId = id;
    RedDotManager::bindObj(id, marker);
}

template class GameHallTab<QQHallPrivilegePanelBaseData, QQHallPrivilegePanelType>;
template class GameHallTab<QQBigShotPanelData, QQBigShotLevelType>;

void QQHallPrivilegeBasePanel::SetPanelData(QQHallPrivilegePanelBaseData& data) {
    panelData = &data;
    SetText("descText", data.GetDescTip());
}

void QQHallPrivilegeBasePanel::ShowPanel() {
    SetActive(true);
    OnShow();
}

void QQHallPrivilegeBasePanel::HidePanel() {
    SetActive(false);
    OnHide();
}

void QQHallPrivilegeGiftPanel::SetPanelData(QQHallPrivilegePanelBaseData& data) {
    QQHallPrivilegeBasePanel::SetPanelData(data);
    // Its InitView, then its AddEvent.
    UpdateBtnStatus();
    InitList();
    BindClick("receiveBtn", &QQHallPrivilegeGiftPanel::OnReceiveBtn);
    Listen(kGetQQHallPrivilegeInfoSuccess, &QQHallPrivilegeGiftPanel::OnGetInfo);
}

void QQHallPrivilegeGiftPanel::UpdateBtnStatus() {
    SetActive("receiveBtn", Gift().GetTaskData().HasCanGetReward());
    SetActive("alreadyGetBtn", Gift().GetTaskData().IsAlreadyGet());
}

/// Laid out once, when the panel is made: rewards that come later show at the next opening. The strip fills a cell a
/// reward (its OnGetItemByIndex).
void QQHallPrivilegeGiftPanel::InitList() {
    const auto& rewards = Gift().GetRewardList();
    Get<RectTransform>(listScroll)
        ->SetWidth(RewardRowWidth(static_cast<int>(rewards.size()), kRewardPitch, kRewardGap, kMaxRewardWidth));
    listScroll->Show(rewards);
}

void QQHallPrivilegeGiftPanel::OnGetInfo(QQHallPrivilegePanelType type) {
    if (type == panelData->GetPanelType()) UpdateBtnStatus();
}

void QQHallPrivilegeGiftPanel::OnReceiveBtn() { Hall().GetTaskRewardList(Gift().GetTaskID(), Gift().GetPanelType()); }

// The tabs and the task rows hold no widget of their own beyond their nodes, so neither has a destroy step of its own.
void QQHallPrivilegeTaskItem::SetItemData(QQHallPrivilegeTaskDataCell* cell) {
    itemData = cell;
    ShowTask(*cell);
}

void QQHallPrivilegeTaskItem::OnReceiveBtn() {
    if (!itemData) return;
    // As for the tabs: no data is left to claim from after a return to login.
    if (auto* data = Hall().GetData())
        static_cast<QQHallPrivilegeTaskPanelData&>(data->GetPanelData(PanelType::Task)).GetTaskRewardList();
}

void QQHallPrivilegeTaskPanel::SetPanelData(QQHallPrivilegePanelBaseData& data) {
    QQHallPrivilegeBasePanel::SetPanelData(data);
    Listen(kGetQQHallPrivilegeInfoSuccess, &QQHallPrivilegeTaskPanel::OnGetInfo);
    // The rows are counted once, when the panel is made; later replies redraw the rows on screen.
    listScroll.Show(static_cast<int>(Tasks().GetDataList().size()), [this](QQHallPrivilegeTaskItem& row, int index) {
        const auto& cells = Tasks().GetDataList();
        if (index < std::ssize(cells) && cells[index]) row.SetItemData(cells[index]);
    });
}

void QQHallPrivilegeTaskPanel::UpdateList() { listScroll.Refresh(); }

void QQHallPrivilegeTaskPanel::OnGetInfo(QQHallPrivilegePanelType type) {
    if (type == PanelType::Task) UpdateList();
}

void QQHallPrivilegeView::OnShow() {
    auto* data = Hall().GetData();
    if (!data || !data->IsEffective()) return CloseSelf();
    panelList = data->GetPanelList();
    BindClick("content/btnClose", &QQHallPrivilegeView::CloseSelf);
    BindClick("btnMask", &QQHallPrivilegeView::CloseSelf);
    OnTabClick(initShowType, true);
}

void QQHallPrivilegeView::OnDestroy() {
    panelList.clear();
    for (auto& [type, panel] : panelViewDic) panel->Destroy();
    panelViewDic.clear();
}

/// Fills the tabs anew at each selection, the show's first: the pages are fixed while open, so this is their refresh.
void QQHallPrivilegeView::RefreshTabs() {
    tabListScroll.Show(static_cast<int>(panelList.size()),
                       [this](QQHallPrivilegeTab& tab, int index) { OnGetItemByIndex(tab, index); });
}

void QQHallPrivilegeView::OnGetItemByIndex(QQHallPrivilegeTab& tab, int index) {
    if (index < 0 || index >= std::ssize(panelList) || !panelList[index]) return;
    // Set on a cell's first use; a reused cell keeps it.
    if (!tab.HasClickCallBack()) tab.SetClickCallBack([this](PanelType type, bool force) { OnTabClick(type, force); });
    tab.SetItemData(panelList[index]);
}

void QQHallPrivilegeView::OnTabClick(QQHallPrivilegePanelType type, bool force) {
    if (type == curShowType && !force) return;
    curShowType = type;
    // The manager forgets the account's data on a return to login, which may come while the window is open.
    if (auto* data = Hall().GetData()) data->SetPanelIsSelected(type);
    RefreshTabs();
    UpdatePanel();
}

void QQHallPrivilegeView::UpdatePanel() {
    GetPanelView(curShowType);
    ShowOnlyPanel(panelViewDic, curShowType);
}

QQHallPrivilegeBasePanel& QQHallPrivilegeView::GetPanelView(QQHallPrivilegePanelType type) {
    auto& panel = panelViewDic[type];
    if (panel) return *panel;
    const char* root = std::ranges::find(kPanelRoots, type, &std::pair<PanelType, const char*>::first)->second;
    if (type == PanelType::Task) {
        panel = GetWidget<QQHallPrivilegeTaskPanel>(root);
    } else {
        panel = GetWidget<QQHallPrivilegeGiftPanel>(root);
    }
    panel->SetPanelData(Hall().GetData()->GetPanelData(type));
    return *panel;
}

}  // namespace wk
