#pragma once

#include <memory>
#include <string>

#include "battle/battle_fwd.h"
#include "battle/data/wall_data.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"

namespace wk {

/// One side's map: its picture, its wall, and the lines that monsters and players go by.
class MapObj : public Component {
public:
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

    WallData wallData;
    std::string uid;
    // World heights: where monsters strike the wall, where shots leave the map, and where monsters appear.
    float hitPosY = 0;
    float maxMapY = 10;
    float monsSpawnMapY = 10;
};

}  // namespace wk
