/*
 * Fills the recharge page's tiles and keeps each currency's section current. A section reads the
 * goods of its own shop index from LobbyShopManager and redraws its grid from that store; requests
 * go out separately, and kOnGetShopGoodsListRsp triggers the redraw. Events that name a goods or a
 * recharge are first traced to a shop index through the shop config, so the other sections ignore
 * them.
 */
#include "commerce/shop/shop_recharge_sections.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "net/events.h"
#include "net/platform/purchase_manager.h"

namespace wk {
void ShopMoneyItem::SetData(const md::ShopGoods& goods) {
    // Must come first: it settles `cfg`, which the check below reads.
    ShopPanelMoneyItem::SetData(goods);
    // A goods without a shop row was hidden by the row itself.
    if (!cfg) return;
    SetText("textNum", goods.itemcount());
    SetText("imgDouble/doubleText", Format("附赠{0}", goods.itemcount()));
    SetActive("textRest", false);
}

// Its AddEvent; the section's end removes them (RemoveEvent).
void CoinRechargeShopItem::OnInit() {
    Listen(kOnGetShopGoodsListRsp, [this] { RefreshMoneyItems(); });
    Listen(kOnUserShoppingRsp, [this](int goodsId) { OnBuyed(goodsId); });
    Listen(kOnRechargeInfoChange, [this] { RefreshMoneyItems(); });  // its OnRechargeInfoChange
    Listen(kOnPurchaseSuccess, &CoinRechargeShopItem::OnPurchaseSuccessHandle);
}

bool CoinRechargeShopItem::RefreshMoneyItems() {
    const auto goods = LobbyShopManager::Instance().GetAllGoodsByShopIndex(id, false);
    const bool shows = goods && !goods->empty();
    // The grid makes a tile for each goods, so no goods of the page goes unseen.
    if (shows) shopMoneyItems.Show(*goods);
    // The grid keeps its old tiles when nothing is found. This method hides the section but does
    // not show it again, so that falls to whoever reads the result.
    if (!shows && HidesWhenEmpty()) SetActive(false);
    return shows;
}

void CoinRechargeShopItem::OnBuyed(int goodsId) {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (row && row->ShopIndex == id) RefreshMoneyItems();
}

void CoinRechargeShopItem::OnPurchaseSuccessHandle(const md::NoticePurchaseSuccess& notice) const {
    // Within this statement `id` is the recharge id and hides the section's own `id`; zero or less
    // ends the lookup.
    if (const int id = PurchaseManager::RechargeIdOf(notice); id > 0) GetShopGoodsListReqByRechargeId(id);
}

void CoinRechargeShopItem::GetShopGoodsListReqByRechargeId(int rechargeId) const {
    if (const int goodsId = LobbyShopManager::LinkedGoodsId(rechargeId)) GetShopGoodsListReq(goodsId);
}

void CoinRechargeShopItem::GetShopGoodsListReq(int goodsId) const {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (row && row->ShopIndex == id) LobbyShopManager::Instance().GetShopGoodsListReq({id});
}

void DiamondShopItem::OnBuyed(int goodsId) {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (!row || row->ShopIndex != Id()) return;
    RefreshMoneyItems();
    // The redraw above uses what the store holds now; this request then asks for the index's goods
    // afresh.
    LobbyShopManager::Instance().GetShopGoodsListReq({Id()});
}

void FireCoinShopItem::OnInit() {
    // Without the base call the section would lose its four shared listeners.
    CoinRechargeShopItem::OnInit();
    Listen(kOnPurchaseResult, [this](bool paid) {
        if (paid) RefreshMoneyItems();
    });
}

}  // namespace wk
