#pragma once

#include <vector>

#include "activities/lottery/big_reward_preview.h"
#include "activities/lottery/highlight_sweep.h"
#include "activities/lottery/lucky_turntable_items.h"
#include "lobby/timed_events/event_window.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct TurntableRewardContentItem;
}  // namespace wk::Configs

namespace wk {

class CostItem;

/// The function a turntable window was opened for: an `EFuncType`, a number or a decimal text; 0 for anything else.
EFuncType TurntableFunctionArg(const Args& args);

/// The draw window of the lucky turntables: twelve slots round the big reward, the single and multiple draws with their
/// prices, the rewards for accumulated draws, the guarantee and the time left. A draw lights the slots in turn until
/// it stops on each prize the server drew, then shows the rewards.
class LuckyTurntableView : public EventWindow {
public:
    static constexpr int kSlotCount = 12;
    static constexpr int kTotalCount = 5;

    const LuckyTurntableDataPtr& ViewData() const { return viewData; }
    bool IsDrawing() const { return isLuckyIng; }
    /// The answer to a draw: the prizes that the server drew, in order.
    void OnDrawn(bool ok, const std::vector<int>& drawnIds);

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    /// The ring's light, running from load to the window's end.
    void PlayRingEffect();
    void OnShow() override;
    void OnDestroy() override;

    void initView();
    void addEvent();
    void updateView();
    void initItemsView();
    void UpdateExchange();
    void OnExchange();
    void OnZhanlingBtn();
    void OnSet();
    void updateGetBtnView();
    void UpdateRemainContent();
    void UpdateMiniMumText();
    void OnUpdateTotalRewards();
    void OnUpdateTotalList();
    void OnSetTotalTurnText();
    void OnSetBigRewardName();
    void UpdateZhanlingBtn();
    void UpdateGroupId();
    void setBigRewardView();
    void SetPictureItem(const Configs::TurntableRewardContentItem& row);
    void tryClearOvernightRedDot() const;

    void onBtnReturn();
    void onBtnGet();
    void OnGetMultLucky();
    void Draw(const Configs::Array<int>& price, int count, int costCount);
    Task<> showDrawAni(std::vector<int> drawnIds, bool skip);
    std::vector<int> getAniItemIndexList(int resultId, int last) const;
    void updateItemsAni(int index);
    void onItemsAniComplete();

    void onGetInfoSuccess(int turntableId);
    void onQuickBuySuccess(int turntableId);
    void onGetInfoSeleteSuccess(int turntableId);
    void onBtnInfo();
    void OnShopOpen();
    void OnItemChange(int item, int count);
    void OnSkipAnimChange(bool skip);

private:
    /// The 3D preview of the big reward (rtItem), shown by its show type (SetRtItem). This template keeps the big
    /// reward (`bigReward`, its `modeImg`, `loongImg` and `bigRewardName`) inside the wheel's node, centred on it.
    BigRewardPreview bigRewardPreview{*this, "Win/Turntable/bigReward/modeImg", "Win/Turntable/bigReward/loongImg"};
    EFuncType funcType = EFuncType::None;
    LuckyTurntableDataPtr viewData;
    std::vector<Ref<Node>> itemGoList;
    std::vector<Ref<LuckyTurntableItemView>> itemViewList;
    std::vector<Ref<Node>> m_TotalItemGoList;
    std::vector<Ref<LuckyTurntableTotalItemView>> m_TotalItemViewList;
    int priceId = 0;
    int priceNum = 0;
    int groupId = 0;
    bool isLuckyIng = false;
    bool m_IsAniming = false;
    /// Eight laps (`aniCircleCount`); the sweep keeps the last lit slot (`preAniSelectIndex`).
    HighlightSweep sweep;
};

}  // namespace wk
