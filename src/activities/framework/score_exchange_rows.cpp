/*
 * Splits a tab's goods into open and locked ones by the score, sorts both groups, and packs them
 * into rows. The last row in the list is the one being filled, so headings and goods must be added
 * in display order.
 */
#include "activities/framework/score_exchange_rows.h"

#include <algorithm>
#include <utility>

#include "config/tables/shop_config.h"

namespace wk {
namespace {

constexpr int kScoreCondition = 6;

/// 0 for goods that no score holds back, and for goods without a row.
int UnlockScoreOf(const md::ShopGoods& goods) {
    const auto* row = Configs::ShopConfig().Find(goods.goodsid());
    return row && row->BuyCondition == kScoreCondition ? row->BuyConditionParam.ValueOr(0, 0) : 0;
}

int SortIdOf(const md::ShopGoods& goods) {
    const auto* row = Configs::ShopConfig().Find(goods.goodsid());
    return row ? row->SortId : 0;
}

}  // namespace

std::vector<ScoreExchangeRow> BuildScoreExchangeRows(const std::vector<md::ShopGoods>& goods, int score) {
    std::vector<md::ShopGoods> open, locked;
    // A need equal to the score counts as open, and so do goods with a need of 0 at any score from
    // 0 up.
    for (const md::ShopGoods& each : goods) (score < UnlockScoreOf(each) ? locked : open).push_back(each);
    // The sort is stable, so goods with the same SortId keep the order they came in.
    std::ranges::stable_sort(open, {}, SortIdOf);
    std::ranges::stable_sort(locked, {},
                             [](const auto& each) { return std::pair(UnlockScoreOf(each), SortIdOf(each)); });
    std::vector<ScoreExchangeRow> rows;
    const auto add = [&rows](const md::ShopGoods& each, int need, bool unlocked) {
        // A heading never takes goods, and a full row is closed, so seven open goods make rows of
        // 3, 3 and 1.
        if (rows.empty() || rows.back().itemType == ScoreExchangeRow::ItemType::UnlockTitle ||
            std::ssize(rows.back().datas) >= ScoreExchangeRow::kGoods) {
            rows.push_back({.needScore = need, .isUnlock = unlocked});
        }
        rows.back().datas.push_back(each);
    };
    for (const md::ShopGoods& each : open) add(each, 0, true);
    int heading = -1;
    for (const md::ShopGoods& each : locked) {
        // Sorting by need first keeps equal needs together, so each gets one heading. Needs of
        // 100, 100 and 300 give a heading, a row of two, a heading and a row of one. The heading
        // also ends a half-filled row before it.
        if (const int need = UnlockScoreOf(each); need != heading) {
            heading = need;
            rows.push_back({.itemType = ScoreExchangeRow::ItemType::UnlockTitle, .needScore = need, .isUnlock = false});
        }
        add(each, heading, false);
    }
    return rows;
}

}  // namespace wk
