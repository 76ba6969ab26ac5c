#pragma once

#include "battle/actors/player.h"

namespace wk {

/// A player's own fighter: the soldier, with the gatling and the guard beside it.
class Hero : public Player {
public:
    Task<> OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData) override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnMapLoadedComplete() override;
    void HandleHeroCharaPos() override;

    /// Hides the displays that only skills had brought out.
    void OnClearSkill();
};

}  // namespace wk
