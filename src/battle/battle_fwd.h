#pragma once

#include <memory>
#include <vector>

// The battle's main types by name, for headers that only pass them on.
namespace wk {

class BuffSkillBase;
class Hero;
class MapObj;
class Mercenary;
class Monster;
class Player;
class SkillBase;
class SkillComp;
class SkillData;
struct BattleCharacterData;
struct BattleSaveData;
struct BattleStartData;
struct MonsHitResult;
struct NewSkillItemData;

using CharacterDataPtr = std::shared_ptr<BattleCharacterData>;
/// A monster can still be read through this after its death.
using MonsterPtr = std::shared_ptr<Monster>;
using MonsterList = std::vector<MonsterPtr>;

/// What struck the wall. The challenge boss also lowers its maximum HP.
enum class WallHitType { None, MonsHit, ChallengeBossHit };

}  // namespace wk
