/*
 * Keeps the exchange tabs' red dots in step with what the player can pay for. Init subscribes to
 * shop refreshes, item changes and the return to login; the first two recount both tabs from the
 * current goods and holdings, and the last sets them to zero. No count is stored here, so each
 * recount starts afresh. The class also maps a reward's level type to an effect name.
 */
#include "activities/fireworks/fireworks_manager.h"

#include <algorithm>

#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_manager.h"
#include "activities/framework/activity_shop_manager.h"
#include "core/event.h"
#include "core/item/item_events.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

/// The exchange tabs' dots, newest exchange first.
constexpr const char* kExchangeDots[] = {"FireworksChangeShopFuZiRed", "FireworksChangeShopBianPaoRed"};

/// Purchases left, something to pay (or nothing at all), and every cost owned.
bool CanExchange(const md::ShopGoods& goods) {
    // A goods with no purchases left, or with an empty price list, never counts toward a dot.
    if (goods.canbuyitemcount() == 0 || goods.pricelist().empty()) return false;
    const auto line = ActivityManager::GetChangeShopLoopScrollDataList(goods);
    const int costs = ActivityManager::GetChangeShopItemEqualSignIndex(goods);
    // The entries before the equal sign's index are the costs; the rest of the line is not tested.
    // With an index of 2 and costs of 5 and 3, owning 5 and 2 fails on the second.
    return std::all_of(line.begin(), line.begin() + costs, [](const ChangeRewardBaseData& cost) {
        return LobbyPlayerDataManager::Instance().GetItemOwnNums(cost.ItemId()) >= cost.ItemCount();
    });
}

}  // namespace

FireworksManager::FireworksManager()
    : rewardLevelTypeEffectDic{{1, "ui_fx_FireworksView_yanhua_orange"},
                               {2, "ui_fx_FireworksView_yanhua_purple"},
                               {3, "ui_fx_FireworksView_yanhua_blue"},
                               {4, "ui_fx_FireworksView_yanhua_green"}} {}

/// Its one start-up job: the exchange tabs' dots, which no window sets, follow the goods and the player's items.
void FireworksManager::Init() {
    EventDispatcher::Add(kOnActivityShopRefresh, {this, [this](EFuncType function) {
                                                      if (function == EFuncType::Fireworks) RefreshExchangeDots();
                                                  }});
    // The item's id and count are ignored, because any item may be a cost of some goods; both tabs
    // are recounted at each change.
    EventDispatcher::Add(kOnItemCountChange, {this, [this](int, int) { RefreshExchangeDots(); }});
    EventDispatcher::Add(kOnBackToLogIn, {this, [] {
                                              for (const char* dot : kExchangeDots)
                                                  RedDotManager::setRedDotCount(dot, 0);
                                          }});
}

void FireworksManager::RefreshExchangeDots() const {
    const auto& shops = ActivityShopManager::Instance();
    const auto ids = shops.GetActivityIdListByType(EFuncType::Fireworks, ActivityEnum::ExchangeShop);
    // The loop runs over the dots, not the ids, so a tab without a sub-activity gets an empty list
    // and its old dot is cleared to 0. Ids past the second are not read.
    for (int tab = 0; tab < std::ssize(kExchangeDots); ++tab) {
        const auto goods =
            tab < std::ssize(ids) ? shops.GetShopGoodsListByActId(ids[tab]) : std::vector<md::ShopGoods>{};
        // The dot carries the number of goods that can be exchanged, so three affordable goods
        // give 3.
        RedDotManager::setRedDotCount(kExchangeDots[tab], static_cast<int>(std::ranges::count_if(goods, CanExchange)));
    }
}

std::string FireworksManager::EffectOfLevelType(int levelType) const {
    // Level types outside 1 to 4 yield an empty name; find leaves the map untouched, as this const
    // method requires.
    const auto found = rewardLevelTypeEffectDic.find(levelType);
    return found == rewardLevelTypeEffectDic.end() ? std::string() : found->second;
}

}  // namespace wk
