#pragma once

#include <memory>
#include <vector>

#include "modes/backpack/backpack_play_mgr.h"
#include "ui/framework/ui_base.h"

namespace wk {

class CostItem;
class PropItemBar;
class UIEventListener;
struct PointerEvent;

/// Between the waves of a bag battle: the bag, the offer row under it, the purse, refreshes, and the start.
class BackPackSynPlayMainPanel : public UIPanel {
public:
    using RefreshType = BackpackSynEnum::ItemRefreshType;
    void RegistEvent();
    void InitComp();
    void OnSpawnItemCell(int squareId);
    void RefreshPanel();
    void InitPropItemBar();
    Task<> RefreshItem(RefreshType type);
    void OnStartBtnClick();
    void OnRefreshBtnClick();
    void OnAdvanceBtnClick();
    void OnSureBtnClick();
    void OnItemReplace(const std::vector<int>& ids);
    void DoStart();
    void OnItemDragStart();
    void OnItemDragEnd(bool placed);
    void OnDragTypeChange();
    void OnItemCellPlace(bool ok);
    void OnWholeItemCellMove(bool ok);
    Task<> OnBuyed(int shopId);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    Task<> ShowWave();
    /// Whether a refresh of that kind is left, in a battle still fought and with no other refresh on its way: the
    /// panel stays on screen a moment after a quit, when the battle has no offer left to renew.
    bool CanRefresh(RefreshType type) const;
    void InitBaseCellGrid();
    void InitItemCellGrid();
    void RefreshTitlePanel();
    void RefreshBtnStatus();
    void RefreshAdvanceBtnLabel();
    void RefreshBtnShowCost();
    void CreateItemView();
    void CreateSlotByItemLogicListInSpawn();
    void AdjustSlotLayOut();
    void AdjustItemLayOutInSpawn();
    int GetClosestSlotIdx(Vec3 position) const;
    /// Asks first when the offer holds something worth paying for. It takes the step to run rather than a refresh
    /// type, so that the one warning serves both refreshes and the start.
    void ShowSurePopView(Action action);
    bool IsOfferValuable() const;
    void PopChangeTipWindow();
    void SetBtnEnable(bool on);

    void RegistDragEvent();
    void UnRegistDragEvent();
    bool CanDragWhole() const;
    void OnBeginDragWhole(const PointerEvent& pointer);
    void OnDragWhole(const PointerEvent& pointer);
    void OnEndDragWhole(const PointerEvent& pointer);

    BackpackItemMgr& Items() const { return *backpackPlayMgr.ItemMgr(); }

    BackpackPlayMgr& backpackPlayMgr = BackpackPlayMgr::Instance();
    Action callBack;
    std::vector<Ref<Node>> slotList;
    int curSlotIndex = -1;
    bool isShowTips = true;
    Ref<UIEventListener> itemWholeItemDragEventListener;
    Vec3 wholeDragGrip_{};
};

}  // namespace wk
