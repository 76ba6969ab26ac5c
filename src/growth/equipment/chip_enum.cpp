/*
 * Looks up an ultimate chip kind's name, slot and unlock text in one small constant table,
 * searched by kind for the first two and by slot for the last.
 */
#include "growth/equipment/chip_enum.h"

namespace wk {
namespace {

struct UltimateKind {
    int kind;
    const char* name;
    int slot;
    int unlockTip;
};

constexpr UltimateKind kUltimateKinds[] = {
    {ChipEnum::EnhanceChip, "增强", 1, 55008},
    {ChipEnum::GuardChip, "守护", 2, 55009},
    {ChipEnum::EfficiencyChip, "效能", 3, 55010},
};

// Null marks an unlisted kind, which the callers turn into a neutral value: kind 8 gives slot 2,
// while kind 5 gives slot 0 and an empty name.
const UltimateKind* KindOf(int kind) {
    for (const UltimateKind& entry : kUltimateKinds) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

}  // namespace

std::string ChipEnum::superChipTypeToName(int superChipType) {
    const UltimateKind* kind = KindOf(superChipType);
    return kind ? kind->name : "";
}

int ChipEnum::superChipTypeToChipSlotIdx(int superChipType) {
    const UltimateKind* kind = KindOf(superChipType);
    return kind ? kind->slot : 0;
}

int ChipEnum::superChipSlotUnlockTipTextID(int slotId) {
    for (const UltimateKind& entry : kUltimateKinds) {
        if (entry.slot == slotId) return entry.unlockTip;
    }
    return 0;
}

}  // namespace wk
