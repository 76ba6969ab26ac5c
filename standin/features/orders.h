#pragma once

#include <string>

namespace wk::standin {

class Player;
class World;

/// An order's callback address is this route followed by a secret.
inline constexpr char kPaymentRoute[] = "/api/pay/";

/// Takes the channel's word that an order is paid. False when the route names no open order.
bool ConfirmPayment(World& world, const std::string& route);

/// An order of recharge goods is about to be taken, for money or for their replacement item: a feature that sells
/// those goods may refuse it.
struct OrderWanted {
    int goodsId;
    int quantity;
};

/// Refuses an order of `quantity` that, with the orders still open, would pass the limit of the goods it links to, or
/// that a feature refuses. Publishes OrderWanted.
void RequireOrderable(Player& player, int goodsId, int quantity);

/// Grants a recharge row's goods as a paid order does, and announces them. `paidWithItem` marks an order that a
/// replacement item paid for.
void DeliverGoods(Player& player, const std::string& orderId, int goodsId, int quantity, int amountInFen,
                  const std::string& linkParam, bool paidWithItem = false);

}  // namespace wk::standin
