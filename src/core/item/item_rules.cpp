/*
 * Answers questions about chips and guns from their tables and builds rich text in quality
 * colours. The colour and name helpers all go through `ItemQualityOf`, and the drop rate text is
 * put together from them.
 */
#include "core/item/item_rules.h"

#include "config/enums/item_quality.h"
#include "config/tables/chip_config.h"
#include "config/tables/description.h"
#include "config/tables/new_weapon.h"
#include "core/format.h"
#include "engine/base/math.h"

namespace wk {
namespace {

constexpr int kLastOrdinaryChipKind = 6;
constexpr int kSGradeWeaponType = 2;
constexpr int kFirstDescriptionId = 100;

std::string Rate(const std::string& name, int quality, float percent) {
    return Format("<color={0}>{1}</color>  {2}%    ", GetQualityColorHex(quality), name, percent);
}

}  // namespace

bool IsSuperChip(int chipId) {
    const auto* chip = Configs::ChipConfig().Find(chipId);
    // Evaluated from left to right: type 30712 gives 307, then 7, which is above 6 and so super;
    // 30699 gives 6 and is not.
    return chip && chip->ChipType / 100 % 300 > kLastOrdinaryChipKind;
}

bool IsSWeapon(int weaponId) {
    const auto* weapon = Configs::NewWeapon().Find(weaponId);
    return weapon && weapon->Type == kSGradeWeaponType;
}

std::string GetQualityColorHex(int quality) { return ItemQualityOf(quality).color; }

std::string GetQualityNameStr(int quality) { return ItemQualityOf(quality).name; }

std::string GetQualityColorFormatStr(int quality) {
    return std::string("<color=") + ItemQualityOf(quality).color + ">{0}</color>";
}

std::string GetChipBoxRatioStr(const Configs::Array<Configs::Array<float>>& ratios) {
    std::string text;
    for (int i = 0; i < ratios.Count(); ++i) {
        const int id = Truncate(ratios[i][0]);
        // Small ids are qualities themselves, larger ones rows of `Description`; an id without a
        // row adds no text.
        if (id < kFirstDescriptionId) {
            text += Rate(GetQualityNameStr(id), id, ratios[i][1]);
        } else if (const auto* row = Configs::Description().Find(id)) {
            text += Rate(row->Name, row->Quality, ratios[i][1]);
        }
        // Breaks after each second entry except the last one: four entries get a single break,
        // after index 1.
        if (i % 2 == 1 && i + 1 < ratios.Count()) text += '\n';
    }
    return text;
}

}  // namespace wk
