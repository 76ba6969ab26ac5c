#pragma once

#include <vector>

#include "engine/task/task.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/common/db_reward.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

class PropItem;

/// What a fish got away left: the rewards the server granted all the same, best first, then any fish.
class FishingFailRewardView : public UIWindowBase {
public:
    /// The big-obtain glow for items whose quality reaches their kind's `DisplayEffect`.
    void CheckItemShowEffect(PropItem& item);

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    std::vector<md::Reward> rewardsList;
    std::vector<md::FishRewardData> fishRewardsList;
    int resultCode = 0;
    int tipKey = 0;
    /// The cells made for the rewards, and those made for the fish.
    std::vector<Ref<PropItem>> items;
    std::vector<Ref<PropItem>> fishItems;

private:
    Ref<PropItem> AddItem(int itemId, int count);
};

/// A catch: as the lost one, with the best fish shown large.
class FishingRewardView : public FishingFailRewardView {
public:
    /// The tag, then the picture, each once the one before has come; the texts once both have.
    Task<> SetBigFish();

private:
    void OnShow() override;
};

}  // namespace wk
