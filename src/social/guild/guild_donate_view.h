#pragma once

#include <array>

#include "net/platform/platform_types.h"
#include "social/guild/guild_data.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// Donations to the guild: paid with the cost item, or by watching an advert, each within today's allowance. Its
/// OnDestroy is the base's: the listeners and the two reward widgets end with the window.
class GuildDonateView : public UIWindowBase {
public:
    void RefreshPanel();
    void OnCloseBtnClick();
    Task<> OnOvernightCallback();
    void OnDonateBtnClick();
    void OnAdBtnClick();
    void ShowVideoAdCallBack(VideoAdResult result);
    Task<> Donate(bool isAD);

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshRewardList(const std::vector<PropData>& rewards);
    void RefreshRewardDesc(const std::vector<PropData>& rewards);
    void RefreshRemainTimes(const GuildDonateData& data);
    Task<> RefreshCostProp(std::optional<PropData> cost);
    void RefreshAdBtnVisible(const GuildDonateData& data);
    void RefreshDonateBtnInteractable(const GuildDonateData& data);

    /// The two rewards of a donation, in order, made with the window (its `InitRewardList`).
    std::array<Child<PropItem>, 2> rewardItemList{
        {{this, "content/item1/PropItem1"}, {this, "content/item2/PropItem2"}}};
    bool isShowAd = false;
};

}  // namespace wk
