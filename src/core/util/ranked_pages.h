#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace wk {

/// The page a chain of ranked-list requests starts with; pages count from 1.
inline constexpr int kFirstRankedPage = 1;

/// Stores one page of a ranked list in `held`, sorted by `place`: a chain's first page in place of what it held, a
/// later page beside it. A place that arrives again (a page asked for twice, or a board that moved between two pages)
/// keeps only its newer row.
template <class Row, class Place>
void StoreRankedPage(std::vector<Row>& held, int pageIndex, std::vector<Row> rows, Place place) {
    if (pageIndex <= kFirstRankedPage) {
        held = std::move(rows);
    } else {
        std::erase_if(held, [&rows, &place](const Row& old) {
            return std::ranges::any_of(
                rows, [&](const Row& row) { return std::invoke(place, row) == std::invoke(place, old); });
        });
        held.insert(held.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    if (!std::ranges::is_sorted(held, {}, place)) std::ranges::stable_sort(held, {}, place);
}

}  // namespace wk
