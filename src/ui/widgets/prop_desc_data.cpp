#include "ui/widgets/prop_desc_data.h"

#include "config/tables/chip_config.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void ShowItemTip(const PropDescData& tip) {
    constexpr int kNoLoadout = -1;
    constexpr int kNoSlot = -1;
    // A build without the chip detail window describes the chip in the tip.
    if (Configs::ChipConfig().Contains(tip.itemId) && UIManager::IsRegistered(WindowModel::SlotChipDetailView)) {
        UIManager::OpenWindow(WindowModel::SlotChipDetailView, {tip.propTipPos, kNoLoadout, tip.itemId, kNoSlot});
    } else if (!tip.propMsg.empty()) {
        UIManager::OpenWindow(WindowModel::PropDescTipView, {tip});
    }
}

}  // namespace wk
