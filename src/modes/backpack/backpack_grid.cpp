/*
 * Keeps the bag's lattice of fixed base cells and the movable squares that lie on them, joined by
 * entity IDs stored on both sides. Base cells are built first, because the starting squares find
 * theirs by coordinate. During a drag of the whole bag the squares claim base cells in a shared
 * list, and the drop is judged by that list before the old links are cut. The background and the
 * grid's offset are worked out from the extent of the occupied base cells.
 */
#include "modes/backpack/backpack_grid.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "modes/backpack/backpack_grid_views.h"
#include "modes/backpack/backpack_play_mgr.h"

namespace wk {
namespace {

using E = BackpackSynEnum;

constexpr Vec2 kFullBgSize{1080, 1438};
/// The background reaches this far past the bag on each side.
constexpr int kBgMargin = 4 * E::CELL_PADDING;
// End minus start, so one less than the number of columns: a first bag three columns wide has a
// span of 2. GetMovewholeCellOffset measures rows against it too.
constexpr int kFirstBagSpan = E::INIT_ITME_CELL_END_COL - E::INIT_ITME_CELL_START_COL;

// Row by row, the same order in which InitBaseCellLogic fills the list. A column out of range
// lands in a neighbouring row: column -1 of row 1 gives the last cell of row 0, so callers have to
// check the column themselves.
int LatticeIndex(CellCoordinate coordinate) { return coordinate.row * E::MAX_CELL_COLS + coordinate.col; }

}  // namespace

// A base cell's record holds nothing to let go of, so it has no OnDestory of its own.
void BackpackBaseCellLogic::OnDestory() { Release(); }

// Moves the square's link to another base cell and updates both sides; -1 leaves it on none. The
// old cell is cleared before the new one is set, so relinking to the same cell still ends with the
// link in place.
void BackpackItemCellLogic::ResetBaseCell(int baseCellEntityID) {
    // A square already destroyed has no links left to move.
    if (!_data) return;
    const BackpackBaseCellMgr& baseCells = *backpackPlayMgr_.BaseCellMgr();
    if (auto* old = baseCells.GetBackpackBaseCellLogicByID(_data->BaseCellEntityId()); old && old->Data()) {
        old->Data()->ReSetItemCell(-1);
    }
    // Has to follow the lookup above, which needs the old ID still in the data.
    _data->ResetBaseCell(baseCellEntityID);
    if (auto* next = baseCells.GetBackpackBaseCellLogicByID(baseCellEntityID); next && next->Data()) {
        next->Data()->ReSetItemCell(EntityID());
    }
}

void BackpackItemCellLogic::OnDestroy() {
    if (_data) _data->OnDestroy();
    Release();
}

// Does nothing on a second call until DestroyBaseCellLogic resets the flag. The list owns the
// cells, while the dictionary holds plain pointers into it.
void BackpackBaseCellMgr::InitBaseCellLogic() {
    if (built_) return;
    built_ = true;
    for (int row = 0; row < E::MAX_CELL_ROWS; ++row) {
        for (int col = 0; col < E::MAX_CELL_COLS; ++col) {
            auto logic = std::make_unique<BackpackBaseCellLogic>();
            logic->SetData(std::make_unique<BackpackBaseCell>(CellCoordinate{col, row}));
            _backpackBaseCellLogicsDic[logic->EntityID()] = logic.get();
            _backpackBaseCellLogics.push_back(std::move(logic));
        }
    }
}

// Without Grid, lookups by world position return null until it is set again.
void BackpackBaseCellMgr::ClearData() {
    Grid = nullptr;
    DestroyBaseCellLogic();
}

void BackpackBaseCellMgr::DestroyBaseCellLogic() {
    for (const auto& logic : _backpackBaseCellLogics) logic->OnDestory();
    _backpackBaseCellLogics.clear();
    _backpackBaseCellLogicsDic.clear();
    built_ = false;
}

BackpackBaseCellLogic* BackpackBaseCellMgr::GetBackpackBaseCellLogicByID(int id) const {
    const auto found = _backpackBaseCellLogicsDic.find(id);
    return found == _backpackBaseCellLogicsDic.end() ? nullptr : found->second;
}

BackpackBaseCellLogic* BackpackBaseCellMgr::GetBackPackCellLogicByCoordinates(CellCoordinate coordinate) const {
    const int index = LatticeIndex(coordinate);
    if (index < 0 || index >= static_cast<int>(_backpackBaseCellLogics.size())) return nullptr;
    return _backpackBaseCellLogics[index].get();
}

// Finds the base cell under a point, or null when the point is outside the lattice.
BackpackBaseCellLogic* BackpackBaseCellMgr::GetBackPackCellLogicByWorldPos(Vec3 worldPos) const {
    if (!Grid) return nullptr;
    const RectTransform& rect = RectTransform::Of(*Grid);
    const Rect bounds = rect.GetRect();
    // From the grid's top-left corner, y upwards.
    const Vec2 local = rect.ScreenToLocal(worldPos) - Vec2(bounds.min.x, bounds.max.y);
    // Rounding down matters left of and above the grid: half a step outside gives -0.5, which
    // floors to -1 and is refused, where a plain cast would give 0. A point 1.5 steps right and
    // 0.5 down is column 1, row 0.
    const int col = static_cast<int>(std::floor(local.x / E::CELL_STEP));
    const int row = static_cast<int>(std::floor(-local.y / E::CELL_STEP));
    if (col < 0 || row < 0 || col >= E::MAX_CELL_COLS || row >= E::MAX_CELL_ROWS) return nullptr;
    return GetBackPackCellLogicByCoordinates({col, row});
}

// A place has no view where the template lacks its grid row; showing, hiding and lighting pass over it.
void BackpackBaseCellMgr::UpdateBackpackEmptyBaseCellActive(bool isShow) const {
    for (const auto& logic : _backpackBaseCellLogics) {
        if (logic->IsEmpty() && logic->View()) logic->View()->SetBgColorAlpha(isShow ? 1 : 0);
    }
}

// Both ends are inclusive: a bag over columns 2 to 4 gives minCol 2 and maxCol 4. With no occupied
// cell the initial values of Bounds come back unchanged.
BackpackBaseCellMgr::Bounds BackpackBaseCellMgr::BagBounds() const {
    Bounds bounds;
    for (int row = 0; row < E::MAX_CELL_ROWS; ++row) {
        for (int col = 0; col < E::MAX_CELL_COLS; ++col) {
            const auto* logic = GetBackPackCellLogicByCoordinates({col, row});
            if (!logic || !IsOccupied(*logic)) continue;
            bounds = {std::min(bounds.minCol, col), std::min(bounds.minRow, row), std::max(bounds.maxCol, col),
                      std::max(bounds.maxRow, row)};
        }
    }
    return bounds;
}

// Fits the background round the bag, or gives it the full size at its original place when expanded
// or full. Columns 1 to 3 make it three steps plus two margins wide, starting one step less a
// margin from the left.
void BackpackBaseCellMgr::SetBgLayOut(const Ref<Node>& bg, bool isExpand) const {
    const Bounds bag = BagBounds();
    RectTransform& rect = RectTransform::Of(*bg);
    // Looks at the extent alone, so a bag with gaps that touches all four edges counts as full.
    const bool isFull =
        bag.minCol == 0 && bag.maxCol == E::MAX_CELL_COLS - 1 && bag.minRow == 0 && bag.maxRow == E::MAX_CELL_ROWS - 1;
    if (isExpand || isFull) {
        rect.SetAnchoredPosition(BgOriginAnchorPos);
        rect.SetSize(kFullBgSize);
        return;
    }
    const auto step = static_cast<float>(E::CELL_STEP);
    const auto margin = static_cast<float>(kBgMargin);
    rect.SetSize({step * static_cast<float>(bag.maxCol - bag.minCol + 1) + 2 * margin,
                  step * static_cast<float>(bag.maxRow - bag.minRow + 1) + 2 * margin});
    rect.SetAnchoredPosition(
        {step * static_cast<float>(bag.minCol) - margin, margin - step * static_cast<float>(bag.minRow)});
}

// Shifts the grid to keep a grown bag centred where the first one was. A column added on the left
// moves it one step right less half a step for centring, so half a step right; one added on the
// right moves it half a step left. Rows work the same with the sign turned, as y points up. The
// shift is added to the current position, so repeated calls accumulate.
void BackpackBaseCellMgr::GetMovewholeCellOffset(const Ref<Node>& grid) const {
    const Bounds bag = BagBounds();
    const auto step = static_cast<float>(E::CELL_STEP);
    const auto centring = [step](int span) {
        return span >= kFirstBagSpan + 1 ? step * static_cast<float>(span - kFirstBagSpan) / 2 : 0.0f;
    };
    const float dx = centring(bag.maxCol - bag.minCol);
    const float dy = centring(bag.maxRow - bag.minRow);
    RectTransform& rect = RectTransform::Of(*grid);
    rect.SetAnchoredPosition(rect.AnchoredPosition() +
                             Vec2(step * static_cast<float>(E::INIT_ITME_CELL_START_COL - bag.minCol) - dx,
                                  dy - step * static_cast<float>(E::INIT_ITME_CELL_START_ROW - bag.minRow)));
}

// Needs the base cells built beforehand: otherwise no square is made, and the flag still blocks
// another try until DestroyItemCellLogic. The end row and column are included.
void BackpackItemCellMgr::InitItemCellLogic() {
    if (built_) return;
    built_ = true;
    const BackpackBaseCellMgr& baseCells = *backpackPlayMgr.BaseCellMgr();
    for (int row = E::INIT_ITME_CELL_START_ROW; row <= E::INIT_ITME_CELL_END_ROW; ++row) {
        for (int col = E::INIT_ITME_CELL_START_COL; col <= E::INIT_ITME_CELL_END_COL; ++col) {
            if (const auto* baseCell = baseCells.GetBackPackCellLogicByCoordinates({col, row})) {
                AddItemCell(baseCell->EntityID());
            }
        }
    }
}

// Data goes in before the link, since ResetBaseCell returns early without it. The reference stays
// good as the list grows, because the list holds pointers, and ends with DestroyItemCellLogic.
BackpackItemCellLogic& BackpackItemCellMgr::AddItemCell(int baseCellEntityId) {
    auto logic = std::make_unique<BackpackItemCellLogic>(backpackPlayMgr);
    logic->SetData(std::make_unique<BackpackItemCell>());
    logic->ResetBaseCell(baseCellEntityId);
    _backpackItemCellLogicsDic[logic->EntityID()] = logic.get();
    return *_backpackItemCellLogics.emplace_back(std::move(logic));
}

void BackpackItemCellMgr::ClearData() { DestroyItemCellLogic(); }

void BackpackItemCellMgr::DestroyItemCellLogic() {
    for (const auto& logic : _backpackItemCellLogics) logic->OnDestroy();
    _backpackItemCellLogics.clear();
    _backpackItemCellLogicsDic.clear();
    built_ = false;
}

BackpackItemCellLogic* BackpackItemCellMgr::GetBackpackItemCellLogicByID(int id) const {
    const auto found = _backpackItemCellLogicsDic.find(id);
    return found == _backpackItemCellLogicsDic.end() ? nullptr : found->second;
}

BackpackItemCellLogic& BackpackItemCellMgr::CreateItemCell(int baseCellEntityId) {
    BackpackItemCellLogic& made = AddItemCell(baseCellEntityId);
    // Sent once the square is in the dictionary, so a listener can find it by the ID.
    EventDispatcher::Fire(kSpawnBackpackItemCell, made.EntityID());
    return made;
}

// Claims a base cell for the drag and returns false if it is already claimed. The list therefore
// has no duplicates, which lets TryPlaceWholeItemCell compare its size with the number of squares.
bool BackpackItemCellMgr::TryHighlightCell(int baseCellId) {
    if ((std::ranges::find(_OccupyedBaseCellEntityIDsInMoving, baseCellId) != _OccupyedBaseCellEntityIDsInMoving.end()))
        return false;
    _OccupyedBaseCellEntityIDsInMoving.push_back(baseCellId);
    return true;
}

void BackpackItemCellMgr::UnHighlightCell(int baseCellId) {
    std::erase(_OccupyedBaseCellEntityIDsInMoving, baseCellId);
}

// The whole-bag drag steps (OnBeginDragWholeCell too) take no pointer: each square's view reads the pointer in its own
// drag step.
void BackpackItemCellMgr::OnDragWholeCell() const {
    for (const auto& logic : _backpackItemCellLogics) {
        if (logic->View()) logic->View()->OnDrag();
    }
}

void BackpackItemCellMgr::OnEndDragWholeCell() const {
    for (const auto& logic : _backpackItemCellLogics) {
        if (logic->View()) logic->View()->OnEndDrag();
    }
}

void BackpackItemCellMgr::RefuseWholeMove() {
    _OccupyedBaseCellEntityIDsInMoving.clear();
    EventDispatcher::Fire(kWholeItemCellMovingMsg, false);
}

// Judges the drop of the whole bag. The highlight is taken off the claimed cells first, whichever
// way it ends.
bool BackpackItemCellMgr::TryPlaceWholeItemCell() {
    const BackpackBaseCellMgr& baseCells = *backpackPlayMgr.BaseCellMgr();
    for (const int id : _OccupyedBaseCellEntityIDsInMoving) {
        if (const auto* cell = baseCells.GetBackpackBaseCellLogicByID(id); cell && cell->View()) {
            cell->View()->SetColorSate(E::MatchSate::None);
        }
    }
    // Fewer claims than squares means some square has no base cell of its own: nine squares with
    // eight claims are refused.
    if (_OccupyedBaseCellEntityIDsInMoving.size() < _backpackItemCellLogics.size()) {
        RefuseWholeMove();
        return false;
    }
    // The bag may not cover the piece that waits to be confirmed.
    if (const auto* piece = backpackPlayMgr.ItemMgr()->GetCurDragItemLogic(); piece && piece->Data()) {
        for (const int id : piece->Data()->OccupyCellIds()) {
            if ((std::ranges::find(_OccupyedBaseCellEntityIDsInMoving, id) !=
                 _OccupyedBaseCellEntityIDsInMoving.end())) {
                RefuseWholeMove();
                return false;
            }
        }
    }
    // Every square is detached before any is linked again. If A moved from cell 5 to 6 while B was
    // still on 6, B's later move would clear the link A had just set.
    for (const auto& logic : _backpackItemCellLogics) logic->ResetBaseCell(-1);
    // The claims are still listed when this is fired and are cleared afterwards; a refusal clears
    // them first.
    EventDispatcher::Fire(kWholeItemCellMovingMsg, true);
    _OccupyedBaseCellEntityIDsInMoving.clear();
    return true;
}

// Lists each item once, in order of first appearance, however many squares it covers. Item 7 on
// two squares beside an empty one gives just 7, as IDs below 1 count as no item.
std::vector<int> BackpackItemCellMgr::GetAllItemEntityIDsInCell() const {
    std::vector<int> ids;
    for (const auto& logic : _backpackItemCellLogics) {
        const int id = logic->Data() ? logic->Data()->ItemEntityId() : -1;
        if (id >= 1 && !(std::ranges::find(ids, id) != ids.end())) ids.push_back(id);
    }
    return ids;
}

}  // namespace wk
