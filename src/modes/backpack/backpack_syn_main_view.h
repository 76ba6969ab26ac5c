#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// The backpack mode's home: the level to play, the best wave and hold-out time, the run's time left, the level's
/// reward and the start.
class BackpackSynMainView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override { RefreshUI(); }
    void OnDestroy() override;

    void RefreshUI();
    void RefreshLevel();
    void RefreshKeepTime();
    void RefreshEndTime();
    void RefreshRewardBtn();
    void ShowRewardPreview();

    int m_BackpackSynTimerId = 0;
    bool isPassMaxLev = false;
};

namespace Configs {
struct BackpackGoodsItem;
}

/// What a handbook goods not met yet gives once it is: its icon and the rewards of unlocking it.
class BackpackSynRewardTipView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    const Configs::BackpackGoodsItem* curData = nullptr;
};

}  // namespace wk
