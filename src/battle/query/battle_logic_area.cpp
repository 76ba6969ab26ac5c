#include "battle/query/battle_logic_area.h"

#include <algorithm>

#include "battle/actors/monster.h"
#include "battle/query/scratch_list.h"

namespace wk {
namespace {

using Grid = BattleLogicArea;

/// The centre of cell 0.
const Vec2 kOrigin(-6, -7);

/// The monsters whose boxes touch one cell.
using BattleAreaData = std::vector<Monster*>;

std::array<BattleAreaData, Grid::kColumns * Grid::kRows> battleAreaDatas;

bool Holds(const AreaRange& range, int cell) {
    const int column = cell % Grid::kColumns;
    const int row = cell / Grid::kColumns;
    return column >= range.minColumn && column <= range.maxColumn && row >= range.minRow && row <= range.maxRow;
}

template <class Visit>
void ForEachCell(const AreaRange& range, Visit visit) {
    for (int row = std::max(range.minRow, 0); row <= std::min(range.maxRow, Grid::kRows - 1); ++row) {
        for (int column = std::max(range.minColumn, 0); column <= std::min(range.maxColumn, Grid::kColumns - 1);
             ++column) {
            visit(row * Grid::kColumns + column);
        }
    }
}

void Refile(Monster& mons, const MonsterBattleAreaData& range) {
    const MonsterBattleAreaData old = std::exchange(mons.monsAreaData, range);
    if (old == range) return;
    ForEachCell(old, [&](int cell) {
        if (!Holds(range, cell)) std::erase(battleAreaDatas[cell], &mons);
    });
    ForEachCell(range, [&](int cell) {
        if (!Holds(old, cell)) battleAreaDatas[cell].push_back(&mons);
    });
}

/// Looks in those cells of `bounds` that the shape touches, for the monsters that it touches.
template <class CellTest, class MonsterTest>
void Search(const Rect& bounds, const std::string& uid, Grid::Found& result, std::vector<int>* searched,
            CellTest touchesCell, MonsterTest touchesMonster) {
    ScratchList<Monster*> near;
    ForEachCell(Grid::GetAreaIndex(bounds), [&](int cell) {
        if (!touchesCell(Rect::FromCenter(Grid::GetAreaPos(cell), {1, 1}))) return;
        if (searched) searched->push_back(cell);
        near.insert(near.end(), battleAreaDatas[cell].begin(), battleAreaDatas[cell].end());
    });
    std::ranges::sort(near, {}, &Monster::monsterInstanceId);
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (Monster* mons : near) {
        if (!mons->IsGone() && mons->IsOnSideOf(uid) && touchesMonster(mons->WorldBounds())) result.push_back(mons);
    }
}

/// The upper and right edges are outside.
bool IsInside(const Rect& rect, Vec2 p) {
    return p.x >= rect.min.x && p.x < rect.max.x && p.y >= rect.min.y && p.y < rect.max.y;
}

/// Whether the segment crosses one of the two edges that stand across `axis`.
bool CrossesEdge(Vec2 start, Vec2 end, const Rect& rect, int axis) {
    if (start[axis] == end[axis]) return false;
    const int other = 1 - axis;
    return std::ranges::any_of(std::array{rect.min[axis], rect.max[axis]}, [&](float edge) {
        if (edge < std::min(start[axis], end[axis]) || edge > std::max(start[axis], end[axis])) return false;
        const float at = start[other] + (end[other] - start[other]) * (edge - start[axis]) / (end[axis] - start[axis]);
        return at >= rect.min[other] && at <= rect.max[other];
    });
}

}  // namespace

void BattleLogicArea::Clear() {
    for (auto& cell : battleAreaDatas) cell.clear();
}

void BattleLogicArea::OnMonsMove(Monster& mons, Vec3 moveDelta) {
    if (!mons.isDestroy && glm::dot(moveDelta, moveDelta) >= 1e-10f) Refile(mons, GetAreaIndex(mons.WorldBounds()));
}

void BattleLogicArea::OnMonsterDespawn(Monster& mons) { Refile(mons, {}); }

void BattleLogicArea::FindCircleMons(Vec2 center, float radius, const std::string& playerUid, Found& result,
                                     std::vector<int>* resultAreaList) {
    Search(
        {center - radius, center + radius}, playerUid, result, resultAreaList, [](const Rect&) { return true; },
        [&](const Rect& box) { return IsInCircle(box, center, radius); });
}

void BattleLogicArea::FindLineMons(Vec2 startPoint, Vec2 endPoint, const std::string& playerUid, Found& result,
                                   std::vector<int>* resultAreaList) {
    const auto touches = [&](const Rect& rect) { return IsLineIntersectsRect(startPoint, endPoint, rect); };
    Search({glm::min(startPoint, endPoint), glm::max(startPoint, endPoint)}, playerUid, result, resultAreaList, touches,
           touches);
}

void BattleLogicArea::FindBoxMons(Vec2 startPoint, Vec2 size, float angle, const std::string& playerUid, Found& result,
                                  std::vector<int>* resultAreaList) {
    const Rect upright{{-size.x / 2, 0}, {size.x / 2, size.y}};
    std::array<Vec2, 4> corners = CornersOf(upright);
    Rect bounds{startPoint, startPoint};
    for (Vec2& corner : corners) {
        corner = startPoint + Rotate(corner, angle);
        bounds = bounds.Union({corner, corner});
    }
    const auto touches = [&](const Rect& rect) {
        for (size_t i = 0; i < corners.size(); ++i) {
            if (IsLineIntersectsRect(corners[i], corners[(i + 1) % corners.size()], rect)) return true;
        }
        return IsInside(upright, Rotate(rect.Center() - startPoint, -angle));
    };
    Search(bounds, playerUid, result, resultAreaList, touches, touches);
}

AreaRange BattleLogicArea::GetAreaIndex(const Rect& box) {
    const auto index = [](float offset, int count) { return Clamp(Saturate(std::nearbyint(offset)), -1, count); };
    const Vec2 min = box.min - kOrigin;
    const Vec2 max = box.max - kOrigin;
    return {index(min.x, kColumns), index(min.y, kRows), index(max.x, kColumns), index(max.y, kRows)};
}

Vec2 BattleLogicArea::GetAreaPos(int areaIndex) { return kOrigin + Vec2(areaIndex % kColumns, areaIndex / kColumns); }

bool BattleLogicArea::IsInCircle(const Rect& box, Vec2 center, float radius) {
    const auto isNear = [&](Vec2 point) { return glm::distance(point, center) <= radius; };
    return isNear(box.Center()) || std::ranges::any_of(CornersOf(box), isNear);
}

bool BattleLogicArea::IsLineIntersectsRect(Vec2 startPoint, Vec2 endPoint, const Rect& rect) {
    return (IsInside(rect, startPoint) && IsInside(rect, endPoint)) || CrossesEdge(startPoint, endPoint, rect, 0) ||
           CrossesEdge(startPoint, endPoint, rect, 1);
}

}  // namespace wk
