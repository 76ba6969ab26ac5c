#pragma once

namespace wk {

/// The lobby skills, their tab and windows, and what they bring into a battle.
void RegisterSkillsFeature();

}  // namespace wk
