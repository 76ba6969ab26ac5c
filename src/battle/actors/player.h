#pragma once

#include <memory>
#include <string>

#include "battle/actors/actor_base.h"
#include "battle/actors/character_avatar.h"
#include "battle/actors/character_display.h"
#include "battle/battle_fwd.h"
#include "battle/data/battle_character_data.h"
#include "battle/skills/skill_comp.h"
#include "engine/base/enum.h"
#include "engine/task/task.h"

namespace wk {

WK_ENUM(PlayerType, None, RemotePlayer, LocalHero, Mercenary);

/// Whoever fights on the wall's side: a hero or a mercenary.
class Player : public ActorBase {
public:
    /// The creator sets `playerType` first. It takes no start position: a player stands where its side's map puts it
    /// (OnMapLoadedComplete), so the zero vector that would come here was never read.
    virtual Task<> OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData);
    virtual void OnUpdate();
    void OnLateUpdate();
    virtual void OnDestroy();

    /// Both are called once the maps exist, in this order.
    virtual void OnMapLoadedComplete();
    virtual void HandleHeroCharaPos() = 0;

    /// Where on the map a skill's shots start, and how they are turned.
    virtual Vec3 GetCastSkillPoint(SkillID skill) const;
    virtual Quat GetHeroCharacterRot(SkillID skill) const;
    /// Null when it has no such figure.
    virtual const PlayerCharacterDisplay* GetHeroCharacter(PlayerCharacterDisplayType) const { return nullptr; }
    /// Turns the figure that owns the skill towards the target, which may be null, and lets it fire.
    virtual void OnHeroCastSkillForCharaShow(const Monster*, const SkillBase&) {}
    // Both reach the soldier, or a mercenary's only figure.
    void SetAnimatorTrigger(std::string_view triggerName) const;
    void SetAnimatorSpeed(float speed) const;

    /// Empty without a combat record.
    const std::string& GetPlayerUid() const;
    /// Null once the player is destroyed.
    SkillBase* AddSKill(SkillID skillId, bool isUnlock, bool isNeedSync);
    int MaxBattleLv() const;
    void OnHeroBattleLvUp();

    /// Tells the figures of a skill just added, locked or not; a locked focus laser shows none.
    virtual void OnAddSkill(SkillID) {}

    PlayerType playerType = PlayerType::None;
    CharacterDataPtr battleCharacterData;
    /// Of the kind that the mode needs: the `_skillComp`, or the backpack mode's `_multiSkillComp`.
    const std::unique_ptr<SkillComp> skillComp = SkillComp::Create();
    int BattleLv = 1;

protected:
    /// Where a hero's or a mercenary's skill starts when no figure of theirs casts it: just above the map's centre.
    Vec3 CastPointOverMap() const;
    /// Makes the root object and loads the avatar under it. False when the player was destroyed meanwhile.
    Task<bool> LoadAvatar(std::string kind, std::string path);
    /// 0 for the local player's and 1 for any other's, as the `Mode` table counts.
    int Side() const;
    void PlayMuzzleFx(const Ref<Node>& muzzle) const;

    CharacterAvatar avatar;
    /// Set when the set-up is complete; skills are driven only then.
    bool _isInit = false;

private:
    Ref<Animator> MainAnimator() const;

    Ref<Node> obj;
};

}  // namespace wk
