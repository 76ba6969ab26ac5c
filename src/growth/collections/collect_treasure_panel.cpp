#include "growth/collections/collect_treasure_panel.h"

#include <vector>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/item_config.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/text/text_codecs.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {
namespace {

constexpr int kFiveDraws = 5;
constexpr int kNotReachedText = 4112;
constexpr int kRatesTitleText = 4113;
constexpr char kTomorrow[] = "明日刷新";
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// The page list sent with every goods-list request: the draw's page alone.
const std::vector<int> ids{CollectSysMgr::shopId};

// What can be spent: a draw on its way has taken its keys or its price already.
int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemSpendable(item); }

/// Draws per guaranteed reward; 0 when the goods names none.
int CycleOf(int goodsId) {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    return row && !row->GoodsExtraPram.empty() ? row->GoodsExtraPram[0].ValueOr(0, 0) : 0;
}

std::string ItemName(int item) {
    const auto* row = item >= 1 ? Configs::ItemConfig().Find(item) : nullptr;
    return row ? row->Name : "";
}

}  // namespace

void CollectTreasurePanel::OnLoadComplete() {
    BindClick("Win/btnNode/btnOne", [this] { Draw(1); });
    BindClick("Win/btnNode/btnTen", [this] { Draw(kFiveDraws); });
    BindClick("Win/btnNode/btnAddFree", &CollectTreasurePanel::OnBtnAddFree);
    BindClick("Win/bigReward/btnBigReward", &CollectTreasurePanel::OnBtnBigReward);
    BindClick("Win/btnInfo", &CollectTreasurePanel::OnBtnInfo);
    Listen(kOnUserShoppingRsp, [this](int) {
        UpdateView();
        CollectSysMgr::Instance().UpdateTreasureFreeRed();
        CollectSysMgr::Instance().UpdateRedDotDatas();
    });
    Listen(kOnGetShopGoodsListRsp, &CollectTreasurePanel::UpdateView);
    Listen(kTakeBuyGoodsExtraRewardRsp, [] { LobbyShopManager::Instance().GetShopGoodsListReq(ids); });
    BindRedDot("Win/bigReward/btnBigReward/RedDotItem", RedDotID::Collection_BigReward);
    BindRedDot("Win/btnNode/btnAddFree/RedDotItem", RedDotID::Collection_TreasureFree);
    costItem_->SetCanClick(true);
}

void CollectTreasurePanel::OnShow() {
    LobbyShopManager::Instance().GetShopGoodsListReq(ids);
    CollectSysMgr::Instance().UpdateTreasureFreeRed();
    CollectSysMgr::Instance().SetfreeRedShowDic(CollectSysMgr::shopId, true);
}

// The listeners, dot markers and cost widgets end with the panel, so only the dot's refresh is left to do.
void CollectTreasurePanel::OnDestroy() { CollectSysMgr::Instance().UpdateTreasureFreeRed(); }

void CollectTreasurePanel::UpdateView() {
    UpdateData();
    // Before the goods are known the key counter hides (its item is none), rather than show an empty pill.
    UpdateCost();
    if (!hasData) return;
    UpdateDesc();
    UpdatebBtnShowCost();
    UpdateBtns();
    UpdateBigReward();
}

void CollectTreasurePanel::UpdateData() {
    const md::ShopGoods* goods = CollectSysMgr::TreasureGoods();
    if (!goods) return;
    data = *goods;
    hasData = true;
    itemId = data.replaceprop();
}

void CollectTreasurePanel::UpdateCost() {
    SetActive("Win/rectCost", itemId >= 1);
    if (itemId >= 1) costItem_->SetItemAndText(itemId, Owned(itemId), "", false);
}

void CollectTreasurePanel::UpdateDesc() {
    // A goods without a guarantee shows no count: its cycle of 0 would divide by zero.
    const int cycle = CycleOf(data.goodsid());
    SetText("Win/descNode/numText",
            cycle < 1 ? "" : Format("{0}", cycle - static_cast<int>(data.boughtnumber() % cycle)));
}

int CollectTreasurePanel::PricePerDraw() const {
    const md::ShopPrice& price = data.pricelist(0);
    return price.discountnum() >= 1 ? price.discountnum() : price.num();
}

void CollectTreasurePanel::UpdatebBtnShowCost() {
    if (data.pricelist_size() < 1) {
        Log::LogError("UpdatebBtnShowCost data.PriceList is null or count < 1");
        return;
    }
    const int priceItem = data.pricelist(0).itemid();
    const int keys = Owned(data.replaceprop());
    // Without keys a button names its price alone; whether it can be paid is asked when it is pressed.
    if (keys < 1) {
        costItem1_->SetItemAndText(priceItem, PricePerDraw(), "", false);
    } else {
        costItem1_->SetItemAndTextWithOwnNum(data.replaceprop(), 1, keys, false);
    }
    if (keys < kFiveDraws) {
        costItem2_->SetItemAndText(priceItem, kFiveDraws * PricePerDraw(), "", false);
    } else {
        costItem2_->SetItemAndTextWithOwnNum(data.replaceprop(), kFiveDraws, keys, false);
    }
}

void CollectTreasurePanel::UpdateBtns() {
    if (data.pricelist_size() < 1) return;
    const int adId = data.pricelist(0).adid();
    SetColor("Win/btnNode/btnAddFree", adId < 1 ? kGrey : kWhite);
    if (adId < 1) {
        SetText("Win/freeText", kTomorrow);
        return;
    }
    RefreshAdFreeCount(adId);
}

Task<> CollectTreasurePanel::RefreshAdFreeCount(int adId) {
    lastReqAdid = adId;
    const auto unit = co_await TaskManager::ReqGetAdCountByIdAsync(adId);
    // A panel closed while the count was on its way has no text to set; more views than the limit leave none.
    if (IsDestroy() || lastReqAdid != adId || !unit) co_return;
    const int remaining = ShopDraw::AdViewsLeft(*unit);
    SetText("Win/freeText", remaining < 1 ? kTomorrow : Format("今日剩余{0}次", remaining));
    // The button stays tappable, as a press on a spent day says so.
    SetColor("Win/btnNode/btnAddFree", remaining < 1 ? kGrey : kWhite);
}

void CollectTreasurePanel::UpdateBigReward() {
    const int needed = data.extrarewardscore();
    if (needed < 1) return;
    const int score = data.currentextrascore();
    if (data.extrarewardbuyonegetscore() > 0) {
        SetText("Win/bigReward/btnBigReward/progressText", Format("{0}/{1}", score, needed));
    }
    SetFill("Win/bigReward/btnBigReward/progress", std::min(score, needed), needed);
    SetActive("Win/bigReward/btnBigReward/effect", score >= needed);
}

void CollectTreasurePanel::Draw(int count) {
    // The shop refuses goods that name no price however they are paid, keys too, so such a draw sends nothing.
    if (!hasData || data.pricelist_size() < 1) return;
    const int goodsId = data.goodsid();
    const auto buy = [goodsId, count] {
        LobbyShopManager::Instance().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, count);
    };
    if (Owned(data.replaceprop()) >= count) {
        buy();
        return;
    }
    const int priceItem = data.pricelist(0).itemid();
    const int total = count * PricePerDraw();
    const std::string key = Format("{0}_{1}", goodsId, count);
    const std::string question = count == 1 ? "确认使用{0}{1}抽1次吗？" : "确认使用{0}{1}抽5次吗?";
    const std::string text = Format(question, total, ItemName(priceItem));
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(priceItem, total, [buy, key, text] {
        if (LobbyShopManager::Instance().IsNeedShowBuyConfirmPopWindow(key)) {
            buy();
            return;
        }
        const Delegate<bool> onToggle = [key](bool on) {
            if (on) LobbyShopManager::Instance().SetNeedShowBuyConfirmPopWindow(key, true);
        };
        UIManager::OpenWindow(
            WindowModel::CommonMsgPopView,
            {text, Action(buy), Action([] {}), CommonMsgPopViewToggleData{"本次登录不再弹出", onToggle}});
    });
}

void CollectTreasurePanel::OnBtnAddFree() {
    if (!hasData || data.pricelist_size() < 1 || data.pricelist(0).adid() < 1) return;
    // With the day's adverts used up, a press says so and plays nothing: the server would refuse the draw after the
    // player had watched the whole advert.
    if (TaskManager::IsAdSpent(data.pricelist(0).adid())) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string(kTomorrow)});
        return;
    }
    if (curVideoParam.unitId.empty()) {
        const auto* row = Configs::ShopConfig().Find(data.goodsid());
        curVideoParam = {.name = row ? row->PageName : "",
                         .AdvertiseId = static_cast<Configs::AdvertiseIdEnum>(data.pricelist(0).adid()),
                         .unitId = MyUtils::GetGUID()};
    }
    // The held purchase plays no second advert while the first's draw is on its way: the day's count is not read
    // again until its reply, so a second tap on the last advert would be refused after it was watched.
    LobbyShopManager::Instance().BuyWithAdvert(data.goodsid(), curVideoParam);
}

void CollectTreasurePanel::OnBtnBigReward() const {
    if (data.extrarewardscore() < 1 || data.currentextrascore() < data.extrarewardscore()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {LanguageManager::Instance().GetText(kNotReachedText)});
        return;
    }
    CollectSysMgr::Instance().TakeBuyGoodsExtraRewardReq(data.goodsid());
}

void CollectTreasurePanel::OnBtnInfo() const {
    if (!hasData || data.pricelist_size() < 1) return;
    UIManager::OpenWindow(WindowModel::RecruitProbabilityView,
                          {data.goodsid(), data.pricelist(0).itemid(), PricePerDraw(), data.replaceprop(),
                           LanguageManager::Instance().GetText(kRatesTitleText)});
}

}  // namespace wk
