/*
 * Keeps goods records in two maps that hold the same objects, so an update found by goods id also
 * shows in the shop's list. Fetching and buying are coroutines that merge the server's reply into
 * those maps and only then fire their event, so listeners read fresh data. Without a good reply,
 * both return false and leave the maps untouched.
 */
#include "commerce/shop/shop_manager.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "core/scene/logic_scene_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/view_helper.h"

namespace wk {

// The pointer reaches into the map, so don't keep it past a return to login, which replaces the
// store.
const ShopData::GoodsList* ShopData::GetShopGoodsListByType(int shopType) const {
    const auto found = m_GoodsListMapByShopType.find(shopType);
    return found != m_GoodsListMapByShopType.end() ? &found->second : nullptr;
}

const ShopGoodsPtr* ShopData::Find(int goodsId) const {
    const auto found = m_GoodsMapByGoodsID.find(goodsId);
    return found != m_GoodsMapByGoodsID.end() ? &found->second : nullptr;
}

void ShopData::UpdateShopGoodsDataWithSrv(const md::GetShopGoodsListRsp& reply) {
    for (const md::ShopGoods& goods : reply.shopgoodslist()) UpdateShopSingleGoodsDataWithSrv(goods);
}

void ShopData::UpdateShopSingleGoodsDataWithSrv(const md::ShopGoods& goods) {
    // Indexing inserts an empty pointer for a new id, which the null test detects. If goods 7 of
    // shop 3 arrives twice, the first creates the record and lists it under 3; the second only
    // updates it, so the list gets no duplicate.
    ShopGoodsPtr& record = m_GoodsMapByGoodsID[goods.goodsid()];
    if (!record) {
        record = ShopGoodsDataFactory::GetTaskShopGoodsDataByType(goods.shopidx());
        m_GoodsListMapByShopType[goods.shopidx()].push_back(record);
    }
    record->UpdateGoodsInfoWithSrv(goods);
}

void ShopManager::OnInit() {
    // A repeated call must not add a second listener.
    if (std::exchange(m_IsInit, true)) return;
    // Another account may log in next, in this same process.
    EventDispatcher::Add(kOnBackToLogIn, {this, [this] { m_ShopData = {}; }});
}

// The list is taken by value because it is used again after the await.
Task<bool> ShopManager::ReqShopGoodsListWithShopTypeAsync(std::vector<int> shopTypes) {
    md::GetShopGoodsList request;
    request.mutable_pageidx()->Assign(shopTypes.begin(), shopTypes.end());
    const auto reading = PurchaseManager::ReadingShopPages(shopTypes);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_SHOP_GOODS_LIST>(request);
    if (!reply) co_return false;
    PurchaseManager::ShopPagesRead(reading);
    m_ShopData.UpdateShopInfoWithSrv(*reply);
    EventDispatcher::Fire(kOnShopGoodsInfoReqSucc, shopTypes);
    co_return true;
}

Task<bool> ShopManager::ReqUserShoppingAsync(int goodsId, int goodsCount, md::SHOP_BUY_TYPE buyType) {
    // Through the lobby shop, which holds the price as spent until the answer.
    TaskSource<ReplyOf<md::CMD_USER_SHOPPING>> answer;
    // The await below completes only through this callback, so a refused request must return
    // before it.
    const auto onAnswer = [answer](const ReplyOf<md::CMD_USER_SHOPPING>& reply) { answer.SetResult(reply); };
    if (!LobbyShopManager::Instance().GetUserShoppingReq(goodsId, buyType, goodsCount, std::nullopt, onAnswer))
        co_return false;
    const auto reply = co_await answer.GetTask();
    if (!reply) co_return false;
    // The lobby shop's handler has already shown the rewards of most goods; one purchase shows them once.
    if (!LobbyShopManager::ShowsRewardsOf(goodsId)) ViewHelper::showCommonRewardView(reply->rewarditemlist());
    // A reply without goods still counts as a purchase: the event fires and the result is true.
    if (reply->has_shopgoods()) m_ShopData.UpdateShopSingleGoodsDataWithSrv(reply->shopgoods());
    EventDispatcher::Fire(kOnShopPucharseReqSucc);
    co_return true;
}

}  // namespace wk
