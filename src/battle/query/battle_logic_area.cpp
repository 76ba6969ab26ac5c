/*
 * Files each monster under the grid cells that its box touches, and answers circle, line and box
 * queries from those cells. `OnMonsMove` and `OnMonsterDespawn` keep the filing up to date through
 * `Refile`. A query takes the cells under the bounds of its shape, narrows them for lines and
 * boxes, and hands them to `Search`, which tests the monsters there. The cells hold raw pointers,
 * so a monster has to be taken out before it is freed.
 */
#include "battle/query/battle_logic_area.h"

#include <algorithm>

#include "battle/actors/monster.h"
#include "battle/query/scratch_list.h"

namespace wk {
namespace {

using Grid = BattleLogicArea;

/// The centre of cell 0.
const Vec2 kOrigin(-6, -7);

/// One cell of the grid.
struct BattleAreaData {
    /// The monsters whose boxes touch it.
    std::vector<Monster*> monsSet;
};

std::array<BattleAreaData, Grid::kColumns * Grid::kRows> battleAreaDatas;

bool Holds(const AreaRange& range, int cell) {
    const glm::ivec2 index(cell % Grid::kColumns, cell / Grid::kColumns);
    return glm::all(glm::greaterThanEqual(index, range.minIndex)) &&
           glm::all(glm::lessThanEqual(index, range.maxIndex));
}

template <class Visit>
void ForEachCell(const AreaRange& range, Visit visit) {
    // Ranges may reach past the grid and are cut to it here. One wholly outside, such as columns
    // -1 to -1, becomes 0 to -1 and visits nothing.
    for (int row = std::max(range.minIndex.y, 0); row <= std::min(range.maxIndex.y, Grid::kRows - 1); ++row) {
        for (int column = std::max(range.minIndex.x, 0); column <= std::min(range.maxIndex.x, Grid::kColumns - 1);
             ++column) {
            visit(row * Grid::kColumns + column);
        }
    }
}

Rect CellRect(int cell) { return Rect::FromCenter(Grid::GetAreaPos(cell), {1, 1}); }

void Refile(Monster& mons, const MonsterBattleAreaData& range) {
    const MonsterBattleAreaData old = std::exchange(mons.monsAreaData, range);
    if (old == range) return;
    // Only cells that differ are touched: going from columns 2 to 3 to columns 3 to 4 leaves
    // column 2, joins column 4 and keeps column 3. A cell thus holds a monster once, as long as
    // `monsAreaData` matches what is filed.
    ForEachCell(old, [&](int cell) {
        if (!Holds(range, cell)) std::erase(battleAreaDatas[cell].monsSet, &mons);
    });
    ForEachCell(range, [&](int cell) {
        if (!Holds(old, cell)) battleAreaDatas[cell].monsSet.push_back(&mons);
    });
}

/// The cells under a shape's bounds.
void AddCandidates(std::vector<int>& list, const Rect& bounds) {
    Grid::AddAllAreaIndexToList(list, Grid::GetAreaIndex(bounds));
}

/// Looks in the cells that the shape touches, for the monsters that it touches.
template <class MonsterTest>
void Search(const std::vector<int>& cells, const std::string& uid, Grid::Found& result, std::vector<int>* searched,
            MonsterTest touchesMonster) {
    // Each monster is judged once, as first seen cell by cell, and found in that order.
    using Sighting = std::pair<int, Monster*>;
    ScratchList<Sighting> near;
    for (const int cell : cells) {
        if (searched) searched->push_back(cell);
        for (Monster* mons : battleAreaDatas[cell].monsSet) near.emplace_back(static_cast<int>(near.size()), mons);
    }
    // Brings the sightings of one monster together, earliest first, for `unique` to keep that one.
    // With A (id 7) seen at 0 and B (id 5) at 1 and 2, the order is B1, B2, A0; B2 goes, and the
    // last sort gives A, B. This relies on ids that differ between monsters.
    std::ranges::sort(near, {},
                      [](const Sighting& seen) { return std::pair(seen.second->monsterInstanceId, seen.first); });
    const auto repeats = std::ranges::unique(near, {}, &Sighting::second);
    near.erase(repeats.begin(), repeats.end());
    std::ranges::sort(near, {}, &Sighting::first);
    for (const auto& [order, mons] : near) {
        // A monster killed this frame stays filed until it is removed, and must not be struck again.
        if (!mons->IsGone() && mons->IsOnSideOf(uid) && touchesMonster(mons->WorldBounds())) result.push_back(mons);
    }
}

/// The upper and right edges are outside.
bool IsInside(const Rect& rect, Vec2 p) {
    return p.x >= rect.min.x && p.x < rect.max.x && p.y >= rect.min.y && p.y < rect.max.y;
}

/// Whether the segment crosses one of the two edges that stand across `axis`.
bool CrossesEdge(Vec2 start, Vec2 end, const Rect& rect, int axis) {
    // A segment parallel to these edges is left to the other axis, and would divide by zero below.
    if (start[axis] == end[axis]) return false;
    const int other = 1 - axis;
    return std::ranges::any_of(std::array{rect.min[axis], rect.max[axis]}, [&](float edge) {
        if (edge < std::min(start[axis], end[axis]) || edge > std::max(start[axis], end[axis])) return false;
        // Finds where the segment meets the edge's line: from (0, 0) to (4, 2), an edge at x = 2
        // is met at y = 1, which must lie within the rectangle, ends included.
        const float at = start[other] + (end[other] - start[other]) * (edge - start[axis]) / (end[axis] - start[axis]);
        return at >= rect.min[other] && at <= rect.max[other];
    });
}

}  // namespace

void BattleLogicArea::Clear() {
    // Monsters keep their `monsAreaData`, so one that stays in use afterwards is filed only in
    // cells that are new to it.
    for (auto& cell : battleAreaDatas) cell.monsSet.clear();
}

// `moveDelta` only decides whether to look, and steps shorter than 0.00001 are skipped. The cells
// come from the current bounds, so the monster has to be moved before the call.
void BattleLogicArea::OnMonsMove(Monster& mons, Vec3 moveDelta) {
    // A monster in its tear-down is leaving the grid; filing it again would leave it in cells after it is gone.
    if (!mons.isDestroy && glm::dot(moveDelta, moveDelta) >= 1e-10f) Refile(mons, GetAreaIndex(mons.WorldBounds()));
}

void BattleLogicArea::OnMonsterDespawn(Monster& mons) { Refile(mons, {}); }

void BattleLogicArea::FindCircleMons(Vec2 center, float radius, const std::string& playerUid, Found& result,
                                     std::vector<int>* resultAreaList) {
    ScratchList<int> cells;
    AddCandidates(cells, {center - radius, center + radius});
    Search(cells, playerUid, result, resultAreaList, [&](const Rect& box) { return IsInCircle(box, center, radius); });
}

void BattleLogicArea::FindLineMons(Vec2 startPoint, Vec2 endPoint, const std::string& playerUid, Found& result,
                                   std::vector<int>* resultAreaList) {
    ScratchList<int> candidates;
    AddCandidates(candidates, {glm::min(startPoint, endPoint), glm::max(startPoint, endPoint)});
    ScratchList<int> cells;
    GetLineIntersectsArea(candidates, cells, startPoint, endPoint);
    Search(cells, playerUid, result, resultAreaList,
           [&](const Rect& box) { return IsLineIntersectsRect(startPoint, endPoint, box); });
}

void BattleLogicArea::FindBoxMons(Vec2 startPoint, Vec2 size, float angle, const std::string& playerUid, Found& result,
                                  std::vector<int>* resultAreaList) {
    // Before it is turned, the box stands on `startPoint`: a size of (2, 4) spans x from -1 to 1
    // and y from 0 to 4 around it.
    const Rect upright{{-size.x / 2, 0}, {size.x / 2, size.y}};
    std::array<Vec2, 4> corners = CornersOf(upright);
    Rect bounds{startPoint, startPoint};
    for (Vec2& corner : corners) {
        corner = startPoint + Rotate(corner, angle);
        bounds = bounds.Union({corner, corner});
    }
    const auto isCentreInside = [&](const Rect& rect) {
        return IsInside(upright, Rotate(rect.Center() - startPoint, -angle));
    };
    const auto isOnEdge = [&](const Rect& rect) {
        for (size_t i = 0; i < corners.size(); ++i) {
            if (IsLineIntersectsRect(corners[i], corners[(i + 1) % corners.size()], rect)) return true;
        }
        return false;
    };

    ScratchList<int> candidates;
    AddCandidates(candidates, bounds);
    // The cells on the edges first, then those wholly inside.
    ScratchList<int> edgeCells;
    // A cell at a corner is met by two edges and listed twice; the repeats are dropped next, or
    // `resultAreaList` would name it twice.
    for (size_t i = 0; i < corners.size(); ++i)
        GetLineIntersectsArea(candidates, edgeCells, corners[i], corners[(i + 1) % corners.size()]);
    ScratchList<int> cells;
    for (const int cell : edgeCells) {
        if (std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
    }
    for (const int cell : candidates) {
        // A cell that no edge meets lies wholly inside or outside, so its centre settles it.
        if (std::ranges::find(edgeCells, cell) == edgeCells.end() && isCentreInside(CellRect(cell)))
            cells.push_back(cell);
    }
    // The centre test finds a monster wholly inside the box, the edge test one that straddles a
    // side or surrounds the box.
    Search(cells, playerUid, result, resultAreaList,
           [&](const Rect& box) { return isCentreInside(box) || isOnEdge(box); });
}

AreaRange BattleLogicArea::GetAreaIndex(const Rect& box) {
    // Cells are centred on whole offsets: x = -5.4 is 0.6 from `kOrigin` and rounds to column 1.
    // Positions beyond the grid become -1 or `count`, so they are not mistaken for border cells.
    const auto index = [](float offset, int count) { return Clamp(Saturate(std::nearbyint(offset)), -1, count); };
    const Vec2 min = box.min - kOrigin;
    const Vec2 max = box.max - kOrigin;
    return {{index(min.x, kColumns), index(min.y, kRows)}, {index(max.x, kColumns), index(max.y, kRows)}};
}

void BattleLogicArea::AddAllAreaIndexToList(std::vector<int>& list, const AreaRange& range) {
    ForEachCell(range, [&](int cell) { list.push_back(cell); });
}

void BattleLogicArea::GetLineIntersectsArea(const std::vector<int>& areaList, std::vector<int>& result, Vec2 startPoint,
                                            Vec2 endPoint) {
    for (const int cell : areaList) {
        if (IsLineIntersectsRect(startPoint, endPoint, CellRect(cell))) result.push_back(cell);
    }
}

Vec2 BattleLogicArea::GetAreaPos(int areaIndex) { return kOrigin + Vec2(areaIndex % kColumns, areaIndex / kColumns); }

bool BattleLogicArea::IsInCircle(const Rect& box, Vec2 center, float radius) {
    const auto isNear = [&](Vec2 point) { return glm::distance(point, center) <= radius; };
    return isNear(box.Center()) || std::ranges::any_of(CornersOf(box), isNear);
}

bool BattleLogicArea::IsLineIntersectsRect(Vec2 startPoint, Vec2 endPoint, const Rect& rect) {
    // A segment wholly inside crosses no edge, so it needs a test of its own.
    return (IsInside(rect, startPoint) && IsInside(rect, endPoint)) || CrossesEdge(startPoint, endPoint, rect, 0) ||
           CrossesEdge(startPoint, endPoint, rect, 1);
}

}  // namespace wk
