#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "activities/framework/act_task_item.h"
#include "activities/framework/score_exchange_rows.h"
#include "config/enums/item_type.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct ActivityItem;
struct ShopConfigItem;
}  // namespace wk::Configs

namespace wk {

/// One goods of an exchange row: the activity row, with a cover while its score is not reached. Its Init is the
/// row's own: the cover ("rectNotUnlock") and the limit text ("textTimeLimit") are found by name where they are set.
class FishingExchangeOneItem : public ActTaskItem {
public:
    /// The cover, and the goods' purchase buttons lit only once unlocked.
    void SetUnlocked(bool unlocked);
};

/// A list row of the exchange: a heading that names the score a group needs, or up to three goods. Its Init and
/// OnDestroy are the base's; its goods cells (its `items`) are the cell's children, each kept as a widget on its node.
class FishingExchangeThreeItem : public ListItem {
public:
    using FishingExchangeData = ScoreExchangeRow;

    /// Its SetData (row): the name the cell list calls.
    void SetItemData(const FishingExchangeData& row);
};

/// The fishing activity's exchange: the goods of its shop page in two tabs, three to a row, those that need a higher
/// total score grouped under the score they need. The summer exchange is this window with other rules.
class FishingExchangeView : public UIWindowBase {
public:
    enum class ExchangeShopType { Normal, Special };
    using FishingExchangeData = FishingExchangeThreeItem::FishingExchangeData;

    const std::vector<FishingExchangeData>& LoopListDatas() const { return loopListDatas; }
    /// The rows of one tab's goods: the unlocked ones by `SortId` three to a row, then each locked group under its
    /// heading, by score and `SortId`.
    static std::vector<FishingExchangeData> BuildRows(const std::vector<md::ShopGoods>& goods, int score) {
        return BuildScoreExchangeRows(goods, score);
    }

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    /// The total score that unlocks goods.
    virtual int NowScore() const;
    /// The currencies shown, in slot order.
    virtual std::vector<int> Coins() const { return {std::begin(coinShowArry), std::end(coinShowArry)}; }
    /// None keeps the template's text.
    virtual std::optional<std::string> ScoreText() const;
    virtual void RequestScore() const;
    virtual std::string RestTimeText() const;
    /// The tab shown first, once the page's goods are sorted into tabs.
    virtual ExchangeShopType StartTab() const { return ExchangeShopType::Normal; }
    virtual bool ShowsTabButtons() const { return true; }
    /// Whether each redraw of the rows goes back to the first; the fishing exchange keeps the player's place.
    virtual bool RedrawsFromTheTop() const { return false; }
    bool HasTab(ExchangeShopType tab) const { return shopTabDic.contains(tab); }
    /// The normal tab when it has goods, else the special one when that has some.
    ExchangeShopType FirstFilledTab() const {
        return !HasTab(ExchangeShopType::Normal) && HasTab(ExchangeShopType::Special) ? ExchangeShopType::Special
                                                                                      : ExchangeShopType::Normal;
    }
    bool HasBothTabs() const { return HasTab(ExchangeShopType::Normal) && HasTab(ExchangeShopType::Special); }

    int curActId = 0;
    const Configs::ActivityItem* curSelectActCfg = nullptr;

public:
    void OnGetShopGoodList() { RefreshAll(); }
    void OnBuyed(int shopId);
    void OnShopPanelOpen() { CloseSelf(); }
    void OnItemCountChange(int itemId, int count);
    /// Draws one row of the list; the cell list keeps each cell's row widget on the cell (the `itemDic` of cells).
    static void OnGetItemByIndex(FishingExchangeThreeItem& row, const FishingExchangeData& data);
    void RefreshAll();
    void RefreshTabBtns();
    void SetBtnSelectState(const std::string& button, bool isSelect);
    void RefreshListView();
    /// The rows of the tab's goods that the shop page holds now.
    void UpdateMyDatas();
    /// Also its RefreshTitleAndCoin.
    void RefreshCoins();
    void RefreshDesc();
    /// Its RefreshRestTime (timer id): the timer calls it with no id, which it would not read.
    void RefreshRestTime();
    void OnNormalTabClick();
    void OnSpecialTabClick();
    void SelectTab(ExchangeShopType tab);

private:
    static constexpr int coinShowArry[] = {ToInt(EItemType::FishingScore), ToInt(EItemType::FishingGetBossCertify),
                                           ToInt(EItemType::FishingLine)};

    std::map<ExchangeShopType, std::map<int, const Configs::ShopConfigItem*>> shopTabDic;
    ExchangeShopType curSelectShopTab = ExchangeShopType::Normal;
    std::vector<FishingExchangeData> loopListDatas;
    int restTimerId = 0;
    CellList<FishingExchangeThreeItem> list{this, "Win/scroll", "Row"};  // a row of three each
};

}  // namespace wk
