// Purchase orders. Goods are delivered once, and only after the channel itself has confirmed the payment.

#include "standin/features/orders.h"

#include <fmt/format.h>

#include "config/tables/recharge_activity.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr std::size_t kSecretBytes = 16;
constexpr int kMaxQuantity = 99;

struct Order {
    int goodsId = 0;
    int quantity = 0;
    int amountInFen = 0;
    std::string linkParam;
    std::string secret;
    bool isPaid = false;
    WK_STATE(Order, goodsId, quantity, amountInFen, linkParam, secret, isPaid)
};

struct OpenOrders {
    int issued = 0;
    std::map<std::string, Order> byId;
    WK_STATE(OpenOrders, issued, byId)
};

void CreateOrder(Player& player, const md::CreatePurchaseOrder& request, md::CreatePurchaseOrderRsp& response) {
    const auto& goods = Found(Configs::RechargeActivity().Find(static_cast<int>(request.goodsid())));
    Require(request.goodsquantity() >= 1 && request.goodsquantity() <= kMaxQuantity, "购买数量不正确",
            Configs::ERROR_CODE_ORDER_INVALID_GOODS_PARAMS);
    const Order order{.goodsId = goods.ID,
                      .quantity = request.goodsquantity(),
                      .amountInFen = static_cast<int>(goods.RMB * 100.0f) * request.goodsquantity(),
                      .linkParam = request.linkfunctionparam(),
                      .secret = Crypto::ToHex(Crypto::RandomBytes(kSecretBytes))};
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

void DeliverPaidOrders(Player& player) {
    auto& orders = player.State<OpenOrders>().byId;
    for (const auto& [id, order] : orders) {
        if (order.isPaid) Deliver(player, id, order);
    }
    std::erase_if(orders, [](const auto& entry) { return entry.second.isPaid; });
}

void ReportPayment(Player& player, const md::PaidPurchaseOrder& request, md::PaidPurchaseOrderRsp& response) {
    DeliverPaidOrders(player);
    if (request.orderstatus() != md::PURCHASE_ORDER_PAID) player.State<OpenOrders>().byId.erase(request.orderid());
    response.set_orderid(request.orderid());
}

}  // namespace

void DeliverGoods(Player& player, const std::string& orderId, int goodsId, int quantity, int amountInFen,
                  const std::string& linkParam, bool paidWithItem) {
    const auto& goods = Configs::RechargeActivity().At(goodsId);
    md::NoticePurchaseSuccess notice;
    notice.set_orderid(orderId);
    notice.set_goodsid(goodsId);
    notice.set_isbuyusereplaceprop(paidWithItem);
    for (const md::Reward& base : player.Grant(ItemRows{goods.BaseItems}, quantity)) *notice.mutable_baseitems() = base;
    *notice.mutable_extraitems() = player.Grant(goods.ExtraItems, quantity);
    player.Role().set_purchased(true);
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
        order.isPaid = true;
        return true;
    }
    return false;
}

WK_STANDIN_FEATURE(Orders) {
    routes.Handle<md::CMD_CREATE_PURCHASE_ORDER>(CreateOrder);
    routes.Handle<md::CMD_PAID_PURCHASE_ORDER>(ReportPayment);
    // For a client that went away between paying and reporting.
    routes.On<LobbyEntered>([](Player& player, const LobbyEntered&) { DeliverPaidOrders(player); });
}

}  // namespace wk::standin
