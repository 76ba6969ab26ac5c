#pragma once

#include <vector>

#include "proto/commerce/ctl_shop.pb.h"

namespace wk {

/// A row of an exchange whose goods a total score unlocks: a heading that names the score a group needs, or up to
/// `kGoods` goods. Each such window's ExchangeData (`SummerExchangeView::ExchangeData` too).
struct ScoreExchangeRow {
    static constexpr int kGoods = 3;
    /// A row of goods, or a heading of the score that unlocks the rows after it (the exchange windows' ItemType, as
    /// FishingExchangeView's and SummerExchangeView's).
    enum class ItemType { Item, UnlockTitle };

    ItemType itemType = ItemType::Item;
    int needScore = 0;
    std::vector<md::ShopGoods> datas;
    bool isUnlock = true;
};

/// The rows of one tab's goods for a score: the open goods by `SortId`, `kGoods` to a row, then each locked group
/// under a heading of its score, by score and `SortId`, so that a row never mixes two scores. Goods of
/// `BuyCondition` 6 wait for the total score in the first `BuyConditionParam`; a score equal to it unlocks.
std::vector<ScoreExchangeRow> BuildScoreExchangeRows(const std::vector<md::ShopGoods>& goods, int score);

}  // namespace wk
