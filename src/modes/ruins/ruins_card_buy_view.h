#pragma once

#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

class MonthCardItemData;

/// The ruins' privilege card: its one-time and daily rewards and price, its purchase, how long it lasts, and the
/// claim of the day's reward.
class RuinsCardBuyView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void RefreshPanel();
    void RefreshRewards();
    void RefreshValidity();
    void RefreshButtons();
    void OnBuy();
    Task<> OnReceive();

    MonthCardItemData* ruinsCardData = nullptr;
    /// The one-time reward's cell and the two daily ones, found on the first refresh.
    Ref<PropItem> baseRewardItemView;
    std::vector<Ref<PropItem>> dailyRewardItemViewList;
    int timerID = 0;
};

}  // namespace wk
