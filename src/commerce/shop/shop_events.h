#pragma once

#include <vector>

#include "core/event.h"
#include "proto/commerce/ctl_purchase.pb.h"

// What the shop tells the rest of the lobby. The shop panel's own events ("OnShopPanelOpen", "OpenShopView") are
// declared with the lobby shell and the view helper.

namespace wk {

/// A goods list was applied to the store of `LobbyShopManager`.
inline const Event<> kOnGetShopGoodsListRsp{"OnGetShopGoodsListRsp"};
/// (shop index) Right after it: the page of the reply's last goods.
inline const Event<int> kOnGetShopGoodsListRsp2{"OnGetShopGoodsListRsp2"};
/// A goods list named a month card's page.
inline const Event<> kOnMonthCardGoodsDataChange{"OnMonthCardGoodsDataChange"};
/// (goods id) A purchase, or a purchase paid with a replacement item, was applied.
inline const Event<int> kOnUserShoppingRsp{"OnUserShoppingRsp"};
/// (0, the notice) A paid order was delivered.
inline const Event<int, md::NoticePurchaseSuccess> kOnNoticePurchaseSuccess{"OnNoticePurchaseSuccess"};
/// The recharge table took a reply or a notice.
inline const Event<> kOnRechargeInfoChange{"OnRechargeInfoChange"};
/// (shop types) The typed store of `ShopManager` took a goods list.
inline const Event<std::vector<int>> kOnShopGoodsInfoReqSucc{"OnShopGoodsInfoReqSucc"};
/// The typed store took a purchase, whose rewards are on screen.
inline const Event<> kOnShopPucharseReqSucc{"OnShopPucharseReqSucc"};
/// (recharge id) Declared for the collection views, which listen to it; nothing fires it.
inline const Event<int> kOnBuyItemReplacePurchase{"OnBuyItemReplacePurchase"};

}  // namespace wk
