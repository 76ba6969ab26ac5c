#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/query/scratch_list.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"

namespace wk {

/// Where skills find monsters and shot directions, and how their hits pass on debuffs.
///
/// Queries append living monsters of the side `uid` to `result`; a `ScratchList<MonsterPtr>` makes that free of
/// allocation. They may be nested, since no list is shared between them: there is no `_tmpMonsList1`,
/// `_tmpMonsList2`, `_tmpMonsSet1`, `_tmpAreaTag`, `_tmpSplitArea` or `cols2`. Angles are in degrees.
class BattleHelper {
public:
    /// Selects the layer of the monsters' colliders.
    static constexpr uint32_t kMonsterLayerMask = 1u << 7;
    /// The split type that aims at monsters.
    static constexpr int kAimedSplit = 1;

    static void InitColsCache();
    static void OnDestroy();
    /// Flies the helicopter demo, from the lobby only.
    static void EnterPvpTestScene(bool isStoryIn);

    static void FindMonsWithCircle(Vec2 center, float radius, const std::string& uid, MonsterList& result,
                                   int exceptMonInsID = 0);
    /// Those that touch the outer circle but not the inner one.
    static void FindMonsWithRing(Vec2 center, float outerRadius, float innerRadius, const std::string& uid,
                                 MonsterList& result, int exceptMonInsID = 0);
    /// Those in the circle that have a corner less than `angle` off `direction`.
    static void FindMonsWithSector(Vec2 center, float radius, float angle, Vec2 direction, const std::string& uid,
                                   MonsterList& result);
    /// The upright rectangle between two corners.
    static void FindMonsWithArea(Vec2 startPoint, Vec2 endPoint, const std::string& uid, MonsterList& result);
    /// A turned box centred on `startPoint`.
    static void FindMonsWithBox(Vec2 startPoint, Vec2 size, float angle, const std::string& uid, MonsterList& result);
    static MonsterPtr FindMonsWithCircleMaxDist(Vec2 center, float radius, const std::string& uid,
                                                std::span<const int> exceptMonInsIDSet = {});
    /// The monster around `center` that lies best in line with the way from `originalPos` to it.
    static MonsterPtr FindMinAngleMonsWithCircle(Vec3 originalPos, Vec3 center, float radius, const std::string& uid,
                                                 int exceptMonInsID = 0);
    /// One of the side's monsters other than that one, short of a boss still coming in; null after ten draws miss.
    static MonsterPtr GetRandomMonster(int exceptMonInsID, const std::string& uid);
    static MonsterPtr GetRandomMonsterWithCircle(Vec2 center, float radius, const std::string& uid);

    /// Fans shots out over equal strips of the field, the target's strip first, until `result` holds `salvoShotNum`.
    static void GetSalvoShotOrientations(int salvoShotNum, float salvoShotAngle, Vec3 targetPos, Vec2 orientation,
                                         std::vector<Vec2>& result);
    /// Split type 1 aims at monsters left and right of the hit; any other gives four fixed angles.
    static void GetSplitShootOrientations(int salvoShotNum, Vec3 hitPos, int splitType, std::vector<Vec2>& result,
                                          Vec3 curOrientation, const std::string& uid, int monsIntanceId);

    /// Applies the debuffs of the item that has hit, and those that the skill's conditions add.
    static void AddDebuffToMons(Monster* mons, const NewSkillItemData& skillItemData, const SkillData& skillData);
    /// True the first time an item instance is seen.
    static bool CheckIsFirstHitMons(int skillItemInstanceId);

    /// Resuming is switched off: this always answers no.
    static std::pair<bool, std::shared_ptr<const BattleSaveData>> CheckNeedResumeBattle();
    /// 100000 reads "100000", 123456 "123.5k", 20000000 "20M " and 12345678 "12.3M".
    static std::string FormatAbbrDmgeNum(int64_t val);
    static int IntArrToAttackAttrIds(std::span<const int> intArr);
    /// Adds one character's damage by attribute mask into the team's.
    static void CombinePlayerAndMenDic(OrderedMap<int, int64_t>& resultDict, const OrderedMap<int, int64_t>& menDic);
};

}  // namespace wk
