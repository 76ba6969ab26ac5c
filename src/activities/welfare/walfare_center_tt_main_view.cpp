#include "activities/welfare/walfare_center_tt_main_view.h"

#include "activities/welfare/walfare_manager.h"
#include "config/tables/task_list.h"
#include "core/format.h"
#include "core/game_const.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/platform/platform_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kSideBarLine = 1061;
constexpr int kTabs = 2;

WalfareManager& Welfare() { return WalfareManager::Instance(); }

std::string Text(int id) {
    return id == kSideBarLine ? LanguageManager::Instance().GetText(id, GameConst::GameName)
                              : LanguageManager::Instance().GetText(id);
}

bool IsUnclaimed(const WalfareCenterTTItemData* task) {
    return task && task->getRewardStatus() == md::REWARD_STATUS_UNCLAIMED;
}

const WalfareCenterTTPanelBase::Layout kDesktopPanel{
    .taskID1 = kDesktopTask,
    .taskID2 = kDesktopTask2,
    .title = 1066,
    .lines = {1067, 1068, 1079, 0},
    .picture = "content/item1/descIcon",
    .pictureSprite = "Assets/GameAssets/UI/Texture/WalfareCenter/zhujiemian_tianjiayoujiang02_img.png",
    .firstList = "content/item2/itemContent/ListScroll",
    .secondList = "content/item3/itemContent/ListScroll2",
};

const WalfareCenterTTPanelBase::Layout kSideBarPanel{
    .taskID1 = kSideBarTask,
    .taskID2 = kSideBarTask2,
    .title = 1065,
    .lines = {1060, 1061, 1062, 1063},
    .picture = "content/item2/descIcon2",
    .pictureSprite = "Assets/GameAssets/UI/Texture/WalfareCenter/zhujiemian_rukouyoujiang03_img.png",
    .firstList = "content/item3/itemContent/ListScroll",
    .secondList = "content/item4/itemContent/ListScroll2",
};

}  // namespace

/// An entry without an item draws no reward. The cell's item widget is a node of the cell and goes with it, so the
/// cell has no OnDestroy of its own.
void WalfareCenterTTItem::SetItemData(const std::vector<int32_t>& entry, int) {
    SetActive("PropItem", !entry.empty());
    SetActive("alreadyGet", false);
    if (entry.empty()) return;
    const auto prop = GetWidget<PropItem>("PropItem");  // its propItemView, on propItem
    prop->SetData(entry.at(0), entry.size() > 1 ? entry[1] : 0);
    prop->SetTtlIsShow(entry.size() > 2 ? entry[2] : 0, false);
    SetActive("alreadyGet", HasGetReward());
}

bool WalfareCenterTTItem::HasGetReward() const {
    const auto* task = Welfare().GetTTItemData(taskID);
    return task && task->HasInfo() && task->getRewardStatus() == md::REWARD_STATUS_RECEIVED;
}

WalfareCenterTTPanelBase::WalfareCenterTTPanelBase(const Layout& layout)
    : layout_(layout),
      listScroll{this, std::string(layout.firstList), "WalfareCenterTTItem"},
      listScroll2{this, std::string(layout.secondList), "WalfareCenterTTItem"} {}

void WalfareCenterTTPanelBase::OnInit() {
    panelData = Welfare().GetTTItemData(layout_.taskID1);
    panelData2 = Welfare().GetTTItemData(layout_.taskID2);
    InitView();
    addEvent();
}

/// No removeEvent: what is bound here ends with the panel.
void WalfareCenterTTPanelBase::addEvent() {
    BindClick("btnContent/gotoBtn", [this] { OnGotoBtn(); });
    BindClick("btnContent/getBtn", &WalfareCenterTTPanelBase::OnGetBtn);
    Listen(kGetWalfareCenterTTInfoSuccee, &WalfareCenterTTPanelBase::OnGetInfoSuccess);
}

void WalfareCenterTTPanelBase::InitView() {
    SetText("titleBg/title", Text(layout_.title));
    for (int line = 0; line < std::ssize(layout_.lines); ++line) {
        // title1, title2, title3 and title4; a panel of three lines leaves the fourth as the template has it
        if (layout_.lines[line] != 0) SetText(Format("content/item{0}/title{0}", line + 1), Text(layout_.lines[line]));
    }
    SetSprite(layout_.picture, std::string(layout_.pictureSprite));
    InitList();
    UpdateBtns();
}

/// A task without a row has no record and shows no rewards.
void WalfareCenterTTPanelBase::InitList() {
    if (panelData) {
        listScroll.Show(panelData->getTaskRewards(),
                        [this](WalfareCenterTTItem& cell, const auto& entry) { OnGetTabItemByIndex(cell, entry); });
    } else {
        listScroll.Clear();
    }
    if (panelData2) {
        listScroll2.Show(panelData2->getTaskRewards(),
                         [this](WalfareCenterTTItem& cell, const auto& entry) { OnGetTabItemByIndex2(cell, entry); });
    } else {
        listScroll2.Clear();
    }
}

/// A cell takes its list's task at every fill: each list shows one task's rewards only.
void WalfareCenterTTPanelBase::OnGetTabItemByIndex(WalfareCenterTTItem& cell, const std::vector<int32_t>& entry) const {
    cell.SetTaskID(layout_.taskID1);
    cell.SetItemData(entry, cell.Index());
}

void WalfareCenterTTPanelBase::OnGetTabItemByIndex2(WalfareCenterTTItem& cell,
                                                    const std::vector<int32_t>& entry) const {
    cell.SetTaskID(layout_.taskID2);
    cell.SetItemData(entry, cell.Index());
}

void WalfareCenterTTPanelBase::UpdateList() {
    listScroll.Refresh();
    listScroll2.Refresh();
}

/// One button: claim while a reward waits, the spent mark once both are taken, else the way to the host.
void WalfareCenterTTPanelBase::UpdateBtns() {
    const bool claimable = IsUnclaimed(panelData) || IsUnclaimed(panelData2);
    const bool spent = panelData && panelData->HasInfo() && panelData->GetTaskStatus() != md::TASK_STATUS_ON_PROCESS &&
                       panelData2 && panelData2->getRewardStatus() == md::REWARD_STATUS_RECEIVED;
    SetActive("btnContent/getBtn", claimable);
    SetActive("btnContent/noCanGetBtn", !claimable && spent);
    SetActive("btnContent/gotoBtn", !claimable && !spent);
}

/// One press claims one task; the list that follows the claim redraws the panel.
void WalfareCenterTTPanelBase::OnGetBtn() {
    if (IsUnclaimed(panelData)) return Welfare().GetTTTaskReward(layout_.taskID1);
    if (IsUnclaimed(panelData2)) Welfare().GetTTTaskReward(layout_.taskID2);
}

void WalfareCenterTTPanelBase::OnGetInfoSuccess() {
    UpdateList();
    UpdateBtns();
}

WalfareCenterTTPanel1::WalfareCenterTTPanel1() : WalfareCenterTTPanelBase(kDesktopPanel) {}

void WalfareCenterTTPanel1::OnGotoBtn() {
    PlatformManager::CurPlatform().CreateFirstPop({});
    ViewHelper::showTipView("如果创建失败，请检查应用权限", 1);
}

WalfareCenterTTPanel2::WalfareCenterTTPanel2() : WalfareCenterTTPanelBase(kSideBarPanel) {}

void WalfareCenterTTMainView::OnLoadComplete() {
    InitView();
    BindClick("content/btnClose", &WalfareCenterTTMainView::CloseSelf);
    BindClick("btnMask", &WalfareCenterTTMainView::CloseSelf);
    BindClick("content/tabListScroll/commonTab1", [this] { OnTabClick(1); });
    BindClick("content/tabListScroll/commonTab2", [this] { OnTabClick(2); });
}

void WalfareCenterTTMainView::InitView() {
    SetText("content/tabListScroll/commonTab1/text", Text(kDesktopPanel.title));
    SetText("content/tabListScroll/commonTab2/text", Text(kSideBarPanel.title));
    panel1 = GetWidget<WalfareCenterTTPanel1>("content/panelContent/WalfareCenterTTPanel1");
    panel2 = GetWidget<WalfareCenterTTPanel2>("content/panelContent/WalfareCenterTTPanel2");
    BindRedDot("content/tabListScroll/commonTab1/RedDotItem", RedDotID::mainView_WalfareCenterTT1);
    BindRedDot("content/tabListScroll/commonTab2/RedDotItem", RedDotID::mainView_WalfareCenterTT2);
}

void WalfareCenterTTMainView::OnShow() { OnTabClick(1); }

void WalfareCenterTTMainView::OnTabClick(int tab) {
    UpdateTabs(tab);
    SetActive("content/panelContent/WalfareCenterTTPanel1", tab == 1);
    SetActive("content/panelContent/WalfareCenterTTPanel2", tab == 2);
}

void WalfareCenterTTMainView::UpdateTabs(int tab) {
    for (int each = 1; each <= kTabs; ++each)
        SetActive(Format("content/tabListScroll/commonTab{0}/rectSelect", each), each == tab);
}

/// The pipeline waits for this window when it opened it as pop-up 501; any other opening is ignored there. The panels
/// are the window's widgets and go with it, so none is destroyed here.
void WalfareCenterTTMainView::OnDestroy() {
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_TTWELFARECENTER, false);
}

}  // namespace wk
