#pragma once

#include <map>
#include <memory>
#include <string>

#include "battle/battle_fwd.h"
#include "battle/data/wall_data.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"

namespace wk {

class SpriteRenderer;
class WallHud;

/// One side's map: its picture, its wall, and the lines that monsters and players go by.
class MapObj : public Component {
public:
    void Update() override;
    void Relink(const CloneMap& clones) override;

    Task<> OnEnterRound(std::shared_ptr<const BattleSaveData> saveData, std::string sideUid);
    /// Places the lines from the mode's row.
    void SetMapYParam(const std::string& sideUid);
    /// Also destroys the node.
    void OnQuitRound();

    /// `val` is negative for damage.
    void OnWallBeHit(int val, Monster* mons, WallHitType wallHitType, const std::string& sideUid);
    void OnKilledMons(Monster& mons);
    void RecoverHp(int val);
    /// A share of the maximum: 0.3 is 30 %.
    void RecoverHpWithPercent(float share);
    void RecoverToInitMaxHp();
    void AddSheild(int val);
    void RefreshSheildShows();
    void SetLock(bool isLock) { wallData.SetLockValue(isLock); }
    /// Heard on "HeroBattleLvUp": the level-up heal of the wall's conditions.
    void OnHeroBattleLvUp() { RecoverHpWithPercent(wallData.wallRecoverHpLvUp); }

    /// Shows a skill's reach from the main hero, or hides it.
    void ShowCastSkillRangeCircle(bool isShow, float radius);
    void ShowCastSkillRangeRect(bool isShow, float height);

    Vec2 centerPos() const;
    /// Where a point that is given from the map's centre lies in the world. Actors take their marks from it, where a
    /// named child per mark (`AddPoint`, `GetPoint`) would only hold the same point: no "PlanePos",
    /// "PlanePos_Mercenary", "Mercenary_0_", "HitPosY", "MaxMapY" or "MonsSpawnMapY" child is made.
    Vec3 ToWorld(Vec3 fromCenter) const;

    WallData wallData;
    std::string uid;
    // World heights: where monsters strike the wall, where shots leave the map, and where monsters appear.
    float hitPosY = 0;  ///< The map's `minMapY` too.
    float maxMapY = 10;
    float monsSpawnMapY = 10;

    // From the template.
    Ref<Node> centerPosTrans, wallTrans, effectNode, castSkillRangeCircle, castSkillRangeRect;
    Ref<SpriteRenderer> mapSprite;
    Ref<WallHud> hud;

private:
    void DressWall();
    /// What is left of a hit after immunities and reductions, which may strike back at the attacker. Never positive.
    int Mitigate(int val, Monster* mons, WallHitType wallHitType);
    /// The local side has revives left and the draw allows one.
    static bool CheckIsCanRevival();
    void TryRevive();

    /// Kills so far, by the number of kills that a healing rule asks for.
    std::map<int, int> _addHokillMonsRecordCache;
};

}  // namespace wk
