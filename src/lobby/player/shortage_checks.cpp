// The half of LobbyPlayerDataManager that tells the player what is short and where to get it.

#include "config/tables/item_config.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Currencies with a shop page of their own. An item outside this table gets page 0, so 0 cannot
// serve as a real page here.
constexpr std::pair<EItemType, int> kCurrencyShopPages[] = {
    {EItemType::Coin, 513},
    {EItemType::Diamond, 512},
    {EItemType::FireCoin, 511},
};

/// The shop page that sells the item, or 0 while there is no shop to send the player to.
int PageOnSale(int itemId) {
    // Until the quick-buy window is registered every item counts as not on sale, and callers fall
    // back to a plain message.
    return UIManager::IsRegistered(WindowModel::ShopQuickBuyPopView)
               ? LobbyPlayerDataManager::GetShopPageIdByItemId(itemId)
               : 0;
}

bool IsShopShowing() {
    const auto mainView = UIManager::GetWindow(WindowModel::UIMainView);
    const Ref<UIPanel> shop = mainView ? mainView->GetPanel(PanelModel::MainNewShopPanel) : nullptr;
    return shop && shop->IsShow();
}

}  // namespace

bool LobbyPlayerDataManager::CheckIsEnough(const Costs& costs) const {
    // all_of is true for an empty list, hence the separate test that makes an empty list not
    // enough.
    return !costs.empty() && std::ranges::all_of(costs, [this](const Cost& cost) { return CheckIsEnough(cost); });
}

std::string LobbyPlayerDataManager::CheckEnoughTip(int costId, int costNum) const {
    // Measured against the spendable count: with 100 owned and 30 held by a buy under way, a cost
    // of 80 is short, as only 70 are left. Callers read an empty text as "covered".
    if (CheckIsEnough(costId, costNum)) return {};
    const auto* item = Configs::ItemConfig().Find(costId);
    // The item's name followed by "不足"; "道具不足" for an item without a row.
    return (item ? item->Name : "道具") + "不足";
}

std::string LobbyPlayerDataManager::CheckEnoughTip(const Costs& costs) const {
    // The first short cost in list order gives the text. An empty list gives none, though
    // CheckIsEnough calls it not enough.
    for (const Cost& cost : costs) {
        if (std::string tip = CheckEnoughTip(cost); !tip.empty()) return tip;
    }
    return {};
}

int LobbyPlayerDataManager::GetShopPageIdByItemId(int costId) {
    for (const auto& [currency, page] : kCurrencyShopPages) {
        if (ToInt(currency) == costId) return page;
    }
    return 0;
}

bool LobbyPlayerDataManager::CheckEnoughShowQuickBuyPop(const Cost& cost, const Args& extra) const {
    const std::string tip = CheckEnoughTip(cost);
    // Where paying is not supported the answer is true even for a short cost, and nothing is
    // shown.
    if (tip.empty() || !PlatformManager::IsSupportPay()) return true;
    if (const int page = PageOnSale(cost[0])) {
        // The page goes first and the caller's extras follow it.
        Args args{page};
        args.Append(extra);
        UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView, args);
    } else {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {tip});
    }
    return false;
}

bool LobbyPlayerDataManager::CheckBuyEnoughShowPop(int costId, int costNum, const Action& onEnough,
                                                   const Action& notEngougSure, bool jumpToQuickShop) const {
    const std::string tip = CheckEnoughTip(costId, costNum);
    if (tip.empty()) {
        // Runs before the function returns true, so a caller that passes onEnough must not do the
        // same work again on the result.
        onEnough();
    } else if (!PageOnSale(costId)) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {tip});
    } else {
        // Captures by copy, because the player may press the button long after this call has
        // returned false. The shop is opened first, then the caller's own action runs.
        const Action goBuy = [=] {
            FireBuyNotEngougJumpEvent(costId, jumpToQuickShop);
            notEngougSure();
        };
        UIManager::OpenWindow(WindowModel::CommonMsgPopView, {tip + "，是否前往获取？", goBuy, Action([] {})});
    }
    return tip.empty();
}

void LobbyPlayerDataManager::FireBuyNotEngougJumpEvent(int costId, bool jumpQuickShop) {
    const int page = GetShopPageIdByItemId(costId);
    // In a battle the quick-buy window is used whatever the flag says. Elsewhere, without the
    // flag, the event depends on whether the shop panel is already showing. Page 0 is not filtered
    // here; CheckBuyEnoughShowPop turns such items away beforehand.
    if (jumpQuickShop || LogicSceneManager::Instance().CurIsBattleScene()) {
        UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView, {page});
    } else {
        EventDispatcher::Fire(IsShopShowing() ? kOnNeedJumpShopPageWhenOpen : kOpenShopView, page);
    }
}

void LobbyPlayerDataManager::CheckEnoughShowCommonResource(const Cost& cost, const Action& callback) const {
    // The callback is handed to the source window, so a covered cost neither opens anything nor
    // calls it.
    if (!CheckEnoughTip(cost).empty()) CheckEnoughShowCommonResource(cost, false, true, callback);
}

void LobbyPlayerDataManager::CheckEnoughShowCommonResource(const Costs& costs, const Action& callback) const {
    // Only the first short cost is shown; an empty list finds none and does nothing.
    const auto shortCost = std::ranges::find_if_not(costs, [this](const Cost& cost) { return CheckIsEnough(cost); });
    if (shortCost != costs.end()) CheckEnoughShowCommonResource(*shortCost, callback);
}

void LobbyPlayerDataManager::CheckEnoughShowCommonResource(const Cost& cost, bool isForce, bool isShowTips,
                                                           const Action& callback) const {
    if (cost.empty()) return;
    const std::string tip = CheckEnoughTip(cost);
    // The message is left out only when isForce is set and isShowTips is not; a covered cost has
    // no text to show. The source window below opens in either case.
    if (!tip.empty() && (isShowTips || !isForce)) UIManager::OpenWindow(WindowModel::CommonMsgView, {tip});
    UIManager::OpenWindow(WindowModel::CommonSourceView, {cost[0], callback});
}

}  // namespace wk
