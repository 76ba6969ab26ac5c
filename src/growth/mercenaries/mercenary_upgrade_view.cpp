#include "growth/mercenaries/mercenary_upgrade_view.h"

#include <algorithm>

#include "config/tables/item_config.h"
#include "config/tables/mercenary_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

constexpr float kCostCellWidth = 220;
constexpr float kCostListMaxWidth = 800;
constexpr float kShiftedHeadX = -200;
constexpr int kQualityTab = 1;
constexpr int kLevelTab = 2;
/// Item counts of these kinds (the fragments) redraw the quality tab.
constexpr int kFragmentIndexes[] = {101, 102};
const char* const kEnoughFragments = "已拥有足够碎片，无需使用万能碎片";

MercenaryManager& Mercenaries() { return MercenaryManager::Instance(); }

/// A horizontal cost list is as wide as its cells, up to a limit.
void FitCostList(UIElement& owner, const std::string& path, int count) {
    RectTransform& rect = RectTransform::Of(*owner.Get(path));
    rect.SetSizeDelta({std::min(static_cast<float>(count) * kCostCellWidth, kCostListMaxWidth), rect.SizeDelta().y});
}

/// The two-row cost table of the shortage check; a missing second row is [0, 0], which is always covered.
Costs TwoRowCosts(const std::vector<MercenaryUpgradePropData>& costs) {
    Costs table;
    for (size_t i = 0; i < 2; ++i) {
        table.push_back(i < costs.size() ? Cost{costs[i].GetPropID(), costs[i].GetNeedCount()} : Cost{0, 0});
    }
    return table;
}

void SetDescItem(UIElement& owner, const std::string& label, const MercenaryPropertyStruct& row) {
    owner.SetText(label, row.GetName() + row.GetValStr());
}

}  // namespace

// --- Small widgets ---

// The widgets, tabs and cells here have no OnDestroy: they hold handles and record pointers only, which need no
// dropping, and end with their nodes.

void MercenaryHeadItem::UpdateView(const MercenaryRolePropData& looks) {
    SetSprite("bg", looks.GetRoleFramePath());
    SetSprite("icon", looks.GetIconPath());
    SetText("name", looks.GetName());
    SetSprite("qualityContent", looks.GetQualityBgPath());
    SetText("qualityContent/qualityName", looks.GetQualityName());
}

void MercenaryProprityUpgradeShowItem::SetItemData(const MercenaryPropertyPair& pair, int /*index*/) {
    // Every pair holds its current row; the test only keeps an empty one from being read.
    if (pair[0]) SetDescItem(*this, "curStr", *pair[0]);
    SetActive("icon", pair[1].has_value());
    SetActive("nextStr", pair[1].has_value());
    if (pair[1]) SetDescItem(*this, "nextStr", *pair[1]);
}

void MercenaryUpgradePropItem::OnInit() { BindClick("", &MercenaryUpgradePropItem::OnClick); }

std::string MercenaryUpgradePropItem::CountText(int held, int needed) {
    const std::string own = held < needed ? Format("<color=red>{0}</color>", held) : ToText(held);
    return Format("{0}/{1}", own, needed);
}

std::string MercenaryUpgradePropItem::CommonCountText(int own, int common, int needed) {
    // Own fragments that already cover the need use no common ones, rather than a negative count.
    const int used = std::max(0, std::min(common, needed - own));
    const std::string held = own + common < needed ? Format("<color=red>{0}</color>", own + common)
                                                   : Format("<color=green>{0}</color>", own + used);
    return Format("{0}<color=orange>({1})</color>/{2}", held, used, needed);
}

void MercenaryUpgradePropItem::ShowItem(const MercenaryUpgradePropData& cost) {
    itemData = cost;
    SetSprite("icon", cost.GetIconPath());
    SetSprite("bg", Format(LobbyChipManager::framePicStr, cost.GetQuality()));
}

void MercenaryUpgradePropItem::SetItemData(const MercenaryUpgradePropData& cost, int /*index*/) {
    ShowItem(cost);
    SetText("countText", CountText(cost.GetCurCount(), cost.GetNeedCount()));
}

void MercenaryUpgradePropItem::SetItemData(const MercenaryUpgradePropData& cost, int /*index*/, int chipId) {
    ShowItem(cost);
    SetText("countText", CommonCountText(cost.GetCurCount(), SpendableCount(chipId), cost.GetNeedCount()));
}

void MercenaryUpgradePropItem::OnClick() {
    // A cell not yet given its item has nothing to tell.
    if (!itemData || itemData->GetDesc().empty()) return;
    const PropDescData tip{.propTipPos = Get("tipPos")->Position(),
                           .propDescEnum = PropDescEnum::item,
                           .propMsg = itemData->GetDesc(),
                           .itemId = itemData->GetPropID()};
    UIManager::OpenWindow(WindowModel::PropDescTipView, {tip});
}

void MercenaryUpgradeTab::OnInit() { BindClick("", &MercenaryUpgradeTab::OnButtonClicked); }

void MercenaryUpgradeTab::OnButtonClicked() {
    if (mClickHandler) mClickHandler(curIndex + 1, false);
}

void MercenaryUpgradeTab::SetItemData(MercenaryUpgradePanelBaseData* record, int index) {
    curIndex = index;
    SetText("Normal/Text", record->GetPanelName());
    SetText("Select/Text", record->GetPanelName());
    SetActive("Select", record->getIsSelected());  // The tab's rectSelect.
    // Binding the redDotItem again replaces the id it had, so no preRedDotID is kept to unbind.
    BindRedDot("RedDotItem", record->GetRedDotID());
}

// --- Level tab ---

// Its addEvent; the listeners end with the sub-view, which is its removeEvent.
void MercenaryUpgradeLevelPanel::OnInit() {
    BindClick("upgradeBtn", &MercenaryUpgradeLevelPanel::OnUpgradeBtn);
    Listen(kGetUserMercenaryDataSuccess, &MercenaryUpgradeLevelPanel::UpdateView);
    Listen(kOnItemCountChange, [this](int, int) { UpdateView(); });
}

void MercenaryUpgradeLevelPanel::SetPanelData(MercenaryUpgradeLevelPanelData* record) {
    panelData = record;
    UpdateView();
}

void MercenaryUpgradeLevelPanel::UpdateView() {
    // Data and item events may come before the window has handed the record over, or after it has closed.
    if (IsDestroy() || !panelData) return;
    const bool top = !panelData->GetNextStatusData();
    // A mercenary the roster does not know (no table row) has no looks to show.
    if (const MercenaryRoleData* role = Mercenaries().GetRoleData(panelData->GetRoleID()))
        headItemView1->UpdateView(role->GetRolePropData());
    SetText("curStr", Format("{0}级", panelData->GetCurLevel()));
    SetActive("icon", !top);
    SetActive("nextStr", !top);
    SetText("nextStr", Format("{0}级", panelData->GetCurLevel() + 1));
    const auto additionDescList = panelData->GetAdditionDescList();
    scrollView1.Show(additionDescList);
    scrollView2.Show(panelData->GetUpgradePropDatas());
    FitCostList(*this, "scrollView2", static_cast<int>(panelData->GetUpgradePropDatas().size()));
    SetActive("upgradeBtn", !top);
    SetActive("toggleBox", !top);
    SetActive("topBtn", top);
}

void MercenaryUpgradeLevelPanel::OnUpgradeBtn() {
    // Before the window hands the record over there is no mercenary to raise.
    if (!panelData) return;
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(TwoRowCosts(panelData->GetUpgradePropDatas()));
    // The server decides how far the items go; a refused step comes back as such.
    Mercenaries().UpgradeMercenaryLevel(panelData->GetRoleID(), Get<Toggle>("toggleBox/toggle")->IsOn());
}

// --- Quality tab ---

// Its addEvent; the listeners end with the sub-view, which is its removeEvent.
void MercenaryUpgradeQualityPanel::OnInit() {
    BindClick("upgradeBtn", &MercenaryUpgradeQualityPanel::OnUpgradeBtn);
    BindToggle("costRow/useCostToggle", &MercenaryUpgradeQualityPanel::OnUseCostToggle);
    Listen(kGetUserMercenaryDataSuccess, &MercenaryUpgradeQualityPanel::UpdateView);
    Listen(kOnItemCountChange, &MercenaryUpgradeQualityPanel::OnItemCountChange);
}

void MercenaryUpgradeQualityPanel::OnItemCountChange(int itemId, int) {
    if (std::ranges::count(kFragmentIndexes, PropHelper::GetItemHeadIndex(itemId)) > 0) UpdateView();
}

void MercenaryUpgradeQualityPanel::SetPanelData(MercenaryUpgradeQualityPanelData* record) {
    panelData = record;
    UpdateView();
}

void MercenaryUpgradeQualityPanel::UpdateView() {
    // Data and item events may come before the window has handed the record over, or after it has closed.
    if (IsDestroy() || !panelData) return;
    const auto& next = panelData->GetNextStatusData();
    const bool top = !next;
    headItemView1->UpdateView(panelData->GetCurRolePropData());
    SetActive("heads/headItem2", !top);
    SetActive("heads/arrow", !top);  // the arrow between the cards points at the second, so it goes with it
    if (next) headItemView2->UpdateView(next->GetRolePropData());
    RectTransform& first = RectTransform::Of(*headItemView1->GetNode());
    first.SetAnchoredPosition({top ? 0 : kShiftedHeadX, first.AnchoredPosition().y});
    const auto extendAttackDescList = panelData->GetExtendAttackDescList();
    const auto additionDescList = panelData->GetAdditionDescList();
    scrollView1.Show(extendAttackDescList);
    scrollView2.Show(additionDescList);
    scrollView3.Show(panelData->GetSkillData());
    const auto& costs = panelData->GetUpgradePropDatas();
    // A quality step costs one item at most, so its cost is read here, once a redraw, rather than in the cell's fill.
    propItemData = costs.empty() ? std::nullopt : std::optional(costs.front());
    UpdateCost();
    scrollView4.Show(costs, [this](MercenaryUpgradePropItem& cell, const MercenaryUpgradePropData& cost) {
        if (isToggleAutoUseCost) return cell.SetItemData(cost, cell.Index(), commonChipId);
        cell.SetItemData(cost, cell.Index());
    });
    FitCostList(*this, "costRow/scrollView4", static_cast<int>(costs.size()));
    SetActive("upgradeBtn", !top);
    SetActive("topBtn", top);
    SetActive("costRow/useCostToggle", !top);
    SetActive("costRow/itemNode", !top);
}

void MercenaryUpgradeQualityPanel::UpdateCost() {
    // A step without a cost item costs nothing, so it is never short.
    if (!propItemData) {
        isEnough = true;
        isExtraEnough = true;
        return;
    }
    // A cost of a mercenary the table does not know has no common fragment to make it up.
    const auto* mercenary = Configs::MercenaryConfig().Find(propItemData->GetBelongRoleID());
    commonChipId = mercenary ? mercenary->CommonChipId : 0;
    commonChipNum = SpendableCount(commonChipId);
    // A mercenary row without a common fragment would otherwise draw item 0's placeholder.
    propItemView->SetEffectActive(false);
    if (commonChipId >= 1) propItemView->SetData(commonChipId, 0, "");
    SetText("costRow/itemNode/textNum", commonChipNum);
    isEnough = propItemData->GetCurCount() >= propItemData->GetNeedCount();
    isExtraEnough = propItemData->GetCurCount() + commonChipNum >= propItemData->GetNeedCount();
}

void MercenaryUpgradeQualityPanel::OnUpgradeBtn() {
    // Before the window hands the record over there is no mercenary to raise.
    if (!panelData) return;
    if (isEnough || (isToggleAutoUseCost && isExtraEnough)) {
        return Mercenaries().UpgradeMercenary(panelData->GetRoleID(), isToggleAutoUseCost);
    }
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(TwoRowCosts(panelData->GetUpgradePropDatas()));
}

void MercenaryUpgradeQualityPanel::OnUseCostToggle(bool isOn) {
    const auto refuse = [this](std::string tip) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {std::move(tip)});
        Get<Toggle>("costRow/useCostToggle")->SetIsOnWithoutNotify(isToggleAutoUseCost);
    };
    if (isOn && isEnough) return refuse(kEnoughFragments);
    const auto* chip = Configs::ItemConfig().Find(commonChipId);
    // Refused by the fragment's name; a mercenary whose row names no such fragment has nothing to say it with, and
    // the toggle goes on without paying anything, since none is held.
    if (isOn && commonChipNum < 1 && chip && !chip->Name.empty()) return refuse(chip->Name + "不足");
    isToggleAutoUseCost = isOn;
    Get<Toggle>("costRow/useCostToggle")->SetIsOnWithoutNotify(isOn);
    UpdateView();
}

// --- Window ---

void MercenaryUpgradeView::OnInit(const Args& args) {
    if (const auto* role = args.Find<MercenaryRoleData*>(0)) roleData = *role;
}

void MercenaryUpgradeView::OnLoadComplete() {
    // Its addEvent; the clicks end with the window, so its removeEvent has nothing to do.
    BindClick("Win/btnClose", &MercenaryUpgradeView::CloseSelf);
    BindClick("btnMask", &MercenaryUpgradeView::CloseSelf);
    // Opened without a mercenary there is nothing to fill: the window stays closable and shows no tab.
    if (!roleData) return;
    InitPanel();
    InitList();
}

void MercenaryUpgradeView::InitPanel() {
    qualityPanel->SetPanelData(&roleData->GetQualityPanelData());
    levelPanel->SetPanelData(&roleData->GetLevelPanelData());
}

void MercenaryUpgradeView::OnShow() { OnTabClick(initIndex, true); }

void MercenaryUpgradeView::OnTabClick(int tab, bool force) {
    // Without a mercenary no tab is filled, so none is shown either.
    if (!roleData || (tab == curIndex && !force)) return;
    curIndex = tab;
    SetActive("Win/mercenaryUpgradeQualityPanel", tab == kQualityTab);
    SetActive("Win/mercenaryUpgradeLevelPanel", tab == kLevelTab);
    roleData->GetQualityPanelData().setIsSelected(tab == kQualityTab);
    roleData->GetLevelPanelData().setIsSelected(tab == kLevelTab);
    InitList();
}

/// One tab for each upgrade record, the quality's first; filled again so that the selection moves.
void MercenaryUpgradeView::InitList() {
    const std::vector<MercenaryUpgradePanelBaseData*> records = roleData->GetPanelDataList();
    tabListScroll.Show(static_cast<int>(records.size()), [this, records](MercenaryUpgradeTab& cell, int index) {
        cell.SetClickCallBack(Own<int, bool>(&MercenaryUpgradeView::OnTabClick));
        cell.SetItemData(records[index], index);
    });
}

}  // namespace wk
