#pragma once

#include <cstdint>
#include <string>

#include "battle/battle_fwd.h"
#include "battle/skills/skill_id.h"
#include "core/event.h"
#include "engine/base/math.h"

// The events that pass between the battle and its interface. An `Action` is to be called once the player is done.
namespace wk {

struct BattleChatMsgData;

// The course of the battle.
inline const Event<bool /*isWin*/, bool /*isQuit*/> kOverGame{"OverGame"};
inline const Event<bool /*isWin*/, bool /*isQuit*/> kOverGameNotNormal{"OverGameNotNormal"};
inline const Event<> kPauseGame{"PauseGame"};
inline const Event<> kResumeGame{"ResumeGame"};
inline const Event<> kBattleQuitToLobby{"BattleQuitToLobby"};
/// Fired by the option panels after each pick; it writes the save record.
inline const Event<> kGameSelectSkill{"GameSelectSkill"};

// Choices and panels.
inline const Event<Action> kOnNeedSelectBuffSkill{"OnNeedSelectBuffSkill"};
inline const Event<Action> kNeedHeroBattleLvUp{"NeedHeroBattleLvUp"};
inline const Event<> kHeroBattleLvUp{"HeroBattleLvUp"};
inline const Event<> kNeedOpenBattleBossSkillOptionPanel{"NeedOpenBattleBossSkillOptionPanel"};
inline const Event<> kOnBattleOpenNormalRoundNewBiePanel{"OnBattleOpenNormalRoundNewBiePanel"};
inline const Event<Action> kOnNeedShowChallengeLevelInfoPanel{"OnNeedShowChallengeLevelInfoPanel"};
inline const Event<> kOnHideBattleChallengeLevelInfoPanel{"OnHideBattleChallengeLevelInfoPanel"};
inline const Event<> kOnHideBattleChallengeSkillOptionsPanel{"OnHideBattleChallengeSkillOptionsPanel"};
inline const Event<> kOnChallengeUpLevel{"OnChallengeUpLevel"};
inline const Event<> kOnNeedShowMonsEnhance{"OnNeedShowMonsEnhance"};

// Monsters and the wall.
inline const Event<Monster&> kOnBossComing{"OnBossComing"};
inline const Event<Monster&> kOnBossCreat{"OnBossCreat"};
inline const Event<Monster&> kOnMonsterDeath{"OnMonsterDeath"};
inline const Event<Monster&, const MonsHitResult&> kMonsterDamageMsg{"MonsterDamageMsg"};
inline const Event<Monster&, int64_t /*healed*/> kMonsterHpReplyFlowMsg{"MonsterHpReplyFlowMsg"};
inline const Event<int /*instanceId*/> kMonsterBeForceBackHomeByBuff{"MonsterBeForceBackHomeByBuff"};
inline const Event<Vec3> kOnMonsBeHitInChainLightningParalysis{"OnMonsBeHitInChainLightningParalysis"};
inline const Event<int /*change*/, Monster*, WallHitType, const std::string& /*uid*/> kOnWallBeHit{"OnWallBeHit"};

// Skills.
inline const Event<SkillBase&> kOnHeroUnlockSkill{"OnHeroUnlockSkill"};
inline const Event<SkillID, int /*buffSkillId*/> kOnHeroAddBuff{"OnHeroAddBuff"};
inline const Event<Player&, SkillID> kOnHeroCastCombatSkill{"OnHeroCastCombatSkill"};
inline const Event<> kOnCombatSkillEnergyChange{"OnCombatSkillEnergyChange"};

// Single modes.
inline const Event<const BattleChatMsgData&> kOnBattleMsgSync{"OnBattleMsgSync"};
inline const Event<> kBackpackItemCountChange{"BackpackItemCountChange"};
inline const Event<> kOnBagModelOneStageStart{"OnBagModelOneStageStart"};
inline const Event<float /*score*/> kGuildPvpScoreChangeMessage{"GuildPvpScoreChangeMessage"};
inline const Event<int /*attribute*/> kGuildPvpGetAttrBuffMessage{"GuildPvpGetAttrBuffMessage"};

}  // namespace wk
