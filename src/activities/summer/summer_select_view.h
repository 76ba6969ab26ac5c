#pragma once

#include <vector>

#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One big reward the summer wheel can offer: its icon and name, and the marks of the current choice.
class SummerSelectBigRewardItem : public UIResBase {
public:
    using Click = Delegate<const TurntableRow&>;

    /// The entry is made on its node with the window's resource holder, so binding its tap is all that is left.
    void Init();
    void SetItemData(const TurntableRow* row);
    void SetClickCallBack(Click callback) { clickAction = std::move(callback); }
    void RefreshIsSelectBg(int selectedId);
    void OnClickRewardItem();

private:
    void RefreshReward();

    Click clickAction;
    const TurntableRow* cfg = nullptr;
};

/// Where the player picks which grand prize the summer wheel offers; the choice goes to the server on confirmation,
/// and the wheel redraws when the server has taken it.
class SummerTurnTableSelectView : public UIWindowBase {
public:
    int CurSelectId() const { return curSelectId; }
    void RefreshView();
    void OnClickSelectItem(const TurntableRow& row);
    void OnClickSureBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    std::vector<const TurntableRow*> rewardsList;
    LuckyTurntableDataPtr viewData;
    std::vector<Ref<SummerSelectBigRewardItem>> selectRewardItemViewList;
    int curSelectId = 0;
};

}  // namespace wk
