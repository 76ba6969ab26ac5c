#pragma once

#include <memory>
#include <string>

#include "battle/actors/actor_base.h"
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
    /// The creator sets `playerType` first.
    virtual Task<> OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData);
    virtual void OnUpdate();
    void OnLateUpdate();
    virtual void OnDestroy();

    /// Both are called once the maps exist, in this order.
    virtual void OnMapLoadedComplete() = 0;
    virtual void HandleHeroCharaPos() = 0;

    /// Empty without a combat record.
    const std::string& GetPlayerUid() const;
    /// Null once the player is destroyed.
    SkillBase* AddSKill(SkillID skillId, bool isUnlock, bool isNeedSync);
    int MaxBattleLv() const;
    void OnHeroBattleLvUp();

    PlayerType playerType = PlayerType::None;
    CharacterDataPtr battleCharacterData;
    const std::unique_ptr<SkillComp> skillComp = SkillComp::Create();
    int BattleLv = 1;
};

}  // namespace wk
