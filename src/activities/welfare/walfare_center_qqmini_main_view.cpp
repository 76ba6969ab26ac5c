#include "activities/welfare/walfare_center_qqmini_main_view.h"

#include "config/tables/qq_small_games.h"
#include "core/red_dot/red_dot_manager.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

/// The panels in the order they are made, with their roots (qQSharePanel, qQAddColorPanel, qQAddDesktopPanel,
/// qQOpenGroupPanel, qQVipPanel).
constexpr std::pair<QQPanelType, const char*> kPanels[] = {
    {QQPanelType::SharePanel, "content/QQSharePanel"},
    {QQPanelType::AddColorPanel, "content/QQAddColorPanel"},
    {QQPanelType::AddDesktopPanel, "content/QQAddDesktopPanel"},
    {QQPanelType::OpenGroupPanel, "content/QQOpenGroupPanel"},
    {QQPanelType::VipPanel, "content/QQVipPanel"},
};

WalfareCenterQQminiManager& Centre() { return WalfareCenterQQminiManager::Instance(); }

}  // namespace

// The tab holds nothing beyond its node and its dot's binding, which go with it: no OnDestroy of its own.
void QQminiTab::SetItemData(const Configs::QQSmallGamesItem& row) {
    nowItemType = static_cast<QQPanelType>(row.ID);  // only the row's ID is kept, not the row (mItemData)
    SetText("text", row.Name);
    BindClick(GetNode(), [this] {  // the cell's own button, mButton
        if (mClickHandler) mClickHandler(nowItemType);
    });
    if (!lastRetDotId.empty()) RedDotManager::unBindObj(lastRetDotId, Get("RedDotItem"));
    lastRetDotId = RedDotIdOf(nowItemType);
    // A row of a type without a panel has no dot to bind.
    if (!lastRetDotId.empty()) RedDotManager::bindObj(lastRetDotId, Get("RedDotItem"));
}

void QQBasePanel::onShow() {
    if (std::exchange(isInit, false)) IsFristShowPanel();
}

void QQBasePanel::showPanel() {
    SetActive(true);
    onShow();
}

void QQBasePanel::hidePanel() {
    SetActive(false);
    onHide();
}

void QQCommonPanel::OnInit() {
    Listen(kGetQQGameInfoSuccess, [this](bool) { RefreshUI(); });
    BindClick("triggerBtn", &QQCommonPanel::OnSpecialClick);
    BindClick("canReceiveBtn", &QQCommonPanel::OnReceiveBtn);
}

void QQCommonPanel::SetData(std::shared_ptr<QQCommonPanelData> data) {
    QQBasePanel::SetData(std::move(data));
    nowType = panelData->GetPanelType();
}

void QQCommonPanel::onShow() {
    QQBasePanel::onShow();
    RefreshUI();
}

void QQCommonPanel::RefreshUI() {
    if (const std::string label = panelData->GetTriggerBtnText(); !label.empty())
        SetText("triggerBtn/triggerText", label);
    if (!panelData->GetTital().empty()) SetText("title", panelData->GetTital());
    const std::string* lines[] = {&panelData->GetDesc1(), &panelData->GetDesc2(), &panelData->GetDesc3()};
    for (int line = 0; line < 3; ++line) {
        const std::string path = "desc" + std::to_string(line + 1);  // desc1, desc2, desc3
        SetActive(path, !lines[line]->empty());
        if (!lines[line]->empty()) SetText(path, *lines[line]);
    }
    RefreshRewardList(panelData->GetTaskReward());
    RefreshBtn();
    SetSprite("bg", panelData->GetPicPath());
}

/// A task without rewards keeps the cells it showed.
void QQCommonPanel::RefreshRewardList(const std::vector<PropData>& rewards) {
    // The strip's cells, copies of its template propItem under propContent, are its itemViewList.
    if (!rewards.empty()) GetWidget<PropStrip>("giftBox/rewardList")->Show(rewards);
}

void QQCommonPanel::RefreshBtn() {
    SetActive("triggerBtn", panelData->IsTriggerActive());
    SetActive("canReceiveBtn", panelData->IsCanReceiveActive());
    SetActive("ReceivedBtn", panelData->IsReceivedActive());
}

void QQCommonPanel::OnReceiveBtn() { Centre().SendToGetTaskReward(panelData->GetTaskID()); }

/// The host does the other rows' deeds on its own side; only the VIP gift is claimed from here.
void QQCommonPanel::OnSpecialClick() {
    if (nowType == QQPanelType::VipPanel) OnReceiveBtn();
}

// The panels are the window's widgets and its listener ends with it, which is all its OnDestroy would do.
void WalfareCenterQQMiniMainView::OnLoadComplete() {
    for (const auto& [type, root] : kPanels) {
        if (tabPanelDic.contains(type)) continue;
        const auto panel = GetWidget<QQCommonPanel>(root);
        panel->SetData(std::make_shared<QQCommonPanelData>(Configs::QQSmallGames().At(ToInt(type))));
        tabPanelDic[type] = panel;
    }
    BindClick("content/btnClose", &WalfareCenterQQMiniMainView::CloseSelf);
    BindClick("btnMask", &WalfareCenterQQMiniMainView::CloseSelf);
    Listen(kGetQQGameInfoSuccess, &WalfareCenterQQMiniMainView::GetQQGameInfo);
    if (nowClickPanelType != QQPanelType::SharePanel) {
        nowClickPanelType = QQPanelType::SharePanel;
        UpdatePanel();
    }
}

void WalfareCenterQQMiniMainView::OnShow() { RefreshList(); }

void WalfareCenterQQMiniMainView::UpdatePanel() {
    for (const auto& [type, panel] : tabPanelDic) {
        if (type == nowClickPanelType) {
            panel->showPanel();
        } else {
            panel->hidePanel();
        }
    }
    RefreshList();
}

/// The tabs follow the manager's list each time, so rows that come or go show at once. The list needs no first build
/// of its own (no `IsInit`): showing sets its count and keeps its scroll position either way.
void WalfareCenterQQMiniMainView::RefreshList() {
    tabListScroll.Show(Centre().GetCenterTabList(),
                       [this](QQminiTab& tab, const Configs::QQSmallGamesItem* row) { OnGetTabItemByIndex(tab, row); });
}

void WalfareCenterQQMiniMainView::OnGetTabItemByIndex(QQminiTab& tab, const Configs::QQSmallGamesItem* row) {
    if (!row) return tab.SetActive(false);
    tab.SetActive(true);
    tab.SetClickCallBack([this](QQPanelType type) { OnTabClick(type); });
    tab.SetItemData(*row);
    tab.SetActive("rectSelect", static_cast<QQPanelType>(row->ID) == nowClickPanelType);
}

void WalfareCenterQQMiniMainView::OnTabClick(QQPanelType type) {
    if (type == nowClickPanelType) return;
    nowClickPanelType = type;
    UpdatePanel();
}

void WalfareCenterQQMiniMainView::GetQQGameInfo(bool isForceOnce) {
    if (isForceOnce && nowClickPanelType != QQPanelType::SharePanel) {
        nowClickPanelType = QQPanelType::SharePanel;
        return UpdatePanel();
    }
    RefreshList();
}

}  // namespace wk
