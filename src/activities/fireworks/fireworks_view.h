#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/lottery/lucky_turntable_data.h"
#include "engine/task/task.h"
#include "ui/framework/ui_base.h"

namespace wk {

class CostItem;
class UIEffectItem;

/// The fireworks lottery: each draw launches one firework per prize, coloured by the prize's level, before the
/// rewards are shown. Beside the draws it keeps the scores, the guarantees of the two top levels and the prize
/// bubbles on show.
class FireworksView : public UIWindowBase {
public:
    static constexpr int kBgm = 10021;
    static constexpr int kLobbyBgm = 5;
    static constexpr int kLaunchSound = 20034;

    const LuckyTurntableDataPtr& ViewData() const { return viewData; }
    bool IsLuckyIng() const { return isLuckyIng; }
    /// The fireworks of the running draw, in the order they arrived.
    const std::vector<std::shared_ptr<UIEffectItem>>& Effects() const { return effectItemList; }
    int DayRefreshTimer() const { return m_timerId; }

    void OnBtnOne();
    void OnBtnMore();
    /// The guarantee line, level 2 first: "{0}次抽必得{1}，{2}次抽必得{3}".
    static std::string GuaranteeText(const LuckyTurntableData& data, int turntableId);
    /// The fan of the launched fireworks, in degrees: 0, 10, -10, 20, -20, ...
    static float LaunchAngle(int index);

    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void AddEvent();
    void BindButtons();
    /// A side button does nothing but tell the player to wait while fireworks are going up.
    void OpenIdle(WindowModel id, Args args = {});
    void OnActivityRefresh(EFuncType function);
    void onGetInfoSuccess(int turntableId);
    void onGetInfoSeleteSuccess(int turntableId);
    void OnShopOpen();
    void UpdateView();
    bool UpdateData();
    void UpdateGetBtns();
    void UpdateCost();
    void UpdateDescText();
    void UpdateScore();
    void UpdateTime();
    void RefreshDayRefreshTime();
    void SetEndTimeText();
    Task<> UpdateShowRewards();
    void PlayRewardAnimation();
    void PlayAnimation(const Ref<Node>& slot, float duration, float amplitude);
    void Draw(const Configs::Array<int>* price, int costEntry, int count);
    void OnDrawn(bool ok, const std::vector<int>& drawnIds);
    void showDrawAni(const std::vector<int>& drawnIds, bool isSkip);
    void OnEffectLoaded(std::shared_ptr<UIEffectItem> effect);
    Task<> LoadLastEffectCallBack();
    void onItemsAniComplete();

private:
    LuckyTurntableDataPtr viewData;
    int turntableId = 0;
    Ref<CostItem> oneCostItem, moreCostItem;
    int priceId = 0;
    int priceNum = 0;
    bool isLuckyIng = false;
    std::vector<Ref<Node>> rewardObjs;
    std::vector<Ref<Node>> rewardBgImgs;
    std::vector<Ref<CostItem>> rewardCostItems;
    int m_timerId = 0;
    int countdownTimer = 0;
    /// Fireworks still to arrive before the reveal.
    int pendingEffects = 0;
    std::vector<std::shared_ptr<UIEffectItem>> effectItemList;
};

}  // namespace wk
