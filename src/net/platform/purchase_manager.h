#pragma once

#include <span>
#include <vector>

#include "engine/task/task.h"
#include "net/session/until_read.h"

namespace md {
class NoticePurchaseSuccess;
}  // namespace md

namespace wk {

/// A paid good to buy, filled where it is made (as `SetShoppingInfo` would). Its row (`mCfg`) is looked up when the
/// order is asked for.
struct PurchaseParam {
    /// An `md::SelectedItem`, kept as the two numbers that the link text writes out.
    struct SelectedItem {
        int itemId;
        int num;
    };

    int goodsId = 0;  ///< A key of RechargeActivity.
    /// The count and the choices only apply to goods that are sold through a shop.
    int goodsQuantity = 1;
    std::vector<SelectedItem> selectedItems;
    /// Whether to offer paying with the goods' replacement item first.
    bool checkCoinStone = true;
};

/// The one flow that buys paid goods: order, channel payment, report, delivery.
class PurchaseManager {
public:
    static void OnInit();
    /// Sends the payment reports that a return to login cut off.
    static void OnLogin();

    /// The outcome comes as kOnPurchaseResult and, when the goods arrive, kOnPurchaseSuccess.
    /// A purchase begun while another runs is refused.
    static Task<> PayHandleFlow(PurchaseParam purchase);
    /// Logs in to the channel afresh and hands the new token to the server.
    static Task<> RenewChannelSession();

    /// Taken as shop pages are asked for, and given to `ShopPagesRead` once they have come: goods of a limited count
    /// that were paid for are offered for payment again only after a read of their page asked for since.
    using ShopPagesReading = std::vector<UntilRead<int>::Mark>;
    static ShopPagesReading ReadingShopPages(std::span<const int> pages);
    static void ShopPagesRead(const ShopPagesReading& reading);

    /// Yuan as fen, multiplied in single precision and truncated, as the server expects.
    static int AmountInFen(float yuan);

    /// The recharge id (a key of RechargeActivity) of delivered goods; 0 where the notice names none, or names one
    /// past the ids a table holds, which the delivery logs.
    static int RechargeIdOf(const md::NoticePurchaseSuccess& notice);
};

}  // namespace wk
