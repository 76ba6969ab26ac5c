#include "growth/mercenaries/mercenary_panel.h"

#include <algorithm>

#include "core/format.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr float kGuideDelay = 0.5f;
const char* const kSaved = "保存成功！";

MercenaryManager& Mercenaries() { return MercenaryManager::Instance(); }

}  // namespace

// --- Widgets ---

// The widgets have no OnDestroy: they hold handles only, and the unlock widget of a cell is a widget of that cell, so
// each ends with its node.

float MercenaryUnlockPropItem::ProgressOf(int held, int needed) {
    // A need of nothing is met already; dividing by it would give no number.
    if (needed < 1) return 1;
    return static_cast<float>(std::min(held, needed)) / static_cast<float>(needed);
}

void MercenaryUnlockPropItem::UpdateView(const MercenaryUnLockPropData& data) {
    SetSprite("propIcon", data.GetIconPath());
    SetText("progress/progressText", Format("{0}/{1}", data.GetCurCount(), data.GetNeedCount()));
    costData = {data.GetUnlockPropID(), data.GetNeedCount()};
    SetFill("progress/imgProgress", ProgressOf(data.GetCurCount(), data.GetNeedCount()));
}

void MercenaryPanelShowRoleItem::OnInit() { BindClick("emptyContent/addBtn", &MercenaryPanelShowRoleItem::OnAddBtn); }

void MercenaryPanelShowRoleItem::OnAddBtn() {
    if (mClickHandler) mClickHandler();
}

void MercenaryPanelShowRoleItem::UpdateView(const MercenaryRoleData* role) {
    SetActive("emptyContent", role == nullptr);
    SetActive("hasRoleContent", role != nullptr);
    if (!role) return;
    const MercenaryRolePropData& looks = role->GetRolePropData();
    SetSprite("hasRoleContent/rolePic", looks.GetWholeBodyPicPath());
    SetSprite("hasRoleContent/roleInfoContent", looks.GetQualityBgPath());
    SetText("hasRoleContent/roleInfoContent/text", looks.GetName());
}

void MercenaryRoleListItem::OnInit() { BindClick("", &MercenaryRoleListItem::OnClick); }

// The looks (`rolePropData`) and the unlock widget (`unLockPropItem`, made on first need under its path) are read
// afresh at each fill, so the cell keeps neither.
void MercenaryRoleListItem::SetItemData(const RolePtr& role, int /*index*/) {
    itemData = role;
    // Named after its mercenary, so that a mercenary's cell can be found by name.
    GetNode()->SetName(std::to_string(role->GetRoleID()));
    const MercenaryRolePropData& looks = role->GetRolePropData();
    const bool unlocked = role->getIsUnlock();
    SetActive("lockContent", !unlocked);
    SetActive("unLockContent", unlocked);
    if (unlocked) {
        SetText("unLockContent/levelText", Format("LV.{0}", role->GetCurLevel()));
    } else {
        GetWidget<MercenaryUnlockPropItem>("lockContent/mercenaryUnlockPropItem")
            ->UpdateView(role->GetUnLockPropData());
    }
    SetSprite("icon", looks.GetIconPath());
    SetSprite("bg", looks.GetRoleFramePath());
    SetActive("selectContent", role->getIsEquip());
    // The redDotItem: binding it again unbinds it from the last mercenary's preRedDotID.
    preRedDotID = role->GetRedDotID();
    BindRedDot("RedDotItem", preRedDotID);
}

void MercenaryRoleListItem::OnClick() {
    // A cell that was never filled holds no mercenary.
    if (!itemData) return;
    if (isEditedStatus) {
        // Only an owned mercenary goes into the line-up, whatever a cell still holds.
        if (!itemData->getIsUnlock()) return;
        return Mercenaries().GetData().TrySetRoleEquipStatus(itemData->GetRoleID(), !itemData->getIsEquip());
    }
    // The window keeps a pointer into the roster, which lives as long as the account.
    if (itemData->getIsUnlock()) {
        UIManager::OpenWindow(WindowModel::MercenaryUpgradeView, {itemData.get()});
    } else {
        UIManager::OpenWindow(WindowModel::MercenaryLockView, {&itemData->GetUnLockPanelData()});
    }
}

// --- Page ---

void MercenaryPanel::OnInit(const Args& /*args*/) { panelData = &Mercenaries().GetData(); }

void MercenaryPanel::OnLoadComplete() {
    // Its addEvent; what is bound and heard here ends with the panel, its removeEvent.
    BindClick("normalShowContent/editedBtn", &MercenaryPanel::OnEditedBtn);
    BindClick("editedContent/saveBtn", &MercenaryPanel::OnSaveBtn);
    Listen(kMercenaryEquipRoleListUpdate, &MercenaryPanel::UpdateView);
    Listen(kGetUserMercenaryDataSuccess, &MercenaryPanel::UpdateView);
    Listen(kMercenaryRelatePropChange, &MercenaryPanel::UpdateView);
    InitRoleViewList();
}

void MercenaryPanel::InitRoleViewList() {
    for (auto* slot : {&roleItem1, &roleItem2}) (*slot)->SetClickCallBack(Own<>(&MercenaryPanel::OnEditedBtn));
}

void MercenaryPanel::OnShow() { ShowAfterOpenList(); }

Task<> MercenaryPanel::ShowAfterOpenList() {
    co_await FuncUnlockManager::Instance().SendToGetConfigOpenList(md::CONFIG_NAME_MERCENARY);
    // A page closed while the open list was on its way draws nothing.
    if (IsDestroy()) co_return;
    // The roster is the account's: a return to login made a new one.
    panelData = &Mercenaries().GetData();
    panelData->UpdateShowList();
    SetActive("normalShowContent", true);
    SetActive("editedContent", false);
    UpdateView();
}

bool MercenaryPanel::IsEditing() const { return Get("editedContent")->ActiveSelf(); }

void MercenaryPanel::UpdateView() {
    // The roster's events may come before the first show has taken the roster, or after the page has closed.
    if (IsDestroy() || !panelData) return;
    UpdateRoleViewList();
    UpdateList();
    SetGuideNode();
}

void MercenaryPanel::UpdateRoleViewList() {
    const auto& equipped = panelData->GetCurEquipRoleList();
    roleItem1->UpdateView(!equipped.empty() ? equipped[0].get() : nullptr);
    roleItem2->UpdateView(equipped.size() > 1 ? equipped[1].get() : nullptr);
}

void MercenaryPanel::UpdateList() {
    normalShowScrollView.Show(panelData->GetAllRoleList());
    editedShowScrollView.Show(panelData->GetUnLockRoleList(), [](MercenaryRoleListItem& cell, const auto& role) {
        cell.SetIsEditedStatus(true);
        cell.SetItemData(role, cell.Index());
    });
    SetActive("normalShowContent/emptyText", panelData->GetAllRoleList().empty());
}

void MercenaryPanel::OnEditedBtn() {
    SetActive("normalShowContent", false);
    SetActive("editedContent", true);
    SetActive("editedContent/noEquipText", panelData->GetUnLockRoleList().empty());
    SetGuideNode();
}

void MercenaryPanel::OnSaveBtn() {
    SetActive("normalShowContent", true);
    SetActive("editedContent", false);
    // Saved is said only once the server has taken the line-up; a refused one brings back the server's.
    Mercenaries().EquipMercenary(panelData->GetCurEquipRoleIDList(), [](bool saved) {
        if (saved) ViewHelper::showTipView(kSaved);
    });
}

int MercenaryPanel::FindFirstCanUnlockIndex() const {
    const auto& list = panelData->GetAllRoleList();
    for (int i = 0; i < std::ssize(list); ++i) {
        if (list[i]->GetUnLockPanelData().HasRedDot()) return i;
    }
    return -1;
}

void MercenaryPanel::SetGuideNode() {
    GuideManager& guide = GuideManager::Instance();
    guide.RegistGuideNode(EGuideID::ClickDeployBtn_100050, Get("normalShowContent/editedBtn"),
                          Own([this] { OnEditedBtn(); }));
    guide.RegistGuideNode(EGuideID::ClickSaveDeployBtn_100070, Get("editedContent/saveBtn"),
                          Own([this] { OnSaveBtn(); }));
    StartTimer(kGuideDelay, &MercenaryPanel::RegisterCellGuides);
}

void MercenaryPanel::RegisterCellGuides() {
    GuideManager& guide = GuideManager::Instance();
    for (const Ref<MercenaryRoleListItem>& cell : editedShowScrollView.Cells()) {
        if (cell->Index() == 0)
            guide.RegistGuideNode(EGuideID::ClickFirstArmyBtn_100060, cell->GetNode(), [cell] { cell->OnClick(); });
    }
    const int first = FindFirstCanUnlockIndex();
    for (const Ref<MercenaryRoleListItem>& cell : normalShowScrollView.Cells()) {
        if (first >= 0 && cell->Index() == first)
            guide.RegistGuideNode(EGuideID::ClickCanUnlockArmy_100030, cell->GetNode(), [cell] { cell->OnClick(); });
    }
    guide.TryStartGuide(true);
}

}  // namespace wk
