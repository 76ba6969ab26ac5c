#include "growth/equipment/views/slot_chip_detail_view.h"

#include <algorithm>

#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "net/session/socket_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kSpecialTitleQuality = 7;
constexpr Vec2 kStandAbove{0.5f, 0};
constexpr Vec2 kHangBelow{0.5f, 1};

}  // namespace

void SlotChipDetailView::OnInit(const Args& args) {
    group = WindowGroup::Tip;
    ReadArgsInOrder([&] {
        tipPos = args.Get<Vec3>(0);
        curPackageIndex = args.Get<int>(1);
        chipId = args.Get<int>(2);
        diamondSlot = args.Get<int>(3);
    });
}

void SlotChipDetailView::OnLoadComplete() {
    BindClick("mask", &SlotChipDetailView::CloseSelf);
    SetActive("card/title/tinted", false);
    BindLockButtons("card/title/");
    BindClick("card/btnUnEquip", &SlotChipDetailView::OnBtnUnEquipClick);
}

// Its AddListener; the hiding that ends the listener is its RemoveListener, whose warning `OnHide` writes.
void SlotChipDetailView::OnShow() {
    Listen(kStashItemLockStatusChange, &SlotChipDetailView::RefreshSelectUI);
    Log::LogWarning("[Test]添加了监听{0}", static_cast<int>(WindowModel::SlotChipDetailView));
    Place();
}

void SlotChipDetailView::OnHide() {
    Log::LogWarning("[Test]移除了监听{0}", static_cast<int>(WindowModel::SlotChipDetailView));
}

void SlotChipDetailView::OnRefresh() { RefreshUI(); }

void SlotChipDetailView::RefreshUI() {
    if (!RefreshData()) return;
    RefreshSelectUI();
    RefreshEffectiveSkill();
}

void SlotChipDetailView::RefreshEffectiveSkill() { InitChipSkillNode(chipSkillItems, "card/skills"); }

/// In a loadout's slot the card stands above what was tapped; elsewhere it hangs below. It is always centred across.
void SlotChipDetailView::Place() {
    Get<RectTransform>("card")->SetPivot(curPackageIndex >= 1 ? kStandAbove : kHangBelow);
    PlaceCard("card", tipPos);
}

bool SlotChipDetailView::RefreshData() {
    selectCfg = Configs::ChipConfig().Find(chipId);
    selectTypeCfg = selectCfg ? Configs::ChipType().Find(selectCfg->ChipType) : nullptr;
    if (!selectCfg) {
        Log::LogError("芯片{0}没有配置", chipId);
        return false;
    }
    // The slot comes from the slots' chip-type lists, so it needs no row of the type itself.
    selectSlotPos = LobbyChipManager::Instance().ChipTypeToSlotPos(selectCfg->ChipType);
    return true;
}

void SlotChipDetailView::RefreshSelectUI() {
    if (!selectCfg) return;
    const std::vector<std::string> lines = LobbyChipManager::GetChipDescs(selectCfg);
    SetText("card/desc", lines.empty() ? "" : lines[0]);
    SetActive("card/attack", lines.size() > 1);
    if (lines.size() > 1) SetText("card/attack/text", lines[1]);
    if (selectTypeCfg) {
        SetText("card/title/name", selectTypeCfg->Name);
        const bool special = selectTypeCfg->Quality == kSpecialTitleQuality;
        SetActive("card/title/special", special);
        SetActive("card/title/tinted", !special);
        if (!special) SetColor("card/title/tinted", LobbyChipManager::GetQualityColor(selectTypeCfg->Quality));
        SetSprite("card/title/item/icon", selectTypeCfg->Icon, {.hideUntilLoaded = true});
        // The picture stands in a frame of its quality, as the chip's cells draw it.
        SetSprite("card/title/item/frame", Format(LobbyChipManager::framePicStr, selectTypeCfg->Quality));
    }
    // Outside a loadout the stash is not searched, so no lock shows.
    const bool inLoadout = curPackageIndex >= 0;
    RefreshLockButtons("card/title/", inLoadout);
    SetActive("card/btnUnEquip", inLoadout);
}

void SlotChipDetailView::OnBtnUnEquipClick() { SendUnEquipSelect(); }

void SlotChipDetailView::SendUnEquipSelect() {
    md::EquipItem request;
    request.set_itemid(-1);
    request.set_equipid(selectSlotPos);
    request.set_packageid(curPackageIndex);
    request.set_slot(diamondSlot);
    SocketManager::SendPbMsg<md::CMD_EQUIP_ITEM>(request, {this, [this](const ReplyOf<md::CMD_EQUIP_ITEM>& reply) {
                                                               if (reply) CloseSelf();
                                                           }});
}

}  // namespace wk
