#include "growth/equipment/views/equip_compose_view.h"

#include "growth/equipment/lobby_chip_manager.h"
#include "net/session/in_flight.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

/// A compose on its way: the window lists the chips until its answer, and a second compose would find none left.
InFlight<> composing;

}  // namespace

void EquipComposeView::OnLoadComplete() {
    BindClick("mask", &EquipComposeView::CloseSelf);
    BindClick("win/btns/btnCompose", &EquipComposeView::OnBtnCompose);
}

void EquipComposeView::OnRefresh() {
    nowPackageList = LobbyChipManager::Instance().GetCanComposeList();
    LobbyChipManager::Instance().SortChipList(nowPackageList);
    items_.Show(nowPackageList, [](ListItem& cell, const PropDataBase& chip) {
        cell.GetWidget<PropItem>("")->SetData(chip.propID, chip.count);
    });
}

void EquipComposeView::OnBtnCompose() {
    composing.Send<md::CMD_COMPOSE_ITEM>({}, {}, {this, &EquipComposeView::OnComposed});
}

void EquipComposeView::OnComposed(const ReplyOf<md::CMD_COMPOSE_ITEM>& reply) {
    if (reply) CloseSelf();
}

}  // namespace wk
