#include "ui/widgets/prop_desc_data.h"

#include "config/tables/chip_config.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {

namespace {

/// The chip windows opened from an item act on no loadout and no slot.
constexpr int kNoLoadout = -1;
constexpr int kNoSlot = -1;

}  // namespace

void ShowItemTip(const PropDescData& tip) {
    // A build without the chip detail window describes the chip in the tip.
    if (Configs::ChipConfig().Contains(tip.itemId) && UIManager::IsRegistered(WindowModel::SlotChipDetailView)) {
        UIManager::OpenWindow(WindowModel::SlotChipDetailView, {tip.propTipPos, kNoLoadout, tip.itemId, kNoSlot});
    } else if (!tip.propMsg.empty()) {
        UIManager::OpenWindow(WindowModel::PropDescTipView, {tip});
    }
}

void ShowItemDetail(const PropDescData& tip) {
    if (tip.itemId < 1) return;
    // A build without the gun or super-chip detail window goes on to the tip.
    if (PropHelper::GetItemType(tip.itemId) == PropType::NewGun &&
        UIManager::IsRegistered(WindowModel::NewGunDetailView)) {
        return ViewHelper::ShowGunDetailView(tip.itemId);
    }
    if (IsSuperChip(tip.itemId) && UIManager::IsRegistered(WindowModel::SuperChipDetailView)) {
        UIManager::OpenWindow(
            WindowModel::SuperChipDetailView,
            {SuperChipDetailViewParam{
                .chipId = tip.itemId, .packageId = kNoLoadout, .tipPos = tip.propTipPos, .IsShowBtns = false}});
        return;
    }
    ShowItemTip(tip);
}

}  // namespace wk
