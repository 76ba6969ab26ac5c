/*
 * Builds a tree of red dots, from the shop's main node through one node a page to one a shop
 * index, and sets counts on the shop index nodes alone. The nodes are registered first; updates
 * then read the goods stored in LobbyShopManager, and both sides find a node by the same id built
 * from its page or index.
 */
#include "commerce/shop/lobby_shop_red_mgr.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

constexpr PageType kDottedPages[] = {PageType::BoxShop, PageType::giftBagShop, PageType::RechargeShop};

bool LightsDot(const md::ShopGoods& goods) {
    // Worked out once for the goods, yet it counts only inside the price loop: goods with an empty
    // price list light nothing, even when the replacement is held.
    const bool ownsReplacement =
        goods.replaceprop() >= 1 && LobbyPlayerDataManager::Instance().GetItemOwnNums(goods.replaceprop()) >= 1;
    return std::ranges::any_of(goods.pricelist(), [ownsReplacement](const md::ShopPrice& price) {
        return price.adid() >= 1 || (price.buytype() == md::SHOP_BUY_TYPE_FREE && price.num() >= 1) || ownsReplacement;
    });
}

}  // namespace

void LobbyShopRedMgr::Init() {
    for (const PageType page : kDottedPages) RegistRedDot(page);
}

void LobbyShopRedMgr::RegistRedDot(PageType page) {
    const std::string pageId = GetRedDotIdByPageType(page);
    RedDotManager::registerWithChild(RedDotID::NewMainView_Shop, pageId);
    for (const int shopIndex : LobbyShopManager::GetLinkShopIndexByType(page)) {
        RedDotManager::registerWithChild(pageId, GetRedDotIdByPageId(shopIndex));
    }
}

std::string LobbyShopRedMgr::GetRedDotIdByPageType(PageType page) { return "NewMainView_Shop_" + EnumName(page); }

std::string LobbyShopRedMgr::GetRedDotIdByPageId(int shopIndex) {
    return "NewMainView_Shop_Sub_" + std::to_string(shopIndex);
}

void LobbyShopRedMgr::UpdateShopRedDot() {
    for (const PageType page : kDottedPages) UpdateShopBoxRedDot(page);
}

void LobbyShopRedMgr::UpdateShopBoxRedDot(PageType page) {
    const auto& store = LobbyShopManager::Instance().data;
    // With no goods list stored yet, the dots stay as they are.
    if (!store) return;
    for (const int shopIndex : LobbyShopManager::GetLinkShopIndexByType(page)) {
        const auto goods = store->find(shopIndex);
        // A page that the last reply did not bring keeps its dot.
        if (goods == store->end()) continue;
        // The bool becomes a count of 1 or 0, so a page stored with an empty list goes dark.
        RedDotManager::setRedDotCount(GetRedDotIdByPageId(shopIndex), std::ranges::any_of(goods->second, LightsDot));
    }
}

void LobbyShopRedMgr::PutOut() {
    for (const PageType page : kDottedPages) {
        // Walks the page links and not the store, so it works with the goods already dropped.
        for (const int shopIndex : LobbyShopManager::GetLinkShopIndexByType(page)) {
            RedDotManager::setRedDotCount(GetRedDotIdByPageId(shopIndex), 0);
        }
    }
}

}  // namespace wk
