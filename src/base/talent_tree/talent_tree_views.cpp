#include "base/talent_tree/talent_tree_views.h"

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "config/enums/item_type.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/text/language_manager.h"
#include "core/timer_mgr.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using enum TalentTreeItemDataStatus;

constexpr Color kGreyLine{0.4622f, 0.4622f, 0.4622f, 1};
constexpr Color kLitLine{1, 1, 1, 1};
constexpr int kInfoTitle = 39005, kInfoText = 39006;
constexpr int kTabTitles[] = {39001, 39002, 39003};
/// The server settles a research a moment after its end.
constexpr float kRefetchDelay = 2;
constexpr int kMaxPlaces = 3;
/// The running upgrade's time left in the upgrade pop.
constexpr char kLeftTimeText[] = "Win/speedUpLeftTimeConten/time";

TalentTreeManager& Tree() { return TalentTreeManager::Instance(); }
std::string Text(int key) { return LanguageManager::Instance().GetText(key); }

}  // namespace

// --- A talent's place ---

void TalentTreeBaseItem::OnInit() {
    BindClick("", [this] {
        // A place tapped before its first fill has no talent to open.
        if (canClick_ && itemData) UIManager::OpenWindow(WindowModel::TalentTreeUpgradePop, {itemData});
    });
    OnRelease([this] { ClearBuildAniTimeID(); });
}

void TalentTreeBaseItem::UpdateView(const TalentPtr& talent) {
    itemData = talent;
    SetText("iconName", talent->GetName());
    SetText("levelStr", talent->GetLevelStr());
    SetActive("maskIcon", !talent->GetIsUnlock());
    // A talent the tables do not know keeps the template's badge.
    if (const std::string icon = talent->GetIconPath(); !icon.empty()) SetSprite("icon", icon);
}

void TalentTreeBaseItem::UpdateViewForListItem(const TalentPtr& talent) {
    ClearBuildAniTimeID();
    UpdateView(talent);
    const bool researching = talent->GetIsUnlock() && !talent->IsTopLevel() && talent->GetHandleEndTime() > 0;
    SetActive("upgradeIngContent", researching);
    if (!researching) return;
    const int64_t left = talent->GetHandleLeftTime();
    if (left <= 0) return Tree().GetTalentTree();
    UpgradeIngTimeID = TimerMgr::Add(static_cast<float>(left) + kRefetchDelay, {this, [this](int) {
                                                                                    UpgradeIngTimeID = -1;
                                                                                    Tree().GetTalentTree();
                                                                                }});
}

void TalentTreeBaseItem::ClearBuildAniTimeID() { TimerMgr::Remove(std::exchange(UpgradeIngTimeID, -1)); }

// --- A floor ---

void TalentTreeListItem::SetItemData(const std::vector<TalentPtr>& floor, int index, int totalCount) {
    itemData = floor;
    if (baseItemList.empty()) {
        for (int k = 1; k <= kMaxPlaces; ++k)
            baseItemList.push_back(GetWidget<TalentTreeBaseItem>(Format("places/talentTreeBaseItem{0}", k)));
    }
    for (size_t k = 0; k < baseItemList.size(); ++k) {
        baseItemList[k]->SetActive(k < floor.size());
        if (k < floor.size()) baseItemList[k]->UpdateViewForListItem(floor[k]);
    }
    UpdateLine(index, totalCount);
}

void TalentTreeListItem::UpdateLine(int index, int totalCount) {
    for (const char* line : {"topLines/topLine1_1", "topLines/topLine2_1", "topLines/topLine2_2",
                             "bottomLines/bottomLine1_1", "bottomLines/bottomLine2_1", "bottomLines/bottomLine2_2"})
        SetActive(line, false);
    // The tables put at most two talents on a floor; a third would share the two-talent lines.
    const int n = static_cast<int>(std::min<size_t>(itemData.size(), 2));
    const auto tint = [this](const std::string& line, bool lit) {
        // Every image right under the line takes the colour.
        for (const Ref<Node>& child : Get(line)->Children()) {
            if (child->GetComponent<Image>()) SetColor(child, lit ? kLitLine : kGreyLine);
        }
    };
    for (int k = 1; k <= n; ++k) {
        const auto& place = baseItemList[k - 1];
        if (index != 0) {
            const std::string top = Format("topLines/topLine{0}_{1}", n, k);
            SetActive(top, true);
            tint(top, place->TopLineShouldLight());
        }
        if (index != totalCount - 1) {
            const std::string bottom = Format("bottomLines/bottomLine{0}_{1}", n, k);
            SetActive(bottom, true);
            tint(bottom, place->BottomLineShouldLight());
        }
    }
}

// --- The tree ---

void TalentTreeMainTab::SetItemData(const TalentTabPtr& tab, Delegate<md::CITY_TALENT_TYPE, bool> onClick) {
    itemData = tab;
    SetText("name", tab->GetName());
    SetActive("icon", tab->GetIsSelected());
    BindClick("", [onClick, type = tab->GetTalentType()] { onClick(type, false); });
}

void TalentTreeMainView::OnLoadComplete() {
    Get<RectTransform>("content")->SetOffsetMax({0, PlatformManager::GetSafeAreaTop()});
    BindClick("content/btnClose", &TalentTreeMainView::CloseSelf);
    BindClick("content/summaryBtn", [] { UIManager::OpenWindow(WindowModel::TalentTreeAddPropertyPop); });
    BindClick("content/infoBtn", [] { ViewHelper::ShowCommonDescPopView(Text(kInfoTitle), Text(kInfoText)); });
    Listen(kTalentTreeDataGetSuccess, &TalentTreeMainView::OnGetInfo);
    Listen(kTalentTreeUpgradeHandleSuccess, &TalentTreeMainView::OnGetInfo);
    TryInitTabListView();
}

void TalentTreeMainView::OnShow() {
    OnRechangeBtn(md::CITY_TALENT_DEVELOP, true);
    Tree().GetTalentTree();
}

void TalentTreeMainView::OnGetInfo() {
    TryInitTabListView();
    OnRechangeBtn(curShowType, true);
}

// The tab buttons themselves are laid out by `OnRechangeBtn` from the model's tab list at every showing of a tab, so
// that the tabs of a tree reclassified after new talents arrived are the ones bound.
void TalentTreeMainView::TryInitTabListView() {
    if (hasInitTabList || Tree().data.GetPanelDataList().empty()) return;
    hasInitTabList = true;
}

void TalentTreeMainView::OnRechangeBtn(md::CITY_TALENT_TYPE type, bool forced) {
    if (type == curShowType && !forced) return;
    curShowType = type;
    auto& data = Tree().data;
    data.SetPanelIsSelected(type);
    if (hasInitTabList) {
        tabItemViewList.Show(data.GetPanelDataList(), [this](TalentTreeMainTab& cell, const TalentTabPtr& tab) {
            cell.SetItemData(tab, {this, &TalentTreeMainView::OnRechangeBtn});
        });
    }
    if (const auto tab = data.GetPanelData(type)) itemDataList = &tab->GetItemDataList();
    if (!itemDataList) return;
    const int count = static_cast<int>(itemDataList->size());
    floors_.Show(count, [this, count](TalentTreeListItem& cell, int index) {
        if (itemDataList && index < static_cast<int>(itemDataList->size()))
            cell.SetItemData((*itemDataList)[index], index, count);
    });
}

// --- One talent ---

void TalentTreeUpgradePop::OnInit(const Args& args) { itemData = args.GetOr<TalentPtr>(0); }

void TalentTreeUpgradePop::OnLoadComplete() {
    BindClick("btnMask", &TalentTreeUpgradePop::CloseSelf);
    BindClick("Win/bottomUpgradeContent/upgradeBtn", &TalentTreeUpgradePop::OnHandleBtn);
    BindClick("Win/bottomAddContent/addBtn", &TalentTreeUpgradePop::OnAddBtn);
    Listen(kTalentTreeUpgradeHandleSuccess, &TalentTreeUpgradePop::UpdateView);
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == ToInt(EItemType::Ore)) UpdateCostContent();
    });
    // Without a talent there is nothing to draw; the pop closes when shown.
    if (!itemData) return;
    baseItemView->SetCanClick(false);
    baseItemView->UpdateView(itemData);
    // A talent the tables do not know has no description.
    SetText("Win/top/desc", itemData->GetCfgData() ? itemData->GetCfgData()->GetDesc() : "");
    rows_.Show(itemData->GetUpgradeTipStrList());
    if (!itemData->GetIsUnlock()) locks_.Show(itemData->GetUnlockTipList());
    if (!itemData->IsTopLevel()) UpdateCostContent();
    UpdateView();
}

void TalentTreeUpgradePop::OnShow() {
    // Opened without a talent there is nothing to show or upgrade, so the pop goes at once.
    if (!itemData) CloseSelf();
}

void TalentTreeUpgradePop::UpdateView() {
    for (const char* area : {"Win/bottomUpgradeContent", "Win/bottomAddContent", "Win/bottomTopLevelContent",
                             "Win/bottomLockeContent", "Win/speedUpLeftTimeConten"})
        SetActive(area, false);
    StopTimer(std::exchange(secondTimerId, -1));
    curStatus = itemData->GetCurStatus();
    switch (curStatus) {
        case Lock:
            SetActive("Win/bottomLockeContent", true);
            SetText("Win/bottomLockeContent/time", itemData->GetUpgradeTimeConsumeStr());
            break;
        case CanUpgrade:
            SetActive("Win/bottomUpgradeContent", true);
            SetText("Win/bottomUpgradeContent/time", itemData->GetUpgradeTimeConsumeStr());
            break;
        case UpgradeIng:
            SetActive("Win/bottomAddContent", true);
            SetActive("Win/speedUpLeftTimeConten", true);
            SetText(kLeftTimeText, itemData->GetHandleLeftTimeStr());
            onSecondTimer();
            break;
        case TopLevel:
            SetActive("Win/bottomTopLevelContent", true);
            SetActive("Win/usePropContent/topTip", true);
            SetActive("Win/usePropContent/costContent", false);
            break;
        case None: break;
    }
    SetActive("Win/usePropContent", curStatus != UpgradeIng);
}

void TalentTreeUpgradePop::UpdateCostContent() {
    const auto costs = itemData->GetUpgradeConsume().value_or(std::vector<PropData>());
    for (size_t i = 0; i < kMaxPlaces; ++i) {
        const std::string entry = Format("Win/usePropContent/costContent/priceContent{0}", i + 1);
        SetActive(entry, i < costs.size());
        if (i >= costs.size()) continue;
        SetSprite(entry + "/icon", costs[i].propIcon);
        SetText(entry + "/num", PropHelper::GetConsumePropTipStr(costs[i]));
        RectTransform::Of(*Get(entry)).RebuildLayout();
    }
    // The entries size to their counts, and the row to its entries.
    RectTransform::Of(*Get("Win/usePropContent/costContent")).RebuildLayout();
    if (costs.empty()) return;
    costID = costs[0].propID;
    costNum = costs[0].count;
}

void TalentTreeUpgradePop::OnHandleBtn() {
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(costID, costNum)) {
        UIManager::OpenWindow(WindowModel::CommonSourceView, {costID});
        return;
    }
    Tree().UpgradeTalentTree(itemData->GetID());
}

void TalentTreeUpgradePop::OnAddBtn() {
    CloseSelf();
    MainHomeBasePanelManager::OpenSpeedUpPopForTalentTree(itemData->GetHandleEndTime(), {itemData->GetID()},
                                                          [](bool done) {
                                                              if (done) TalentTreeManager::Instance().GetTalentTree();
                                                          });
}

/// Counts the upgrade down while it runs; the pop closes itself when no second is left. The countdown is started by
/// `UpdateView` for a running upgrade alone, in place of a timer from the load that ticks in every status.
void TalentTreeUpgradePop::onSecondTimer() {
    secondTimerId = ShowCountdown(*this, kLeftTimeText, [this] { return itemData->GetHandleEndTime(); }, "{0}",
                                  TimeUtils::FormatSecondToHHMMSS, {.run = [this] { CloseSelf(); }, .atZero = true});
}

// --- The sums ---

void TalentTreeAddPropertyPopListItem::SetItemData(const TalentTreePropertyStruct& effect) {
    SetText("desc1", effect.GetDesc());
    SetText("desc2", effect.GetValStr());
}

void TalentTreeAddPropertyPop::OnLoadComplete() {
    BindClick("btnMask", &TalentTreeAddPropertyPop::CloseSelf);
    Listen(kTalentTreeDataGetSuccess, &TalentTreeAddPropertyPop::InitView);
    InitView();
}

void TalentTreeAddPropertyPop::InitView() {
    const auto sums = Tree().data.GetAllAddPropertyOverViewDic();
    if (!sums.contains(md::CITY_TALENT_DEVELOP)) {
        // Asked once a window: a tree without the development tab would otherwise be asked for again at every reply.
        if (!std::exchange(fetched_, true)) Tree().GetTalentTree();
        return;
    }
    if (std::exchange(hasInit, true)) return;
    contentView1 = GetWidget<TalentTreeAddPropertyContent>("Win/content1");
    contentView2 = GetWidget<TalentTreeAddPropertyContent>("Win/content2");
    contentView3 = GetWidget<TalentTreeAddPropertyContent>("Win/content3");
    const Ref<TalentTreeAddPropertyContent> views[] = {contentView1, contentView2, contentView3};
    for (int tab = 1; tab <= 3; ++tab) {
        // A tab that the tree lacks shows its title over an empty list.
        views[tab - 1]->SetContent(Text(kTabTitles[tab - 1]), ValueOr(sums, static_cast<md::CITY_TALENT_TYPE>(tab)));
    }
}

void TalentTreeAddPropertyContent::SetContent(const std::string& title, std::vector<TalentTreePropertyStruct> effects) {
    contentData = std::move(effects);
    SetText("descTitle1", title);
    list_.Show(contentData);
}

}  // namespace wk
