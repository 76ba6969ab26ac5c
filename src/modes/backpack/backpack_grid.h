#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

namespace wk {

class Node;
class BackpackBaseCellView;
class BackPackItemCellView;
class BackpackPlayMgr;

/// The fixed figures and kinds of the bag mode.
struct BackpackSynEnum {
    static constexpr int MAX_CELL_ROWS = 7;
    static constexpr int MAX_CELL_COLS = 5;
    static constexpr int MAX_CELL_WIDTH = 170;
    static constexpr int MAX_CELL_HEIGHT = 170;
    static constexpr int CELL_PADDING = 8;
    /// One lattice step, in both directions.
    static constexpr int CELL_STEP = MAX_CELL_WIDTH + 2 * CELL_PADDING;
    static constexpr int INIT_ITME_CELL_START_COL = 1;
    static constexpr int INIT_ITME_CELL_END_COL = 3;
    static constexpr int INIT_ITME_CELL_START_ROW = 2;
    static constexpr int INIT_ITME_CELL_END_ROW = 4;
    /// Within this distance two offered twins merge: 0.8 of the battle's units, at 100 design units each.
    static constexpr float ITEM_COMPOSE_DISTANCE = 80;

    enum class DragType { None, Item, Cell };
    enum class MatchSate { None, Match, HalfMatch, NotMatch };
    /// Also the server's refresh kinds: free 1, coin 2, ticket 3.
    enum class ItemRefreshType { None, Auto, Manual, Advance };
};

/// (column, row): column 0 to 4 from the left, row 0 to 6 from the top.
struct CellCoordinate {
    int col = 0;
    int row = 0;

    bool operator==(const CellCoordinate&) const = default;
};

/// A new square (its entity id), and the end of a move of the whole bag (whether it landed).
inline const Event<int> kSpawnBackpackItemCell{"SpawnBackpackItemCell"};
inline const Event<bool> kWholeItemCellMovingMsg{"WholeItemCellMovingMsg"};

/// One of the 35 fixed places of the lattice.
class BackpackBaseCell {
public:
    explicit BackpackBaseCell(CellCoordinate coordinate) : _coordinate(coordinate) {}

    CellCoordinate Coordinate() const { return _coordinate; }
    int ItemCellEntityId() const { return _itemCellEntityId; }
    void ReSetItemCell(int id) { _itemCellEntityId = id; }

    int _width = BackpackSynEnum::MAX_CELL_WIDTH;
    int _height = BackpackSynEnum::MAX_CELL_HEIGHT;

private:
    CellCoordinate _coordinate;
    int _itemCellEntityId = -1;
};

/// One square of the bag.
class BackpackItemCell {
public:
    int BaseCellEntityId() const { return _baseCellEntityId; }
    int ItemEntityId() const { return _itemEntityId; }
    /// Only the square's logic moves it, keeping the base cells' links true.
    void ResetBaseCell(int id) { _baseCellEntityId = id; }
    void ResetItem(int id) { _itemEntityId = id; }
    void SetOwnEntityID(int id) { _ownEntityId = id; }
    bool IsEmpty() const { return _itemEntityId < 1; }
    void OnDestroy() { _baseCellEntityId = _itemEntityId = -1; }

private:
    int _baseCellEntityId = -1;
    int _itemEntityId = -1;
    int _ownEntityId = -1;
};

/// What the logic objects of the bag share: an entity id of their own kind (from 1, never reused, also across
/// battles), their record and their view. Setting either one tells it the id where it keeps one.
template <class Record, class TView>
class BackpackEntityLogic {
public:
    int EntityID() const { return _entityID; }
    Record* Data() const { return _data.get(); }
    const Ref<TView>& View() const { return _view; }
    void SetData(std::unique_ptr<Record> data) {
        _data = std::move(data);
        if constexpr (requires(Record& record) { record.SetOwnEntityID(0); }) {
            if (_data) _data->SetOwnEntityID(_entityID);
        }
    }
    void SetView(Ref<TView> view) {
        _view = std::move(view);
        if constexpr (requires(TView& shown) { shown.SetOwnEntityID(0); }) {
            if (_view) _view->SetOwnEntityID(_entityID);
        }
    }

protected:
    BackpackEntityLogic() : _entityID(++intanceId) {}
    /// Destroys the view and drops both.
    void Release() {
        if (_view) _view->Destroy();
        _view = nullptr;
        _data.reset();
    }

    std::unique_ptr<Record> _data;

private:
    static inline int intanceId = 0;

    int _entityID;
    Ref<TView> _view;
};

class BackpackBaseCellLogic : public BackpackEntityLogic<BackpackBaseCell, BackpackBaseCellView> {
public:
    /// A lattice place with no square on it.
    bool IsEmpty() const { return _data && _data->ItemCellEntityId() < 1; }
    void OnDestory();
};

class BackpackItemCellLogic : public BackpackEntityLogic<BackpackItemCell, BackPackItemCellView> {
public:
    explicit BackpackItemCellLogic(BackpackPlayMgr& playMgr) : backpackPlayMgr_(playMgr) {}

    int GetBaseCellEntityID() const { return _data ? _data->BaseCellEntityId() : -1; }
    /// The one way a square moves: off its base cell, onto another (none for -1), keeping both links true.
    void ResetBaseCell(int baseCellEntityID);
    void ResetItem(int id) {
        if (_data) _data->ResetItem(id);
    }
    void OnDestroy();

private:
    BackpackPlayMgr& backpackPlayMgr_;
};

/// The lattice, and where the grid and its background stand on screen.
class BackpackBaseCellMgr {
public:
    void Init() { InitBaseCellLogic(); }
    void InitBaseCellLogic();
    void ClearData();

    BackpackBaseCellLogic* GetBackpackBaseCellLogicByID(int id) const;
    BackpackBaseCellLogic* GetBackPackCellLogicByCoordinates(CellCoordinate coordinate) const;
    /// Null without a grid, or for a point off the lattice.
    BackpackBaseCellLogic* GetBackPackCellLogicByWorldPos(Vec3 worldPos) const;
    const std::vector<std::unique_ptr<BackpackBaseCellLogic>>& Logics() const { return _backpackBaseCellLogics; }
    /// Shows the empty places of the lattice, for a bag piece in the air.
    void UpdateBackpackEmptyBaseCellActive(bool isShow) const;
    /// Fits the background around the bag, or spreads it over the whole lattice.
    void SetBgLayOut(const Ref<Node>& bg, bool isExpand) const;
    /// Shifts the grid so that the bag stays centred where the first bag stood.
    void GetMovewholeCellOffset(const Ref<Node>& grid) const;
    /// A place with a square, or one left without a record.
    bool IsOccupied(const BackpackBaseCellLogic& logic) const { return !logic.Data() || !logic.IsEmpty(); }

    Ref<Node> Grid;
    Vec3 GridRootPos{};
    Vec2 BgOriginAnchorPos{};
    Vec2 BgOriginSize{};
    void DestroyBaseCellLogic();

private:
    struct Bounds {
        int minCol = BackpackSynEnum::MAX_CELL_COLS;
        int minRow = BackpackSynEnum::MAX_CELL_ROWS;
        int maxCol = 0;
        int maxRow = 0;
    };
    Bounds BagBounds() const;

    std::vector<std::unique_ptr<BackpackBaseCellLogic>> _backpackBaseCellLogics;
    std::map<int, BackpackBaseCellLogic*> _backpackBaseCellLogicsDic;
    bool built_ = false;
};

/// The bag's squares, and moving the whole bag while a bag piece waits.
class BackpackItemCellMgr {
public:
    explicit BackpackItemCellMgr(BackpackPlayMgr& playMgr) : backpackPlayMgr(playMgr) {}

    void Init() { InitItemCellLogic(); }
    void InitItemCellLogic();
    void ClearData();
    void DestroyItemCellLogic();

    BackpackItemCellLogic* GetBackpackItemCellLogicByID(int id) const;
    const std::vector<std::unique_ptr<BackpackItemCellLogic>>& GetBackpackItemCellLogicList() const {
        return _backpackItemCellLogics;
    }
    /// A new square on that base cell; fires "SpawnBackpackItemCell".
    BackpackItemCellLogic& CreateItemCell(int baseCellEntityId);

    bool TryHighlightCell(int baseCellId);
    void UnHighlightCell(int baseCellId);
    void OnBeginDragWholeCell() {}
    void OnDragWholeCell() const;
    void OnEndDragWholeCell() const;
    /// Ends a move of the whole bag: all squares land on the places they claim, or none moves.
    bool TryPlaceWholeItemCell();
    /// The distinct items lying in the bag, in the order of the squares.
    std::vector<int> GetAllItemEntityIDsInCell() const;

    Vec3 WholeItemCellStartPos() const { return _WholeItemCellStartPos; }
    void ReSetWholeItemCellStartPos(Vec3 pos) { _WholeItemCellStartPos = pos; }
    Vec3 OffSetDrag() const { return _offsetDrag; }
    void SetOffsetDrag(Vec3 offset) { _offsetDrag = offset; }

    BackpackPlayMgr& backpackPlayMgr;

private:
    BackpackItemCellLogic& AddItemCell(int baseCellEntityId);
    void RefuseWholeMove();

    std::vector<std::unique_ptr<BackpackItemCellLogic>> _backpackItemCellLogics;
    std::map<int, BackpackItemCellLogic*> _backpackItemCellLogicsDic;
    std::vector<int> _OccupyedBaseCellEntityIDsInMoving;
    Vec3 _WholeItemCellStartPos{};
    Vec3 _offsetDrag{};
    bool built_ = false;
};

}  // namespace wk
