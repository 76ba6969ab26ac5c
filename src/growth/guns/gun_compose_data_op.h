#pragma once

#include "growth/guns/single_gun_item_data.h"

namespace wk {

/// The cells of the compose window, in the order the player should see them, and the fodder cells' pool.
class GunComposeDataOp {
public:
    using GunRankType = LobbyGunEnum::GunRankType;

    /// Picking the copy to raise (`isSelecting` false), or its materials for `composeItemData`.
    static GunItemList GetGunListWithRankType(GunRankType rankType, bool isSelecting,
                                              const GunItemPtr& composeItemData);
    /// Whether `consumeItemData` may be consumed to raise `composeItemData`; never the equipped copy.
    static bool IsMeetConsumeConditionExcludeSelf(const SingleGunItemData& composeItemData,
                                                  const SingleGunItemData& consumeItemData);
    /// Whether compose-all has a step to do.
    static bool IsCanAutoCompose();
    static void ClearData() { dogFoodDataPool.clear(); }

    static inline GunItemList dogFoodDataPool;

private:
    static void AppendDogFood(GunItemList& list, int targetLevel);
};

}  // namespace wk
