#pragma once

#include <memory>
#include <vector>

#include "modes/backpack/backpack_items.h"
#include "ui/framework/ui_element.h"

namespace wk {

class Image;
class ParticlesHelper;
class UIEventListener;
struct PointerEvent;

/// Offers one goods of the backpack shop, once that shop's goods have come.
void QuickBuyInBackpackShop(int goodsId);

/// A place of the lattice: shown only while a bag piece is in the air, and lit under a piece that fits.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class BackpackBaseCellView : public UIResBase {
public:
    void SetColorSate(BackpackSynEnum::MatchSate state) const;
    void SetBgColorAlpha(float alpha) const;

private:
    static constexpr char bgColor[] = "BgColor";
};

/// A square of the bag, which claims the place under it while the whole bag is moved.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class BackPackItemCellView : public UIResBase {
public:
    void SetItemData(const BackpackItemCell* cell);
    void SetOwnEntityID(int id) { _ownEntityId = id; }
    void SetColorSate(BackpackSynEnum::MatchSate state) const;
    void OnDrag();
    void OnEndDrag() const;
    void ResetCurrentBaseCellLogic();
    void OnWholeItemCellMoving(bool isOk);

private:
    void OnInit() override;

    const BackpackItemCell* _itemData = nullptr;
    BackpackBaseCellLogic* _lastBaseCellLogic = nullptr;
    int _ownEntityId = -1;
};

/// One cell of an item's shape: finds what lies under it while the item is dragged.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class BackpackItemCheckCell : public UIResBase {
public:
    void SetItemData(BackpackItem* item) { _itemData = item; }
    void SetParentView(BackpackItemView* view) { parentView = view; }
    void OnDrag();
    void OnEndDrag();
    void ResetCurrentItemCellLogic();
    void ResetCurrentBaseCellLogic();
    void OnDragItem();
    void OnDragCell();

private:
    void OnInit() override;

    BackpackItemCellLogic* _lastItemCellLogic = nullptr;
    BackpackBaseCellLogic* _lastBaseCellLogic = nullptr;
    BackpackItem* _itemData = nullptr;
    BackpackItemView* parentView = nullptr;
};

/// An item on screen: icon, level badge and lock price; it follows the finger and hands the drop to the manager.
class BackpackItemView : public UIResBase {
public:
    void SetItemData(BackpackItem* item);
    void SetOwnEntityID(int id) { _ownEntityId = id; }
    void PlayConsumeParticle() const;
    void StopConsumeParticle() const;
    void OnInfoBtn();
    void PopConsumeTipWindow();

    void OnBeginDrag(const PointerEvent& pointer);
    void OnDrag(const PointerEvent& pointer);
    void OnEndDrag(const PointerEvent& pointer);
    void InitCheckCells();
    /// Drawn shrunk, where need be, to fit within `room`; its level and price keep their size.
    void FitWithin(Vec2 room);
    /// Drawn at its size in the bag, where its cells meet the squares.
    void ShowAtBagSize() { ScaleTo(1); }
    void RefreshItemIcon() const;
    void RefreshItemLevel() const;
    void RefreshConsumeItem() const;
    void OnItemCompose(int entityId);
    void OnItemPlace(bool isOk);
    void OnItemCellPlace(bool isOk);
    void OnDragTypeChange();

private:
    void OnInit() override;
    void OnDestroy() override;
    void ScaleTo(float scale);
    void RegistDragEvent();
    void UnRegistDragEvent();
    Vec3 GetWorldPositionWithDrag(const PointerEvent& pointer) const;
    bool IsCurrent() const;
    Task<> Unlock(int goodsLevelId);

    BackpackItemMgr& Items() const;

    std::vector<std::shared_ptr<BackpackItemCheckCell>> _backpackItemCheckCells;
    /// The merge effect, found once.
    Ref<ParticlesHelper> particleEffect;
    Ref<UIEventListener> _eventListener;
    BackpackItem* _data = nullptr;
    int _ownEntityId = -1;
    Vec2 levelBgPosition{};
    bool checkCellsMade_ = false;
};

}  // namespace wk
