/*
 * Draws one list row as either a task to claim or a goods to buy, and turns taps on its buttons
 * into requests. Each record-taking SetData keeps a copy of its record, drops the other kind and
 * switches to the matching panel. For goods it takes the first price, then lets ShowPriceButton
 * choose the button and ShowGoodsItems fill the reward strip. The purchase handlers work from that
 * stored goods and price, so they do nothing until goods are set. ActChangeShopItem overrides
 * several of these steps, which SetData reaches through virtual calls.
 */
#include "activities/framework/act_task_item.h"

#include "activities/framework/lobby_acticity_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_goods_advert.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "config/tables/task_list.h"
#include "core/format.h"
#include "core/text/text_codecs.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_single_data.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

/// A strip of more rewards than this scrolls.
constexpr std::size_t kRewardsWithoutScroll = 4;

/// The period kinds of a purchase limit, the first entry of `RefreshType`.
enum RefreshKind { Never = 0, Daily = 1, Weekly = 2, Monthly = 3, Minutes = 4 };

// SetData hides all of these before showing what the new goods needs. A button left out of this
// list would stay visible when a reused row moves on to goods of another price kind.
constexpr const char* kShopButtons[] = {"rectShop/btnBuy",           "rectShop/btnAdFree",       "rectShop/btnFree",
                                        "rectShop/btnBuy/textPrice", "rectShop/btnBuy/CostItem", "rectShop/imgSoldOut"};

// A period of 1 leaves the number out: with 2 of 5 bought, a daily limit reads "每日限购2/5次", and a
// three-day one "每3日限购2/5次".
std::string PeriodicLimit(std::string_view text, int period, int bought, int limit) {
    return Format(text, period == 1 ? std::string() : std::to_string(period), bought, limit);
}

}  // namespace

// The row's sprites and reward cells load through its hosting view, which owns them, so it holds no resComp.
void ActTaskItem::OnInit() {
    BindClick("rectTask/btnGet", &ActTaskItem::OnBtnGetClick);
    BindClick("rectShop/btnBuy", &ActTaskItem::OnBtnBuyClick);
    BindClick("rectShop/btnAdFree", &ActTaskItem::OnbtnAdFreeClick);
    BindClick("rectShop/btnFree", &ActTaskItem::OnbtnFreeClick);
    SetActive("rectShop/btnAdFree/Image", PlatformManager::IsOpenVideoAD());
}

// The action replaces the row's own claim request and stays through later SetData calls; an empty
// one brings the single-task claim back.
void ActTaskItem::SetOnBtnGetClick(Action onGet) { onGet_ = std::move(onGet); }

void ActTaskItem::SetData(const TaskSingleData& task) { SetData(task.SrvInfo()); }

void ActTaskItem::SetData(const md::TaskData& task) {
    taskData = task;
    shopGoods.reset();
    GetNode()->SetName(Format("task_{0}", task.taskid()));
    // For a task missing from the table, only the node name and the panel switch change; title,
    // rewards and status marks stay as they were.
    if (const auto* row = Configs::TaskList().Find(static_cast<int>(task.taskid()))) {
        const int target = row->NumberOfTask.empty() ? 0 : row->NumberOfTask[0];  // a row without a target: 0
        SetText("textTitle", Format("{0}({1}/{2})", row->TaskDescription, task.processcnt(), target));
        GetWidget<PropStrip>("rewardList")->ShowEntries(row->TaskRewards);
        SetScrollable(row->TaskRewards.size());
        SetActive("rectTask/rectNoFinish", task.rewardgetstatus() == md::REWARD_STATUS_DISABLE);
        SetActive("rectTask/btnGet", task.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED);
        SetActive("rectTask/rectFinished", task.rewardgetstatus() == md::REWARD_STATUS_RECEIVED);
    }
    SetActive("rectTask", true);
    SetActive("rectShop", false);
}

void ActTaskItem::SetData(const md::ShopGoods& goods) {
    shopGoods = goods;
    taskData.reset();
    GetNode()->SetName(Format("shop_{0}", goods.goodsid()));
    SetActive("rectTask", false);
    SetActive("rectShop", true);
    shopItemCfg = Configs::ShopConfig().Find(goods.goodsid());
    // Set on every call rather than only when hiding, so a row hidden for unconfigured goods comes
    // back once it is reused for configured ones.
    SetActive(GetNode(), shopItemCfg != nullptr);
    if (!shopItemCfg) return;
    for (const char* button : kShopButtons) SetActive(button, false);
    price = goods.pricelist().empty() ? std::nullopt : std::optional(goods.pricelist(0));

    // Sold out is tested before the price, so such goods show the mark and no button, even when
    // their recharge entry is missing from the table.
    if (goods.canbuyitemcount() == 0) {
        SetActive("rectShop/imgSoldOut", true);
    } else if (price && price->buytype() == md::SHOP_BUY_TYPE_RECHARGE &&
               !Configs::RechargeActivity().Contains(price->itemid())) {
        // ShowPriceButton reads the recharge amount from this same table without checking, so
        // goods lacking that entry must be turned away before it is called.
        SetActive(GetNode(), false);
        return;
    } else {
        ShowPriceButton();
    }

    const std::string limit = GetLimitStr(goods);
    const bool withLimit = needShowLimitInTitle && !limit.empty();
    SetText("textTitle",
            withLimit ? Format("{0} <size=30>({1})</size>", shopItemCfg->ItemName, limit) : shopItemCfg->ItemName);
    ShowGoodsItems();

    // The button's state is read after ShowPriceButton has run, so sold-out goods and those with
    // another price kind are not reported. The recorded ids keep a redraw from reporting the same
    // goods again.
    if (GetNode()->Get("rectShop/btnAdFree")->ActiveSelf() && isNeedTrackAdShow(goods.goodsid())) {
        // The ad's report goes with a fresh argument.
        clearVideoParam();
        DataDotManager::trackVideo(DataDotManager::kAdButtonShown, *getVideoParam());
        recordTrackAdShow(goods.goodsid());
    }
}

void ActTaskItem::ShowGoodsItems() {
    std::vector<std::array<int, 2>> rewards{{shopItemCfg->ItemID, shopItemCfg->ItemCount}};
    // An extra entry without its count names nothing to give.
    for (const auto& extra : shopItemCfg->ExtraItemCount) {
        if (extra.size() >= 2) rewards.push_back({extra[0], extra[1]});
    }
    ShowRewardItems(rewards);
}

/// Goods without a price have no button: there is nothing to pay with.
void ActTaskItem::ShowPriceButton() {
    if (!price) return;
    switch (price->buytype()) {
        case md::SHOP_BUY_TYPE_ITEM: {
            // A discount of at least 1 replaces the normal amount: 80 against 100 costs 80, while
            // a discount of 0 costs 100. The result is kept because OnBtnBuyClick checks the
            // player's holdings against it.
            priceCount = price->discountnum() >= 1 ? price->discountnum() : price->num();
            if (priceCount < 1) return;
            SetActive("rectShop/btnBuy", true);
            SetActive("rectShop/btnBuy/CostItem", true);
            const Ref<CostItem> costItem = GetWidget<CostItem>("rectShop/btnBuy/CostItem");
            costItem->SetItemAndText(price->itemid(), std::to_string(priceCount));
            return;
        }
        case md::SHOP_BUY_TYPE_AD:
            SetActive("rectShop/btnAdFree", true);
            ShopGoodsAdvert::ShowSpent(*this, "rectShop/btnAdFree", price->adid());
            return;
        case md::SHOP_BUY_TYPE_RECHARGE:
            SetActive("rectShop/btnBuy", true);
            SetActive("rectShop/btnBuy/textPrice", true);
            SetText("rectShop/btnBuy/textPrice", Format("￥ {0}", Configs::RechargeActivity().At(price->itemid()).RMB));
            return;
        case md::SHOP_BUY_TYPE_FREE: SetActive("rectShop/btnFree", true); return;
        default: return;
    }
}

/// The strip (its scrollRect) grows its cells (nowProps) from the template under itemsRoot, the shared
/// RefreshNeedPropItemList step. It is the widget "rewardList", which holds its own cell template, in place of a
/// "Scroll View" with "Viewport/Content".
void ActTaskItem::ShowRewardItems(const std::vector<std::array<int, 2>>& rewards) {
    std::vector<Configs::Array<int>> entries;
    for (const auto& [item, count] : rewards) entries.push_back(Configs::Array<int>{item, count});
    GetWidget<PropStrip>("rewardList")->ShowEntries(entries);
    SetScrollable(rewards.size());
}

/// The scroll area takes its own touches, so there is no touch graphic (scrollGraphic) to switch with it.
void ActTaskItem::SetScrollable(std::size_t rewardCount) {
    // Four rewards stay still and a fifth makes the strip scroll. Setting it both ways matters
    // because a reused row may go from a long strip to a short one.
    Get<ScrollRect>("rewardList")->SetEnabled(rewardCount > kRewardsWithoutScroll);
}

std::string ActTaskItem::GetLimitStr(const md::ShopGoods& goods) const {
    const int limit = goods.limititemamount();
    if (limit <= 0) return "";
    // The server's record gives what is left, so the count bought is derived: a limit of 5 with 3
    // left shows 2/5.
    const int bought = limit - goods.canbuyitemcount();
    const std::string plain = Format("限购:{0}/{1}", bought, limit);
    if (goods.refreshtype_size() < 2) return plain;
    const int period = goods.refreshtype(1);
    switch (goods.refreshtype(0)) {
        case Never: return plain;
        case Daily: return PeriodicLimit("每{0}日限购{1}/{2}次", period, bought, limit);
        case Weekly: return PeriodicLimit("每{0}周限购{1}/{2}次", period, bought, limit);
        case Monthly: return PeriodicLimit("每{0}月限购{1}/{2}次", period, bought, limit);
        // Minutes and unknown kinds give no text, which also makes SetData leave the brackets out
        // of the title.
        default: return "";
    }
}

void ActTaskItem::OnBtnGetClick() {
    if (onGet_) {
        onGet_();
    } else if (taskData) {  // a row showing goods has no task to claim
        LobbyActicityManager::Instance().GetTaskRewardReq(static_cast<int>(taskData->taskid()),
                                                          taskData->tasksystemtype());
    }
}

void ActTaskItem::OnBtnBuyClick() {
    if (!shopGoods || !price) return;
    // Copied out because the confirmation callback may run after the row has been given other
    // goods; it then still buys what was tapped.
    const int goodsId = shopGoods->goodsid();
    if (price->buytype() == md::SHOP_BUY_TYPE_RECHARGE) {
        // The payment flow is given the price's item id, the key of the recharge table, and not
        // the shop's own goods id.
        PurchaseManager::PayHandleFlow({.goodsId = price->itemid(), .goodsQuantity = 1, .checkCoinStone = true});
        return;
    }
    // The order matters, since OpenAmountChoice opens a window as a side effect: it is asked only
    // for item prices, and when it returns true the window takes over the purchase.
    if (price->buytype() != md::SHOP_BUY_TYPE_ITEM || OpenAmountChoice()) return;
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        price->itemid(), priceCount, [goodsId] { SendItemPurchase(goodsId); },
        [] { UIManager::CloseWindow(WindowModel::ActivityView); });
}

// Needs shopGoods to be set, which both OnBtnBuyClick versions test first. Returns false without
// opening anything unless the goods' shop row has IsManyTimes equal to 1, and the caller then buys
// a single unit.
bool ActTaskItem::OpenAmountChoice() const {
    const int goodsId = shopGoods->goodsid();
    const auto* row = Configs::ShopConfig().FindIf([goodsId](const auto& each) { return each.GoodsId == goodsId; });
    if (!row || row->IsManyTimes != 1) return false;
    UIManager::OpenWindow(WindowModel::FishinShopNumSelectView, {*shopGoods});
    return true;
}

// Buys one unit and uses nothing of the row, so the reply can arrive after the row has changed or
// gone. Listeners hear of the purchase only when the reply has content.
void ActTaskItem::SendItemPurchase(int goodsId) {
    LobbyShopManager::Instance().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, 1, std::nullopt,
                                                    [](const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
                                                        // An empty body bought from no shop.
                                                        if (reply && reply->ByteSizeLong() > 0)
                                                            EventDispatcher::Fire(kOnUserShoppingRsp, reply->shopid());
                                                    });
}

void ActTaskItem::OnbtnAdFreeClick() {
    if (!shopGoods) return;
    // The goods tapped are bought, whatever the row has turned to while the advert played.
    LobbyShopManager::Instance().BuyWithAdvert(shopGoods->goodsid(), getVideoParam().value_or(PlayVideoParam{}));
}

void ActTaskItem::OnbtnFreeClick() {
    if (!shopGoods) return;
    LobbyShopManager::Instance().GetUserShoppingReq(shopGoods->goodsid(), md::SHOP_BUY_TYPE_FREE, 1);
}

std::optional<PlayVideoParam> ActTaskItem::getVideoParam() {
    if (!shopGoods) return std::nullopt;
    // Built on first use and then kept, so the report of the button being shown and a later tap on
    // it can carry the same unitId. Without a price the advert id falls back to 0.
    if (!curVideoParam) {
        curVideoParam = PlayVideoParam{.name = shopItemCfg ? shopItemCfg->PageName : "",
                                       .AdvertiseId = static_cast<Configs::AdvertiseIdEnum>(price ? price->adid() : 0),
                                       .unitId = MyUtils::GetGUID()};
    }
    return curVideoParam;
}

bool ActTaskItem::isNeedTrackAdShow(int goodsId) {
    // The set does not exist until the first report, and until then every goods counts as
    // unreported.
    return !alreadyTrackAdShowGoodsID || !alreadyTrackAdShowGoodsID->contains(goodsId);
}

void ActTaskItem::recordTrackAdShow(int goodsId) {
    if (!alreadyTrackAdShowGoodsID) alreadyTrackAdShowGoodsID.emplace();
    alreadyTrackAdShowGoodsID->insert(goodsId);
}

void ShowClaimAllTasks(CellList<ActTaskItem>& list, const std::vector<md::TaskData>& tasks, const Action& claimAll,
                       bool toTop) {
    list.Show(tasks, [claimAll](ActTaskItem& row, const md::TaskData& task) {
        row.SetData(task);
        // Every row gets the same action, so a tap on any claim button runs claimAll instead of
        // requesting that row's task alone. The lambda holds its own copy, independent of the
        // caller's reference.
        row.SetOnBtnGetClick(claimAll);
    });
    // An empty list has no first row to scroll to.
    if (toTop && !tasks.empty()) list.ScrollTo(0);
}

}  // namespace wk
