#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>

#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_element.h"

namespace wk::Configs {
struct ShopConfigItem;
}  // namespace wk::Configs

namespace wk {

class TaskSingleData;

/// The row of the activity lists, with two faces: a task (title with progress, rewards, claim) or a shop goods (name
/// and limit, contents, and a button by the kind of its price). It claims and buys itself. Rows of other features
/// derive from it and bind their own children in `OnInit` after this one's.
class ActTaskItem : public ListItem {
public:
    void SetData(const md::TaskData& task);
    void SetData(const TaskSingleData& task);
    void SetData(const md::ShopGoods& goods);
    /// [item, count] pairs.
    void ShowRewardItems(const std::vector<std::array<int, 2>>& rewards);
    /// The claim button does this instead.
    void SetOnBtnGetClick(Action onGet);
    /// "限购:1/3", "每2周限购1/3次" and the like; empty without a limit.
    virtual std::string GetLimitStr(const md::ShopGoods& goods) const;

    /// The ids of goods whose ad button has been reported shown; a window resets it when its tab changes.
    static inline std::optional<std::set<int>> alreadyTrackAdShowGoodsID;
    static bool isNeedTrackAdShow(int goodsId);
    static void recordTrackAdShow(int goodsId);

    bool needShowLimitInTitle = false;

    virtual void OnBtnBuyClick();
    virtual void OnbtnFreeClick();
    void OnBtnGetClick();
    void OnbtnAdFreeClick();
    std::optional<PlayVideoParam> getVideoParam();
    void clearVideoParam() { curVideoParam.reset(); }

protected:
    void OnInit() override;
    /// The button of the goods' price kind.
    virtual void ShowPriceButton();
    /// What the goods gives: its item and extras.
    virtual void ShowGoodsItems();
    /// Goods bought many at a time open the choice of an amount; false for the others.
    bool OpenAmountChoice() const;
    /// Buys one with the goods' item price; the reply tells the shop windows.
    static void SendItemPurchase(int goodsId);

    std::optional<md::ShopGoods> shopGoods;
    /// The goods' first price; none for goods without prices, which then have no button.
    std::optional<md::ShopPrice> price;
    int priceCount = 0;
    const Configs::ShopConfigItem* shopItemCfg = nullptr;

private:
    void SetScrollable(std::size_t rewardCount);

    std::optional<md::TaskData> taskData;
    std::optional<PlayVideoParam> curVideoParam;
    Action onGet_;
};

/// Shows a task activity's tasks in `list`, any row's claim claiming every finished one through `claimAll`; with
/// `toTop` the list goes back to its first row.
void ShowClaimAllTasks(CellList<ActTaskItem>& list, const std::vector<md::TaskData>& tasks, const Action& claimAll,
                       bool toTop);

}  // namespace wk
