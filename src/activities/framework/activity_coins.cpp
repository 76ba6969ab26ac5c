/*
 * Fills the currency displays of activity windows. Both task and shop windows pass in their view;
 * the task variant adds its own slots and currency table and hands over to the general function,
 * which pairs the n-th listed currency with the n-th slot. Owned counts are read from the player
 * data at each call, so a changed count shows after the next call.
 */
#include "activities/framework/activity_coins.h"

#include <algorithm>
#include <tuple>

#include "config/enums/item_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/widgets/prop_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

constexpr CoinSlot kTaskCoinSlots[] = {{"Win/coinPropItem", "Win/imgCoinBg"}, {"Win/coinPropItem2", "Win/imgCoinBg2"}};
/// The currencies that a task activity shows in its header, by activity id.
const std::map<int, std::vector<int>> coinShowDic{{1502, {10201035, 10201036}}};

}  // namespace

void ShowActivityCoins(UIElement& view, std::span<const CoinSlot> slots, const std::map<int, std::vector<int>>& coins,
                       int activityId) {
    const auto found = coins.find(activityId);
    const std::vector<int> none;
    // Both branches are existing vectors, so the reference binds without a copy; `none` has to
    // outlive the loop.
    const std::vector<int>& shown = found == coins.end() ? none : found->second;
    for (size_t i = 0; i < slots.size(); ++i) {
        // For activity 1502 both task slots are filled; an unlisted id gives an empty list, so
        // both are hidden.
        const bool used = i < shown.size();
        view.SetActive(slots[i].item, used);
        view.SetActive(slots[i].background, used);
        if (!used) continue;
        const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(shown[i]);
        const Ref<PropItem> coin = view.GetWidget<PropItem>(slots[i].item);
        coin->SetData(shown[i], owned);
        coin->SetNumText(std::to_string(owned));
    }
}

void ShowTaskActivityCoins(UIElement& view, int activityId) {
    ShowActivityCoins(view, kTaskCoinSlots, coinShowDic, activityId);
}

void ShowShopCurrencyBars(UIElement& view, const Ref<PropItemBar>& propItemBar, const Ref<PropItemBar>& propItemBar2,
                          bool shown) {
    constexpr int kFireCoinSource = 35, kDiamondSource = 41;
    for (const auto& [bar, item, source] : {std::tuple(propItemBar, ToInt(EItemType::FireCoin), kFireCoinSource),
                                            std::tuple(propItemBar2, ToInt(EItemType::Diamond), kDiamondSource)}) {
        bar->SetJumpHandle(source);
        bar->SetItem(item);
        view.SetActive(bar->GetNode(), shown);
    }
}

}  // namespace wk
