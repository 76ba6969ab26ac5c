#pragma once

#include <optional>
#include <vector>

#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/reward_list.h"

namespace wk {

/// The treasure room after a won raid: chests are opened one by one, free at first and then for a price.
/// Its argument, if any, is the `md::UpdateRankBattleResultRsp`.
class BattleTrophiesBoxRewardView : public UIWindowBase {
private:
    /// One chest.
    class BoxItem : public ViewItem {
    public:
        /// Null for a chest with nothing in it. Opening and `SetRewardData` take the reward whole, so that a chest
        /// is never opened with another chest's item id and count.
        void Open(const md::Reward* reward);
        bool IsOpend() const { return nowOpend; }

    private:
        /// Null for none.
        void SetRewardData(const md::Reward* reward);
        /// Told whether the chest has a reward to show (canShowItem) rather than keeping it: a chest is filled and
        /// opened in one step, so nothing else reads it.
        void ShowOpenAnim(bool canShowItem);

        bool nowOpend = false;
    };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> OnBoxItemClick(Ref<BoxItem> chest);
    void RefreshPrice();
    void OnItemCountChange(int itemId, int count);
    void OnBtnTryAgainClick();
    Task<> OnBtnCancleClick();
    void Reveal(const RewardList& rewards);
    void OnBtnContinueClick();
    void ShowHaulAndLeave();

    std::optional<md::UpdateRankBattleResultRsp> summaryData;
    std::vector<Ref<BoxItem>> boxItems;
    RewardList rewardRecord;
    /// Of each further chest; nothing while they are free.
    md::OpenChestPrice price;
    int gotRewardBoxCount = 0;
    /// A chest is opening, or the room is at its end.
    bool inOpen = false;
    bool isInReq = false;
};

}  // namespace wk
