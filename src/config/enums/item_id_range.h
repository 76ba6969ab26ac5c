#pragma once

namespace wk {

/// Ids of one kind of item fill whole blocks of this size, from the first.
inline constexpr int kItemIdBlock = 100'000;

struct ItemIdRange {
    int first;
    int blocks;

    constexpr bool Contains(int id) const { return id >= first && id - first < blocks * kItemIdBlock; }
};

inline constexpr ItemIdRange kChipIds{301'000'000, 81};
inline constexpr ItemIdRange kNewGunIds{40'400'000, 1};
inline constexpr ItemIdRange kArmourIds{51'100'000, 6};

/// A chip id holds its kind in the millions, its quality in the ten thousands and its family in the last digits.
inline constexpr int kChipKindBlock = 1'000'000;
inline constexpr int kChipQualityDigit = 10'000;
inline constexpr int kChipFamily = 1000;

/// The chip of a kind (1 for the helmet's chips, up to 9), quality and family.
constexpr int ChipId(int kind, int quality, int family) {
    return kChipIds.first + (kind - 1) * kChipKindBlock + quality * kChipQualityDigit + family;
}

/// An armour id holds its slot in the hundred thousands, its level in the hundreds and its quality in the last digits.
inline constexpr int kArmourLevelDigit = 100;

/// The armour piece of a slot (1 for the helmet), level and quality.
constexpr int ArmourId(int slot, int level, int quality) {
    return kArmourIds.first + (slot - 1) * kItemIdBlock + level * kArmourLevelDigit + quality;
}

}  // namespace wk
