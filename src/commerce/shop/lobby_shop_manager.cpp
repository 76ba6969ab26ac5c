/*
 * Holds the shop goods and recharge terms sent by the server, and answers what the lobby asks
 * about them. Init hooks up the replies and indexes the config tables; requests then go out, and
 * their replies fill `data`, keyed by shop index, and `rechargeDatas`, before events tell the
 * views to read again. Both stores are empty optionals until something arrives, so the queries
 * check for that first. Purchases also place a hold on the items they will spend while the answer
 * is pending. Forget drops the stored replies when the player returns to the login screen.
 */
#include "commerce/shop/lobby_shop_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "activities/black_market/black_market_manager.h"
#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/pass/lobby_month_card_manager.h"
#include "commerce/recharge/first_recharge_three_day_gift_bag_manager.h"
#include "commerce/shop/lobby_shop_red_mgr.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/shop_price.h"
#include "config/tables/gacha.h"
#include "config/tables/global_base_config.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_idex.h"
#include "config/tables/shop_page.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/number_text.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/platform_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kShopFunction = 102;
constexpr int kLinkToShopGoods = 2;
constexpr int kLevelShopFunctionRow = 46;
// GetAllGiftList lists the packs in this order.
constexpr int kGiftGroups[] = {20101, 20102, 20103, 20104};
// Purchases on these pages get no reward window from ShowPurchaseRewards, and ShowsRewardsOf
// answers false for their goods.
constexpr int kDrawPagesWithOwnWindow[] = {ShopIndex::kWeaponChest, ShopIndex::kGunDrawFirst,
                                           ShopIndex::kGunDrawSecond};
constexpr float kStrikeSizeRatio = 0.75f;
// Discounts arrive in fen while the table's prices are in yuan, so a discountrmb of 600 is printed
// as 6 yuan.
constexpr double kFenPerYuan = 100;

bool Contains(const auto& range, int value) { return std::ranges::find(range, value) != std::ranges::end(range); }

std::vector<int> MonthCardPages() { return LobbyMonthCardManager::MonthCardPages(); }

// Keeps only the entries that name this page themselves, because the store files goods by their
// ShopConfig row and not by the entry's shopidx. The sort is stable, so goods with equal SortId
// stay in the server's order; goods without a row sort as 0.
ShopPackBaseData PackOf(const ShopGoodsList& stored, int shopIndex) {
    ShopGoodsList goods;
    std::ranges::copy_if(stored, std::back_inserter(goods),
                         [shopIndex](const md::ShopGoods& entry) { return entry.shopidx() == shopIndex; });
    std::ranges::stable_sort(goods, {}, &LobbyShopManager::GetSortValue);
    return {std::move(goods), shopIndex};
}

void SortBySortId(std::vector<PageType>& pages) {
    std::ranges::stable_sort(pages, {}, &LobbyShopManager::GetMainShopTabSortId);
}

}  // namespace

void LobbyShopManager::Init() {
    // The session decodes each body and passes only status 0 on; the purchase notice, which re-asks for the recharge
    // terms whatever its status, takes the whole reply. The last three handlers are private: only the session calls
    // them.
    SocketManager::RegisteHandler<md::CMD_GET_SHOP_GOODS_LIST>({this, &LobbyShopManager::OnGetShopGoodsListRsp});
    SocketManager::RegisteHandler<md::CMD_USER_SHOPPING>({this, &LobbyShopManager::OnUserShoppingRsp});
    SocketManager::RegisteHandler<md::CMD_GET_RECHARGE_INFO>({this, &LobbyShopManager::OnGetRechargeInfoRsp});
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_PURCHASE_SUCCESS>(
        {this, &LobbyShopManager::OnNoticePurchaseSuccess});
    SocketManager::RegisteHandler<md::CMD_NOTICE_UPDATE_RECHARGE_INFO>(
        {this, &LobbyShopManager::OnNoticeUpdateRechargeInfo});
    // CMD_VIEW_GOODS gets no handler (no OnViewGoodsRsp): goods are never marked as viewed, and a stray reply is
    // dropped as an empty handler would drop it.
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyShopManager::Forget});

    // These two loops append without clearing, so Init must run only once: a second run would list
    // every page and every goods id twice. ManagePageTypeAndIdData clears its map first and can be
    // repeated.
    for (const auto& row : Configs::ShopIdex()) funcPageDic[row.LinkFunction].push_back(row.PageID);
    for (const auto& row : Configs::ShopConfig()) pageGoodsDic[row.ShopIndex].push_back(row.GoodsId);
    ResetFreeRedShowDic();
    LobbyShopRedMgr::Init();
    ManagePageTypeAndIdData();
}

// Without this a second account on the same client would be shown the first one's goods, prices and dots.
void LobbyShopManager::Forget() {
    // An empty optional means that nothing has been received yet, which the queries tell apart
    // from a store without pages.
    data.reset();
    rechargeDatas.reset();
    packList.reset();
    // With the flags lowered, the next account's first call to each of these two requests is sent
    // again.
    IsFirstReqRuinsCardData = false;
    IsFirstReqCollectTreasure = false;
    ResetFreeRedShowDic();
    LobbyShopRedMgr::PutOut();
}

void LobbyShopManager::ManagePageTypeAndIdData() {
    idToPageIdDic.clear();
    for (const auto& row : Configs::ShopPage()) {
        // A shop index linked by two pages ends up with the page of the later row.
        for (const int shopIndex : row.LinkShopIdex) idToPageIdDic[shopIndex] = static_cast<PageType>(row.PageID);
    }
}

// Requests.

void LobbyShopManager::GetShopGoodsListReq(const std::vector<int>& shopIndexes, GoodsListCallback callback) {
    // An empty list sends nothing, and the callback is then not called.
    if (shopIndexes.empty()) return;
    md::GetShopGoodsList request;
    request.mutable_pageidx()->Assign(shopIndexes.begin(), shopIndexes.end());
    // `reading` is taken while the callback is being built, before the request leaves, and is
    // handed back only with a successful reply. The session's handler for this command stores the
    // goods; this callback only passes the reply on to the caller.
    SocketManager::SendPbMsg<md::CMD_GET_SHOP_GOODS_LIST>(
        request, [callback = std::move(callback), reading = PurchaseManager::ReadingShopPages(shopIndexes)](
                     const ReplyOf<md::CMD_GET_SHOP_GOODS_LIST>& reply) {
            if (reply) PurchaseManager::ShopPagesRead(reading);
            if (callback) callback(reply);
        });
}

void LobbyShopManager::GetShopPanelGoodsListReq(GoodsListCallback callback) {
    const auto found = funcPageDic.find(kShopFunction);
    // If the table links no page to the shop function, no request goes out.
    if (found != funcPageDic.end()) GetShopGoodsListReq(found->second, std::move(callback));
}

void LobbyShopManager::GetSkillQuickStudyGoodsListReq() { GetShopGoodsListReq({ShopIndex::kSkillQuickStudy}); }

void LobbyShopManager::GetRuinsPrevilegeGoodsListReq() {
    // std::exchange returns the old flag and raises it in one step, so only the first call since
    // start or since Forget sends a request. The flag goes up with the sending, not with the
    // answer.
    if (!std::exchange(IsFirstReqRuinsCardData, true)) GetShopGoodsListReq({ShopIndex::kRuinsPrivilege});
}

void LobbyShopManager::GetIsFirstReqCollectTreasureReq() {
    if (!std::exchange(IsFirstReqCollectTreasure, true)) GetShopGoodsListReq({ShopIndex::kCollectTreasure});
}

void LobbyShopManager::GetGiftBagSelectGoodsListReq(int shopIndex) { GetShopGoodsListReq({shopIndex}); }

// Returns true once a paid or advert purchase has been handed to the session. For a free take the
// result is that of freeTakes_, which tracks these takes by goods id. Without selectedItems the
// request's list stays empty.
bool LobbyShopManager::GetUserShoppingReq(int goodsId, md::SHOP_BUY_TYPE buyType, int count,
                                          std::optional<ShopSelections> selectedItems, ShoppingCallback callback) {
    md::UserShopping request;
    request.set_id(goodsId);
    request.set_count(count);
    request.set_shopbuytype(buyType);
    if (selectedItems) request.mutable_selecteditems()->Assign(selectedItems->begin(), selectedItems->end());
    // A free take starts the goods' wait, so a second one sent before its answer would only be refused.
    if (buyType == md::SHOP_BUY_TYPE_FREE)
        return freeTakes_.Send<md::CMD_USER_SHOPPING>(goodsId, request, std::move(callback));
    // The price is let go with the reply's callback, once the answer, its refusal or its loss has come.
    SocketManager::SendPbMsg<md::CMD_USER_SHOPPING>(
        request, [spend = HoldPrice(goodsId, buyType, count), callback](const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
            callback(reply);
        });
    return true;
}

// Every sender's purchase is held here, so that every shortage check counts what the buys on their way spend: a second
// buy checked against the count alone would be offered what the first has taken, and refused.
LobbyPlayerDataManager::SpendHold LobbyShopManager::HoldPrice(int goodsId, md::SHOP_BUY_TYPE buyType, int count) const {
    // Only purchases paid with items touch the purse here; the other types get an empty hold.
    if (buyType != md::SHOP_BUY_TYPE_ITEM) return {};
    auto& purse = LobbyPlayerDataManager::Instance();
    // Tickets that stand in for the price are what the server takes while they last.
    if (const auto* row = Configs::ShopConfig().Find(goodsId); row && row->ReplaceProp > 0) {
        // A ticket price below 1 counts as 1, so three units need 3 tickets, while a ticket price
        // of 2 makes it 6. The product is computed in 64 bits so that a large count cannot
        // overflow.
        const int64_t tickets = int64_t{std::max(row->ReplacePropPrice, 1)} * count;
        // Tickets are held only when they cover the whole order. With 5 spendable and 6 needed,
        // none are held and the full item price below is held instead; the two are never mixed.
        if (purse.GetItemSpendable(row->ReplaceProp) >= tickets) return purse.HoldSpend(row->ReplaceProp, tickets);
    }
    const std::optional<md::ShopPrice> price = ItemPriceOf(goodsId);
    if (!price) return {};
    return purse.HoldSpend(static_cast<int>(price->itemid()), int64_t{PriceToPay(*price)} * count);
}

// Goods of an activity come with its records rather than into the store, so theirs are the prices of their row, which
// lists what the goods show.
std::vector<md::ShopPrice> LobbyShopManager::PricesOf(int goodsId) const {
    // The server's entry wins over the table wherever it is stored. The prices are copied out, so
    // the result stays valid when a later reply replaces the page.
    if (const md::ShopGoods* goods = GetGoodsData(goodsId))
        return {goods->pricelist().begin(), goods->pricelist().end()};
    std::vector<md::ShopPrice> prices;
    const auto* row = Configs::ShopConfig().Find(goodsId);
    // A missing row ends the loop before its first pass, so unknown goods give an empty list.
    for (int i = 0; row && i < row->MultiplePrice.Count(); ++i) prices.push_back(ShopPriceOf(row->MultiplePrice[i], i));
    return prices;
}

std::optional<md::ShopPrice> LobbyShopManager::ItemPriceOf(int goodsId) const {
    const std::vector<md::ShopPrice> prices = PricesOf(goodsId);
    // The first item price in the list counts; later ones are ignored.
    const auto price = std::ranges::find(prices, md::SHOP_BUY_TYPE_ITEM, &md::ShopPrice::buytype);
    return price != prices.end() ? std::optional(*price) : std::nullopt;
}

// Any of the goods' prices may name the advert that pays for it, as the chests' item prices do.
int LobbyShopManager::AdvertOf(int goodsId) const {
    const std::vector<md::ShopPrice> prices = PricesOf(goodsId);
    const auto price = std::ranges::find_if(prices, [](const md::ShopPrice& each) { return each.adid() > 0; });
    // 0 stands for goods with no advert among their prices.
    return price != prices.end() ? price->adid() : 0;
}

void LobbyShopManager::BuyWithAdvert(int goodsId, const PlayVideoParam& param) {
    const int adId = AdvertOf(goodsId);
    // The goods may still name an advert whose day was spent on other goods of it since they were stored: the server
    // would refuse the purchase after the whole advert was watched.
    if (TaskManager::IsAdSpent(adId)) return;
    // The hold is keyed by goods id and covers the advert and the purchase after it. While it is
    // out, another call for the same goods gets an empty hold and ends here, so one purchase
    // cannot start two adverts.
    InFlight<int>::Hold hold = advertPurchases_.Take(goodsId);
    if (!hold) return;
    PlatformManager::ShowVideoAd(
        [goodsId, adId, hold](VideoAdResult result) mutable {
            // An advert that was not watched to its end buys nothing, and the goods are freed at
            // once for another try.
            if (result != VideoAdResult::Complete) return hold.Release();
            Instance().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_AD, 1, std::nullopt,
                                          [adId, hold](const ReplyOf<md::CMD_USER_SHOPPING>& reply) mutable {
                                              // The view is counted only when the server accepted
                                              // the purchase, and before the hold is released, so
                                              // a call that follows the release already meets the
                                              // new count in IsAdSpent.
                                              if (reply) TaskManager::CountAdView(adId);
                                              hold.Release();
                                          });
        },
        param);
}

void LobbyShopManager::BuyItemReplacePurchaseReq(int rechargeId, int count, const std::string& linkFunctionParam) {
    md::BuyItemReplacePurchase request;
    request.set_rechargeid(rechargeId);
    request.set_linkfunctionparam(linkFunctionParam);
    const std::optional<PropDataBase> price = ReplacementPrice(rechargeId, count);
    // The lambda below owns this hold, so the items stay reserved until the session lets go of the
    // callback. Without a replacement price the hold is empty.
    const auto spend = price ? LobbyPlayerDataManager::Instance().HoldSpend(price->propID, price->count)
                             : LobbyPlayerDataManager::SpendHold();
    SocketManager::SendPbMsg<md::CMD_BUY_ITEM_REPLACE_PURCHASE>(
        request, [spend](const ReplyOf<md::CMD_BUY_ITEM_REPLACE_PURCHASE>& reply) {
            Instance().OnBuyItemReplacePurchaseRsp(reply);
        });
}

// The server takes the item's count for each unit of the order, so the purse is checked for all of them.
std::optional<PropDataBase> LobbyShopManager::ReplacementPrice(int rechargeId, int count) {
    const auto* row = Configs::RechargeActivity().Find(rechargeId);
    // Without an item and its count there is nothing to offer in place of money.
    if (!row || row->ReplaceBuyItems.Count() < 2) return std::nullopt;
    // A count below 1 is taken as 1: with 60 items a unit, a count of 3 gives 180 and a count of 0
    // gives 60.
    const int64_t total = int64_t{row->ReplaceBuyItems[1]} * std::max(count, 1);
    // The total is capped at INT_MAX before it is narrowed; otherwise a huge order could wrap to a
    // small or negative count and pass the purse check.
    return PropDataBase(row->ReplaceBuyItems[0], static_cast<int>(std::min<int64_t>(total, INT_MAX)));
}

void LobbyShopManager::GetRechargeInfoReq(int rechargeType) {
    md::GetRechargeInfo request;
    request.set_rechargetype(rechargeType);
    SocketManager::SendPbMsg<md::CMD_GET_RECHARGE_INFO>(request);
}

// Replies.

void LobbyShopManager::OnGetShopGoodsListRsp(const md::GetShopGoodsListRsp& reply) {
    if (!data) data.emplace();
    // Requested pages are erased first and the returned ones then start empty, so a page the
    // server has stopped offering disappears. If 1 and 2 were asked for and only 1 comes back, 2
    // is gone. A returned page without goods keeps its key, and many queries take that key as a
    // sign that the page is open. Pages outside the request and the reply stay as they were.
    for (const int shopIndex : reply.requestpageidx()) data->erase(shopIndex);
    for (const int shopIndex : reply.pageidx()) (*data)[shopIndex] = {};
    const Configs::ShopConfigItem* last = nullptr;
    for (const md::ShopGoods& goods : reply.shopgoodslist()) {
        last = Configs::ShopConfig().Find(goods.goodsid());
        if (!last) continue;
        // The page comes from the goods' ShopConfig row, not from the entry's own shopidx, and
        // goods without a row are left out. GetGoodsData searches by the same row, so the two must
        // agree on the page.
        const auto page = data->find(last->ShopIndex);
        // One entry of a page that was neither sent nor stored costs only itself.
        if (page == data->end()) {
            Log::LogWarning("商品{0}的页面{1}不在回复中", goods.goodsid(), last->ShopIndex);
            continue;
        }
        page->second.push_back(goods);
    }
    CollectSysMgr::Instance().InitFreeRedShowDic(CollectSysMgr::shopId);
    LobbyShopRedMgr::UpdateShopRedDot();
    EventDispatcher::Fire(kOnGetShopGoodsListRsp);
    // This event carries the page of the reply's last goods only. No goods at all, or a last entry
    // without a row, leaves `last` null and the event unsent.
    if (last && last->ShopIndex >= 1) EventDispatcher::Fire(kOnGetShopGoodsListRsp2, last->ShopIndex);
    const std::vector<int> monthCards = MonthCardPages();
    // The requested pages are tested rather than the returned ones, so listeners also hear of a
    // month card page that has just dropped out of the store.
    if (std::ranges::any_of(reply.requestpageidx(), [&](int page) { return Contains(monthCards, page); })) {
        EventDispatcher::Fire(kOnMonthCardGoodsDataChange);
    }
}

bool LobbyShopManager::ShowsRewardsOf(int goodsId) {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    // Goods without a row answer false as well.
    return row && !Contains(kDrawPagesWithOwnWindow, row->ShopIndex);
}

void LobbyShopManager::ShowPurchaseRewards(const md::UserShoppingRsp& reply, int shopIndex) const {
    // The chip box is tested first, then the draw pages. Purchases on a draw page pass through
    // both branches and open nothing here.
    const bool isChipBox = GetBoxTypeByPageId(shopIndex) == ToInt(ShopEnum::ShopBoxType::Chip);
    // A host without the shop tab has no chip-box window; opening it there would throw and show no rewards at all.
    if (isChipBox && UIManager::IsRegistered(WindowModel::ShopChipBoxRewardView)) {
        // An open window takes the new rewards in place of its own.
        UIManager::OpenWindow(WindowModel::ShopChipBoxRewardView,
                              {reply.rewarditemlist(), reply.shopid(), reply.buycount()});
    } else if (!Contains(kDrawPagesWithOwnWindow, shopIndex)) {
        ViewHelper::showCommonRewardView(reply.rewarditemlist());
    }
}

void LobbyShopManager::OnUserShoppingRsp(const md::UserShoppingRsp& reply) {
    if (const auto* row = Configs::ShopConfig().Find(reply.shopid())) {
        // The stored entry is replaced before any window opens or event fires, so a listener that
        // reads the goods again finds the new purchase count and prices. Goods without a row skip
        // this whole block but still refresh the dots and fire the event.
        if (reply.has_shopgoods()) ReplaceStoredGoods(reply.shopgoods(), row->ShopIndex);
        if (!reply.rewarditemlist().empty()) {
            ShowPurchaseRewards(reply, row->ShopIndex);
            if (Contains(MonthCardPages(), row->ShopIndex)) {
                LobbyMonthCardManager::Instance().OnMonthCardDataNeedUpdate(row->ShopIndex);
            }
        }
    }
    LobbyShopRedMgr::UpdateShopRedDot();
    EventDispatcher::Fire(kOnUserShoppingRsp, reply.shopid());
}

// Replaces an entry in place and never adds one. A page that was not stored stays absent, which
// matters because a page's presence in the store is what makes tabs and draws appear.
void LobbyShopManager::ReplaceStoredGoods(const md::ShopGoods& goods, int shopIndex) {
    if (!data) return;
    const auto page = data->find(shopIndex);
    if (page == data->end()) return;
    const auto entry = std::ranges::find(page->second, goods.goodsid(), &md::ShopGoods::goodsid);
    if (entry != page->second.end()) *entry = goods;
}

void LobbyShopManager::OnBuyItemReplacePurchaseRsp(const ReplyOf<md::CMD_BUY_ITEM_REPLACE_PURCHASE>& reply) {
    // A refused reply, or one without goods, changes nothing and fires no event.
    if (!reply || !reply->has_shopgoods()) return;
    const md::ShopGoods& goods = reply->shopgoods();
    const auto* row = Configs::ShopConfig().Find(goods.goodsid());
    if (!row) return;
    ReplaceStoredGoods(goods, row->ShopIndex);
    EventDispatcher::Fire(kOnUserShoppingRsp, goods.goodsid());
}

// A template because the reply and the notice both carry such a map. Ids in the message overwrite
// their stored terms and all others are kept: merging terms for 7 into a store of 5 and 7 leaves 5
// as it was.
template <class Entries>
void LobbyShopManager::MergeRecharge(const Entries& entries) {
    if (!rechargeDatas) rechargeDatas.emplace();
    for (const auto& entry : entries) (*rechargeDatas)[entry.key()] = entry.value();
}

void LobbyShopManager::OnGetRechargeInfoRsp(const md::GetRechargeInfoRsp& reply) {
    MergeRecharge(reply.rechargedatamap());
    EventDispatcher::Fire(kOnRechargeInfoChange);
}

void LobbyShopManager::OnNoticeUpdateRechargeInfo(const md::NoticeUpdateRechargeInfo& notice) {
    MergeRecharge(notice.rechargedatamap());
    Log::LogWarning("折扣信息发生变化:{0}", notice.ishassubsidy() ? "True" : "False");
    // New terms are merged first, then the packs, gift bag, shop pages and cards are asked for
    // again. The goods arrive later through their own reply, so listeners of the event below may
    // still see the old ones.
    if (notice.ishassubsidy()) RefreshRecharge();
    EventDispatcher::Fire(kOnRechargeInfoChange);
}

void LobbyShopManager::OnNoticePurchaseSuccess(const ReplyOf<md::CMD_NOTICE_PURCHASE_SUCCESS>& notice) {
    if (PlatformManager::IsSupportPay()) GetRechargeInfoReq(0);
    // The refreshed terms are not in yet when this event fires; they come with their own reply and
    // kOnRechargeInfoChange.
    if (notice) EventDispatcher::Fire(kOnNoticePurchaseSuccess, 0, *notice);
}

void LobbyShopManager::RefreshRecharge() {
    Log::LogWarning("折扣信息发生变化");
    LimitPackManager::Instance().GetAllGiftPack();
    FirstRechargeThreeDayGiftBagManager::Instance().GetUserFirstPurchaseSignData();
    GetShopPanelGoodsListReq();
    LobbyMonthCardManager::Instance().GetPrivilegeCardReq();
}

// The store.

void LobbyShopManager::UpdateShopIndexShopDatas(int shopIndex, ShopGoodsList goods) {
    // Creates the store if no goods reply has come yet, so goods handed in here can be found by
    // the same queries. The page is replaced as a whole and no event is fired.
    if (!data) data.emplace();
    (*data)[shopIndex] = std::move(goods);
}

// The pointer leads into the store and is null for unknown or unstored goods. A reply that
// refreshes the page, or Forget, destroys what it points to, so use it at once or copy the entry.
const md::ShopGoods* LobbyShopManager::GetGoodsData(int goodsId) const {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (!row || !data) return nullptr;
    const auto page = data->find(row->ShopIndex);
    if (page == data->end()) return nullptr;
    const auto entry = std::ranges::find(page->second, goodsId, &md::ShopGoods::goodsid);
    return entry != page->second.end() ? &*entry : nullptr;
}

std::optional<ShopGoodsList> LobbyShopManager::GetAllGoodsByShopIndex(int shopIndex, bool sort) const {
    // No value means the page is not stored, while an empty list means it is stored without goods.
    if (!data || !data->contains(shopIndex)) return std::nullopt;
    ShopGoodsList goods = data->at(shopIndex);
    // Moves sold-out goods to the end and otherwise keeps the order: counts of 0, 3, -1 become 3,
    // -1, 0. Only exactly 0 is treated as sold out.
    if (sort) std::ranges::stable_partition(goods, [](const md::ShopGoods& g) { return g.canbuyitemcount() != 0; });
    return goods;
}

bool LobbyShopManager::CheckShopItemCanFreeGet(const md::ShopGoods* goods) {
    if (!goods || goods->pricelist().empty() || goods->canbuyitemcount() == 0) return false;
    // Only the first price decides, so a free or advert price further down the list does not
    // count.
    const md::ShopPrice& price = goods->pricelist(0);
    switch (price.buytype()) {
        case md::SHOP_BUY_TYPE_AD:
        case md::SHOP_BUY_TYPE_FREE: return true;
        // Both numbers must be zero or less. A price of 50 with a discountnum of 0 is not free,
        // since a zero discount alone proves nothing.
        case md::SHOP_BUY_TYPE_ITEM: return price.discountnum() <= 0 && price.num() <= 0;
        default: return false;
    }
}

int LobbyShopManager::LinkedGoodsId(int rechargeId) {
    const auto* row = Configs::RechargeActivity().Find(rechargeId);
    // The first number is the kind of link and the second its target: {2, 3001} gives 3001, while
    // {5, 3001} or a lone {2} gives 0. A negative target gives 0 too.
    const bool links = row && row->LinkFunction.Count() >= 2 && row->LinkFunction[0] == kLinkToShopGoods;
    return links ? std::max(row->LinkFunction[1], 0) : 0;
}

// Gift packs.

const std::vector<ShopPackBaseData>& LobbyShopManager::GetAllGiftList() {
    // Rebuilds the list on each call, whereas IsContainInGiftList and GetGiftNum reuse the last
    // one built and build one only if there is none. The returned reference is to that member, so
    // the next call replaces its contents and Forget destroys them.
    packList.emplace();
    for (const int group : kGiftGroups) {
        if (data && data->contains(group)) packList->push_back(PackOf(data->at(group), group));
    }
    return *packList;
}

std::vector<ShopPackBaseData> LobbyShopManager::GetGiftListById(int shopIndex) const {
    if (!data || !data->contains(shopIndex)) return {};
    return {PackOf(data->at(shopIndex), shopIndex)};
}

int LobbyShopManager::GetSortValue(const md::ShopGoods& goods) {
    const auto* row = Configs::ShopConfig().Find(goods.goodsid());
    return row ? row->SortId : 0;
}

bool LobbyShopManager::IsContainInGiftList(int kind) {
    if (!packList) GetAllGiftList();
    return std::ranges::any_of(*packList, [kind](const auto& pack) { return pack.GetShopPackType() == kind; });
}

int LobbyShopManager::GetGiftNum(int packType) {
    if (!packList) GetAllGiftList();
    // -1 says that no gift group is stored at all; 0 says that there are groups but none with
    // goods of this type.
    if (packList->empty()) return -1;
    int count = 0;
    for (const auto& pack : *packList) {
        if (pack.GetShopPackType() == packType) count = static_cast<int>(pack.GetShopDataList().size());
    }
    return count;
}

// The tables of the main shop panel.

std::vector<PageType> LobbyShopManager::GetMainShopTabTypeList() const {
    std::vector<PageType> pages;
    for (const auto& row : Configs::ShopPage()) {
        // The black market page has a rule of its own: it depends on the market's current goods
        // and not on stored shop pages.
        if (row.PageID == ToInt(PageType::BlackMarket)) {
            const auto* market = BlackMarketManager::Instance().GetNowMarketViewData(kBlackMarketShopPage);
            if (market && !market->GetNowGoodsList().empty()) pages.push_back(PageType::BlackMarket);
            continue;
        }
        // Pages numbered below the black market never become tabs. For the others one stored
        // linked page is enough, even if it holds no goods.
        if (row.PageID < ToInt(PageType::BlackMarket)) continue;
        const bool stored = std::ranges::any_of(
            row.LinkShopIdex, [this](int shopIndex) { return shopIndex >= 1 && data && data->contains(shopIndex); });
        if (stored) pages.push_back(static_cast<PageType>(row.PageID));
    }
    SortBySortId(pages);
    return pages;
}

std::vector<PageType> LobbyShopManager::GetMainShopTabAllTypeList() const {
    std::vector<PageType> pages = GetMainShopTabTypeList();
    const auto packs = LimitPackManager::Instance().getPackListData(LevelShopFunctionId(), true);
    if (packs && !packs->empty()) pages.push_back(PageType::LevelShop);
    // The level shop was appended to a list already in order, so it takes its place only through
    // this second sort.
    SortBySortId(pages);
    return pages;
}

// Takes the page as its type rather than its number: the tab lists it sorts hold page types.
int LobbyShopManager::GetMainShopTabSortId(PageType page) {
    const auto* row = Configs::ShopPage().Find(ToInt(page));
    return row ? row->SortID : 0;
}

std::map<PageType, std::vector<int>> LobbyShopManager::GetMainShopSubTabTypeDic() const {
    std::map<PageType, std::vector<int>> tabs;
    for (const auto& row : Configs::ShopPage()) {
        // Indexing creates the entry before the checks below, so every page of the table has a
        // key, with an empty list when it has no sub-tabs. Callers can look up a page without
        // testing for it.
        std::vector<int>& subTabs = tabs[static_cast<PageType>(row.PageID)];
        if (row.PageID <= ToInt(PageType::BlackMarket) || !data) continue;
        std::ranges::copy_if(row.LinkShopIdex, std::back_inserter(subTabs),
                             [this](int shopIndex) { return shopIndex >= 1 && data->contains(shopIndex); });
        std::ranges::sort(subTabs);
    }
    return tabs;
}

PageType LobbyShopManager::GetPageTypeById(int shopIndex) const {
    const auto found = idToPageIdDic.find(shopIndex);
    return found != idToPageIdDic.end() ? found->second : PageType::None;
}

std::vector<int> LobbyShopManager::GetLinkShopIndexByType(PageType page) {
    const auto* row = Configs::ShopPage().Find(ToInt(page));
    return row ? std::vector<int>(row->LinkShopIdex.begin(), row->LinkShopIdex.end()) : std::vector<int>();
}

// The reverse of GetBoxTypeByPageId, limited to pages linked to the box shop. The first match
// wins, and 0 means none.
int LobbyShopManager::GetPageIdByBoxType(ShopEnum::ShopBoxType kind) {
    for (const int shopIndex : GetLinkShopIndexByType(PageType::BoxShop)) {
        const auto* row = Configs::ShopIdex().Find(shopIndex);
        if (row && row->LinkShopID == ToInt(kind)) return shopIndex;
    }
    return 0;
}

int LobbyShopManager::LevelShopFunctionId() {
    const auto* row = Configs::GlobalBaseConfig().Find(kLevelShopFunctionRow);
    return row ? row->IntPara : 0;
}

int LobbyShopManager::GetBoxTypeByPageId(int shopIndex) {
    const auto* row = Configs::ShopIdex().Find(shopIndex);
    // 0 covers a missing row, no link and a negative link alike.
    return row && row->LinkShopID >= 1 ? row->LinkShopID : 0;
}

// Recruit and gun draws.

bool LobbyShopManager::CheckRecruitListAnyOpen() const {
    if (!data) return false;
    // Any stored page of the draw table counts, whichever tab it belongs to and even without
    // goods. DrawListOf is stricter and asks for both a matching tab and goods.
    return std::ranges::any_of(Configs::Gacha(), [this](const auto& row) { return data->contains(row.PageID); });
}

// The pointers lead to rows of the Gacha table itself, not to copies. Draws with equal SortID keep
// the table's order.
std::vector<const Configs::GachaItem*> LobbyShopManager::DrawListOf(PageType page) const {
    std::vector<const Configs::GachaItem*> draws;
    const std::vector<int> pages = GetLinkShopIndexByType(page);
    for (const auto& row : Configs::Gacha()) {
        const bool stored = data && data->contains(row.PageID) && !data->at(row.PageID).empty();
        if (stored && Contains(pages, row.PageID)) draws.push_back(&row);
    }
    std::ranges::stable_sort(draws, {}, &Configs::GachaItem::SortID);
    return draws;
}

std::vector<const Configs::GachaItem*> LobbyShopManager::GetRecruitList() const {
    return DrawListOf(PageType::Recruit);
}

std::vector<const Configs::GachaItem*> LobbyShopManager::GetGunDrawList() const {
    return DrawListOf(PageType::GunDraw);
}

void LobbyShopManager::ResetFreeRedShowDic() {
    // Lowers the marks but keeps the keys, so pages that were seen can show their dot again.
    for (auto& [shopIndex, seen] : freeRedShowDic) seen = false;
}

bool LobbyShopManager::CheckShowPageFreeRed(int shopIndex) const {
    const auto seen = freeRedShowDic.find(shopIndex);
    // A page already marked as seen shows no dot, whatever its goods offer.
    if (seen != freeRedShowDic.end() && seen->second) return false;
    // A page that is not stored, or has no priced goods, has nothing free.
    if (!data || !data->contains(shopIndex) || data->at(shopIndex).empty()) return false;
    // Only the last goods of the page are examined, and of these only the first price: an advert
    // id of 1 or more there lights the dot. The emptiness check above has to come first, as back()
    // on an empty list is undefined.
    const md::ShopGoods& last = data->at(shopIndex).back();
    return !last.pricelist().empty() && last.pricelist(0).adid() >= 1;
}

void LobbyShopManager::RefreshRecruitRed() const {
    const bool any =
        std::ranges::any_of(GetRecruitList(), [this](const auto* row) { return CheckShowPageFreeRed(row->PageID); });
    // The count is written in both cases, so a dot lit earlier goes out once no draw page
    // qualifies.
    RedDotManager::setRedDotCount(RedDotID::recruitView_page, any ? 1 : 0);
}

void LobbyShopManager::RefreshGunDrawRed() const {
    const bool any =
        std::ranges::any_of(GetGunDrawList(), [this](const auto* row) { return CheckShowPageFreeRed(row->PageID); });
    RedDotManager::setRedDotCount(RedDotID::gunDrawView_page, any ? 1 : 0);
}

// Recharge and payment.

std::string LobbyShopManager::GetRechargePriceStr(int rechargeId, float fontSize) const {
    const auto* row = Configs::RechargeActivity().Find(rechargeId);
    // A recharge id without a row has no price to print: its button shows no text rather than a made-up one.
    if (!row) return {};
    const double discountInFen =
        rechargeDatas && rechargeDatas->contains(rechargeId) ? rechargeDatas->at(rechargeId).discountrmb() : 0;
    // A discount takes the place of the table's price, which follows struck out in smaller type. A
    // discountrmb of 600 with an RMB of 12 at font size 30 shows 6 yuan, then 12 struck out at
    // size 23, from 30 * 0.75 = 22.5 rounded up.
    if (discountInFen > 0) {
        return Format("{0}元 <size={1}><i><s>{2}元</s></i></size>",
                      MyUtils::FormatToTwoDecimalPlace(discountInFen / kFenPerYuan),
                      static_cast<int>(std::ceil(fontSize * kStrikeSizeRatio)), row->RMB);
    }
    // Printed as the float it is: widened to double, a price of 0.99 would show the widening's stray digits.
    std::string text = Format("{0}元", row->RMB);
    // Both values come straight from the table, so comparing the floats exactly is enough. Equal
    // prices show no original price, as there would be no reduction to tell of.
    if (row->OriginalPrice > 0 && row->OriginalPrice != row->RMB) {
        text += Format(" <s>(原价{0}元)</s>", row->OriginalPrice);
    }
    return text;
}

void LobbyShopManager::CheckShowQuickRechargePop() {
    if (PlatformManager::IsSupportPay()) {
        UIManager::OpenWindow(WindowModel::ShopRechargePopView);
    } else {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"当前暂未开放，请联系客服"});
    }
}

// True means that a confirmation was opened and the caller must not start a payment itself: one
// action pays with items, the other calls payWithMoney. False means that items are not offered or
// do not suffice, and the caller goes on to pay with money. goodsId is looked up as a recharge id.
bool LobbyShopManager::CheckIsOpenComfirmTips(int goodsId, int count, std::function<void()> payWithMoney,
                                              const ShopSelections& selectedItems,
                                              const std::string& linkFunctionParam) {
    (void)selectedItems;
    const std::optional<PropDataBase> cost = ReplacementPrice(goodsId, count);
    if (!cost || !LobbyPlayerDataManager::Instance().CheckIsEnough(cost->propID, cost->count)) return false;
    // The confirmation outlives this call, so its actions hold copies.
    ViewHelper::ShowConsumeSure(
        {*cost}, "购买",
        [goodsId, count, linkFunctionParam] {
            Instance().BuyItemReplacePurchaseReq(goodsId, count, linkFunctionParam);
        },
        [payWithMoney] {
            // Calling an empty std::function would throw, so callers may leave payWithMoney out.
            if (payWithMoney) payWithMoney();
        });
    return true;
}

// Don't-ask-again marks.

bool LobbyShopManager::IsNeedShowBuyConfirmPopWindow(const std::string& key) { return toggleLimits[key]; }

void LobbyShopManager::SetNeedShowBuyConfirmPopWindow(const std::string& key, bool mark) {
    // Changes only keys that are already known. IsNeedShowBuyConfirmPopWindow adds a key, as
    // false, the first time it is asked about, so a mark set before that question is dropped.
    if (const auto found = toggleLimits.find(key); found != toggleLimits.end()) found->second = mark;
}

}  // namespace wk
