#pragma once

namespace wk {

/// The equipment slots, chips and armour: their managers, screens and share of every battle.
void RegisterEquipmentFeature();

}  // namespace wk
