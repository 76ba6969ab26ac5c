#include "growth/collections/collection_suit_views.h"

#include <algorithm>

#include "config/tables/collectibles_set_level.h"
#include "core/format.h"
#include "core/read_arg.h"
#include "core/text/language_manager.h"
#include "growth/collections/collect_condition_helper.h"
#include "growth/collections/collect_sys_mgr.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kBaseTitle = 4103;
constexpr int kExtraTitle = 4104;
constexpr int kAtMaxTitle = 4111;

CollectSysInfo& Info() { return CollectSysMgr::Instance().collectSysInfo(); }
std::string Text(int id) { return LanguageManager::Instance().GetText(id); }

}  // namespace

// A suit row shows its suit alone, so the list's index is not passed.
void CollectSuitItem::SetItemData(const CollectSuitData* suit) {
    // A row handed no suit keeps what it showed.
    if (!suit) return;
    collectSuitData = suit;
    SetName();
    RefreshCollectItem();
    RefreshSkillItem();
    SetTitleBg();
}

void CollectSuitItem::SetName() {
    const auto& members = collectSuitData->GetCollectItemList();
    const auto unlocked =
        std::ranges::count_if(members, [](const CollectItemData* item) { return item && item->IsUnlock(); });
    SetText("nameText", Format("{0} ({1}/{2})", collectSuitData->SuitName(), unlocked, members.size()));
}

// A suit without members, or without levels, empties those lists too, so a reused row keeps nothing of the suit it
// showed before.
void CollectSuitItem::RefreshCollectItem() {
    CollectItemList present;
    std::ranges::copy_if(collectSuitData->GetCollectItemList(), std::back_inserter(present),
                         [](const CollectItemData* item) { return item != nullptr; });
    collectionItemList.Show(present,
                            [](CollectionItem& cell, const CollectItemData* item) { cell.SetItemData(item, ""); });
}

void CollectSuitItem::RefreshSkillItem() {
    collectSkillDescItemList.Show(
        collectSuitData->GetSuitLevelList(),
        [](CollectSkillDescItem& line, const Configs::CollectiblesSetLevelItem* row) { line.SetItemData(*row); });
}

/// A level whose suit is not in the collection keeps its text.
void CollectSkillDescItem::SetItemData(const Configs::CollectiblesSetLevelItem& row) {
    if (const CollectSuitData* suit = Info().GetCollectSuitData(row.CollectiblesSet)) {
        SetText("skillDesc", suit->GetConditionDescBySuitLevelID(row.CollectiblesSetLevel));
    }
}

void CollectSuitItem::SetTitleBg() {
    const std::string path = collectSuitData->GetQualitySuitTitleBgPath();
    if (path.empty()) return;
    // The background shows once its picture has come, so a reused row never shows another suit's.
    SetSprite("nameBg", path, {.hideUntilLoaded = true});
}

void CollectionSuitPanel::RefreshCollectionItemList() {
    const auto dataList = Info().GetAllCollectSuitList();
    collectSuitList_.Show(dataList, &CollectionSuitPanel::OnGetItemByIndex);
    if (!dataList.empty()) collectSuitList_.ScrollTo(0);
}

void CollectionSingleSuitView::OnInit(const Args& args) {
    if (args.empty()) return;
    suitId = args.GetInt(0, suitId);
    suitData = Info().GetCollectSuitData(suitId);
}

void CollectionSingleSuitView::OnLoadComplete() {
    BindClick("btnMask", &CollectionSingleSuitView::OnBtnMaskClick);
    BindClick("Win/btnClose", &CollectionSingleSuitView::OnBtnMaskClick);
}

void CollectionSingleSuitView::OnShow() {
    if (suitData) suitItem->SetItemData(suitData);
}

void CollectionSinglePreView::OnInit(const Args& args) { ReadArg(args, 0, collectId); }

void CollectionSinglePreView::OnLoadComplete() {
    BindClick("btnMask", &CollectionSinglePreView::OnBtnMaskClick);
    BindClick("Win/btnClose", &CollectionSinglePreView::OnBtnMaskClick);
    BindClick("Win/btnGroup", &CollectionSinglePreView::OnBtnGroupClick);
    BindLRBtns();
    // The `baseAttrTitle` and the `extraAttrTitle`.
    SetText("Win/rectAttrsItem/rectItemAct/textDesc", Text(kBaseTitle) + Text(kAtMaxTitle));
    SetText("Win/rectAttrsItem/rectExtraAttrTitle/textDesc", Text(kExtraTitle) + Text(kAtMaxTitle));
}

void CollectionSinglePreView::OnShow() {
    collectItemData = CollectSysMgr::Instance().GetItemData(collectId);
    if (!collectItemData) return;
    nowList = CollectSysMgr::Instance().GetIllsSortAllDataList();
    RefreshAllUI();
}

void CollectionSinglePreView::OnBtnGroupClick() {
    if (collectItemData && collectItemData->SuidID() > 0) {
        UIManager::OpenWindow(WindowModel::CollectionSingleSuitView, {collectItemData->SuidID()});
    }
}

void CollectionSinglePreView::RefreshAllUI() {
    RefreshCollectItem();
    RefreshNowUI();
    RefreshLRBtns();
}

void CollectionSinglePreView::RefreshCollectItem() { collectionItem->SetItemDataWithPreviewMaxLv(collectItemData); }

void CollectionSinglePreView::RefreshNowUI() {
    const CollectItemData& item = *collectItemData;
    SetActive("Win/btnGroup", item.SuidID() > 0);
    const auto describe = [&item](bool isExtra) {
        return CollectConditionHelper::GetOneConditionDesByCollectID(item.CollectionID(), item.MaxStar(), item.MaxLv(),
                                                                     isExtra)
            .value_or("");
    };
    baseAttrItem->SetTexts(describe(false), "");
    const std::string extra = describe(true);
    // The extra line goes with the well it sits in, so no empty frame is left under its title.
    SetActive("Win/rectAttrsItem/recAddAttrs", !extra.empty());
    SetActive("Win/rectAttrsItem/rectExtraAttrTitle", !extra.empty());
    extraAttrItem->SetTexts(extra, "");
}

}  // namespace wk
