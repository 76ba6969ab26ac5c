#pragma once

#include <string>

#include "commerce/shop/shop_enum.h"

namespace wk {

/// The red dots of the shop tab's box, pack and recharge pages: one node a page and one a shop index, lit while a
/// goods of it can be had for an advert, for free, or for a replacement item that the player holds.
class LobbyShopRedMgr {
public:
    static void Init();
    static void RegistRedDot(PageType page);
    static std::string GetRedDotIdByPageType(PageType page);
    static std::string GetRedDotIdByPageId(int shopIndex);
    /// After every goods list and purchase.
    static void UpdateShopRedDot();
    static void UpdateShopBoxRedDot(PageType page);
    /// At a return to login: the next account lights its own.
    static void PutOut();
};

}  // namespace wk
