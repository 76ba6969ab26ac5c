#pragma once

#include <string>

namespace wk::standin {

class World;

/// An order's callback address is this route followed by a secret.
inline constexpr char kPaymentRoute[] = "/api/pay/";

/// Takes the channel's word that an order is paid. False when the route names no open order.
bool ConfirmPayment(World& world, const std::string& route);

}  // namespace wk::standin
