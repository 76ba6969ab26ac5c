// The directions of salvos and split shots.

#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/level/level_mgr.h"
#include "battle/query/battle_helper.h"
#include "core/util/math_util.h"
#include "engine/base/random.h"

namespace wk {
namespace {

constexpr float kFixedSplitAngles[] = {-60, -120, 120, 60};

/// The first of `strips` equal strips of the field that holds `x`; 0 outside the field.
int StripOf(float x, int strips) {
    if (x < LevelMgr::minMapX || x > LevelMgr::maxMapX) return 0;
    const float width = LevelMgr::mapWidth / static_cast<float>(strips);
    int strip = 0;
    while (strip + 1 < strips && x > LevelMgr::minMapX + static_cast<float>(strip + 1) * width) ++strip;
    return strip;
}

/// Aims at the last target and takes it off the list. The lists hold the targets' positions, taken as they are found,
/// and the caller appends the direction, so this needs no place among `BattleHelper`'s members.
Vec2 DoAddOrientationToList(Vec3 from, std::vector<Vec3>& targets) {
    const Vec2 direction = Normalized(targets.back() - from);
    targets.pop_back();
    return NoZeroNormalize(glm::dot(direction, direction) < 1e-10f ? Vec2(1, 1) : direction);
}

Vec2 RandomUpwards() {
    const Vec2 point = Random::Global().InsideUnitCircle();
    return NoZeroNormalize(Vec2(point.x, std::abs(point.y)));
}

void AimLeftAndRight(int shots, Vec3 hitPos, const std::string& uid, int hitInstanceId, std::vector<Vec2>& result) {
    ScratchList<Vec3> left;
    ScratchList<Vec3> right;
    for (const auto& [id, mons] : MonsterMgr::monsters) {
        if (std::ssize(left) >= shots && std::ssize(right) >= shots) break;
        // A monster killed this frame is still registered, and a shot aimed at it would fly at nothing.
        if (id == hitInstanceId || mons->IsGone() || !mons->IsOnSideOf(uid)) continue;
        const float x = mons->planePos.x;
        if (std::ssize(left) < shots && x >= LevelMgr::minMapX && x <= hitPos.x) {
            left.push_back(mons->planePos);
        } else if (std::ssize(right) < shots && x >= hitPos.x && x <= LevelMgr::maxMapX) {
            right.push_back(mons->planePos);
        }
    }
    for (int shot = 0; shot < shots; ++shot) {
        const bool goesLeft = shot < shots / 2 ? !left.empty() : right.empty();
        std::vector<Vec3>& targets = goesLeft ? left : right;
        result.push_back(targets.empty() ? RandomUpwards() : DoAddOrientationToList(hitPos, targets));
    }
}

}  // namespace

void BattleHelper::GetSalvoShotOrientations(int salvoShotNum, float salvoShotAngle, Vec3 targetPos, Vec2 orientation,
                                            std::vector<Vec2>& result) {
    if (salvoShotNum <= 0) return;
    // First the target's strip and those to its right, then those to its left.
    const int stripsToTheRight = salvoShotNum - 1 - StripOf(targetPos.x, salvoShotNum);
    for (int shot = 0; std::ssize(result) < salvoShotNum; ++shot) {
        const int offset = shot <= stripsToTheRight ? shot : stripsToTheRight - shot;
        result.push_back(NoZeroNormalize(Rotate(orientation, static_cast<float>(-offset) * salvoShotAngle)));
    }
}

void BattleHelper::GetSplitShootOrientations(int salvoShotNum, Vec3 hitPos, int splitType, std::vector<Vec2>& result,
                                             Vec3 curOrientation, const std::string& uid, int monsIntanceId) {
    if (splitType == kAimedSplit) return AimLeftAndRight(salvoShotNum, hitPos, uid, monsIntanceId, result);
    for (const float angle : kFixedSplitAngles) result.push_back(NoZeroNormalize(Rotate(curOrientation, angle)));
}

}  // namespace wk
