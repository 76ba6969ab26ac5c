#pragma once

#include "battle/actors/player.h"

namespace wk {

/// A hired fighter in a slot beside the hero.
class Mercenary : public Player {
public:
    Task<> OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData) override;
    void OnDestroy() override;
    void OnMapLoadedComplete() override;
    void HandleHeroCharaPos() override;

    /// Its place among the owner's mercenaries, from 0.
    int posIndex = 0;
};

}  // namespace wk
