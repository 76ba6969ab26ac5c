#include "growth/equipment/views/chip_wash_views.h"

#include "config/enums/error_code.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "config/tables/global_base_config.h"
#include "core/log/log.h"
#include "core/read_arg.h"
#include "core/sound/sound_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kWashRow = 102;
constexpr int kWashSound = 20004;

}  // namespace

void ChipWashAttributeView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    ReadArgsInOrder([&] { chipId = args.Get<int>(0); });
}

void ChipWashAttributeView::OnLoadComplete() {
    BindClick("mask", &ChipWashAttributeView::CloseSelf);
    BindClick("win/btnInfo", &ChipWashAttributeView::OnBtnInfoClick);
    BindClick("win/btns/btnWash", &ChipWashAttributeView::OnBtnWashClick);
    SetActive("win/desc/fx", false);
    GetWidget<CostItem>("win/cost")->SetCanClick(true);
    BindLockButtons("win/");
}

// Its AddListener, taken at each show (the first follows load at once) since a hide ends it; the hiding that ends the
// listener is its RemoveListener.
void ChipWashAttributeView::OnShow() {
    Listen(kStashItemLockStatusChange, &ChipWashAttributeView::StashItemLockStatusChange);
}

void ChipWashAttributeView::OnRefresh() { RefreshUI(); }

void ChipWashAttributeView::RefreshUI() {
    if (!RefreshData()) return;
    RefreshSelectUI();
    RefreshCost();
    RefreshLock();
}

void ChipWashAttributeView::StashItemLockStatusChange() {
    RefreshSelectUI();
    if (RefreshData()) RefreshLock();
}

bool ChipWashAttributeView::RefreshData() {
    selectCfg = Configs::ChipConfig().Find(chipId);
    selectTypeCfg = selectCfg ? Configs::ChipType().Find(selectCfg->ChipType) : nullptr;
    if (!selectCfg) Log::LogError("芯片{0}没有配置", chipId);
    return selectCfg != nullptr;
}

void ChipWashAttributeView::RefreshSelectUI() {
    if (!selectCfg) return;
    SetText("win/desc/text", LobbyChipManager::GetChipDesc(selectCfg));
    GetWidget<PropItem>("win/item")->SetData(chipId, 1);
}

/// Priced by the wash row's pair for the chip's quality; without one the cost stays as it was.
void ChipWashAttributeView::RefreshCost() {
    const auto* row = Configs::GlobalBaseConfig().Find(kWashRow);
    if (!row || !selectTypeCfg) return;
    for (const auto& pair : row->IntSecondPara) {
        if (pair.ValueOr(0, 0) != selectTypeCfg->Quality) continue;
        GetWidget<CostItem>("win/cost")->RefreshCost(row->IntPara, pair.ValueOr(1, 0));
        return;
    }
}

void ChipWashAttributeView::RefreshLock() {
    if (!StashItem()) Log::LogError("stashItemData 为空");
    RefreshLockButtons("win/", true);
}

void ChipWashAttributeView::OnBtnWashClick() {
    md::PurifyItem request;
    request.set_itemid(chipId);
    SocketManager::SendPbMsg<md::CMD_PURIFY_ITEM>(request, {this, &ChipWashAttributeView::OnWashed});
}

/// The card goes on with the chip that the wash made.
void ChipWashAttributeView::OnWashed(const ReplyOf<md::CMD_PURIFY_ITEM>& reply) {
    if (reply) {
        SetActive("win/desc/fx", false);
        SetActive("win/desc/fx", true);
        chipId = reply->changeitemid();
        if (RefreshData()) {
            RefreshCost();
            RefreshSelectUI();
            RefreshLock();
        }
        SoundManager::Instance().PlaySound(kWashSound);
    } else if (reply.status == Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH) {
        ViewHelper::RecastStoneNoEnoughHandle();
    }
}

// A chip without a row has no type; its tip window logs that and lists nothing.
void ChipWashAttributeView::OnBtnInfoClick() {
    UIManager::OpenWindow(WindowModel::ChipWashTipView, {selectCfg ? selectCfg->ChipType : 0});
}

void ChipWashTipView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    ReadArg(args, 0, chipType, true);
}

void ChipWashTipView::OnLoadComplete() {
    BindClick("mask", &ChipWashTipView::CloseSelf);
    BindClick("win/btnClose", &ChipWashTipView::CloseSelf);
}

void ChipWashTipView::OnRefresh() { RefreshListView(); }

/// One line for each chip of the type's list that has a row, in the table's order.
void ChipWashTipView::RefreshListView() {
    if (!LobbyChipManager::Instance().equipData) return;
    attrisList.clear();
    // A window opened again for a type without a row lists nothing rather than the last type's chips.
    if (const auto* type = Configs::ChipType().Find(chipType)) {
        for (const auto& entry : type->RecastChipID) {
            const int id = entry.ValueOr(0, 0);
            if (const auto* chip = id > 0 ? Configs::ChipConfig().Find(id) : nullptr) {
                attrisList.push_back(LobbyChipManager::GetChipDesc(chip));
            }
        }
    } else {
        Log::LogError("芯片类型{0}没有配置", chipType);
    }
    list_.Show(static_cast<int>(attrisList.size()),
               [this](ListItem& row, int index) { ListViewUpdateFunc(index, row); });
}

void ChipWashTipView::ListViewUpdateFunc(int index, ListItem& row) const { row.SetText("Text", attrisList[index]); }

}  // namespace wk
