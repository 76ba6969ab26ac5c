#include "lobby/profile/decorations/change_head_view.h"

#include <algorithm>

#include "core/effect/effect_item.h"
#include "core/format.h"
#include "engine/ui/image.h"

namespace wk {
namespace {

using enum DecorationKind;

size_t IndexOf(DecorationKind kind) { return HeadAndFrameManager::IndexOf(kind); }
/// The tab buttons (tab1, tab2, tab3) are found by their number, so no map of them is kept (InitGoDic, tabGoDic).
std::string TabPath(DecorationKind kind) { return Format("Win/tabContent/tab{0}", static_cast<int>(kind)); }
/// The title's preview (desiganitionItem).
constexpr const char* kDesiganitionItem = "Win/topContent/DesiganitionItem";

}  // namespace

void DecorationItem::SetItemData(const Decoration& entry, bool selected) {
    SetActive("rectSelect", selected);
    SetActive("curIcon", entry.IsWear());
    SetActive("lockContent", entry.IsLock());
    SetActive("isNew", entry.isNew);
    SetText("effectTimeText", entry.GetEffectTimeText());
    // A reused cell must not go on showing the picture of the entry it held before.
    if (entry.iconPath.empty()) ResComp()->ClearSprite(Get<Image>("imgIcon"));
    SetSprite("imgIcon", entry.iconPath);
    SetEffect(entry.effectPath);
}

// The frame's effect (EffectsRes) plays as one of the view's effects rather than a pooled template
// (LoadGameObjectAsync): a later path stops the one playing, and the effect ends with the cell.
void DecorationItem::SetEffect(const std::string& path) {
    if (IsPlaying(effect_, path)) return;
    if (effect_) ResComp()->StopEffect(effect_);
    effect_ = ResComp()->PlayEffect(path, Get("imgIcon"));
}

void ChangeHeadView::OnInit(const Args& args) {
    // A number that is no tab opens the avatars rather than a window with no tab shown.
    const auto wanted = static_cast<DecorationKind>(args.GetInt(0));
    curIndexID = std::ranges::count(kDecorationKinds, wanted) > 0 ? wanted : Avatar;
}

// The widgets of the window and of its cells are reached by path where they are used, so neither has an initViewVar.
void ChangeHeadView::OnLoadComplete() {
    InitSelectID();
    // The tab labels never change, so they are written once here rather than on every UpdateTabsView.
    for (const DecorationKind kind : kDecorationKinds) {
        SetText(TabPath(kind) + "/text", HeadAndFrameManager::GetPanelName(kind));
    }
    addEvent();
    bindRedDot();
}

void ChangeHeadView::bindRedDot() {
    for (const DecorationKind kind : kDecorationKinds) {
        BindRedDot(TabPath(kind) + "/RedDotItem", HeadAndFrameManager::GetPanelRedDotID(kind));
    }
}

void ChangeHeadView::addEvent() {
    for (const DecorationKind kind : kDecorationKinds) BindClick(TabPath(kind), [this, kind] { OnTabClick(kind); });
    BindClick("btnMask", &ChangeHeadView::CloseSelf);
    BindClick("Win/btnClose", &ChangeHeadView::CloseSelf);
    BindClick("Win/handleBtnContent/wearBtn", &ChangeHeadView::OnWearBtn);
    BindClick("Win/handleBtnContent/unequipBtn", &ChangeHeadView::OnUnEquipBtn);
    Listen(kGetUserHeadImageListSuccess, &ChangeHeadView::OnGetImgListInfo);
    Listen(kGetUserHeadFrameListSuccess, &ChangeHeadView::OnGetImgFrameListInfo);
    Listen(kGetUserDesignation, &ChangeHeadView::OnGetImgDesignation);
}

/// Each list starts on the entry worn now.
void ChangeHeadView::InitSelectID() {
    for (const DecorationKind kind : kDecorationKinds) {
        const auto& list = Manager().GetDataList(kind);
        const auto worn = std::ranges::find_if(list, &Decoration::IsWear);
        selected_[IndexOf(kind)] = worn == list.end() ? 0 : static_cast<int>(worn - list.begin());
    }
}

void ChangeHeadView::OnTabClick(DecorationKind kind) {
    if (kind == curIndexID) return;
    curIndexID = kind;
    OnRefresh();
}

void ChangeHeadView::OnRefresh() {
    UpdateTabsView();
    grids_[IndexOf(curIndexID)].Show(
        Manager().GetDataList(curIndexID), [this](DecorationItem& cell, const Decoration& entry) {
            cell.SetItemData(entry, cell.Index() == GetCurSelectIndex(entry.kind));
            static constexpr std::array kItemClicks{&ChangeHeadView::OnItemClick, &ChangeHeadView::OnItemClick2,
                                                    &ChangeHeadView::OnItemClick3};
            cell.BindClick(
                "", [this, click = kItemClicks[IndexOf(entry.kind)], index = cell.Index()] { (this->*click)(index); });
        });
    UpdateTopView();
    UpdateHandleBtnContent();
}

void ChangeHeadView::SelectItem(DecorationKind kind, int index) {
    const auto& list = Manager().GetDataList(kind);
    // A tap on a cell drawn before the list was rebuilt may name a place that is no longer there.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    if (list[index].isNew) Manager().CheckUserHead(kind, list[index].key);
    if (std::exchange(selected_[IndexOf(kind)], index) != index) OnRefresh();
}

Decoration ChangeHeadView::GetCurSelectData(DecorationKind kind) const {
    const auto& list = Manager().GetDataList(kind);
    const auto index = static_cast<size_t>(GetCurSelectIndex(kind));
    return index < list.size() ? list[index] : Decoration{kind};
}

void ChangeHeadView::UpdateTabsView() {
    for (const DecorationKind kind : kDecorationKinds) {
        SetActive(TabPath(kind) + "/rectSelect", kind == curIndexID);
        grids_[IndexOf(kind)].SetActive(kind == curIndexID);
    }
}

void ChangeHeadView::UpdateTopView() {
    SetText("Win/titleBg/titleText", HeadAndFrameManager::GetPanelName(curIndexID));
    SetText("Win/topContent/nameContent/nameText", GetCurSelectData(curIndexID).name);
    headItem.SetActive(curIndexID != Title);
    SetActive(kDesiganitionItem, curIndexID == Title);
    if (curIndexID == Title) {
        SetSprite(kDesiganitionItem, GetCurSelectData(Title).iconPath);
    } else {
        // The preview is an avatar widget: its imgIcon and imgFrame, and the frame's effect (the window's SetEffect).
        headItem->SetData({}, GetCurSelectData(Avatar).iconPath, GetCurSelectData(Frame).id);
    }
}

void ChangeHeadView::UpdateHandleBtnContent() {
    const Decoration entry = GetCurSelectData(curIndexID);
    SetActive("Win/handleBtnContent/wearBtn", entry.CanWear());
    SetActive("Win/handleBtnContent/noHandleBtn", !entry.CanWear());
    SetActive("Win/handleBtnContent/unequipBtn", curIndexID == Title && entry.IsWear());
    SetText("Win/handleBtnContent/noHandleBtn/noHandleBtnText", entry.GetNoHandleBtnText());
    SetText("Win/handleBtnDesc", entry.GetCurShowDesc());
}

}  // namespace wk
