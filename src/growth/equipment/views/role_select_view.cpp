#include "growth/equipment/views/role_select_view.h"

#include "config/tables/role.h"
#include "core/format.h"
#include "core/log/log.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {

void RoleSelectRoleItem::SetData(int roleId) {
    roleId_ = roleId;
    GetNode()->SetName(std::to_string(roleId));
    const auto* row = Configs::Role().Find(roleId);
    if (!row) return;
    SetText("Root/textIntroduce", row->Introduce);
    SetText("Root/textName", row->Name);
    SetSprite("Root/imgRole", row->FullBodyRes, {.hideUntilLoaded = true});
}

void RoleSelectHeadItem::SetData(int roleId, bool selected) {
    roleId_ = roleId;
    GetNode()->SetName(std::to_string(roleId));
    SetActive("select", selected);
    const auto* row = Configs::Role().Find(roleId);
    if (!row) return;
    SetSprite("head", row->Icon, {.hideUntilLoaded = true});
    SetSprite("frame", Format(LobbyChipManager::framePicStr, row->Quality));
}

void RoleSelectView::OnInit(const Args&) {
    std::vector<int> roles;
    for (const auto& row : Configs::Role()) roles.push_back(row.Id);
    NumberIds(roles);
}

void RoleSelectView::OnLoadComplete() {
    BindClick("mask", &RoleSelectView::CloseSelf);
    BindClick("btnUse", &RoleSelectView::OnBtnUseClick);
    SetUpCarousel();
    ListView& heads = *mHeadListView;
    heads.LayoutType = ItemLayoutType::Horizontal;
    heads.ItemTemplate = Get("HeadScrollView/Viewport/Content/Head");
    heads.ItemTemplate->SetActive(false);
    heads.SetUpdateFunc({this, &RoleSelectView::HeadListViewUpdateFunc});
}

// The redraw is OnRefresh, which the window runs straight after this; nothing can fire the event in between, so
// listening first changes nothing.
void RoleSelectView::OnShow() { Listen(kEquipAvatarRefresh, &RoleSelectView::OnAvatarUseChange); }

void RoleSelectView::OnRefresh() {
    RefreshSelectUI();
    RefreshListView();
    // The head strip's half of RefreshListView: the shared carousel base knows only the cards.
    mHeadListView->DataCount = static_cast<int>(roleIdDic.size());
    mHeadListView->UpdateData(true);
    mHeadListView->ScrollTo(curSelectIndex);
}

void RoleSelectView::SetCard(const Ref<Node>& cell, int roleId) {
    GetWidget<RoleSelectRoleItem>(cell)->SetData(roleId);
}

/// A new selection marks its head; nothing else follows it yet.
void RoleSelectView::RefreshSelectUI() {
    const int roleId = SelectedId();
    // Owning the look is read but gates nothing: what choosing one changes is not settled.
    [[maybe_unused]] const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(roleId);
    if (mHeadListView) mHeadListView->UpdateData(true);
}

void RoleSelectView::OnSelectedRaised(int index) const { Log::LogWarning("[Test]调整了层级{0}", index); }

void RoleSelectView::OnSelectionMoved(int index) const { Log::LogWarning("[Test]选中了{0}", index); }

void RoleSelectView::OnAvatarUseChange() { mHeadListView->UpdateData(true); }

void RoleSelectView::HeadListViewUpdateFunc(int index, const Ref<Node>& cell) {
    const auto found = roleIndexDic.find(index);
    // A position past the table's roles shows no head.
    if (found == roleIndexDic.end()) return;
    GetWidget<RoleSelectHeadItem>(cell)->SetData(found->second, index == curSelectIndex);
}

void RoleSelectView::OnBtnUseClick() { SendChangeAvatarReq(); }

/// The server has no request for wearing a look, so the choice stays on this screen.
void RoleSelectView::SendChangeAvatarReq() {
    const auto found = roleIndexDic.find(curSelectIndex);
    // A position without a role is reported, as a failed look-up would be, and nothing else happens.
    if (found == roleIndexDic.end()) Log::LogWarning("没有第{0}个角色", curSelectIndex);
}

}  // namespace wk
