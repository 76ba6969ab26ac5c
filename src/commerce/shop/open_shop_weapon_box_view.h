#pragma once

#include <optional>
#include <vector>

#include "proto/common/db_reward.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

class Animator;
class ParticlesHelper;

/// A reward cell with a mark for an item that is new to the player.
class OpenShopWeaponBoxItem : public PropItem {
public:
    void SetIsNew(bool isNew) { SetActive("imgIsNew", isNew); }
};

/// The next draw of a chest: [price item, price, count]; empty when the chest has no next draw to offer.
using DrawConsumer = std::vector<int>;

/// Reveals the rewards of a weapon chest draw one at a time, then lists them all, and offers to draw again.
/// Arguments: the rewards (a `RewardList`), the goods id, the count drawn, and the chest's re-draw
/// callback, which gets the next count once the player is found to hold its price.
class OpenShopWeaponBoxView : public UIWindowBase {
public:
    /// One entry per item, coins left out, in a shuffled order.
    static std::vector<md::Reward> DealRewardDataFromServer(const std::vector<md::Reward>& rewards);
    /// None for a goods without a row.
    static std::optional<DrawConsumer> GetConsumerByGoodsId(int goodsId, int boughtNumber);

    void OnBtnContinueClick();
    void FinishDraw();
    void OnClickBuy();

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;
    void DrawNext();
    void OnDrawOneAnimEnd();
    void OnDrawOneAnimEndRefreshBtn();
    void RefreshTitleBgImg(int quality);
    void RefreshCostItem();
    void StopDrawTimer();
    void StartReveal();

private:
    Child<OpenShopWeaponBoxItem> rewardPropItem{this, "rectDrawing/PropItem"};
    Child<CostItem> costOneItem{this, "rectDrawing/btnDrawAgainOne/oneCostItemHor"};
    Child<CostItem> costTenItem{this, "rectRewardPanel/btnDrawAgainTen/tenCostItemHor"};
    CellList<OpenShopWeaponBoxItem> allRewardProps{this, "rectRewardPanel/rectScrollView", "scrollPropItem"};
    Ref<Animator> animator_;
    Ref<ParticlesHelper> particlesHelperNormal;
    Ref<ParticlesHelper> particlesHelperSpecial;
    Ref<ParticlesHelper> nowPlayParticlesHelper;
    int goodsId_ = 0;
    int boughtNumber_ = 0;
    Delegate<int> reDrawAction;
    std::vector<md::Reward> rewardsRepeat;
    int currentRewardIndex = -1;
    /// New arguments have come that are not yet revealed.
    bool revealDue_ = false;
    bool isOnlyOne_ = false;
    bool inDraw = false;
    float animationDuration = 0;
    int drawAnimTimer = 0;
    int nextBoughtPriceId = 0;
    int nextBoughtPriceNum = 0;
    int nextBoughtNum = 0;
};

}  // namespace wk
