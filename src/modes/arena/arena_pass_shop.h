#pragma once

#include <optional>

#include "commerce/pass/pass_records.h"
#include "modes/arena/arena_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

class SinglePassData;
class SinglePassRewardData;

/// One reward of a pass level on one track: its item, and whether it is locked, reached, claimable or taken.
class ArenaBattleRewardItem : public UIResBase {
public:
    void SetItemData(const SinglePassRewardData* reward, int passType);

private:
    Task<> OnItemBtnClick();

    int pass_type = kArenaPassType;
    int gearId_ = 0;
    int level_ = 0;
    bool claimable_ = false;
};

/// A level of a pass with its free and two paid rewards, and its piece of the progress line.
class ArenaBattlePassItem : public ListItem {
public:
    void SetItemData(const PassLevelData& level, int passType);
};

/// The window of one mode's pass: its levels with a free and two paid rewards each, the two paid tracks, the progress
/// to the next level, the time to the pass's refresh and a claim of everything claimable.
class TrackPassView : public UIWindowBase {
protected:
    /// The pass shown; 0 for none.
    virtual int PassType() const = 0;
    /// The title bar shows the mode's currencies.
    virtual void ShowCurrencies() {}
    /// After a claim of everything: the mode's own dots.
    virtual void OnAllClaimed() {}
    /// After each redraw, for what the mode adds.
    virtual void RefreshOwn() {}

    void OnLoadComplete() override;
    void OnShow() override { ShowAsync(); }
    void OnDestroy() override;

    Task<> RefreshPanel(bool request);

private:
    Task<> ShowAsync();
    void RefreshPassTitle(const SinglePassData& pass);
    void RefreshGearbtn();
    void RefreshGear(int track, const SinglePassGearData& gear);
    void OnClickGearBtn(int track);
    Task<> OnClickGetAllBtn();

    std::optional<SinglePassGearData> gearData[2];
    CellList<ArenaBattlePassItem> passItemList{this, "Win/passItemList"};
};

/// The arena's pass.
class ArenaBattlePassView : public TrackPassView {
    int PassType() const override { return kArenaPassType; }
    void ShowCurrencies() override;
    void OnAllClaimed() override;
};

/// A good of a feature's shop: item, limit, price, and its buy button or why it cannot be bought.
class ArenaShopListItem : public ListItem {
public:
    void SetItemData(const std::shared_ptr<ShopGoodsBaseData>& goods, int index);

private:
    void RefreshItemNode(const PropData& item);
    void RefreshItemName();
    void RefreshLimiteNumLabel();
    void RefreshBuyState(bool soldOut);
    void RefreshSpecialLimitBuy(bool limited);
    void OnClickBuyBtn();

    std::shared_ptr<ShopGoodsBaseData> goods_;
};

/// The arena's shop, paid in arena coins.
class ArenaShopView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    Task<> ShowAsync();
    void RefreshPanel();
    void OnGetGoodsItemByIndex(ArenaShopListItem& cell, int index);
    void OnClickCloseBtn();
    void OnShopView();
    void OnShopPurchaseSuccCallback();

    std::vector<std::shared_ptr<ShopGoodsBaseData>> goodsList_;
    CellList<ArenaShopListItem> goods_{this, "win/goodsGrid"};
};

}  // namespace wk
