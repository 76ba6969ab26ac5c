/*
 * Runs the goods of the backpack mode from offer to merge, displacement or conversion into bag
 * squares. BackpackItem holds the state, BackpackItemLogic applies it to squares and views, and
 * BackpackItemMgr owns the logics in a map, while the offer row keeps plain pointers to them. A
 * drag frees the squares the item covered, claims are collected for the grid under it, and Place
 * then merges, places or rejects it. The claims decide the outcome, so they must be read before
 * they are cleared. DestroyItem takes an item off the row and the map together.
 */
#include "modes/backpack/backpack_items.h"

#include <algorithm>

#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_goods_level.h"
#include "config/tables/backpack_mode.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "core/util/math_util.h"
#include "engine/base/random.h"
#include "modes/backpack/backpack_grid_views.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using E = BackpackSynEnum;
using MatchSate = E::MatchSate;

constexpr char kNotAdjacent[] = "扩展格子需相邻连接";
constexpr int kMergeable = 1;
constexpr int kAttackGoods = 1;

// The key leaves two digits for the level: goods 12 at level 3 is row 1203. A level of 100 would
// run into the keys of the next goods id, so levels have to stay below that. The result is null
// when the table has no such row, and IsTopLevel relies on this.
const Configs::BackpackGoodsLevelItem* LevelRowOf(int goodsId, int level) {
    return Configs::BackpackGoodsLevel().Find(goodsId * 100 + level);
}

bool Contains(const std::vector<int>& ids, int id) { return (std::ranges::find(ids, id) != ids.end()); }

void AddOnce(std::vector<int>& ids, int id) {
    if (!Contains(ids, id)) ids.push_back(id);
}

}  // namespace

BackpackItem::BackpackItem(int id, int level)
    : _backPackItemId(id), _backPackItemLevel(level), _cfg(Configs::BackpackGoods().Find(id)) {
    // The lock is decided once, from the cost in the row of the starting level. SetLevel does not
    // work it out again; a later change has to come through SetLockStatu.
    _isLock = GetUseComsume().has_value();
}

const Configs::BackpackGoodsLevelItem* BackpackItem::LevelRow() const {
    return LevelRowOf(_backPackItemId, _backPackItemLevel);
}

// Reads the first cost entry alone, and it needs at least two numbers. A missing row, an empty
// list or a shorter entry means no cost, so such an item starts unlocked.
std::optional<PropData> BackpackItem::GetUseComsume() const {
    const auto* row = LevelRow();
    if (!row || row->UsageConsumption.empty() || row->UsageConsumption[0].size() < 2) return std::nullopt;
    return PropHelper::GetPropDataWithCfg(row->UsageConsumption[0]);
}

// This flag also splits the two kinds of drag. Goods with IsSynthetic equal to 1 go onto item
// squares; the rest are handled as bag pieces that claim base cells. Without a config row the
// answer is false.
bool BackpackItem::IsCanComposite() const { return _cfg && _cfg->IsSynthetic == kMergeable; }

const Configs::Array<Configs::Array<int>>* BackpackItem::GetCheckCellPos() const {
    return _cfg ? &_cfg->GridPosition : nullptr;
}

// Counts the ones in the shape grid, so {1,1},{0,1} needs 3 squares. Without a config row the
// result is 0, which the placement checks treat as a shape that cannot be dropped.
int BackpackItem::GetTotalCheckCellCount() const {
    if (!_cfg) return 0;
    int count = 0;
    for (const auto& row : _cfg->GridPosition) count += static_cast<int>(std::ranges::count(row, 1));
    return count;
}

std::string BackpackItem::GetItemIconUrl() const {
    const auto* row = LevelRow();
    return row ? row->Pic : std::string();
}

int BackpackItem::GetSkillID() const {
    const auto* row = LevelRow();
    return row ? row->SkillID : -1;
}

// The top is reached when the table has no row for the next level. If goods 12 has rows 1201 to
// 1203, an item at level 3 looks for 1204, finds nothing and cannot be merged into.
bool BackpackItem::IsTopLevel() const { return !LevelRowOf(_backPackItemId, _backPackItemLevel + 1); }

int BackpackItem::GetItemGoodsType() const { return _cfg ? _cfg->GoodsType : 0; }

const Configs::Array<int>* BackpackItem::GetItemGoodsLevelPosition() const {
    return _cfg ? &_cfg->LevelPosition : nullptr;
}

bool BackpackItem::IsAttackItem() const { return _cfg && _cfg->GoodsType == kAttackGoods; }

// Claims stay unique because the placement checks compare their number with the size of the shape.
// A square entered twice would make a partly covered shape look complete. Returns false when the
// id was claimed already.
bool BackpackItem::TryHighlightCell(int id) {
    if (Contains(_occupyCellIds, id)) return false;
    _occupyCellIds.push_back(id);
    return true;
}

void BackpackItem::UnHighlightCell(int id) { std::erase(_occupyCellIds, id); }

void BackpackItem::OnDestory() {
    _cellEntityIds.clear();
    _occupyCellIds.clear();
    _offsetDrag = _startPos = {};
    _cfg = nullptr;
    _backPackItemId = _backPackItemLevel = _ownEntityId = 0;
}

// Gives up the covered squares first, so that during the drag they no longer name this item and a
// merge check cannot find it lying under itself. Claims from an earlier drag go as well, since the
// new one collects its own.
void BackpackItemLogic::OnBeginDrag() {
    ResetItemCellIDs({});
    _data->ClearOccupyCellIds();
}

// A square or place has no view where the template lacks its grid row; the highlight steps pass over it.
void BackpackItemLogic::ShowItemMatchColor() const {
    const auto& claims = _data->OccupyCellIds();
    const int needed = _data->GetTotalCheckCellCount();
    if (claims.empty() || needed < 1) return;
    // Once the whole shape is covered, occupied squares also show Match, because a drop there
    // pushes the old items out or merges. With 3 of 4 squares claimed, one of them occupied, the
    // two free ones show HalfMatch and the occupied one NotMatch.
    const bool covered = static_cast<int>(claims.size()) >= needed;
    for (const int id : claims) {
        const auto* square = backpackPlayMgr_.ItemCellMgr()->GetBackpackItemCellLogicByID(id);
        if (!square || !square->View()) continue;
        const bool isFree = !square->Data() || square->Data()->IsEmpty();
        square->View()->SetColorSate(covered ? MatchSate::Match : isFree ? MatchSate::HalfMatch : MatchSate::NotMatch);
    }
}

// Unlike the item colours, these judge each place by itself and ignore whether the shape is
// complete, since an occupied place rules out a bag piece however many claims there are.
void BackpackItemLogic::ShowCellMatchColor() const {
    const auto& claims = _data->OccupyCellIds();
    if (claims.empty() || _data->GetTotalCheckCellCount() < 1) return;
    for (const int id : claims) {
        const auto* place = backpackPlayMgr_.BaseCellMgr()->GetBackpackBaseCellLogicByID(id);
        if (place && place->View())
            place->View()->SetColorSate(place->IsEmpty() ? MatchSate::Match : MatchSate::NotMatch);
    }
}

// Looks at coverage alone and not at what lies on the squares; ResetItemCellIDs deals with that.
// The lower bound of 1 keeps a shape without squares from passing with 0 claims against 0 needed.
bool BackpackItemLogic::IsCanPlaceItem() const {
    const int needed = _data->GetTotalCheckCellCount();
    return needed >= 1 && static_cast<int>(_data->OccupyCellIds().size()) >= needed;
}

// Adds to the coverage test that an occupied place refuses the piece. Nothing is pushed aside for
// a bag piece, in contrast to an item drop.
bool BackpackItemLogic::IsCanPlaceCell() const {
    if (!IsCanPlaceItem()) return false;
    return std::ranges::all_of(_data->OccupyCellIds(), [this](int id) {
        const auto* place = backpackPlayMgr_.BaseCellMgr()->GetBackpackBaseCellLogicByID(id);
        return !place || place->IsEmpty();
    });
}

// The claims are the record of which squares are lit, so the colours go out before the list is
// emptied. In the other order the loop would find nothing and the squares would stay coloured.
void BackpackItemLogic::ClearOccupyItemCellStatus(bool clearData) {
    for (const int id : _data->OccupyCellIds()) {
        const auto* square = backpackPlayMgr_.ItemCellMgr()->GetBackpackItemCellLogicByID(id);
        if (square && square->View()) square->View()->SetColorSate(MatchSate::None);
    }
    if (clearData) _data->ClearOccupyCellIds();
}

void BackpackItemLogic::ClearOccupyBaseCellStatus(bool clearData) {
    for (const int id : _data->OccupyCellIds()) {
        const auto* place = backpackPlayMgr_.BaseCellMgr()->GetBackpackBaseCellLogicByID(id);
        if (place && place->View()) place->View()->SetColorSate(MatchSate::None);
    }
    if (clearData) _data->ClearOccupyCellIds();
}

// Moves the item in a fixed order: free its old squares, push out the items on the new ones, store
// the new list, then write this item's id into the squares. ReplaceItem sets the squares of a
// displaced item to -1, so running it after the last step would wipe the ids just written. An
// empty list simply takes the item off the grid.
void BackpackItemLogic::ResetItemCellIDs(std::vector<int> itemCellIds) {
    const BackpackItemCellMgr& squares = *backpackPlayMgr_.ItemCellMgr();
    for (const int id : _data->CellEntityIds()) {
        if (auto* square = squares.GetBackpackItemCellLogicByID(id)) square->ResetItem(-1);
    }
    std::vector<int> displaced;
    for (const int id : itemCellIds) {
        const auto* square = squares.GetBackpackItemCellLogicByID(id);
        const int other = square && square->Data() ? square->Data()->ItemEntityId() : -1;
        // Ids below 1 mean nobody is there, and the item does not displace itself. An item lying
        // under several of the new squares is listed once.
        if (other >= 1 && other != EntityID()) AddOnce(displaced, other);
    }
    if (!displaced.empty()) backpackPlayMgr_.ItemMgr()->ReplaceItem(displaced);
    _data->ResetItemCellEntityIds(itemCellIds);
    for (const int id : itemCellIds) {
        if (auto* square = squares.GetBackpackItemCellLogicByID(id)) square->ResetItem(EntityID());
    }
}

// Called on the item in the bag, with the dragged one as the argument. Goods and level must both
// match, and this item must be unlocked and have a next level to rise to.
bool BackpackItemLogic::CheckComposeCondition(const BackpackItemLogic* other) const {
    if (!other || !other->Data()) return false;
    const BackpackItem& theirs = *other->Data();
    return theirs.ID() == _data->ID() && theirs.Level() == _data->Level() && !_data->IsTopLevel() && !_data->IsLock();
}

// Raises the level without checking it, so CheckComposeCondition has to have passed first.
// Otherwise the item could end on a level with no row, and with it no icon or skill.
void BackpackItemLogic::ComposeItem() {
    _data->SetLevel(_data->Level() + 1);
    if (View()) View()->PlayConsumeParticle();
    SoundManager::Instance().PlaySound(ComsumeAudio);
}

void BackpackItemLogic::OnDestory() {
    if (_data) _data->OnDestory();
    Release();
}

void BackpackItemMgr::ClearData() {
    CurDragItemEntityID = -1;
    itemSpawnNode = itemPlaceNode = nullptr;
    CurDragType = DragType::None;
    // The row holds raw pointers to logics that the map owns, so it is emptied before they are
    // destroyed.
    _itemInSpawnList.clear();
    for (const auto& [id, logic] : _backpackItemLogicDic) logic->OnDestory();
    _backpackItemLogicDic.clear();
}

BackpackItemLogic* BackpackItemMgr::GetBackpackItemLogicByID(int id) const {
    const auto found = _backpackItemLogicDic.find(id);
    return found == _backpackItemLogicDic.end() ? nullptr : found->second.get();
}

void BackpackItemMgr::SwitchDragType() {
    const auto* item = GetCurDragItemLogic();
    if (!item) return;
    CurDragType = item->Data()->IsCanComposite() ? DragType::Item : DragType::Cell;
    EventDispatcher::Fire(kBackpackDragTypeChangeMsg);
}

// The item leaves the offer row before the start event, so listeners already see the row without
// it. Its squares are released after the event, so a listener can still read which ones it
// covered.
void BackpackItemMgr::OnBeginDragItem() {
    BackpackItemLogic* item = GetCurDragItemLogic();
    if (!item) return;
    SwitchDragType();
    RemoveItemLogicFromSpawn(item);
    EventDispatcher::Fire(kBackpackItemDragStartMsg);
    item->OnBeginDrag();
}

void BackpackItemMgr::OnDragItem() const {
    const BackpackItemLogic* item = GetCurDragItemLogic();
    if (!item) return;
    if (item->Data()->IsCanComposite()) {
        item->OnDragItem();
    } else {
        item->OnDragCell();
    }
}

void BackpackItemMgr::OnEndDragItem() {
    if (GetCurDragItemLogic()) Place();
}

bool BackpackItemMgr::Place() {
    BackpackItemLogic* item = GetCurDragItemLogic();
    if (!item) return false;
    // The merge comes first because a plain placement on the same squares would push the matching
    // item back to the offer row instead of raising its level.
    const bool placed = item->Data()->IsCanComposite() ? TryComposeItem() || TryPlaceItem() : TryPlaceCell();
    // A merge has destroyed the dragged item.
    if (placed) RemoveItemLogicFromSpawn(GetCurDragItemLogic());
    EventDispatcher::Fire(kBackpackItemPlaceMsg, placed);
    return placed;
}

bool BackpackItemMgr::TryPlaceItem() {
    BackpackItemLogic* item = GetCurDragItemLogic();
    if (!item) return false;
    const bool placed = item->IsCanPlaceItem();
    // DoPlaceItem takes the claims as the new squares, so it has to run before the next line
    // clears them. After a drop that does not fit, only the claims and colours are cleared.
    if (placed) item->DoPlaceItem();
    item->ClearOccupyItemCellStatus(true);
    return placed;
}

bool BackpackItemMgr::TryPlaceCell() {
    BackpackItemLogic* item = GetCurDragItemLogic();
    if (!item) return false;
    const bool placed = item->IsCanPlaceCell();
    if (placed) item->DoPlaceCell();
    // A piece that fits keeps its claims as the place where it waits.
    item->ClearOccupyBaseCellStatus(!placed);
    return placed;
}

bool BackpackItemMgr::TryComposeItem() {
    const int target = CheckComposeConditionsInItemCell();
    if (target <= 0) return false;
    DoComposeItem(target);
    return true;
}

// Collects the distinct items under the claims. Claims over items 7, 7, 7 give one target, 7;
// claims over 7, 7, 9 give two and return -1. A single empty square also ends the check, so a
// merge needs full cover by one item.
int BackpackItemMgr::CheckComposeConditionsInItemCell() const {
    const BackpackItemLogic* item = GetCurDragItemLogic();
    if (!item || !item->IsCanPlaceItem() || !item->Data()->IsCanComposite()) return -1;
    std::vector<int> under;
    for (const int id : item->Data()->OccupyCellIds()) {
        const auto* square = backpackPlayMgr.ItemCellMgr()->GetBackpackItemCellLogicByID(id);
        if (!square || !square->Data() || square->Data()->IsEmpty()) return -1;
        AddOnce(under, square->Data()->ItemEntityId());
    }
    if (under.size() != 1) return -1;
    const BackpackItemLogic* target = GetBackpackItemLogicByID(under[0]);
    return target && target->CheckComposeCondition(item) ? under[0] : -1;
}

// The dragged item is used up and the target stays with its new level. The highlight goes out
// before DestroyItem, because afterwards the claims that name the lit squares are gone. The drag
// id is reset before the event, so listeners find no dragged item.
void BackpackItemMgr::DoComposeItem(int targetEntityId) {
    BackpackItemLogic* item = GetCurDragItemLogic();
    BackpackItemLogic* target = GetBackpackItemLogicByID(targetEntityId);
    if (!item || !target) return;
    target->ComposeItem();
    item->ClearOccupyItemCellStatus(true);
    DestroyItem(item);
    CurDragItemEntityID = -1;
    EventDispatcher::Fire(kBackpackItemComposeInBagMsg, targetEntityId);
}

// Puts the items at the end of the offer row and frees every square they covered. The squares are
// freed while the item still lists them; clearing that list first would leave them pointing at an
// item no longer there. Unknown ids are skipped.
void BackpackItemMgr::ReplaceItem(const std::vector<int>& itemEntityIds) {
    for (const int id : itemEntityIds) {
        BackpackItemLogic* item = GetBackpackItemLogicByID(id);
        if (!item) continue;
        AddItemLogicToSpawn(item, -1);
        for (const int squareId : item->Data()->CellEntityIds()) {
            if (auto* square = backpackPlayMgr.ItemCellMgr()->GetBackpackItemCellLogicByID(squareId)) {
                square->ResetItem(-1);
            }
        }
        item->Data()->ResetItemCellEntityIds({});
    }
    EventDispatcher::Fire(kBackpackItemReplaceMsg, itemEntityIds);
}

Task<bool> BackpackItemMgr::TrySpawnItemCellAsync() {
    BackpackItemLogic* piece = GetCurDragItemLogic();
    if (!piece) co_return false;
    // The piece is looked up again by this id after the events have fired, since the pointer would
    // dangle if a listener had destroyed it. In that case the lookup gives null and DestroyItem
    // does nothing.
    const int pieceId = piece->EntityID();
    // The server hears only of pieces that really join the bag.
    const bool isAdjacent = IsSufficeSpawnCondition();
    if (isAdjacent) {
        backpackPlayMgr.ReqAddBackpackSquareRsp(piece->Data()->GetBackpackGoodLevelID());
        // The loop runs over a copy, so it does not depend on the piece's own list while squares
        // are being created.
        const std::vector<int> places = piece->Data()->OccupyCellIds();
        for (const int id : places) backpackPlayMgr.ItemCellMgr()->CreateItemCell(id);
    } else {
        AddItemLogicToSpawn(piece, -1);
    }
    EventDispatcher::Fire(kBackpackItemCellPlaceMsg, isAdjacent);
    CurDragType = DragType::Item;
    EventDispatcher::Fire(kBackpackDragTypeChangeMsg);
    if (!isAdjacent) {
        ViewHelper::showTipView(kNotAdjacent);
        co_return false;
    }
    DestroyItem(GetBackpackItemLogicByID(pieceId));
    CurDragItemEntityID = -1;
    co_return true;
}

// One claimed place bordering an occupied one is enough for the whole piece. With no dragged piece
// or no claims the answer is false.
bool BackpackItemMgr::IsSufficeSpawnCondition() const {
    const BackpackItemLogic* piece = GetCurDragItemLogic();
    if (!piece) return false;
    return std::ranges::any_of(piece->Data()->OccupyCellIds(), [this](int id) {
        const auto* place = backpackPlayMgr.BaseCellMgr()->GetBackpackBaseCellLogicByID(id);
        return place && place->Data() && IsHaveAdjacentItemCell(place->Data()->Coordinate());
    });
}

// Checks the four straight neighbours; diagonals do not count. At column 0, row 0 the left and
// upper entries fall back to (0,0) and are skipped, which leaves (1,0) and (0,1).
bool BackpackItemMgr::IsHaveAdjacentItemCell(CellCoordinate coordinate) const {
    const BackpackBaseCellMgr& places = *backpackPlayMgr.BaseCellMgr();
    const auto [col, row] = coordinate;
    // A neighbour off the lattice is the place itself, which never counts.
    const CellCoordinate neighbours[] = {
        {col > 0 ? col - 1 : col, row},
        {col < E::MAX_CELL_COLS - 1 ? col + 1 : col, row},
        {col, row > 0 ? row - 1 : row},
        {col, row < E::MAX_CELL_ROWS - 1 ? row + 1 : row},
    };
    return std::ranges::any_of(neighbours, [&](CellCoordinate next) {
        if (next == coordinate) return false;
        const auto* place = places.GetBackPackCellLogicByCoordinates(next);
        return place && places.IsOccupied(*place);
    });
}

// A negative index, or one at or past the end, appends: in a row of three, 1 inserts before the
// second item and 3 goes last. An item already in the row keeps its place, so it never appears
// twice.
void BackpackItemMgr::AddItemLogicToSpawn(BackpackItemLogic* logic, int insertIndex) {
    if (!logic || (std::ranges::find(_itemInSpawnList, logic) != _itemInSpawnList.end())) return;
    if (insertIndex < 0 || insertIndex >= static_cast<int>(_itemInSpawnList.size())) {
        _itemInSpawnList.push_back(logic);
    } else {
        _itemInSpawnList.insert(_itemInSpawnList.begin() + insertIndex, logic);
    }
}

void BackpackItemMgr::RemoveItemLogicFromSpawn(const BackpackItemLogic* logic) {
    if (logic) std::erase(_itemInSpawnList, logic);
}

void BackpackItemMgr::ClearAllItemLogicsInSpawn() {
    // DestroyItem erases from the same row, which would invalidate a loop over the member. The
    // exchange empties the member first and the loop walks the detached list.
    for (BackpackItemLogic* logic : std::exchange(_itemInSpawnList, {})) DestroyItem(logic);
}

BackpackItemLogic& BackpackItemMgr::CreateItem(int goodsId, int level) {
    auto logic = std::make_unique<BackpackItemLogic>(backpackPlayMgr);
    logic->SetData(std::make_unique<BackpackItem>(goodsId, level));
    BackpackItemLogic& made = *logic;
    // The map takes ownership, but the object itself does not move, so the reference returned
    // stays valid until DestroyItem or ClearData.
    _backpackItemLogicDic[made.EntityID()] = std::move(logic);
    return made;
}

// Takes the logic out of the map before OnDestory runs, so a lookup by id no longer finds it
// during teardown; the local owner frees it on return. Squares are not touched here, so an item on
// the grid must have given them up first.
void BackpackItemMgr::DestroyItem(BackpackItemLogic* logic) {
    if (!logic) return;
    RemoveItemLogicFromSpawn(logic);
    const auto found = _backpackItemLogicDic.find(logic->EntityID());
    if (found == _backpackItemLogicDic.end()) return;
    const std::unique_ptr<BackpackItemLogic> owned = std::move(found->second);
    _backpackItemLogicDic.erase(found);
    owned->OnDestory();
}

const Configs::BackpackModeItem* BackpackItemMgr::GetLevelCfgById(int stage) {
    return Configs::BackpackMode().Find(stage);
}

int BackpackItemMgr::GetRandomItemTotalCnt(int stage) const {
    const auto* row = GetLevelCfgById(stage);
    return row ? MathUtil::GetRandomWithWeightCfg(row->GoodsMaximumWeight) : -1;
}

// Draws twice: first whether the offer holds a bag piece at all, then which one. Pieces start at
// level 1, and null means this offer has none.
BackpackItemLogic* BackpackItemMgr::GenerateItemCellWithRandom(int stage) {
    const auto* row = GetLevelCfgById(stage);
    if (!row || MathUtil::GetRandomWithWeightCfg(row->GridMaximumWeight) < 1) return nullptr;
    const int goodsId = MathUtil::GetRandomWithWeightCfg(row->GridWeight);
    return goodsId < 1 ? nullptr : &CreateItem(goodsId, 1);
}

// Draws the goods by the stage's weights, then the level by the goods' own weights for this kind
// of refresh. A draw below 1 in either step, or an unlisted refresh type, gives null and creates
// nothing.
BackpackItemLogic* BackpackItemMgr::GenerateItemByLevel(int stage, RefreshType refreshType) {
    const auto* row = GetLevelCfgById(stage);
    if (!row) return nullptr;
    const int goodsId = MathUtil::GetRandomWithWeightCfg(row->GoodsWeight);
    const auto* goods = goodsId > 0 ? Configs::BackpackGoods().Find(goodsId) : nullptr;
    if (!goods) return nullptr;
    const Configs::Array<Configs::Array<int>>* weights = nullptr;
    switch (refreshType) {
        case RefreshType::Advance: weights = &goods->PropRefreshWeight; break;
        case RefreshType::Manual: weights = &goods->ResourcesRefreshWeight; break;
        case RefreshType::Auto: weights = &goods->AutoRefreshWeight; break;
        default: return nullptr;
    }
    const int level = MathUtil::GetRandomWithWeightCfg(*weights);
    return level <= 0 ? nullptr : &CreateItem(goodsId, level);
}

const std::vector<BackpackItemLogic*>* BackpackItemMgr::GenerateItems(RefreshType refreshType) {
    return GenerateItemsForStage(backpackPlayMgr.CurStage(), refreshType);
}

// The count is drawn before the old row is destroyed, so a failed draw leaves the old offer
// standing. A bag piece uses up one slot: a count of 4 with a piece leaves 3 draws for goods, and
// a draw that gives nothing makes the row shorter. The returned pointer is the live row, not a
// copy.
const std::vector<BackpackItemLogic*>* BackpackItemMgr::GenerateItemsForStage(int stage, RefreshType refreshType) {
    int count = GetRandomItemTotalCnt(stage);
    if (count < 1) return nullptr;
    ClearAllItemLogicsInSpawn();
    BackpackItemLogic* piece = GenerateItemCellWithRandom(stage);
    if (piece) --count;
    for (int i = 0; i < count; ++i) {
        if (BackpackItemLogic* item = GenerateItemByLevel(stage, refreshType)) _itemInSpawnList.push_back(item);
    }
    if (piece) {
        // The piece goes to a random position among the goods. With three goods last is 2 and the
        // call is Range(0, 3); with none, max holds last at 0 instead of -1.
        const int last = std::max(static_cast<int>(_itemInSpawnList.size()) - 1, 0);
        _itemInSpawnList.insert(_itemInSpawnList.begin() + Random::Global().Range(0, last + 1), piece);
    }
    return &_itemInSpawnList;
}

void BackpackItemMgr::StopAllEffect() const {
    for (const auto& [id, logic] : _backpackItemLogicDic) {
        if (logic->View()) logic->View()->StopConsumeParticle();
    }
}

}  // namespace wk
