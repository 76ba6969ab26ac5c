#pragma once

namespace wk {

/// The skill-card factory and the card loadouts: the factory's manager, its windows and the loadout windows.
void RegisterSkillCardsFeature();

}  // namespace wk
