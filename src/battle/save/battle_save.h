#pragma once

#include <string>

#include "battle/battle_fwd.h"

namespace wk {

/// The battle's save file: JSON under a cipher keyed by the uid, which deters editing but keeps no secret.
class BattleSave {
public:
    /// Replaces the file, in the modes that keep one. A failure is logged and leaves the old file.
    static void GameEnterBackground();
    static void DelBattleRoundSaveData();

    /// The running battle as it is now.
    static BattleSaveData Capture();
    static std::string ToJson(const BattleSaveData& data);
};

}  // namespace wk
