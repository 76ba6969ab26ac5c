#pragma once

#include "commerce/pass/track_pass_view.h"
#include "commerce/shop/typed_shop_view.h"
#include "modes/arena/arena_data.h"

namespace wk {

/// The arena's pass. The shared track window does its RefreshPanel, RefreshLevelList, OnGetItemByIndex and gear steps.
class ArenaBattlePassView : public TrackPassView {
    int PassType() const override { return kArenaPassType; }
    void OnPassFetched() override;
    void OnDestroy() override;
    void ShowCurrencies() override;
    void OnAllClaimed() override;
    PassClaimed RowClaimed() override;
    bool HasPassData() const override { return arenaBattlePassData; }

    /// The arena's pass, borrowed from the arena's data once the opening fetch has answered. The shared pass window
    /// reads levels, gears and progress from the pass store itself, where this data's readers look too.
    const ArenaBattlePassData* arenaBattlePassData = nullptr;
};

/// The arena's shop, paid in arena coins. Its goods are the shop service's of type 1901, the list that the arena's
/// shopData gives (ArenaShopData::GetShopGoodsList).
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ArenaShopView : public TypedShopView {
    int ShopType() const override { return kArenaShopType; }
    void ShowCurrencies() override;
    bool RefetchOnShoppingReply() const override { return false; }
};

}  // namespace wk
