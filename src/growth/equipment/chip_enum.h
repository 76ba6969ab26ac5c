#pragma once

#include <string>

namespace wk {

/// The ultimate chips: kinds 7 to 9 of a chip type, each with an ultimate slot of its own.
struct ChipEnum {
    enum SuperChipType { Unknown = 0, EnhanceChip = 7, GuardChip = 8, EfficiencyChip = 9 };

    static constexpr int chipMaxQuality = 7;
    static constexpr int ultimateSlotCount = 3;

    /// "增强", "守护", "效能"; empty for another kind.
    static std::string superChipTypeToName(int superChipType);
    /// 1 to 3; 0 for another kind.
    static int superChipTypeToChipSlotIdx(int superChipType);
    /// The language text that says how an ultimate slot opens; 0 for another slot.
    static int superChipSlotUnlockTipTextID(int slotId);
};

}  // namespace wk
