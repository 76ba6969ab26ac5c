/*
 * Splits a star price between a target's own fragments and universal ones, tests that split
 * against the player's holdings, and supplies the toggle's refusal tip and the purchase window.
 */
#include "growth/fragment_unlock.h"

#include "config/tables/item_config.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {

std::optional<std::string> UseCostToggleRefusal(bool isOn, bool isEnough, int commomChipId, int commonChipNum) {
    if (!isOn) return std::nullopt;
    if (isEnough) return "已拥有足够碎片，无需使用万能碎片";
    const auto* chip = Configs::ItemConfig().Find(commomChipId);
    // A universal fragment without a name in the item table has no shortfall text, so the switch is let through.
    if (commonChipNum < 1 && chip && !chip->Name.empty()) return chip->Name + "不足";
    // One universal fragment is enough to get here, even when the shortfall is larger; an id the
    // item table lacks ends here too.
    return std::nullopt;
}

Costs StarFragmentCosts(const Cost& price, int commonId, bool useCommon) {
    const int fragment = price.ValueOr(0, 0), needed = price.ValueOr(1, 0);
    const int own = LobbyPlayerDataManager::Instance().GetItemSpendable(fragment);
    if (own >= needed || !useCommon || commonId < 1) return Costs{Cost{fragment, needed}};
    // For a price of {7, 50} with 30 spendable, this gives {7, 30} and {commonId, 20}; with none
    // spendable the first entry stays, with a count of 0.
    return Costs{Cost{fragment, own}, Cost{commonId, needed - own}};
}

bool StarFragmentsCover(const Cost& price, int commonId, bool useCommon) {
    return LobbyPlayerDataManager::Instance().CheckIsEnough(StarFragmentCosts(price, commonId, useCommon));
}

void ConfirmItemBuy(const Cost& buyCosts, Action buy) {
    UIManager::OpenWindow(WindowModel::CommonConsumSureView,
                          {CostEntries{{buyCosts[0], buyCosts[1]}}, std::string("购买"), std::move(buy)});
}

}  // namespace wk
