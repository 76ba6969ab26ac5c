#pragma once

namespace wk::ShopEnum {

/// The shop's pages that other features open it or its quick-buy window on (`ShopIdex` rows).
inline constexpr int kItemPage = 402;      ///< 道具
inline constexpr int kFireCoinPage = 511;  ///< 火种币
inline constexpr int kDiamondPage = 512;   ///< 钻石

}  // namespace wk::ShopEnum
