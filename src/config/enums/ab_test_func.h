#pragma once

namespace wk {

/// The functions that an A/B test can change, as the server names them.
enum class EABTestFunc { BattleLevelDifficult = 201, BattleSkillRefresh = 301, BattleLevelCFGAllChange = 401 };

}  // namespace wk
