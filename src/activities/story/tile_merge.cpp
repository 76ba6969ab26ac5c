#include "activities/story/tile_merge.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/log/log.h"
#include "engine/base/random.h"
#include "engine/task/waits.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr glm::ivec2 kDirUp{0, 1}, kDirDown{0, -1}, kDirLeft{-1, 0}, kDirRight{1, 0};
/// A tile's slide, which the move waits for before it places the next tile.
constexpr float kSlideSeconds = 0.1f;
constexpr int kNewTileValue = 2;
/// Shorter drags are taps.
constexpr float kMinSwipe = 1;

std::string DescribePosition(Vec3 at) { return Format("({0}, {1}, {2})", at.x, at.y, at.z); }

}  // namespace

Color TileStateEnum::ColorFromRGB(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

const std::map<int, TileState>& TileStateEnum::TileStateDic() {
    static const std::map<int, TileState> table = [] {
        const Color dark = ColorFromRGB(119, 110, 101);
        const Color light = ColorFromRGB(249, 246, 242);
        std::map<int, TileState> rows;
        const auto add = [&rows](int value, Color background, Color text) { rows[value] = {value, background, text}; };
        add(2, ColorFromRGB(238, 228, 218), dark);
        add(4, ColorFromRGB(238, 225, 201), dark);
        add(8, ColorFromRGB(243, 178, 122), light);
        add(16, ColorFromRGB(246, 150, 100), light);
        add(32, ColorFromRGB(247, 124, 95), light);
        add(64, ColorFromRGB(247, 95, 59), light);
        add(128, ColorFromRGB(237, 208, 115), light);
        add(256, ColorFromRGB(237, 204, 98), light);
        add(512, ColorFromRGB(237, 201, 80), light);
        add(1024, ColorFromRGB(237, 197, 53), light);
        add(2048, ColorFromRGB(237, 194, 46), light);
        return rows;
    }();
    return table;
}

// The table stops at 2048: a higher value (two 2048s merged) takes the last row's colours and shows its own number.
TileState TileStateEnum::For(int value) {
    const auto& table = TileStateDic();
    const auto found = table.find(value);
    TileState state = found != table.end() ? found->second : std::prev(table.end())->second;
    state.Value = value;
    return state;
}

void Tile::SetState(const TileState& state) {
    _state = state;
    RefreshComp();
}

void Tile::RefreshComp() const {
    _transfrom->Get<Image>()->color = _state.BackgroundColor;  // its _bg, the image of the tile's own node
    const Ref<Text> text = _transfrom->Get<Text>("value");     // its _valueText
    text->SetText(std::to_string(_state.Value));
    text->color = _state.TextColor;
}

void Tile::LeaveCell() {
    if (_cell) _cell->SetTile(nullptr);
}

void Tile::Spawn(TileCell& cell) {
    // A tile from the pool may still be on its way to the cell it merged into, hiding itself at the end.
    _slide.Kill();
    LeaveCell();
    _cell = &cell;
    cell.SetTile(this);
    _transfrom->SetPosition(cell.Trans()->Position());
    Log::LogInfo("Spawn {0}", DescribePosition(_transfrom->Position()));
}

void Tile::MoveTo(TileCell& cell) {
    LeaveCell();
    _cell = &cell;
    cell.SetTile(this);
    PlayMergeAnimation(cell.Trans()->Position(), false);
}

void Tile::Merge(TileCell& cell) {
    LeaveCell();
    _cell = nullptr;
    // The tile merged into is the one on the cell; a cell with none has nothing to lock.
    if (Tile* target = cell.GetTile()) target->SetIsLocked(true);
    PlayMergeAnimation(cell.Trans()->Position(), true);
}

void Tile::Remove() {
    _slide.Kill();
    LeaveCell();
    _cell = nullptr;
    _transfrom->SetActive(false);
}

void Tile::OnDestroy() {
    _slide.Kill();
    _state = {};
    _cell = nullptr;
}

void TileCell::OnDestroy() {
    _tile = nullptr;
    _trans = {};
}

void Tile::PlayMergeAnimation(Vec3 position, bool merging) {
    _slide.Kill();
    _slide = Tween::Move(_transfrom, position, kSlideSeconds).SetEase(Ease::Linear);
    if (merging)
        _slide.OnComplete(Action([node = _transfrom] {
            if (node) node->SetActive(false);  // the board may have gone with its panel during the slide
        }));
}

TileCell* TTFEMainGameOP::GetCell(int x, int y) const {
    if (!_gamePanel) return nullptr;
    auto& grid = _gamePanel->TileCellsGrid();
    if (y < 0 || y >= std::ssize(grid) || x < 0 || x >= std::ssize(grid[y])) return nullptr;
    return &grid[y][x];
}

TileCell* TTFEMainGameOP::GetAdjacentCell(const TileCell& cell, glm::ivec2 direction) const {
    // Up leads toward row 0, the top row.
    return GetCell(cell.Coordinates().x + direction.x, cell.Coordinates().y - direction.y);
}

TileCell* TTFEMainGameOP::GetRandomEmptyCell() const {
    std::vector<TileCell*> cells;
    // Once torn down, or on a board whose rows failed to build, there is no cell to draw from.
    if (!_gamePanel) return nullptr;
    for (auto& row : _gamePanel->TileCellsGrid()) {
        for (TileCell& cell : row) cells.push_back(&cell);
    }
    if (cells.empty()) return nullptr;
    const int count = static_cast<int>(cells.size());
    const int start = Random::Global().Range(0, count);
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        TileCell* cell = cells[index];
        if (!cell->IsEmpty()) continue;
        Log::LogInfo("index -----{0}", index);
        Log::LogInfo("indexPos {0}", DescribePosition(cell->Trans()->Position()));
        return cell;
    }
    return nullptr;
}

Tile& TTFEMainGameOP::CreateTileAt(const Ref<Node>& parent, TileCell& cell, int value) {
    std::shared_ptr<Tile> tile;
    if (_tilesPool.empty()) {
        tile = std::make_shared<Tile>(_gamePanel->TileTemplate()->Clone(parent));
    } else {
        tile = _tilesPool.front();
        _tilesPool.erase(_tilesPool.begin());
    }
    tile->Spawn(cell);
    tile->SetState(TileStateEnum::For(value));
    tile->Trans()->SetActive(true);
    _tiles.push_back(tile);
    return *tile;
}

void TTFEMainGameOP::CreateTile(const Ref<Node>& parent) {
    // A board whose rows failed to build has no cell to take a tile.
    if (TileCell* cell = GetRandomEmptyCell()) CreateTileAt(parent, *cell, kNewTileValue);
}

bool TTFEMainGameOP::CanMerge(const Tile* a, const Tile* b) {
    return a && b && a->State().Value == b->State().Value && !b->IsLocked();
}

bool TTFEMainGameOP::MoveTile(Tile& tile, glm::ivec2 direction) {
    TileCell* next = GetAdjacentCell(*tile.Cell(), direction);
    TileCell* last = nullptr;
    while (next && next->IsEmpty()) {
        last = next;
        next = GetAdjacentCell(*next, direction);
    }
    if (next && CanMerge(&tile, next->GetTile())) {
        MergeTiles(tile, *next->GetTile());
        return true;
    }
    if (!last) return false;
    tile.MoveTo(*last);
    return true;
}

void TTFEMainGameOP::MergeTiles(Tile& a, Tile& b) {
    const auto found = std::ranges::find_if(_tiles, [&a](const auto& tile) { return tile.get() == &a; });
    _tilesPool.push_back(*found);
    _tiles.erase(found);
    a.Merge(*b.Cell());
    b.SetState(TileStateEnum::For(2 * b.State().Value));
}

void TTFEMainGameOP::OnChanges() {
    for (const auto& tile : _tiles) tile->SetIsLocked(false);
    if (std::ssize(_tiles) != MAX_CELL_SIZE) CreateTile(_gamePanel->GetTileParent());
    if (CheckForGameOver()) ViewHelper::showTipView("Game Over", 1);
}

bool TTFEMainGameOP::CheckForGameOver() const {
    if (std::ssize(_tiles) != MAX_CELL_SIZE) return false;
    for (const auto& tile : _tiles) {
        for (const glm::ivec2& direction : {kDirUp, kDirDown, kDirLeft, kDirRight}) {
            const TileCell* neighbour = GetAdjacentCell(*tile->Cell(), direction);
            if (neighbour && CanMerge(tile.get(), neighbour->GetTile())) return false;
        }
    }
    return true;
}

void TTFEMainGameOP::Reset() {
    for (const auto& tile : _tiles) {
        tile->Remove();
        _tilesPool.push_back(tile);
    }
    _tiles.clear();
}

void TTFEMainGameOP::OnDestroy() {
    _gamePanel = nullptr;
    for (const auto& tile : _tiles) tile->OnDestroy();
    for (const auto& tile : _tilesPool) tile->OnDestroy();
    _tiles.clear();
    _tilesPool.clear();
}

void TTFEMainGamePanel::OnLoadComplete() {
    BuildGrid();
    // Its handlers are the panel's and end with it, so the listener is not kept for the destroy step.
    const Ref<UIEventListener> _eventListener = UIEventListener::Get(Get("bg"));
    _eventListener->onBeginDrag.Add({this, &TTFEMainGamePanel::OnBeginDrag});
    _eventListener->onEndDrag.Add({this, &TTFEMainGamePanel::OnEndDrag});
    BindClick("btn_return", [this] { parentUIBase->CloseSelf(); });
}

void TTFEMainGamePanel::BuildGrid() {
    for (int y = 0; y < TTFEMainGameOP::kBoardSize; ++y) {
        const Ref<Node> row = GetNode()->Find("bg/grid/Row_" + std::to_string(y));
        if (!row) {
            Log::LogError("2048 Game InitError! Row is null");
            break;
        }
        std::vector<TileCell>& cells = _tileCellsGrid.emplace_back();
        const std::vector<Ref<Node>> children = row->Children();
        for (int x = 0; x < std::ssize(children); ++x) cells.emplace_back(glm::ivec2{x, y}, children[x]);
    }
    // The cells must stand where they will be before a tile is put on one.
    Get<RectTransform>("bg/grid")->RebuildLayout();
    if (std::ssize(_tileCellsGrid) == TTFEMainGameOP::kBoardSize) Log::LogInfo("2048 Game Init Success!");
}

void TTFEMainGamePanel::OnShow() {
    // Each showing is a new game. The one rule object is kept and cleared, so that the last game's tiles go back to
    // its pool rather than staying on the board.
    if (_gameOp) {
        _gameOp->Reset();
    } else {
        _gameOp = std::make_unique<TTFEMainGameOP>(*this);
    }
    _gameOp->CreateTile(GetTileParent());
    _gameOp->CreateTile(GetTileParent());
}

void TTFEMainGamePanel::OnDestroy() {
    for (auto& row : _tileCellsGrid) {
        for (TileCell& cell : row) cell.OnDestroy();
    }
    _tileCellsGrid.clear();
    if (_gameOp) _gameOp->OnDestroy();  // a panel never shown has no game
}

void TTFEMainGamePanel::OnUpdate() {
    // The game begins at the first showing; until then there is no board to move.
    if (_isWaiting || !_gameOp) return;
    const auto pressed = [](Key a, Key b) { return Input::WasKeyPressed(a) || Input::WasKeyPressed(b); };
    if (pressed(Key::W, Key::Up)) return MoveTo(kDirUp);
    if (pressed(Key::A, Key::Left)) return MoveTo(kDirLeft);
    if (pressed(Key::S, Key::Down)) return MoveTo(kDirDown);
    if (pressed(Key::D, Key::Right)) return MoveTo(kDirRight);
}

void TTFEMainGamePanel::OnBeginDrag(const PointerEvent& event) { _beginDragPos = event.position; }

void TTFEMainGamePanel::OnEndDrag(const PointerEvent& event) {
    _endDragPos = event.position;
    TryMoveTile(_endDragPos - _beginDragPos);
}

void TTFEMainGamePanel::TryMoveTile(Vec2 drag) {
    if (glm::length(drag) < kMinSwipe || !_gameOp) return;  // no game before the first showing, as for keys
    MoveTo(GetMoveDir(drag));
}

glm::ivec2 TTFEMainGamePanel::GetMoveDir(Vec2 drag) {
    if (std::abs(drag.x) > std::abs(drag.y)) return drag.x < 0 ? kDirLeft : kDirRight;
    return drag.y > 0 ? kDirUp : kDirDown;
}

/// Sweeps from the line nearest the target edge, skipping the edge itself.
void TTFEMainGamePanel::MoveTo(glm::ivec2 direction) {
    if (direction == kDirUp) return Move(direction, 0, 1, 1, 1);
    if (direction == kDirDown) return Move(direction, 0, 1, 2, -1);
    if (direction == kDirLeft) return Move(direction, 1, 1, 0, 1);
    Move(direction, 2, -1, 0, 1);
}

void TTFEMainGamePanel::Move(glm::ivec2 direction, int startX, int incrementX, int startY, int incrementY) {
    const auto inside = [](int i) { return i >= 0 && i < TTFEMainGameOP::kBoardSize; };
    bool changed = false;
    for (int x = startX; inside(x); x += incrementX) {
        for (int y = startY; inside(y); y += incrementY) {
            TileCell* cell = _gameOp->GetCell(x, y);
            // A row that failed to build is shorter than the board.
            if (cell && !cell->IsEmpty()) changed = _gameOp->MoveTile(*cell->GetTile(), direction) || changed;
        }
    }
    if (changed) WaitForChanges();
}

Task<> TTFEMainGamePanel::WaitForChanges() {
    _isWaiting = true;
    co_await Delay(kSlideSeconds, this);
    _isWaiting = false;
    _gameOp->OnChanges();
}

}  // namespace wk
