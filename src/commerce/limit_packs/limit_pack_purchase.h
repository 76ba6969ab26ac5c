#pragma once

#include "commerce/limit_packs/limit_pack_manager.h"
#include "engine/base/delegate.h"

namespace wk {

/// Buying a limited pack, the same from its windows and from the shop.
namespace LimitPackPurchase {

/// A money pack is paid once the server's list, asked again with `index` as the position bought from, still offers
/// it. An item pack is confirmed first: `onConfirm` runs the purchase where given, else the pack is bought as is; the
/// quick recharge offer shows when the player lacks the price.
void Buy(const LimitPackDataCell& pack, int index, Action onConfirm = {});

/// Whether the price is a recharge row; logs an error when it is not.
bool IsKnownRecharge(int rechargeId);

}  // namespace LimitPackPurchase

}  // namespace wk
