#pragma once

#include <array>

#include "activities/turtle_match/turtle_match_list_views.h"

namespace wk {

/// The fireworks purchase shop (kind 4), or its exchange look (kind 3): the goods of that sub-activity as rows that
/// buy for themselves, the shop's coins and, for purchases, two currency bars. Argument: the kind.
class FireworksShopView : public TurTleMatchShopView {
public:
    static constexpr int coinId = 10600009;
    /// The two coins of the exchange look.
    static constexpr std::array<int, 2> coinShowList{10700002, 10700003};

    FireworksShopView() : TurTleMatchShopView({EFuncType::Fireworks, coinShowList, {0, coinId}}) {}

private:
    void InitPropItemBar() override;
};

}  // namespace wk
