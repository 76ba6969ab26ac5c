#include "growth/mercenaries/mercenary_lock_view.h"

#include "growth/mercenaries/mercenary_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {

// The attribute rows and skill cards hold no widget of their own, so neither has an OnDestroy: they end with their
// nodes.
void MercenaryProprityShowItem::SetItemData(const MercenaryPropertyStruct& row, int /*index*/) {
    SetText("text1", row.GetName());
    SetText("text2", row.GetValStr());
}

void MercenarySkillItem::OnInit() { BindClick("", &MercenarySkillItem::OnClick); }

void MercenarySkillItem::SetItemData(const MercenaryRoleSkillDataCell& cell, int /*index*/) {
    itemData = cell;
    SetActive("lockContent", !cell.GetIsUnlock());
    SetSprite("icon", cell.GetIconPath());
    SetSprite("bg", cell.GetSkillFramePath());
    SetSprite("qualityContent", cell.GetQualityBgPath());
    SetText("qualityContent/qualityName", cell.GetQualityName());
}

void MercenarySkillItem::OnClick() {
    // A cell not yet given its skill has no text to show.
    if (!itemData) return;
    const PropDescData tip{.propTipPos = Get("tipPos")->Position(),
                           .propDescEnum = PropDescEnum::rect,
                           .propMsg = itemData->GetSkillName() + ": " + itemData->GetSkillDesc()};
    UIManager::OpenWindow(WindowModel::PropDescTipView, {tip});
}

void MercenaryLockView::OnInit(const Args& args) {
    if (const auto* data = args.Find<const MercenaryUnLockPanelData*>(0)) unLockPanelData = *data;
    if (const auto* preview = args.size() > 1 ? args.Find<bool>(1) : nullptr) noShowUnLockBtn = *preview;
}

void MercenaryLockView::addEvent() {
    BindClick("Win/btnClose", &MercenaryLockView::CloseSelf);
    BindClick("btnMask", &MercenaryLockView::CloseSelf);
    BindClick("Win/rectUnlock/unLockBtn", &MercenaryLockView::OnUnlockBtn);
    BindClick("Win/rectUnlock/addBtn", &MercenaryLockView::OnAddBtn);
    // Listening ends with the window, which stands for its removeEvent.
    Listen(kUnlockMercenarySuccess, &MercenaryLockView::CloseSelf);
}

void MercenaryLockView::OnLoadComplete() {
    addEvent();
    // Opened without its record, the window shows its template and can only be closed.
    if (!unLockPanelData) return;
    SetUnlockPropView();
    SetTopRoleView();
    InitList();
    SetGuideNode();
}

void MercenaryLockView::OnShow() { UpdateUnlockBtn(); }

// A window opened again for another mercenary starts from no data and with its unlock button. The unlock widget is a
// widget of the window and ends with it.
void MercenaryLockView::OnDestroy() {
    unLockPanelData = nullptr;
    noShowUnLockBtn = false;
}

void MercenaryLockView::SetUnlockPropView() { unLockPropItem->UpdateView(unLockPanelData->GetUnLockPropData()); }

void MercenaryLockView::SetTopRoleView() {
    const MercenaryRolePropData& looks = unLockPanelData->GetRoleData().GetRolePropData();
    // The portrait and the two quality plates show once their pictures are there; one already shown is kept.
    constexpr SpriteOptions kOnArrival{.hideUntilLoaded = true, .cover = false};
    SetSprite("Win/icon", looks.GetWholeBodyPicPath(), kOnArrival);
    SetSprite("Win/qualityContent", looks.GetQualityBgPath(), kOnArrival);
    SetSprite("Win/nameBg", looks.GetQualityBgPath(), kOnArrival);
    SetText("Win/nameBg/name", looks.GetName());
    SetText("Win/qualityContent/qualityDesc", looks.GetQualityName());
}

void MercenaryLockView::InitList() {
    scrollView1.Show(unLockPanelData->GetExtendAttackData());
    scrollView2.Show(unLockPanelData->GetAdditionData());
    scrollView3.Show(unLockPanelData->GetSkillData());
}

void MercenaryLockView::UpdateUnlockBtn() { SetActive("Win/rectUnlock", !noShowUnLockBtn); }

void MercenaryLockView::OnUnlockBtn() {
    // Opened without its record, the window has nothing to unlock.
    if (!unLockPanelData) return;
    const MercenaryUnLockPropData& item = unLockPanelData->GetUnLockPropData();
    const Cost cost{item.GetUnlockPropID(), item.GetNeedCount()};
    auto& player = LobbyPlayerDataManager::Instance();
    if (!player.CheckIsEnough(cost[0], cost[1])) {
        return player.CheckEnoughShowCommonResource(cost, Own<>(&MercenaryLockView::CloseSelf));
    }
    MercenaryManager::Instance().UnlockMercenary(unLockPanelData->GetRoleID());
}

void MercenaryLockView::OnAddBtn() {
    // Likewise no item to find without the record.
    if (!unLockPanelData) return;
    const MercenaryUnLockPropData& item = unLockPanelData->GetUnLockPropData();
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource({item.GetUnlockPropID(), item.GetNeedCount()},
                                                                     true, false, Own<>(&MercenaryLockView::CloseSelf));
}

void MercenaryLockView::SetGuideNode() {
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickUnlockBtn_100040, Get("Win/rectUnlock/unLockBtn"),
                                             Own([this] { OnUnlockBtn(); }));
    GuideManager::Instance().TryStartGuide(/*isImmediately=*/false);
}

}  // namespace wk
