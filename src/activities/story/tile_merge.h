#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/tween/tween.h"
#include "ui/framework/ui_base.h"

namespace wk {

struct PointerEvent;
class Tile;
class TTFEMainGamePanel;

/// A tile's value with its two colours.
struct TileState {
    int Value = 0;
    Color BackgroundColor;
    Color TextColor;
};

/// The colours of every value.
struct TileStateEnum {
    static const std::map<int, TileState>& TileStateDic();
    static Color ColorFromRGB(int r, int g, int b);
    /// A value beyond the table keeps the colours of its highest row.
    static TileState For(int value);
};

/// One cell of the board: x counts the columns from the left, y the rows from the top.
class TileCell {
public:
    TileCell(glm::ivec2 coordinates, Ref<Node> trans) : _coordinates(coordinates), _trans(std::move(trans)) {}

    glm::ivec2 Coordinates() const { return _coordinates; }
    Tile* GetTile() const { return _tile; }
    void SetTile(Tile* tile) { _tile = tile; }
    bool IsEmpty() const { return _tile == nullptr; }
    const Ref<Node>& Trans() const { return _trans; }
    /// Lets go of its tile and its node.
    void OnDestroy();

private:
    glm::ivec2 _coordinates;
    Tile* _tile = nullptr;
    Ref<Node> _trans;
};

/// One tile on the board, or waiting in the pool for another turn.
class Tile {
public:
    explicit Tile(Ref<Node> node) : _transfrom(std::move(node)) {}

    const TileState& State() const { return _state; }
    void SetState(const TileState& state);
    TileCell* Cell() const { return _cell; }
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool locked) { _isLocked = locked; }
    const Ref<Node>& Trans() const { return _transfrom; }

    /// Stands on the cell at once.
    void Spawn(TileCell& cell);
    void MoveTo(TileCell& cell);
    /// Slides onto the cell's tile, which takes no second merge this move, and vanishes there.
    void Merge(TileCell& cell);
    /// Leaves the board, hidden.
    void Remove();
    /// Lets go of its state and its cell.
    void OnDestroy();
    void RefreshComp() const;
    void PlayMergeAnimation(Vec3 position, bool merging);

private:
    void LeaveCell();

    TileState _state;
    TileCell* _cell = nullptr;
    bool _isLocked = false;
    Ref<Node> _transfrom;
    Tween _slide;
};

/// The rules: sliding, merging, the new tile after each move, and the end.
class TTFEMainGameOP {
public:
    static constexpr int MAX_CELL_SIZE = 16;
    static constexpr int kBoardSize = 4;

    explicit TTFEMainGameOP(TTFEMainGamePanel& panel) : _gamePanel(&panel) {}

    TileCell* GetCell(int x, int y) const;
    TileCell* GetCell(glm::ivec2 coordinates) const { return GetCell(coordinates.x, coordinates.y); }
    TileCell* GetAdjacentCell(const TileCell& cell, glm::ivec2 direction) const;
    TileCell* GetRandomEmptyCell() const;
    void CreateTile(const Ref<Node>& parent);
    /// Places a tile of that value on the cell, taking it from the pool when there is one.
    Tile& CreateTileAt(const Ref<Node>& parent, TileCell& cell, int value);
    bool MoveTile(Tile& tile, glm::ivec2 direction);
    static bool CanMerge(const Tile* a, const Tile* b);
    void MergeTiles(Tile& a, Tile& b);
    void OnChanges();
    /// Clears the board for a new game; its tiles wait in the pool.
    void Reset();
    bool CheckForGameOver() const;
    void OnDestroy();

    const std::vector<std::shared_ptr<Tile>>& Tiles() const { return _tiles; }

private:
    TTFEMainGamePanel* _gamePanel;
    std::vector<std::shared_ptr<Tile>> _tiles;
    std::vector<std::shared_ptr<Tile>> _tilesPool;
};

/// The 4x4 board: turns swipes and keys into moves and waits for the slides.
class TTFEMainGamePanel : public UIPanel {
public:
    std::vector<std::vector<TileCell>>& TileCellsGrid() { return _tileCellsGrid; }
    Ref<Node> TileTemplate() const { return Get("bg/tilesContent/tile"); }
    Ref<Node> GetTileParent() const { return Get("bg/tilesContent"); }
    TTFEMainGameOP* GameOp() const { return _gameOp.get(); }
    bool IsWaiting() const { return _isWaiting; }

    void TryMoveTile(Vec2 drag);
    static glm::ivec2 GetMoveDir(Vec2 drag);
    void OnBeginDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent& event);
    void Move(glm::ivec2 direction, int startX, int incrementX, int startY, int incrementY);
    Task<> WaitForChanges();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void BuildGrid();
    void MoveTo(glm::ivec2 direction);

    std::vector<std::vector<TileCell>> _tileCellsGrid;
    std::unique_ptr<TTFEMainGameOP> _gameOp;
    Vec2 _beginDragPos{0};
    Vec2 _endDragPos{0};
    bool _isWaiting = false;
};

/// The window that hosts the board. The board goes under "panelContent", which fills the window over its backdrop.
class TTFEMainView : public UIWindowBase {
    void OnShow() override { OpenPanel(PanelModel::TTFEMainGamePanel, {}, Get("panelContent")); }
};

}  // namespace wk
