#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/array.h"
#include "core/item/prop_data.h"
#include "engine/task/task.h"
#include "modes/backpack/backpack_grid.h"

namespace wk::Configs {
struct BackpackGoodsItem;
struct BackpackGoodsLevelItem;
struct BackpackModeItem;
}  // namespace wk::Configs

namespace wk {

class BackpackItemView;

inline const Event<> kBackpackDragTypeChangeMsg{"BackpackDragTypeChangeMsg"};
inline const Event<> kBackpackItemDragStartMsg{"BackpackItemDragStartMsg"};
/// Whether the drop took.
inline const Event<bool> kBackpackItemPlaceMsg{"BackpackItemPlaceMsg"};
/// Whether the waiting bag piece became squares.
inline const Event<bool> kBackpackItemCellPlaceMsg{"BackpackItemCellPlaceMsg"};
/// The items pushed back to the offer row.
inline const Event<std::vector<int>> kBackpackItemReplaceMsg{"BackpackItemReplaceMsg"};
/// The item that went up a level.
inline const Event<int> kBackpackItemComposeInBagMsg{"BackpackItemComposeInBagMsg"};

/// One item: goods and level, its shape, and the squares it covers or claims.
class BackpackItem {
public:
    BackpackItem(int id, int level);

    int ID() const { return _backPackItemId; }
    int Level() const { return _backPackItemLevel; }
    int GetItemLevel() const { return _backPackItemLevel; }
    void SetLevel(int level) { _backPackItemLevel = level; }
    /// Goods id x 100 + level: the key of its level row, and what the server is told.
    int GetBackpackGoodLevelID() const { return _backPackItemId * 100 + _backPackItemLevel; }
    const Configs::BackpackGoodsItem* Goods() const { return _cfg; }
    const Configs::BackpackGoodsLevelItem* LevelRow() const;
    /// What it costs to take the item, if it is locked.
    std::optional<PropData> GetUseComsume() const;
    bool IsCanComposite() const;
    const Configs::Array<Configs::Array<int>>* GetCheckCellPos() const;
    int GetTotalCheckCellCount() const;
    std::string GetItemIconUrl() const;
    int GetSkillID() const;
    bool IsTopLevel() const;
    int GetItemGoodsType() const;
    const Configs::Array<int>* GetItemGoodsLevelPosition() const;
    bool IsAttackItem() const;
    bool IsLock() const { return _isLock; }
    void SetLockStatu(bool isLock) { _isLock = isLock; }

    bool TryHighlightCell(int id);
    void UnHighlightCell(int id);
    const std::vector<int>& OccupyCellIds() const { return _occupyCellIds; }
    void ClearOccupyCellIds() { _occupyCellIds.clear(); }
    const std::vector<int>& CellEntityIds() const { return _cellEntityIds; }
    void ResetItemCellEntityIds(const std::vector<int>& ids) { _cellEntityIds = ids; }

    Vec3 OffSetDrag() const { return _offsetDrag; }
    void SetOffsetDrag(Vec3 offset) { _offsetDrag = offset; }
    Vec3 StartPos() const { return _startPos; }
    void SetStartPos(Vec3 pos) { _startPos = pos; }
    int OwnEntityId() const { return _ownEntityId; }
    void SetOwnEntityID(int id) { _ownEntityId = id; }
    void OnDestory();

private:
    int _backPackItemId;
    int _backPackItemLevel;
    const Configs::BackpackGoodsItem* _cfg;
    std::vector<int> _cellEntityIds;
    std::vector<int> _occupyCellIds;
    Vec3 _offsetDrag{};
    Vec3 _startPos{};
    int _ownEntityId = 0;
    bool _isLock = false;
};

class BackpackItemLogic : public BackpackEntityLogic<BackpackItem, BackpackItemView> {
public:
    /// Played when two items merge.
    static constexpr int ComsumeAudio = 20024;

    explicit BackpackItemLogic(BackpackPlayMgr& playMgr) : backpackPlayMgr_(playMgr) {}

    void OnBeginDrag();
    void OnDragItem() const { ShowItemMatchColor(); }
    void OnDragCell() const { ShowCellMatchColor(); }
    void ShowItemMatchColor() const;
    void ShowCellMatchColor() const;
    bool IsCanPlaceItem() const;
    void DoPlaceItem() { ResetItemCellIDs(_data->OccupyCellIds()); }
    bool IsCanPlaceCell() const;
    /// A bag piece waits on its claims until the bag is confirmed, so it takes nothing yet. An item's drop is the
    /// manager's `Place`, so the item has no OnEndDragItem step of its own either.
    void DoPlaceCell() const {}
    /// Puts out the highlight of the claimed squares, and drops the claims too when asked.
    void ClearOccupyItemCellStatus(bool clearData);
    void ClearOccupyBaseCellStatus(bool clearData);
    /// Takes these squares, pushing whatever lay on them back to the offer row.
    void ResetItemCellIDs(std::vector<int> itemCellIds);
    /// Whether `other` may merge into this item.
    bool CheckComposeCondition(const BackpackItemLogic* other) const;
    void ComposeItem();
    void OnDestory();

private:
    BackpackPlayMgr& backpackPlayMgr_;
};

/// Every live item, the offer row and the drag: dropping, merging, bag pieces and new offers.
class BackpackItemMgr {
public:
    using DragType = BackpackSynEnum::DragType;
    using RefreshType = BackpackSynEnum::ItemRefreshType;

    explicit BackpackItemMgr(BackpackPlayMgr& playMgr) : backpackPlayMgr(playMgr) {}

    /// The item map and the offer row are members, there from the start, so there is nothing to create.
    void Init() {}
    void ClearData();

    BackpackItemLogic* GetBackpackItemLogicByID(int id) const;
    BackpackItemLogic* GetCurDragItemLogic() const { return GetBackpackItemLogicByID(CurDragItemEntityID); }
    bool IsDragCell() const { return CurDragType == DragType::Cell; }

    void OnBeginDragItem();
    void OnDragItem() const;
    void OnEndDragItem();
    void SwitchDragType();
    bool Place();
    bool TryComposeItem();
    bool TryPlaceItem();
    bool TryPlaceCell();
    /// The item that the dragged one lies exactly over, when the two may merge; -1 otherwise.
    int CheckComposeConditionsInItemCell() const;
    void DoComposeItem(int targetEntityId);
    void ReplaceItem(const std::vector<int>& itemEntityIds);
    /// Turns the waiting bag piece into squares, if it borders the bag.
    Task<bool> TrySpawnItemCellAsync();
    bool IsSufficeSpawnCondition() const;
    bool IsHaveAdjacentItemCell(CellCoordinate coordinate) const;

    void AddItemLogicToSpawn(BackpackItemLogic* logic, int insertIndex);
    void RemoveItemLogicFromSpawn(const BackpackItemLogic* logic);
    void ClearAllItemLogicsInSpawn();
    const std::vector<BackpackItemLogic*>& ItemsInSpawn() const { return _itemInSpawnList; }

    /// Draws a new offer for the running stage; null, leaving the old one, when the stage's draw gives none.
    const std::vector<BackpackItemLogic*>* GenerateItems(RefreshType refreshType);
    const std::vector<BackpackItemLogic*>* GenerateItemsForStage(int stage, RefreshType refreshType);
    int GetRandomItemTotalCnt(int stage) const;
    BackpackItemLogic* GenerateItemCellWithRandom(int stage);
    BackpackItemLogic* GenerateItemByLevel(int stage, RefreshType refreshType);
    static const Configs::BackpackModeItem* GetLevelCfgById(int stage);
    void StopAllEffect() const;

    /// A new item, known to the manager but in no row yet.
    BackpackItemLogic& CreateItem(int goodsId, int level);
    void DestroyItem(BackpackItemLogic* logic);

    BackpackPlayMgr& backpackPlayMgr;
    int CurDragItemEntityID = -1;
    Ref<Node> itemSpawnNode;
    Ref<Node> itemPlaceNode;
    DragType CurDragType = DragType::None;
    bool IsDragging = false;

private:
    std::map<int, std::unique_ptr<BackpackItemLogic>> _backpackItemLogicDic;
    std::vector<BackpackItemLogic*> _itemInSpawnList;
};

}  // namespace wk
