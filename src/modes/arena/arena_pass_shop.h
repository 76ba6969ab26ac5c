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

/// The arena's pass: its levels, its two paid tracks and the progress to the next level.
class ArenaBattlePassView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    Task<> ShowAsync();
    Task<> RefreshPanel(bool request);
    void RefreshPassTitle(const SinglePassData& pass);
    void RefreshGearbtn();
    void RefreshGearLv1(const SinglePassGearData& gear);
    void RefreshGearLv2(const SinglePassGearData& gear);
    void RefreshGear(int track, const SinglePassGearData& gear);
    void RefreshProgressBar(float fraction);
    void OnGetItemByIndex(ArenaBattlePassItem& cell, int index);
    void OnClickLv1Btn();
    void OnClickLv2Btn();
    void BattlePassInfoChangeCallback();
    Task<> OnClickGetAllBtn();

    /// The arena's pass, borrowed from the manager while shown.
    const ArenaBattlePassData* arenaBattlePassData = nullptr;
    std::optional<SinglePassGearData> gearData1;
    std::optional<SinglePassGearData> gearData2;
    CellList<ArenaBattlePassItem> passItemList{this, "Win/passItemList"};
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
