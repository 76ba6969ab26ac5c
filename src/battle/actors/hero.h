#pragma once

#include <array>

#include "battle/actors/player.h"

namespace wk {

/// A player's own fighter: the soldier, with the gatling and the guard beside it.
class Hero : public Player {
public:
    Task<> OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData) override;
    void OnUpdate() override;
    void OnDestroy() override;
    void HandleHeroCharaPos() override;

    Vec3 GetCastSkillPoint(SkillID skill) const override;
    Quat GetHeroCharacterRot(SkillID skill) const override;
    const PlayerCharacterDisplay* GetHeroCharacter(PlayerCharacterDisplayType type) const override;
    void OnHeroCastSkillForCharaShow(const Monster* mons, const SkillBase& skillBase) override;

    /// Hides the displays that only skills had brought out.
    void OnClearSkill();
    /// Shows the display that owns a skill just added.
    void OnAddSkill(SkillID skill) override;
    /// Heard by the local hero: a kill's energy for the main hero's record.
    void OnMonsterDeath(Monster& mons);

private:
    /// The places in `_charasList`; the `kSolider` one is the `_soliderChara`.
    enum Figure { kSolider, kGatling, kGuard, kFigureCount };

    void GiveStartingSkills(bool isResumed);
    void GiveLockedSkills();
    const HeroCharacterDisplay* FigureOf(SkillID skill) const;

    std::array<HeroCharacterDisplay, kFigureCount> _charasList;
    /// From the end of their loading until the tear-down.
    bool hasFigures_ = false;
};

}  // namespace wk
