#pragma once

namespace wk {

/// What the launcher says about the battle that is about to start.
struct BattleSceneData {
    static inline int curLevelNum = 1;
    /// A training battle spawns nothing by itself, is never won and writes no save.
    static inline bool isTrainning = false;
};

}  // namespace wk
