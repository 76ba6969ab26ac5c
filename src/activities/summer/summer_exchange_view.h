#pragma once

#include "activities/framework/fishing_exchange_view.h"
#include "config/enums/item_type.h"

namespace wk {

/// The summer exchange's cells are the fishing exchange's: a row of three goods or a heading, and one good.
using SummerExchangeThreeItem = FishingExchangeThreeItem;
using SummerExchangeOneItem = FishingExchangeOneItem;

/// The summer exchange: the fishing exchange's rows and tabs, with goods locked only at a need of ten million, one
/// currency and the summer part's own time left.
class SummerExchangeView : public FishingExchangeView {
public:
    using ExchangeData = FishingExchangeData;
    using ItemType = ScoreExchangeRow::ItemType;
    /// Goods that need at least this much are shown locked, whatever the player holds.
    static constexpr int kLockedNeed = 10'000'000;

private:
    int NowScore() const override { return kLockedNeed - 1; }
    /// Its coinShowArry: the shining pearls alone, in the first slot.
    std::vector<int> Coins() const override { return {ToInt(EItemType::SummerShiningPearl)}; }
    std::optional<std::string> ScoreText() const override { return std::nullopt; }
    void RequestScore() const override {}
    std::string RestTimeText() const override;
    /// A page with only special goods starts on them; a page with neither starts on the normal tab, the value a
    /// new window holds and the only one it can keep, as the buttons that would change it stay hidden.
    ExchangeShopType StartTab() const override { return FirstFilledTab(); }
    bool ShowsTabButtons() const override { return HasBothTabs(); }
};

}  // namespace wk
