// Purchase orders. Goods are delivered once, and only after the channel itself has confirmed the payment.

#include "standin/features/orders.h"

#include <fmt/format.h>

#include "config/tables/recharge_activity.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "standin/feature.h"
#include "standin/features/shop.h"

namespace wk::standin {
namespace {

constexpr std::size_t kSecretBytes = 16;
constexpr int kMaxQuantity = 99;
/// An order that the channel has not confirmed in this time is void, as the channel's own payment window closes.
constexpr int64_t kOrderLifetime = 30 * kSecondsPerMinute;

struct Order {
    int goodsId = 0;
    int quantity = 0;
    int amountInFen = 0;
    std::string linkParam;
    std::string secret;
    bool isPaid = false;
    int64_t createdAt = 0;
    WK_STATE(Order, goodsId, quantity, amountInFen, linkParam, secret, isPaid, createdAt)
};

struct OpenOrders {
    int issued = 0;
    std::map<std::string, Order> byId;
    WK_STATE(OpenOrders, issued, byId)
};

bool HasExpired(const Order& order, int64_t now) {
    return !order.isPaid && order.createdAt > 0 && now - order.createdAt > kOrderLifetime;
}

/// Drops the orders whose time ran out. An order kept from before orders had a time starts its time now.
std::map<std::string, Order>& LiveOrders(Player& player) {
    auto& orders = player.State<OpenOrders>().byId;
    for (auto& [id, order] : orders) {
        if (order.createdAt == 0) order.createdAt = player.Now();
    }
    std::erase_if(orders, [&](const auto& entry) { return HasExpired(entry.second, player.Now()); });
    return orders;
}

void CreateOrder(Player& player, const md::CreatePurchaseOrder& request, md::CreatePurchaseOrderRsp& response) {
    const auto& goods = Found(Configs::RechargeActivity().Find(static_cast<int>(request.goodsid())));
    Require(request.goodsquantity() >= 1 && request.goodsquantity() <= kMaxQuantity, "购买数量不正确",
            Configs::ERROR_CODE_ORDER_INVALID_GOODS_PARAMS);
    RequireOrderable(player, goods.ID, request.goodsquantity());
    shop::CheckOrderLink(goods.ID, request.linkfunctionparam());
    const Order order{.goodsId = goods.ID,
                      .quantity = request.goodsquantity(),
                      .amountInFen = static_cast<int>(goods.RMB * 100.0f) * request.goodsquantity(),
                      .linkParam = request.linkfunctionparam(),
                      .secret = Crypto::ToHex(Crypto::RandomBytes(kSecretBytes)),
                      .createdAt = player.Now()};
    auto& orders = player.State<OpenOrders>();
    const std::string id = fmt::format("{}-{}", player.Uid(), ++orders.issued);
    orders.byId[id] = order;

    response.set_gamerequestid(request.gamerequestid());
    response.set_orderid(id);
    response.set_purchasecallbackurl(player.GetWorld().Url() + kPaymentRoute + player.Uid() + "/" + order.secret);
    response.set_createtime(player.Now());
    response.set_orderamount(order.amountInFen);
}

void Deliver(Player& player, const std::string& id, const Order& order) {
    DeliverGoods(player, id, order.goodsId, order.quantity, order.amountInFen, order.linkParam);
}

/// Whether the goods may still be sold `quantity` times, leaving the open orders aside.
bool IsSellable(Player& player, int goodsId, int quantity) {
    try {
        player.Publish(OrderWanted{goodsId, quantity});
    } catch (const Refusal&) {
        return false;
    }
    const int left = shop::PaidGoodsLeft(player, goodsId);
    return left < 0 || quantity <= left;
}

/// A paid order whose goods were sold out meanwhile, as a once-only pack paid by two orders opened at once, is refunded
/// rather than delivered again.
void DeliverPaidOrders(Player& player) {
    auto& orders = LiveOrders(player);
    for (const auto& [id, order] : orders) {
        if (order.isPaid && IsSellable(player, order.goodsId, order.quantity)) Deliver(player, id, order);
    }
    std::erase_if(orders, [](const auto& entry) { return entry.second.isPaid; });
}

/// The client's word on its payment changes nothing: an order ends by the channel's confirmation or by its time.
void ReportPayment(Player&, const md::PaidPurchaseOrder& request, md::PaidPurchaseOrderRsp& response) {
    response.set_orderid(request.orderid());
}

}  // namespace

void RequireOrderable(Player& player, int goodsId, int quantity) {
    player.Publish(OrderWanted{goodsId, quantity});
    const int left = shop::PaidGoodsLeft(player, goodsId);
    if (left < 0) return;
    int open = 0;
    for (const auto& [id, order] : LiveOrders(player)) open += order.goodsId == goodsId ? order.quantity : 0;
    if (FitsUnder(open, quantity, left)) return;
    Refuse(open > 0 ? "该商品有订单正在支付，请稍后再试" : "已达到购买上限", Configs::ERROR_CODE_ORDER_BUY_LIMIT);
}

void DeliverGoods(Player& player, const std::string& orderId, int goodsId, int quantity, int amountInFen,
                  const std::string& linkParam, bool paidWithItem) {
    const auto& goods = Configs::RechargeActivity().At(goodsId);
    md::NoticePurchaseSuccess notice;
    notice.set_orderid(orderId);
    notice.set_goodsid(goodsId);
    notice.set_isbuyusereplaceprop(paidWithItem);
    for (const md::Reward& base : player.Grant(ItemRows{goods.BaseItems}, quantity)) *notice.mutable_baseitems() = base;
    *notice.mutable_extraitems() = player.Grant(goods.ExtraItems, quantity);
    // Only money makes the first payment: goods bought with their replacement item never went through the channel.
    if (!paidWithItem) player.Role().set_purchased(true);
    player.Publish(PurchaseDelivered{goodsId, quantity, amountInFen, linkParam, &notice});
    player.Push<md::CMD_NOTICE_PURCHASE_SUCCESS>(notice);
}

bool ConfirmPayment(World& world, const std::string& route) {
    const std::string tail = route.substr(std::string_view(kPaymentRoute).size());
    const auto slash = tail.find('/');
    Player* player = slash == std::string::npos ? nullptr : world.FindPlayer(tail.substr(0, slash));
    if (player == nullptr) return false;
    for (auto& [id, order] : player->State<OpenOrders>().byId) {
        if (!Crypto::SecretsEqual(order.secret, tail.substr(slash + 1))) continue;
        if (HasExpired(order, player->Now())) return false;
        order.isPaid = true;
        // Delivered at the channel's word: waiting for the client's report, which is sent once and may be refused or
        // lost, left paid goods undelivered, and unorderable, until the next login.
        DeliverPaidOrders(*player);
        return true;
    }
    return false;
}

WK_STANDIN_FEATURE(Orders) {
    routes.Handle<md::CMD_CREATE_PURCHASE_ORDER>(CreateOrder);
    routes.Handle<md::CMD_PAID_PURCHASE_ORDER>(ReportPayment);
    // A paid order that an account was stored with, undelivered, is delivered at its next login.
    routes.On<LobbyEntered>([](Player& player, const LobbyEntered&) { DeliverPaidOrders(player); });
}

}  // namespace wk::standin
