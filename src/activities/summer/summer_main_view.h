#pragma once

#include <vector>

#include "activities/framework/activity_hub_view.h"
#include "activities/lottery/big_reward_preview.h"
#include "activities/lottery/highlight_sweep.h"
#include "activities/lottery/lucky_turntable_items.h"
#include "modes/leaderboard/leader_board_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

class CostItem;

/// The turntable of the summer activity: ten slots of the lottery service's wheel, the single and multiple draws paid
/// in conches, the guarantee, and the big reward with the way to choose it. The server picks every prize; the panel
/// asks for draws and lights the slots in turn until each prize.
class SummerTurnTablePanel : public UIPanel {
public:
    static constexpr int kSlotCount = 10;

    bool IsLuckyIng() const { return isLuckyIng; }
    const LuckyTurntableDataPtr& TurntableData() const { return turntableData; }
    /// The answer to a draw: the prizes that the server drew, in order.
    void OnDrawn(bool ok, const std::vector<int>& drawnIds);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void RefreshPanel();
    void RefreshItems();
    void RefreshButtons();
    void RefreshCurrency();
    void RefreshBigReward();
    void ShowPicture(const LuckyTurntableItemData& big);
    void OnTurntableChanged(int turntableId);

    void OnClickGetBtn();
    void OnGetMultLucky();
    void Draw(const Configs::Array<int>* price, int countAt, int costAt);
    void SetLuckyIng(bool drawing);
    Task<> showDrawAni(std::vector<int> drawnIds, bool skip);
    std::vector<int> getAniItemIndexList(int drawnId, int last) const;
    void updateItemsAni(int target);
    void onItemsAniComplete();

    LuckyTurntableDataPtr turntableData;
    std::vector<Ref<LuckyTurntableItemView>> rewardItemViewList;
    Ref<CostItem> priceCostItem;
    /// The big reward's 3D preview (rtItem).
    BigRewardPreview bigRewardPreview{*this, "Win/TurntableContent/bigBox/bigReward/modeImg",
                                      "Win/TurntableContent/bigBox/bigReward/LoongImg"};
    Ref<CostItem> m_MultPriceCost;
    int priceId = 0;
    int priceNum = 0;
    bool isLuckyIng = false;
    bool m_IsAniming = false;
    /// Full laps of the highlight before the last, partial one.
    static constexpr int aniCircleCount = 8;
    HighlightSweep sweep{.laps = aniCircleCount, .resume = true};
};

/// The summer activity's game window: the turntable, the time left, and the ways to the tasks, exchange, shop, fund
/// and ranks, which wait while a draw runs. It closes itself at the end of the game part.
class SummerActivityMainView : public ActivityHubView {
public:
    SummerActivityMainView();

private:
    void OnLoadComplete() override;
    void ShowState() override;

    const SysActivityItemInfo* GamePart() const override;
    bool IsPlaying() const override;
    void OnTaskClick();
    void OnExchangeClick();
    void OnShopClick();
    void OnFundClick();
    void OnRankClick();
    void OnHelpClick();
    void OnReqRankInfoSucc(md::LB_TYPE type);
};

}  // namespace wk
