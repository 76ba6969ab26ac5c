#include "growth/equipment/views/super_chip_detail_view.h"

#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "core/format.h"
#include "growth/equipment/chip_condition_helper.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "social/chat/chat_manager.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {

void SuperChipConditionDescItem::SetItemData(int chipId) {
    chipId_ = chipId;
    const auto* row = chipId >= 1 ? Configs::ChipConfig().Find(chipId) : nullptr;
    if (!row) return;
    if (!row->BuffSkillName.empty()) SetText("desc", row->BuffSkillName);
    SetSprite("bg", ChipConditionHelper::GetChipConditionBgByQuailty(ChipConditionHelper::GetChipQuality(chipId)));
}

void SuperChipConditionDescItem::RefreshLockStatus(int curQuality) {
    SetActive("lock", curQuality < ChipConditionHelper::GetChipQuality(chipId_));
}

void SuperChipDetailView::OnInit(const Args& args) {
    if (args.empty()) return;
    const auto& param = args.Get<SuperChipDetailViewParam>(0);
    chipId = param.chipId;
    curPackageIndex = param.packageId;
    tipPos = param.tipPos;
    isEquipOp = param.IsEquipOp;
    isShowBtns = param.IsShowBtns;
    isSendOp = param.IsSendOp;
}

// Its InitComp: the template starts the buttons and the rows hidden, and the skills are built with each refresh.
void SuperChipDetailView::OnLoadComplete() {
    BindClick("mask", &SuperChipDetailView::CloseSelf);
    BindLockButtons("win/");
    BindClick("win/btns/btnEquip", &SuperChipDetailView::OnBtnEquipClick);
    BindClick("win/btns/btnUnEquip", &SuperChipDetailView::OnBtnUnEquipClick);
    BindClick("win/btns/btnSend", &SuperChipDetailView::OnBtnSendClick);
}

// Heard while shown: a window shown again is redrawn whole, so a lock change while it was hidden is not missed.
void SuperChipDetailView::OnShow() { Listen(kStashItemLockStatusChange, &SuperChipDetailView::RefreshPanel); }

void SuperChipDetailView::OnRefresh() { RefreshPanel(); }

void SuperChipDetailView::RefreshPanel() {
    const auto* chipCfg = Configs::ChipConfig().Find(chipId);
    const auto* chipTypeCfg = chipCfg ? Configs::ChipType().Find(chipCfg->ChipType) : nullptr;
    if (!chipTypeCfg) return;
    SetSprite("win/item/icon", chipTypeCfg->Icon);
    // The picture stands in a frame of its quality, as the chip's cells draw it.
    SetSprite("win/item/frame", Format(LobbyChipManager::framePicStr, chipTypeCfg->Quality));
    SetText("win/name", chipTypeCfg->Name);
    RefreshLockButtons("win/", isShowBtns);
    InitChipSkillNode(chipSkillItems, "win/skills");
    SetActive("win/btns/btnEquip", isEquipOp && isShowBtns);
    SetActive("win/btns/btnUnEquip", !isEquipOp && isShowBtns);
    RefreshConditionRows();
    SetText("win/attack", Format("攻击力+{0}", chipCfg->InitialAttack));
    SetActive("win/btns/btnSend", isSendOp);
    // A card that offers nothing keeps no empty button row at its foot.
    SetActive("win/btns", isShowBtns || isSendOp);
    // The card and its rows take their new sizes in the layout pass before the frame is drawn: nothing to rebuild here.
}

/// One row per tier of the family; a row is rebuilt for each chip, and the tiers above the chip's quality are locked.
void SuperChipDetailView::RefreshConditionRows() {
    const std::vector<int> tiers = ChipConditionHelper::GetAllSuperChipConditionCfg(chipId);
    if (tiers.empty()) return;
    const int quality = ChipConditionHelper::GetChipQuality(chipId);
    conditionDescItemViewList.Show(tiers, [quality](SuperChipConditionDescItem& cell, int tier) {
        cell.SetItemData(tier);
        cell.RefreshLockStatus(quality);
    });
}

void SuperChipDetailView::OnBtnEquipClick() { UpdateSlot(false); }

void SuperChipDetailView::OnBtnUnEquipClick() { UpdateSlot(true); }

/// The window closes once the server has answered, whatever the answer.
Task<> SuperChipDetailView::UpdateSlot(bool remove) {
    co_await LobbyChipManager::Instance().UpdateSuperChipSlotInfoReq(chipId, curPackageIndex, remove);
    CloseSelf();
}

void SuperChipDetailView::OnBtnSendClick() {
    ChatManager::Instance().SendItemLink(PropType::Chip, {std::to_string(chipId)});
    CloseSelf();
}

}  // namespace wk
