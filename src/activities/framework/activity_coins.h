#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "ui/framework/ui_element.h"

namespace wk {

class PropItemBar;

/// Where an activity window shows one currency: the item cell and the plate behind it.
struct CoinSlot {
    const char* item;
    const char* background;
};

/// Shows the currencies that `coins` lists for the activity, one a slot with its owned count (0 included), and hides
/// the slots left over; an activity that is not listed shows none.
void ShowActivityCoins(UIElement& view, std::span<const CoinSlot> slots, const std::map<int, std::vector<int>>& coins,
                       int activityId);

/// The currencies of a task activity beside its tasks, in the task windows' two slots; only the backpack mode's second
/// task activity has any.
void ShowTaskActivityCoins(UIElement& view, int activityId);

/// The two currency bars of an activity's purchase shop, fire coins and diamonds, each with the way to get more;
/// shown only for the shop.
void ShowShopCurrencyBars(UIElement& view, const Ref<PropItemBar>& propItemBar, const Ref<PropItemBar>& propItemBar2,
                          bool shown);

}  // namespace wk
