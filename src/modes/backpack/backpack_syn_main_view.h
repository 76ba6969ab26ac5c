#pragma once

#include "ui/framework/ui_base.h"

namespace md {
class GameDataBackpack;
}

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
    void OnFireBtn();

    /// The manager's record, taken at each refresh; null until the first reply.
    const md::GameDataBackpack* backpackSynData = nullptr;
    int m_BackpackSynTimerId = 0;
    bool isPassMaxLev = false;
};

namespace Configs {
struct BackpackGoodsItem;
}

/// A goods of the handbook: in colour once met, with its reward to claim.
class BackpackSynHandBookSingleItem : public ListItem {
public:
    void SetItemData(const Configs::BackpackGoodsItem* row);

private:
    void OnInit() override;
    Task<> LoadIcon(const Configs::BackpackGoodsItem* row);

    const Configs::BackpackGoodsItem* curData = nullptr;
};

/// Every goods of the mode: those met in colour, with their rewards to claim, the others as silhouettes.
class BackpackSynItemHandbookView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void RefreshGetAllButtons();

    static constexpr char itemListView[] = "Win/Scroll View";
    /// The goods' cells by position in the grid.
    CellList<BackpackSynHandBookSingleItem> itemDic{this, itemListView};
};

/// What a handbook goods not met yet gives once it is: its icon and the rewards of unlocking it.
class BackpackSynRewardTipView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    Task<> LoadIcon(const Configs::BackpackGoodsItem* row);

    /// Its `GoodsID` is the tip's `itemId`; the strip under "Win/ScrollView" holds the reward cells (`props`).
    const Configs::BackpackGoodsItem* curData = nullptr;
};

}  // namespace wk
