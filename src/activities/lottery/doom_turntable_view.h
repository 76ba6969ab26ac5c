#pragma once

#include <string_view>
#include <vector>

#include "activities/lottery/highlight_sweep.h"
#include "activities/lottery/lucky_turntable_items.h"
#include "lobby/timed_events/event_window.h"
#include "ui/framework/ui_base.h"

namespace wk {

class CostItem;
class PropItem;

/// A draw of the doom turntable has ended, whether animated or not.
inline const Event<> kDoomAnimPlayFinish{"DOOM_ANIM_PLAY_FINISH"};

/// The trailing digits of a name, or -1 when it ends in none.
int ExtractLastNumber(std::string_view name);

/// One cell of a ring: its item, the light and the mark of the ring's big reward.
class DoomTurntableItemView : public UIResBase {
public:
    void UpdateData(const LuckyTurntableItemData& data) { itemData = data; }
    void updateView();
    int getID() const { return itemData ? itemData->getID() : 0; }

private:
    std::optional<LuckyTurntableItemData> itemData;
    Ref<PropItem> propItemView;
};

/// The doom turntable: three rings round a final big reward. A ring's big reward opens the next ring, and the final
/// one completes a round; completed rounds earn the rewards below the wheel.
class DoomTurntableView : public EventWindow {
public:
    const LuckyTurntableDataPtr& ViewData() const { return viewData; }
    bool IsDrawing() const { return isLuckyIng; }
    /// The answer to a draw; the steps it took are the data's draw records.
    void OnDrawn(bool ok, const std::vector<int>& drawnIds);

    static constexpr int kTotalCount = 4;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void ClearList();

    void InitToAddList();
    void initItemsView();
    void AddEvent();
    void InitBtn();
    void InitUI();
    void InitTimer();
    void onGetInfoSuccess(int turntableId);
    void onGetInfoSeleteSuccess(int turntableId);
    void OnFinishRollAnim();
    void OnIconTimeEnd(EFuncType function);
    void Expire();
    void onBtnInfo();
    void onBtnGet();
    void OnGetMultLucky();
    void OnSkipAnimChange(bool skip);
    void OnSet();
    void UpdateView();
    void UpdateReward();
    void OnUpdateTotalList();
    void OnUpdateProgressWidth();
    void UpdateItemViewList();
    void updateItemsView();
    void updateGetBtnView();
    void UpdateTurntableImg();
    void CloseNowPage();
    void Draw(const Configs::Array<int>& price, int count, int costCount);

    Task<> showDrawAni(bool isSkip);
    Task<> BlinkItem(int index);
    std::vector<int> getNoHadDrawItemIndexs() const;
    int getResultItemIndexByID(int id) const;
    void updateItemsAni(int targetIndex);
    void onItemsAniComplete();

private:
    LuckyTurntableDataPtr viewData;
    std::vector<Ref<Node>> m_TotalItemGoList;
    std::vector<Ref<LuckyTurntableTotalItemView>> m_TotalItemViewList;
    std::vector<Ref<Node>> m_DoomItemList;
    std::vector<Ref<DoomTurntableItemView>> M_DoomItemViewList;
    /// The prices of the single and the multi draw, found on their first redraw.
    Ref<CostItem> m_OneCostItem, m_MultCostItem;
    /// The icon ran out while the window was open.
    bool isExpried = false;
    /// A draw, its sweep and blink included, is under way (m_IsAniming).
    bool isLuckyIng = false;
    static constexpr int aniCircleCount = 8;
    HighlightSweep sweep{.laps = aniCircleCount, .resume = true};
};

}  // namespace wk
