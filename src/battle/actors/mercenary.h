#pragma once

#include "battle/actors/player.h"

namespace wk {

/// A hired fighter in a slot beside the hero.
class Mercenary : public Player {
public:
    Task<> OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData) override;
    void OnDestroy() override;
    void HandleHeroCharaPos() override;

    Vec3 GetCastSkillPoint(SkillID skill) const override;
    Quat GetHeroCharacterRot(SkillID skill) const override;
    const PlayerCharacterDisplay* GetHeroCharacter(PlayerCharacterDisplayType) const override;
    void OnHeroCastSkillForCharaShow(const Monster* mons, const SkillBase& skillBase) override;

    /// Its place among the owner's mercenaries, from 0.
    int posIndex = 0;

private:
    void GiveQualityUpgrades();

    MercenaryCharacterDisplay _chara;
    /// From the end of its loading until the tear-down.
    bool hasFigure_ = false;
};

}  // namespace wk
