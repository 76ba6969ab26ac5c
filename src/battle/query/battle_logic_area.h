#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "engine/base/math.h"

namespace wk {

inline std::array<Vec2, 4> CornersOf(const Rect& box) {
    return {box.min, Vec2(box.max.x, box.min.y), box.max, Vec2(box.min.x, box.max.y)};
}

/// A range of grid cells, both corners included, each as (column, row). It may reach one cell beyond the grid.
struct AreaRange {
    glm::ivec2 minIndex{-1, -1};
    glm::ivec2 maxIndex{-1, -1};

    bool operator==(const AreaRange&) const = default;
};

/// A monster's place in the grid: the cells of its box when it last moved. The cells follow from the range, so no
/// `areaIndexSet` is kept beside it, and a value needs no `monsBattleAreaPool`.
using MonsterBattleAreaData = AreaRange;

/// A grid of unit cells over the field that can answer the monster queries in place of colliders.
///
/// Queries append the side's living monsters to `result`, and the cells that they searched to `resultAreaList`. Their
/// scratch lists are their own locals, in place of the shared `_tmpIntList1`, `_tmpIntList2`, `_tmpIntList3`,
/// `_tmpMonsSet`, `_tmpSet1` and `_tmpSet2`.
class BattleLogicArea {
public:
    using Found = std::vector<Monster*>;

    static constexpr int kColumns = 13;
    static constexpr int kRows = 21;

    /// Off by default. Change it only between battles.
    static inline bool isOpen = false;

    /// Empties the grid, at both ends of a battle: its set-up and its tear-down (`OnInit`, `OnDestroy`) are this one
    /// step, since the cells always stand, and cost nothing while the grid is closed.
    static void Clear();
    /// A monster enters the grid with its first move.
    static void OnMonsMove(Monster& mons, Vec3 moveDelta);
    static void OnMonsterDespawn(Monster& mons);

    static void FindCircleMons(Vec2 center, float radius, const std::string& playerUid, Found& result,
                               std::vector<int>* resultAreaList = nullptr);
    static void FindLineMons(Vec2 startPoint, Vec2 endPoint, const std::string& playerUid, Found& result,
                             std::vector<int>* resultAreaList = nullptr);
    /// The box stands on `startPoint`, the middle of its bottom edge, and is turned about it by `angle` degrees.
    static void FindBoxMons(Vec2 startPoint, Vec2 size, float angle, const std::string& playerUid, Found& result,
                            std::vector<int>* resultAreaList = nullptr);

    /// The (minIndex, maxIndex) of the box's corners (minPos, maxPos), given as one `Rect`.
    static AreaRange GetAreaIndex(const Rect& box);
    /// Appends the cells of the range that lie in the grid, row by row. The range carries the (minIndex, maxIndex)
    /// pair.
    static void AddAllAreaIndexToList(std::vector<int>& list, const AreaRange& range);
    /// Appends those cells of `areaList` whose squares the segment touches.
    static void GetLineIntersectsArea(const std::vector<int>& areaList, std::vector<int>& result, Vec2 startPoint,
                                      Vec2 endPoint);
    /// The centre of a cell.
    static Vec2 GetAreaPos(int areaIndex);
    /// Whether the box has its centre or a corner in the circle; grazing an edge does not count.
    static bool IsInCircle(const Rect& box, Vec2 center, float radius);
    /// The rectangle's bounds (rectMinX, rectMaxX, rectMinY, rectMaxY) come as one `Rect`.
    static bool IsLineIntersectsRect(Vec2 startPoint, Vec2 endPoint, const Rect& rect);
};

}  // namespace wk
