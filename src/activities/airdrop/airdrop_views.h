#pragma once

#include <vector>

#include "core/item/prop_data.h"
#include "engine/task/task.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// The crate's contents and the advert that claims them; closing it asks first.
class AirdropSupplyView : public UIWindowBase {
public:
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> RefreshPanel();
    /// An empty list leaves the cells as they were.
    void RefreshRewardList(const std::vector<PropData>& list);
    void OnClickRecieveBtn();
    void OnCloseBtnClick();
    void AirdropInfoChangeCallBack(bool isOpen);

private:
    Child<PropStrip> itemViewList{this, "content/bottom/rewardList"};
};

/// Asks whether to give the crate up, offering the advert once more.
class AirdropCloseView : public UIWindowBase {
public:
    void OnLoadComplete() override;

    void OnClickQuitBtn();
    void OnClickRecieveBtn();
    void AirdropInfoChangeCallBack(bool isOpen);
};

}  // namespace wk
