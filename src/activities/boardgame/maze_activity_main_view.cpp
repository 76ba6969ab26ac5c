#include "activities/boardgame/maze_activity_main_view.h"

#include "activities/boardgame/maze_activity_manager.h"
#include "activities/boardgame/maze_list_panels.h"
#include "activities/boardgame/maze_play_dice_panel.h"
#include "activities/boardgame/maze_rank_panel.h"
#include "core/format.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using MazeActivityEnum::MazeActivityPanelType;

constexpr int kRulesTitleText = 2009;
constexpr char kTimeLabel[] = "content/titleContent/bg/leftTimeText";

MazeActivityManager& Manager() { return MazeActivityManager::Instance(); }

}  // namespace

// --- Tabs ------------------------------------------------------------------------------------------------------

/// The cell's own button, mazeActivityTab. Its icon ("icon") is the template's and is never written.
void MazeActivityTabItem::OnInit() { BindClick(GetNode(), &MazeActivityTabItem::OnClickTab); }

void MazeActivityTabItem::SetItemData(const MazeBasePanelData* data, int index) {
    m_index = index;
    if (!data) return;
    RefreshTitle(data->GetPanelName());
    RefreshIsSelect(data->GetIsSelected());
    BindRedPoint(data->GetRedPointId());
}

/// The selection frame carries the name as well, so that a selected tab reads the same.
void MazeActivityTabItem::RefreshTitle(const std::string& text) {
    SetText("title", text);
    SetText("rectSelect/title", text);
}

void MazeActivityTabItem::RefreshIsSelect(bool selected) { SetActive("rectSelect", selected); }

/// The element's binding keeps the last id (`lastRetDotId`) and unbinds it (`unBindObj`) before it binds the new one.
void MazeActivityTabItem::BindRedPoint(const std::string& id) { BindRedDot("RedDotItem", id); }

void MazeActivityTabItem::OnClickTab() {
    if (clickCallBack) clickCallBack(m_index);
}

// --- Panels ----------------------------------------------------------------------------------------------------

void MazeActivityBasePanel::ShowPanel() {
    SetActive(true);
    onShow();
}

void MazeActivityBasePanel::HidePanel() {
    SetActive(false);
    onHide();
}

void MazeActivityBasePanel::RefreshTimeLabel(int64_t endTime) {
    if (actTimerId > 0) StopTimer(std::exchange(actTimerId, 0));
    actEndTime = endTime;
    SetActive(kTimeLabel, endTime > 0);
    if (endTime >= 1) SetActTimeText();
}

/// Starts the each-second label of `actEndTime` and keeps its timer's id; the countdown's tick, which needs no timer
/// id, is the shared one. Past the end the label keeps its last text.
void MazeActivityBasePanel::SetActTimeText() {
    actTimerId = ShowCountdown(*this, kTimeLabel, actEndTime, "剩余时间:{0}", TimeUtils::FormatSecondToHHMMSS);
}

void MazeActivityBasePanel::RefreshTitleText(const std::string& text) {
    SetText("content/titleContent/titlleText", text);
}

void MazeActivityBasePanel::ShowInfo(int bodyTextId) const {
    const auto& texts = LanguageManager::Instance();
    ViewHelper::ShowCommonDescPopView(texts.GetText(kRulesTitleText), texts.GetText(bodyTextId));
}

// --- Window ----------------------------------------------------------------------------------------------------

void MazeActivityMainView::OnLoadComplete() {
    mazePlayDicePanel = Get("panelContent/MazePlayDicePanel");
    mazeDiceTaskPanel = Get("panelContent/MazeDiceTaskPanel");
    mazeRankPanel = Get("panelContent/MazeRankPanel");
    mazeGiftPanel = Get("panelContent/MazeGiftPanel");
    BindClick("Bot/btnReturn", &MazeActivityMainView::OnClickReturnBtn);
    Get<ScrollRect>("Bot/tabScroll")->horizontal = false;
    Listen(kLobbyIconTimeEnd, &MazeActivityMainView::OnIconTimeEnd);
    Listen(kRollAnimPlayFinish, &MazeActivityMainView::OnFinishRollAnim);
    Listen(kOnShopPanelOpen, &MazeActivityMainView::OnShopView);
}

/// An end that comes during a roll waits for the roll to finish.
void MazeActivityMainView::OnIconTimeEnd(EFuncType function) {
    if (function != EFuncType::MazeActivity) return;
    isExpired = true;
    if (!Manager().isPlayAnim) CloseSelf();
}

void MazeActivityMainView::OnFinishRollAnim() {
    if (isExpired) CloseSelf();
}

void MazeActivityMainView::OnShopView() { CloseSelf(); }

void MazeActivityMainView::OnShow() {
    // The lobby's icon menu is a pop-up over the content layer: left open, it covers the maze's buttons.
    UIManager::CloseWindow(WindowModel::LobbyIconContainView);
    RefreshPanel();
}

/// A failed request keeps the tabs of the last record.
Task<> MazeActivityMainView::RefreshPanel() {
    co_await Manager().ReqGetMazeActivityInfoAsync();
    if (IsDestroy()) co_return;
    // The window keeps no copy of the record (actInfo): the panels read the manager's themselves.
    RefreshTabList();
    OnClickTabItem(0);
}

void MazeActivityMainView::RefreshTabList() {
    panelDataList = Manager().GetPanelList();
    tabScroll.Show(static_cast<int>(panelDataList.size()),
                   [this](MazeActivityTabItem& tab, int index) { OnGetTabItemByIndex(tab, index); });
    tabScroll.ScrollTo(0);
}

void MazeActivityMainView::OnGetTabItemByIndex(MazeActivityTabItem& tab, int index) {
    if (index < 0 || index >= std::ssize(panelDataList) || !panelDataList[index]) return;
    // Set at every fill rather than at a cell's first use: it is always this window's, so the two are alike.
    tab.SetOnClickTabCallBack([this](int clicked) { OnClickTabItem(clicked); });
    tab.SetItemData(panelDataList[index], index);
}

void MazeActivityMainView::OnClickTabItem(int index) {
    if (Manager().isPlayAnim) return;
    if (index < 0 || index >= std::ssize(panelDataList) || !panelDataList[index]) return;
    const MazeActivityPanelType type = panelDataList[index]->GetPanelType();
    if (type == curType) return;
    curType = type;
    Manager().setPanelIsSelected(curType);
    tabScroll.Refresh();
    UpdatePanelView();
}

void MazeActivityMainView::UpdatePanelView() {
    MazeActivityBasePanel* panel = GetSubPanel(curType);
    if (curPanel) curPanel->HidePanel();
    if (!panel) return;
    curPanel = panel;
    curPanel->ShowPanel();
}

MazeActivityBasePanel* MazeActivityMainView::GetSubPanel(MazeActivityPanelType type) {
    if (const auto found = panelDic.find(type); found != panelDic.end()) return found->second.Get();
    Ref<MazeActivityBasePanel> panel;
    switch (type) {
        case MazeActivityPanelType::PlayDice: panel = GetWidget<MazePlayDicePanel>(mazePlayDicePanel); break;
        case MazeActivityPanelType::DiceTask: panel = GetWidget<MazeDiceTaskPanel>(mazeDiceTaskPanel); break;
        case MazeActivityPanelType::Rank: panel = GetWidget<MazeRankPanel>(mazeRankPanel); break;
        case MazeActivityPanelType::Gift: panel = GetWidget<MazeGiftPanel>(mazeGiftPanel); break;
        default: return nullptr;
    }
    panel->SetPanelData(Manager().GetPanelData(type));
    return panelDic.emplace(type, panel).first->second.Get();
}

void MazeActivityMainView::OnClickReturnBtn() {
    if (!Manager().isPlayAnim) CloseSelf();
}

// The panels are widgets of this window and end with it; only the references are let go here.
void MazeActivityMainView::OnDestroy() {
    panelDic.clear();
    curPanel = nullptr;
}

}  // namespace wk
