#pragma once

#include <vector>

#include "activities/lottery/highlight_sweep.h"
#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class CostItem;
class ModelRTItem;
class PropItem;

/// A draw of the doom treasure has ended, whether animated or not.
inline const Event<> kDoomTreasureAnimPlayFinish{"DOOM_TREASURE_ANIM_PLAY_FINISH"};

/// One of the eight cells of a treasure: its item, the light, the drawn mark and the frame of the big reward.
class DoomTreasureItemView : public UIResBase {
public:
    void SetData(const LuckyTurntableItemData& data) { itemData = data; }
    bool HasData() const { return itemData.has_value(); }
    void updateView(const LuckyTurntableData* viewData);
    int getID() const { return itemData ? itemData->getID() : 0; }
    bool getisHadDraw() const { return itemData && itemData->getisHadDraw(); }
    void OnClickGrandPrize(PropItem& item);

private:
    std::optional<LuckyTurntableItemData> itemData;
    Ref<PropItem> propItemView;
};

/// The tab of one open treasure.
class DoomtreasureSelectItem : public ListItem {
public:
    void SetItemData(const LuckyTurntableDataPtr& data, int index);
    void SetClickCallBack(Delegate<int, bool> handler) { mClickHandler = std::move(handler); }

protected:
    void OnInit() override;

private:
    LuckyTurntableDataPtr itemData;
    Delegate<int, bool> mClickHandler;
};

/// The doom treasure of one function: a tab for each of its open treasures, and each treasure's eight cells that
/// every draw takes one from, until all are drawn.
class DoomTreasureView : public UIWindowBase {
public:
    const LuckyTurntableDataPtr& ViewData() const { return viewData; }
    bool IsDrawing() const { return isAnim; }
    /// The answer to a draw: the prize that the server drew first.
    void OnDrawn(bool ok, const std::vector<int>& drawnIds);

    static constexpr int aniCircleCount = 10;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    void AddEvent();
    void ShouldToClosePage();
    void OnIconTimeEnd(EFuncType function);
    void InitBtn();
    void onBtnInfo();
    void OnSkipAnimChange(bool skip);
    void OnTabClick(int turntableId, bool force);
    void UpdateTabList();
    void UpdateAll();
    void UpdateTitalText();
    void UpdateSkipText();
    void GetOverNightData();
    void UpdateRecentlyTimer();
    void OnRecentlyTimer();
    void UpdateOneGetBtn();
    void UpdateItemView();
    void UpdateItemsView();
    void UpdateBigReward();
    void ShowBigRewardModel(const Ref<Node>& image, const std::string& model);
    void CloseNowPage();
    void onBtnGet();
    void onGetInfoSuccess(int turntableId);

    Task<> showDrawAni(bool isSkip, int hadDrawId);
    /// Blinks the drawn cell twice before its reward is shown.
    Task<> BlinkItem(int itemIndex);
    std::vector<int> getNoHadDrawItemIndexs() const;
    int getResultItemIndexByID(int id) const;
    void updateItemsAni(int targetIndex);
    void onItemsAniComplete();

private:
    bool isAnim = false;
    /// The icon ran out while the window was open: it closes when the draw under way ends.
    bool isShouldClose = false;
    LuckyTurntableDataPtr viewData;
    std::vector<Ref<Node>> m_DoomItemList;
    std::vector<Ref<DoomTreasureItemView>> M_DoomItemScriptList;
    /// The draw's price, found on its first redraw.
    Ref<CostItem> m_OneCostItem;
    /// The big reward's model, made by the first big reward that has one.
    Ref<ModelRTItem> rtItem;
    int recentlyTimerID = 0;
    int64_t recentlyTime = 0;
    int nowCurPageTurntableID = 0;
    EFuncType nowEfType = EFuncType::None;
    HighlightSweep sweep{.laps = aniCircleCount, .resume = false};
    CellList<DoomtreasureSelectItem> tabList{this, "Win/tabListScroll"};
};

}  // namespace wk
