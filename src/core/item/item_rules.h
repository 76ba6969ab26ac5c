#pragma once

#include <string>

#include "config/array.h"

// Rules of the chip and gun tables that item cells share with the equipment screens.
namespace wk {

bool IsSuperChip(int chipId);
bool IsSWeapon(int weaponId);

/// "#RRGGBB"; white for a quality without a colour.
std::string GetQualityColorHex(int quality);
std::string GetQualityNameStr(int quality);
/// "<color=#RRGGBB>{0}</color>": a text in the colour of a quality.
std::string GetQualityColorFormatStr(int quality);
/// A chip box's drop rates, two to a line, from its [quality or `Description` id, percent] entries.
std::string GetChipBoxRatioStr(const Configs::Array<Configs::Array<float>>& ratios);

}  // namespace wk
